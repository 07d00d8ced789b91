#include "device/packets.h"

#include <cstring>
#include <limits>
#include <vector>

#include "device/cipher.h"
#include "device/volume.h"

namespace kd::device {

static_assert(kPacketSize == 512);
static_assert(kMarkerOffset == 0 && kGroupOffset == 1 && kCommandOffset == 2 && kOptionOffset == 3);
static_assert(kAddressOffset + 4 == kLengthOffset && kLengthOffset + 4 == kDataOffset);
static_assert(kDataOffset + kDataSize == kCrcOffset && kCrcOffset + 2 == kPacketSize);
static_assert(kFlashChunk <= kDataSize, "a flash chunk must fit the data field");

DeviceOps deviceOps;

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

constexpr CrcTable makeCrcTable() {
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

void put16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

// A zero-filled block of count packets, owned by one operation.
class PacketBlock {
 public:
  explicit PacketBlock(size_t count) : m_bytes(count * kPacketSize, 0) {}
  uint8_t* packet(size_t index) { return m_bytes.data() + index * kPacketSize; }
  // Fills the fields that every command has. `address` and `length` only ever
  // carry 16 significant bits; the upper two bytes of each stay 0.
  uint8_t* start(size_t index, uint8_t group, uint8_t command, uint32_t address = 0,
                 uint32_t length = 0) {
    uint8_t* p = packet(index);
    p[kGroupOffset] = group;
    p[kCommandOffset] = command;
    put16(p + kAddressOffset, address & 0xFFFF);
    put16(p + kLengthOffset, length);
    return p;
  }
  uint32_t send() { return sendPackets(m_bytes.data(), static_cast<uint32_t>(m_bytes.size())); }

 private:
  std::vector<uint8_t> m_bytes;
};

// Larger batches would not fit the 32-bit size of one send.
constexpr uint32_t kMaxPackets = std::numeric_limits<uint32_t>::max() / kPacketSize;

uint32_t sendByteWrites(uint8_t command, const int32_t* addresses, const int32_t* values,
                        uint32_t count) {
  if (count > kMaxPackets || (count != 0 && (addresses == nullptr || values == nullptr))) return 0;
  PacketBlock block(count);
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t* p = block.start(i, kGroupCartridge, command, static_cast<uint32_t>(addresses[i]), 1);
    p[kDataOffset] = static_cast<uint8_t>(values[i]);
  }
  return block.send();
}

uint32_t sendFlashData(uint8_t command, uint32_t address, uint8_t* data, uint32_t length) {
  if (length != 0 && data == nullptr) return 0;
  const uint32_t count = length / kFlashChunk + (length % kFlashChunk != 0 ? 1 : 0);
  PacketBlock block(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t offset = i * kFlashChunk;
    const uint32_t size = (length - offset < kFlashChunk) ? length - offset : kFlashChunk;
    uint8_t* chunk = data + offset;
    uint8_t* p = block.start(i, kGroupCartridge, command, address + offset, size);
    if (size >= kCipherBlock) {
      // The image data itself is enciphered, then copied into the packet.
      encipherPayload(chunk, kCipherBlock);
      std::memcpy(p + kDataOffset, chunk, size);
    } else {
      // A short final chunk is padded to one block in a scratch area; the
      // device gets all 8 enciphered bytes (it deciphers a whole block) and
      // the caller's bytes get their share, nothing beyond them.
      uint8_t scratch[kCipherBlock];
      std::memset(scratch, kShortChunkPad, sizeof scratch);
      std::memcpy(scratch, chunk, size);
      encipherPayload(scratch, kCipherBlock);
      std::memcpy(p + kDataOffset, scratch, kCipherBlock);
      std::memcpy(chunk, scratch, size);
    }
  }
  return block.send();
}

uint32_t opReadCpu(uint32_t address, uint8_t* buffer, uint32_t length) {
  return readDump(address, buffer, length);
}
uint32_t opReadPpu(uint32_t address, uint8_t* buffer, uint32_t length) {
  return readDump(address, buffer, length);
}
uint32_t opWritePpu(const int32_t* addresses, const int32_t* values, uint32_t count) {
  return sendByteWrites(cmd_ppu_write, addresses, values, count);
}
uint32_t opWriteCpu(const int32_t* addresses, const int32_t* values, uint32_t count) {
  return sendByteWrites(cmd_cpu_write, addresses, values, count);
}
uint32_t opWriteCpuFlash(const int32_t* addresses, const int32_t* values, uint32_t count) {
  return sendByteWrites(cmd_cpu_flash_write, addresses, values, count);
}
uint32_t opFlashPrg(uint32_t address, uint8_t* data, uint32_t length) {
  return sendFlashData(cmd_prg_data, address, data, length);
}
uint32_t opFlashChr(uint32_t address, uint8_t* data, uint32_t length) {
  return sendFlashData(cmd_chr_data, address, data, length);
}
uint32_t opWriteCpuRun(uint32_t start, const uint8_t* data, uint32_t length) {
  if (length > kMaxPackets || (length != 0 && data == nullptr)) return 0;
  PacketBlock block(length);
  for (uint32_t i = 0; i < length; ++i) {
    uint8_t* p = block.start(i, kGroupCartridge, cmd_cpu_write, start + i, 1);
    p[kDataOffset] = data[i];
  }
  return block.send();
}

}  // namespace

