// Command packets: layout, framing, builders and the device operation table.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kd::device {

inline constexpr uint32_t kPacketSize = 512;
inline constexpr uint32_t kMarkerOffset = 0;
inline constexpr uint32_t kGroupOffset = 1;
inline constexpr uint32_t kCommandOffset = 2;
inline constexpr uint32_t kOptionOffset = 3;
inline constexpr uint32_t kAddressOffset = 4;
inline constexpr uint32_t kLengthOffset = 8;
inline constexpr uint32_t kDataOffset = 12;
inline constexpr uint32_t kCrcOffset = 510;
inline constexpr uint32_t kDataSize = kCrcOffset - kDataOffset;  // 498
inline constexpr uint32_t kFlashChunk = 480;                     // flash bytes per packet
inline constexpr uint32_t kMaxPairs = 8;                         // byte writes per native call
inline constexpr uint8_t kMarker = 0x5A;

inline constexpr uint8_t kGroupCartridge = 0x0E;
inline constexpr uint8_t kGroupKey = 0xF0;

enum Command : uint8_t {
  cmd_init = 0x01,
  cmd_key_request = 0x04,
  cmd_cpu_write = 0x05,
  cmd_cpu_flash_write = 0x06,
  cmd_ppu_write = 0x08,
  cmd_prg_data = 0x09,
  cmd_chr_data = 0x0A,
  cmd_flash_config = 0x0B,
};

// CRC-16/XMODEM (poly 0x1021, init 0, no reflection), table-driven.
uint16_t crc16Xmodem(const uint8_t* data, size_t length);

// The eight device operations, empty until initDevice fills them.
struct DeviceOps {
  uint32_t (*readCpu)(uint32_t address, uint8_t* buffer, uint32_t length) = nullptr;
  uint32_t (*readPpu)(uint32_t address, uint8_t* buffer, uint32_t length) = nullptr;
  uint32_t (*writePpu)(const int32_t* addresses, const int32_t* values, uint32_t count) = nullptr;
  uint32_t (*writeCpu)(const int32_t* addresses, const int32_t* values, uint32_t count) = nullptr;
  uint32_t (*writeCpuFlash)(const int32_t* addresses, const int32_t* values, uint32_t count) = nullptr;
  uint32_t (*flashPrg)(uint32_t address, uint8_t* data, uint32_t length) = nullptr;
  uint32_t (*flashChr)(uint32_t address, uint8_t* data, uint32_t length) = nullptr;
  uint32_t (*writeCpuRun)(uint32_t start, const uint8_t* data, uint32_t length) = nullptr;
};

extern DeviceOps deviceOps;

// Frames each 512-byte packet in place (marker, CRC) and writes the block
// with writeCommandFile. Returns its count.
uint32_t sendPackets(uint8_t* packets, uint32_t size);

// Installs deviceOps (always), then sends cmd_init. 512 on success, 0 on failure.
uint32_t initDevice(uint8_t oldAdapter);

// Sends cmd_key_request, then reads length bytes at offset 0 of K-DRIVER.DMP.
bool fetchKeyBlock(uint8_t* buffer, uint32_t length);

// Sends cmd_flash_config with the low 16 bits of the four values.
uint32_t configureFlash(uint32_t v0, uint32_t v1, uint32_t v2, uint32_t v3);

}  // namespace kd::device
