// Payload cipher: Blowfish over the first 8 bytes of each flash chunk.
#pragma once

#include <cstdint>

namespace kd::device {

// Keys the process-wide cipher state (Blowfish key schedule from the
// initial tables).
void setPayloadKey(const uint8_t* key, uint32_t keyLength);

// Enciphers ceil(length / 8) blocks in place, ECB, halves little-endian.
// The caller guarantees that many whole blocks are writable.
void encipherPayload(uint8_t* data, uint32_t length);

// One Blowfish encryption of a block given as its two halves.
void encipherBlock(uint32_t& left, uint32_t& right);

// The 1042 words of the initial tables (P-array, then S-boxes 0 to 3), for
// checking them against their definition.
inline constexpr uint32_t kCipherTableWords = 18 + 4 * 256;
const uint32_t* initialCipherTables();

}  // namespace kd::device
