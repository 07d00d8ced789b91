#include "device/packets.h"

#include "device/cipher.h"

#include <cstring>
#include <limits>
#include <vector>

namespace kd::device {

static_assert(kPacketSize == 512);
static_assert(kMarkerOffset == 0 && kGroupOffset == 1 && kCommandOffset == 2 && kOptionOffset == 3);
static_assert(kAddressOffset + 4 == kLengthOffset && kLengthOffset + 4 == kDataOffset);
static_assert(kDataOffset + kDataSize == kCrcOffset && kCrcOffset + 2 == kPacketSize);
static_assert(kFlashChunk <= kDataSize, "a flash chunk must fit the data field");

namespace {

// The cipher works on whole 8-byte blocks; each flash chunk has one.
constexpr uint32_t kCipherBlock = 8;
// Padding of a final chunk shorter than one cipher block: the erased state of
// flash, so the device never sees a stray bit pattern beyond the chunk.
constexpr uint8_t kShortChunkPad = kErasedByte;

constexpr uint16_t kCrcPolynomial = 0x1021;

struct CrcTable {
    uint16_t entry[256];
};

constexpr CrcTable makeCrcTable()
{
    CrcTable table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ kCrcPolynomial : crc << 1);
        table.entry[i] = crc;
    }
    return table;
}

constexpr CrcTable kCrcTable = makeCrcTable();

void put16(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// A zero-filled block of count packets, owned by one operation.
class PacketBlock {
public:
    explicit PacketBlock(size_t count)
        : m_bytes(count * kPacketSize, 0)
    {}
    uint8_t* packet(size_t index) { return m_bytes.data() + index * kPacketSize; }
    // Fills the fields that every command has. `address` and `length` only ever
    // carry 16 significant bits; the upper two bytes of each stay 0.
    uint8_t* start(size_t index, uint8_t group, uint8_t command, uint32_t address = 0, uint32_t length = 0)
    {
        uint8_t* p = packet(index);
        p[kGroupOffset] = group;
        p[kCommandOffset] = command;
        put16(p + kAddressOffset, address & 0xFFFF);
        put16(p + kLengthOffset, length);
        return p;
    }
    Packets take() { return std::move(m_bytes); }

private:
    Packets m_bytes;
};

// Larger batches would not fit the 32-bit size of one send.
constexpr uint32_t kMaxPackets = std::numeric_limits<uint32_t>::max() / kPacketSize;

} // namespace

uint16_t crc16Xmodem(const uint8_t* data, size_t length)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i)
        crc = static_cast<uint16_t>((crc << 8) ^ kCrcTable.entry[((crc >> 8) ^ data[i]) & 0xFF]);
    return crc;
}

void framePackets(uint8_t* packets, uint32_t size)
{
    for (uint32_t at = 0; at + kPacketSize <= size; at += kPacketSize) {
        uint8_t* p = packets + at;
        p[kMarkerOffset] = kMarker;
        const uint16_t crc = crc16Xmodem(p, kCrcOffset);
        p[kCrcOffset] = static_cast<uint8_t>(crc >> 8); // the CRC goes high byte first
        p[kCrcOffset + 1] = static_cast<uint8_t>(crc);
    }
}

Packets initPacket(uint8_t oldAdapter)
{
    PacketBlock block(1);
    uint8_t* p = block.start(0, kGroupCartridge, cmd_init);
    p[kOptionOffset] = oldAdapter;
    p[kDataOffset] = oldAdapter;
    return block.take();
}

Packets keyRequestPacket()
{
    PacketBlock block(1);
    block.start(0, kGroupKey, cmd_key_request);
    return block.take();
}

bool byteWritePackets(uint8_t command, const int32_t* addresses, const int32_t* values, uint32_t count, Packets& out)
{
    if (count > kMaxPackets || (count != 0 && (addresses == nullptr || values == nullptr)))
        return false;
    PacketBlock block(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* p = block.start(i, kGroupCartridge, command, static_cast<uint32_t>(addresses[i]), 1);
        p[kDataOffset] = static_cast<uint8_t>(values[i]);
    }
    out = block.take();
    return true;
}

bool byteRunPackets(uint32_t start, const uint8_t* data, uint32_t length, Packets& out)
{
    if (length > kMaxPackets || (length != 0 && data == nullptr))
        return false;
    PacketBlock block(length);
    for (uint32_t i = 0; i < length; ++i) {
        uint8_t* p = block.start(i, kGroupCartridge, cmd_cpu_write, start + i, 1);
        p[kDataOffset] = data[i];
    }
    out = block.take();
    return true;
}

uint32_t erasedBytes(const uint8_t* data, uint32_t length)
{
    uint32_t erased = 0;
    for (uint32_t i = 0; i < length; ++i)
        erased += data[i] == kErasedByte ? 1 : 0;
    return erased;
}

bool flashDataPackets(const PayloadCipher& cipher, uint8_t command, uint32_t address, const uint8_t* data,
                      uint32_t length, Packets& out)
{
    if (length != 0 && data == nullptr)
        return false;
    // The chunks: each run of bytes to program, cut at kFlashChunk.
    struct Chunk {
        uint32_t offset;
        uint32_t size;
    };
    std::vector<Chunk> chunks;
    for (uint32_t at = 0; at < length;) {
        if (data[at] == kErasedByte) {
            ++at;
            continue;
        }
        uint32_t end = at;
        while (end < length && end - at < kFlashChunk && data[end] != kErasedByte)
            ++end;
        chunks.push_back({at, end - at});
        at = end;
    }
    PacketBlock block(chunks.size());
    for (size_t i = 0; i < chunks.size(); ++i) {
        const uint32_t offset = chunks[i].offset;
        const uint32_t size = chunks[i].size;
        uint8_t* p = block.start(i, kGroupCartridge, command, address + offset, size);
        // The chunk is copied into its packet and enciphered there: the
        // caller's image stays as the file holds it, for the read-back to
        // compare against. A short final chunk is padded to one block (the
        // device deciphers a whole block), and all 8 enciphered bytes go out.
        std::memset(p + kDataOffset, kShortChunkPad, kCipherBlock);
        std::memcpy(p + kDataOffset, data + offset, size);
        cipher.encipherPayload(p + kDataOffset, kCipherBlock);
    }
    out = block.take();
    return true;
}

Packets flashConfigPacket(uint32_t v0, uint32_t v1, uint32_t v2, uint32_t v3)
{
    // Four 16-bit values, each in its own 4-byte slot of the data field.
    constexpr uint32_t kSlot = 4;
    PacketBlock block(1);
    uint8_t* p = block.start(0, kGroupCartridge, cmd_flash_config);
    const uint32_t values[] = {v0, v1, v2, v3};
    for (uint32_t i = 0; i < 4; ++i)
        put16(p + kDataOffset + i * kSlot, values[i] & 0xFFFF);
    return block.take();
}

} // namespace kd::device
