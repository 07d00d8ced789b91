// The 16-byte iNES header: the one a dump writes, and the few bytes a flash
// job reads back from an image.
#pragma once

#include <cstdint>

namespace kd::jobs {

inline constexpr uint32_t kInesHeaderSize = 16;
inline constexpr uint8_t kInesMagic[4] = {0x4E, 0x45, 0x53, 0x1A};  // "NES" 0x1A
inline constexpr uint32_t kInesPrgCountOffset = 4;
inline constexpr uint32_t kInesChrCountOffset = 5;
inline constexpr uint32_t kInesFlags6Offset = 6;
inline constexpr uint32_t kInesFlags7Offset = 7;
inline constexpr int kInesPrgUnit = 16384;  // byte 4 counts 16 KiB PRG banks
inline constexpr int kInesChrUnit = 8192;   // byte 5 counts 8 KiB CHR banks
static_assert(kInesFlags7Offset < kInesHeaderSize);

// Byte 6 flag bits.
inline constexpr uint8_t kInesVertical = 0x01;
inline constexpr uint8_t kInesBattery = 0x02;
inline constexpr uint8_t kInesFourScreen = 0x08;

// Mirroring codes of the cartridge settings (there is no code 2).
inline constexpr int kMirrorVertical = 0;
inline constexpr int kMirrorHorizontal = 1;
inline constexpr int kMirrorAuto = 3;
inline constexpr int kMirrorFourScreen = 4;

// Writes the header of a dump into out[0..15]. Sizes are byte counts; the
// unit counts are kept to 8 bits.
void buildInesHeader(int prgSize, int chrSize, int mapperNumber, int mirroring, int ramSize,
                     uint8_t out[kInesHeaderSize]);

enum class InesCheck { Ok, LengthError, FormatError };

// Checks the first count bytes of a file chosen for flashing. On Ok, mapper
// holds the mapper number 0-255 (bits 0-3 of byte 7 play no part).
InesCheck checkInesHeader(const uint8_t* bytes, uint32_t count, int& mapper);

// PRG and CHR sizes in bytes as the header declares them. header holds at
// least 16 bytes.
void readInesSizes(const uint8_t* header, int& prgSize, int& chrSize);

}  // namespace kd::jobs
