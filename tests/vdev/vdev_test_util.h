#pragma once
// Helpers shared by the virtual dumper's model tests. ROM content is an
// offset pattern: every aligned 4-byte word holds its own offset XOR
// 0xCCCCCCCC, so a read at any bus address tells which image offset the
// board mapped there.

#include "board.h"

#include <cstdint>
#include <vector>

namespace vdevtest {

constexpr uint32_t kPatternKey = 0xCCCCCCCC;

inline std::vector<uint8_t> offsetPattern(uint32_t size)
{
    std::vector<uint8_t> v(size);
    for (uint32_t o = 0; o + 3 < size; o += 4) {
        const uint32_t w = o ^ kPatternKey;
        for (int i = 0; i < 4; ++i)
            v[o + i] = static_cast<uint8_t>(w >> (8 * i));
    }
    return v;
}

inline kd::vdev::BoardSetup setupFor(uint32_t prgSize, uint32_t chrSize, bool sram = false,
                                     kd::vdev::Mirroring mirroring = kd::vdev::Mirroring::Horizontal)
{
    kd::vdev::BoardSetup s;
    s.prg = offsetPattern(prgSize);
    s.chr = offsetPattern(chrSize);
    // CHR words are told apart from PRG words by their top bit.
    for (size_t i = 3; i < s.chr.size(); i += 4)
        s.chr[i] ^= 0x80;
    s.sram = sram;
    s.mirroring = mirroring;
    return s;
}

inline long decode(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
{
    return static_cast<long>((b0 | b1 << 8 | b2 << 16 | uint32_t(b3) << 24) ^ kPatternKey);
}

// The PRG image offset that CPU address `addr` (4-byte aligned) shows.
inline long cpuOffset(kd::vdev::Board& b, uint16_t addr)
{
    return decode(b.cpuRead(addr), b.cpuRead(addr + 1), b.cpuRead(addr + 2), b.cpuRead(addr + 3));
}

// The CHR image offset that PPU address `addr` shows.
inline long ppuOffset(kd::vdev::Board& b, uint16_t addr)
{
    return decode(b.ppuRead(addr), b.ppuRead(addr + 1), b.ppuRead(addr + 2),
                  static_cast<uint8_t>(b.ppuRead(addr + 3) ^ 0x80));
}

} // namespace vdevtest
