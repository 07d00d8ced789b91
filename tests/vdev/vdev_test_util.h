#pragma once
// Helpers shared by the virtual dumper's model tests. ROM content is an
// offset pattern: every aligned 4-byte word holds its own offset XOR
// 0xCCCCCCCC, so a read at any bus address tells which image offset the
// board mapped there.

#include "board.h"
#include "board_registry.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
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

// A CPU write to a register, in the order a test makes them.
struct Write {
    uint16_t addr;
    uint8_t value;
};
using Writes = std::vector<Write>;

inline Writes operator+(Writes a, const Writes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What a bank row expects at one bus address.
struct Expect {
    bool ppu;
    uint16_t addr;
    long offset; // image offset shown at addr (negative: see the test)
};

// The board of that name (or mapper number), powered on; null if unknown.
inline std::unique_ptr<kd::vdev::Board> make(const std::string& name, const kd::vdev::BoardSetup& setup)
{
    const kd::vdev::BoardInfo* info = kd::vdev::findBoard(name, false);
    if (!info)
        return nullptr;
    auto board = info->make(setup);
    board->powerOn();
    return board;
}

// Latch boards are written at 0x?FF0-0x?FFF in these tests; their ROM bytes
// there read 0xFF in every 8 KiB page, so bus conflicts leave the value
// alone unless a test wants them not to.
inline kd::vdev::BoardSetup latchSetup(uint32_t prg, uint32_t chr)
{
    kd::vdev::BoardSetup s = setupFor(prg, chr);
    for (uint32_t page = 0; page < prg; page += 0x2000)
        std::fill_n(s.prg.begin() + page + 0x1FF0, 16, 0xFF);
    return s;
}

} // namespace vdevtest
