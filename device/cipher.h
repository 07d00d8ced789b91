// Payload cipher: Blowfish over the first 8 bytes of each flash chunk.
#pragma once

#include <cstdint>

namespace kd::device {

// The 1042 words of the initial tables (P-array, then S-boxes 0 to 3), for
// checking them against their definition.
inline constexpr uint32_t kCipherTableWords = 18 + 4 * 256;
const uint32_t* initialCipherTables();

// One keyed Blowfish state: the dumper's (device/dumper.h), keyed at the
// start of every flash job with the key the device hands out.
class PayloadCipher {
public:
    static constexpr int kPWords = 18;
    static constexpr int kSBoxes = 4;
    static constexpr int kSWords = 256;

    // The Blowfish key schedule from the initial tables.
    void setPayloadKey(const uint8_t* key, uint32_t keyLength);

    // Enciphers ceil(length / 8) blocks in place, ECB, halves little-endian.
    // The caller guarantees that many whole blocks are writable.
    void encipherPayload(uint8_t* data, uint32_t length) const;

    // One Blowfish encryption of a block given as its two halves.
    void encipherBlock(uint32_t& left, uint32_t& right) const;

private:
    uint32_t feistel(uint32_t x) const;

    // Zero until the first key is set.
    uint32_t m_p[kPWords] = {};
    uint32_t m_s[kSBoxes][kSWords] = {};
};
static_assert(sizeof(PayloadCipher) == kCipherTableWords * sizeof(uint32_t));

} // namespace kd::device
