#include "device/packets.h"

#include <cstring>
#include <limits>
#include <vector>

#include "device/cipher.h"
#include "device/dumper.h"
#include "device/volume.h"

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
constexpr uint8_t kShortChunkPad = 0xFF;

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
    uint32_t send(const Dumper& dumper)
    {
        return dumper.sendPackets(m_bytes.data(), static_cast<uint32_t>(m_bytes.size()));
    }

private:
    std::vector<uint8_t> m_bytes;
};

// Larger batches would not fit the 32-bit size of one send.
constexpr uint32_t kMaxPackets = std::numeric_limits<uint32_t>::max() / kPacketSize;

uint32_t sendByteWrites(const Dumper& dumper, uint8_t command, const int32_t* addresses, const int32_t* values,
                        uint32_t count)
{
    if (count > kMaxPackets || (count != 0 && (addresses == nullptr || values == nullptr)))
        return 0;
    PacketBlock block(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* p = block.start(i, kGroupCartridge, command, static_cast<uint32_t>(addresses[i]), 1);
        p[kDataOffset] = static_cast<uint8_t>(values[i]);
    }
    return block.send(dumper);
}

uint32_t sendFlashData(const Dumper& dumper, uint8_t command, uint32_t address, const uint8_t* data, uint32_t length)
{
    if (length != 0 && data == nullptr)
        return 0;
    const uint32_t count = length / kFlashChunk + (length % kFlashChunk != 0 ? 1 : 0);
    PacketBlock block(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = i * kFlashChunk;
        const uint32_t size = (length - offset < kFlashChunk) ? length - offset : kFlashChunk;
        uint8_t* p = block.start(i, kGroupCartridge, command, address + offset, size);
        // The chunk is copied into its packet and enciphered there: the
        // caller's image stays as the file holds it, for the read-back to
        // compare against. A short final chunk is padded to one block (the
        // device deciphers a whole block), and all 8 enciphered bytes go out.
        std::memset(p + kDataOffset, kShortChunkPad, kCipherBlock);
        std::memcpy(p + kDataOffset, data + offset, size);
        dumper.cipher().encipherPayload(p + kDataOffset, kCipherBlock);
    }
    return block.send(dumper);
}

} // namespace

uint16_t crc16Xmodem(const uint8_t* data, size_t length)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i)
        crc = static_cast<uint16_t>((crc << 8) ^ kCrcTable.entry[((crc >> 8) ^ data[i]) & 0xFF]);
    return crc;
}

uint32_t Dumper::sendPackets(uint8_t* packets, uint32_t size) const
{
    if (packets == nullptr && size != 0)
        return 0;
    for (uint32_t at = 0; at + kPacketSize <= size; at += kPacketSize) {
        uint8_t* p = packets + at;
        p[kMarkerOffset] = kMarker;
        const uint16_t crc = crc16Xmodem(p, kCrcOffset);
        p[kCrcOffset] = static_cast<uint8_t>(crc >> 8); // the CRC goes high byte first
        p[kCrcOffset + 1] = static_cast<uint8_t>(crc);
    }
    return writeCommandFile(packets, size);
}

uint32_t Dumper::initDevice(uint8_t oldAdapter)
{
    // Both read operations read DUMP.ROM: its offsets are the two buses'
    // addresses (PPU below 0x4000, CPU above).
    m_ops.readCpu = [this](uint32_t address, uint8_t* buffer, uint32_t length) {
        return readDump(address, buffer, length);
    };
    m_ops.readPpu = m_ops.readCpu;
    m_ops.writePpu = [this](const int32_t* addresses, const int32_t* values, uint32_t count) {
        return sendByteWrites(*this, cmd_ppu_write, addresses, values, count);
    };
    m_ops.writeCpu = [this](const int32_t* addresses, const int32_t* values, uint32_t count) {
        return sendByteWrites(*this, cmd_cpu_write, addresses, values, count);
    };
    m_ops.writeCpuFlash = [this](const int32_t* addresses, const int32_t* values, uint32_t count) {
        return sendByteWrites(*this, cmd_cpu_flash_write, addresses, values, count);
    };
    m_ops.flashPrg = [this](uint32_t address, const uint8_t* data, uint32_t length) {
        return sendFlashData(*this, cmd_prg_data, address, data, length);
    };
    m_ops.flashChr = [this](uint32_t address, const uint8_t* data, uint32_t length) {
        return sendFlashData(*this, cmd_chr_data, address, data, length);
    };
    m_ops.writeCpuRun = [this](uint32_t start, const uint8_t* data, uint32_t length) -> uint32_t {
        if (length > kMaxPackets || (length != 0 && data == nullptr))
            return 0;
        PacketBlock block(length);
        for (uint32_t i = 0; i < length; ++i) {
            uint8_t* p = block.start(i, kGroupCartridge, cmd_cpu_write, start + i, 1);
            p[kDataOffset] = data[i];
        }
        return block.send(*this);
    };

    PacketBlock block(1);
    uint8_t* p = block.start(0, kGroupCartridge, cmd_init);
    p[kOptionOffset] = oldAdapter;
    p[kDataOffset] = oldAdapter;
    return block.send(*this);
}

bool Dumper::fetchKeyBlock(uint8_t* buffer, uint32_t length) const
{
    PacketBlock block(1);
    block.start(0, kGroupKey, cmd_key_request);
    if (block.send(*this) == 0)
        return false;
    return readVolumeFile(volumePath(kKeyFile).c_str(), buffer, length, 0) != 0;
}

uint32_t Dumper::configureFlash(uint32_t v0, uint32_t v1, uint32_t v2, uint32_t v3) const
{
    // Four 16-bit values, each in its own 4-byte slot of the data field.
    constexpr uint32_t kSlot = 4;
    PacketBlock block(1);
    uint8_t* p = block.start(0, kGroupCartridge, cmd_flash_config);
    const uint32_t values[] = {v0, v1, v2, v3};
    for (uint32_t i = 0; i < 4; ++i)
        put16(p + kDataOffset + i * kSlot, values[i] & 0xFFFF);
    return block.send(*this);
}

} // namespace kd::device
