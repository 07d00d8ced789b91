// Command packets: layout, framing, builders and the device operation table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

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
inline constexpr uint32_t kDataSize = kCrcOffset - kDataOffset; // 498
inline constexpr uint32_t kFlashChunk = 480;                    // flash bytes per packet
inline constexpr uint32_t kMaxPairs = 8;                        // byte writes per native call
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

class PayloadCipher;

// A batch of whole packets, laid end to end, as one CMD.CMD holds them.
using Packets = std::vector<uint8_t>;

// Frames each 512-byte packet of the block in place: the marker, then the
// CRC of bytes 0-509, high byte first.
void framePackets(uint8_t* packets, uint32_t size);

// The builders of every command, each packet zero-filled but for its fields.
// Unframed: the dumper frames a batch as it sends it. The bool builders
// refuse (false, nothing built) a batch too large for one send or data
// missing for a non-zero count; a count of 0 builds an empty batch.
Packets initPacket(uint8_t oldAdapter);
Packets keyRequestPacket();
// One cmd_cpu_write, cmd_cpu_flash_write or cmd_ppu_write per pair.
bool byteWritePackets(uint8_t command, const int32_t* addresses, const int32_t* values, uint32_t count, Packets& out);
// One cmd_cpu_write per byte, at start, start + 1, ...
bool byteRunPackets(uint32_t start, const uint8_t* data, uint32_t length, Packets& out);
// What an erased flash cell reads. A flash request sends no byte of this
// value: programming can only clear bits, so programming 0xFF changes no
// cell, and the erased chip holds it already. Sending it would only cost the
// device a program cycle per byte.
inline constexpr uint8_t kErasedByte = 0xFF;
// How many bytes of data flashDataPackets leaves out for being kErasedByte.
uint32_t erasedBytes(const uint8_t* data, uint32_t length);
// cmd_prg_data or cmd_chr_data per run of bytes other than kErasedByte, cut
// into chunks of up to 480 bytes, each chunk's first 8 bytes enciphered in
// its packet; the caller's data is not changed. A request of nothing but
// kErasedByte builds no packet.
bool flashDataPackets(const PayloadCipher& cipher, uint8_t command, uint32_t address, const uint8_t* data,
                      uint32_t length, Packets& out);
Packets flashConfigPacket(uint32_t v0, uint32_t v1, uint32_t v2, uint32_t v3);

// The eight device operations of one dumper, empty until its initDevice
// (device/dumper.h) fills them. Each is bound to that dumper's volume.
using ReadOp = std::function<uint32_t(uint32_t address, uint8_t* buffer, uint32_t length)>;
using ByteWriteOp = std::function<uint32_t(const int32_t* addresses, const int32_t* values, uint32_t count)>;
// Flash data is enciphered in the packets; the caller's bytes stay as they are.
using FlashOp = std::function<uint32_t(uint32_t address, const uint8_t* data, uint32_t length)>;
using RunOp = std::function<uint32_t(uint32_t start, const uint8_t* data, uint32_t length)>;

struct DeviceOps {
    ReadOp readCpu;
    ReadOp readPpu;
    ByteWriteOp writePpu;
    ByteWriteOp writeCpu;
    ByteWriteOp writeCpuFlash;
    FlashOp flashPrg;
    FlashOp flashChr;
    RunOp writeCpuRun;
};

} // namespace kd::device