uint16_t crc16Xmodem(const uint8_t* data, size_t length) {
  uint16_t crc = 0;
  for (size_t i = 0; i < length; ++i)
    crc = static_cast<uint16_t>((crc << 8) ^ kCrcTable.entry[((crc >> 8) ^ data[i]) & 0xFF]);
  return crc;
}

uint32_t sendPackets(uint8_t* packets, uint32_t size) {
  if (packets == nullptr && size != 0) return 0;
  for (uint32_t at = 0; at + kPacketSize <= size; at += kPacketSize) {
    uint8_t* p = packets + at;
    p[kMarkerOffset] = kMarker;
    const uint16_t crc = crc16Xmodem(p, kCrcOffset);
    p[kCrcOffset] = static_cast<uint8_t>(crc >> 8);  // the CRC goes high byte first
    p[kCrcOffset + 1] = static_cast<uint8_t>(crc);
  }
  return writeCommandFile(packets, size);
}

uint32_t initDevice(uint8_t oldAdapter) {
  deviceOps.readCpu = opReadCpu;
  deviceOps.readPpu = opReadPpu;
  deviceOps.writePpu = opWritePpu;
  deviceOps.writeCpu = opWriteCpu;
  deviceOps.writeCpuFlash = opWriteCpuFlash;
  deviceOps.flashPrg = opFlashPrg;
  deviceOps.flashChr = opFlashChr;
  deviceOps.writeCpuRun = opWriteCpuRun;

  PacketBlock block(1);
  uint8_t* p = block.start(0, kGroupCartridge, cmd_init);
  p[kOptionOffset] = oldAdapter;
  p[kDataOffset] = oldAdapter;
  return block.send();
}

bool fetchKeyBlock(uint8_t* buffer, uint32_t length) {
  PacketBlock block(1);
  block.start(0, kGroupKey, cmd_key_request);
  if (block.send() == 0) return false;
  return readVolumeFile(volumePath(kKeyFile).c_str(), buffer, length, 0) != 0;
}

uint32_t configureFlash(uint32_t v0, uint32_t v1, uint32_t v2, uint32_t v3) {
  // Four 16-bit values, each in its own 4-byte slot of the data field.
  constexpr uint32_t kSlot = 4;
  PacketBlock block(1);
  uint8_t* p = block.start(0, kGroupCartridge, cmd_flash_config);
  const uint32_t values[] = {v0, v1, v2, v3};
  for (uint32_t i = 0; i < 4; ++i) put16(p + kDataOffset + i * kSlot, values[i] & 0xFFFF);
  return block.send();
}

}  // namespace kd::device
