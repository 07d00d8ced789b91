// Every board model, one table-driven runner per property: which board a
// mapper number gets, banks at power-on and after register writes (mirrors
// and addresses a chip does not answer included), bus conflicts, the SRAM
// window (enable, protect, locks, registers in its place), mirroring, and
// flash programming through the board's own address wiring. Every row reads
// image offsets back through the offset pattern of vdev_test_util.h.

#include "board_registry.h"
#include "vdev_test_util.h"

#include <QtTest>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace kd::vdev;
using namespace vdevtest;

namespace {

constexpr bool C = false, P = true;
constexpr uint32_t K = 1024;
constexpr long kOpenBus = -1; // all four bytes read 0xFF

// A bus cycle of a flash sequence: with the flash strobe unless `plain`
// (a bank register select on the way).
struct Cycle {
    uint16_t addr;
    uint8_t value;
    bool plain = false;
};
using Cycles = std::vector<Cycle>;

// A PRG address whose byte in flashSetup() is 0xFF in every bank:
// bus-conflict boards latch their banks there.
constexpr uint16_t kFree = 0xFFF0;

// A flash board's chips filled with 0xCC, the last 16 bytes of every
// 32 KiB of PRG 0xFF.
BoardSetup flashSetup()
{
    BoardSetup s;
    s.prg.assign(0x80000, 0xCC);
    for (size_t i = 0; i < s.prg.size(); ++i)
        if (i % 0x8000 >= kFree - 0x8000)
            s.prg[i] = 0xFF;
    s.chr.assign(0x40000, 0xCC);
    return s;
}

// MMC1 registers load serially, bit 0 first, five writes to the register's
// address range.
Writes mmc1(uint16_t addr, uint8_t value)
{
    Writes w;
    for (int i = 0; i < 5; ++i)
        w.push_back({addr, static_cast<uint8_t>((value >> i) & 1)});
    return w;
}

Writes concat(Writes a, const Writes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One step of a CHR RAM case: a CPU write, or a PPU read (`ppu`) for boards
// whose banking follows the PPU's address lines.
struct Step {
    bool ppu;
    uint16_t addr;
    uint8_t value;
};
using Steps = std::vector<Step>;

struct BankCase {
    std::string label;
    std::string board;
    uint32_t prg, chr;
    Writes writes;
    std::vector<Expect> expect;
};

// The image offset a probe address shows, or kOpenBus.
long probe(Board& b, const Expect& e)
{
    bool open = true;
    for (uint16_t i = 0; i < 4; ++i)
        open = open && (e.ppu ? b.ppuRead(e.addr + i) : b.cpuRead(e.addr + i)) == 0xFF;
    if (open)
        return kOpenBus;
    return e.ppu ? ppuOffset(b, e.addr) : cpuOffset(b, e.addr);
}

// Images of up to 3 MiB are built once per size pair: the rows share them.
const BoardSetup& bankSetup(uint32_t prg, uint32_t chr)
{
    static std::map<std::pair<uint32_t, uint32_t>, BoardSetup> cache;
    auto it = cache.find({prg, chr});
    if (it == cache.end())
        it = cache.emplace(std::make_pair(prg, chr), latchSetup(prg, chr)).first;
    return it->second;
}

// MMC3 bank select and bank data, for the boards built on an MMC3.
Writes mmc3(uint8_t reg, uint8_t value, uint8_t mode = 0)
{
    return {{0x8000, static_cast<uint8_t>(mode | reg)}, {0x8001, value}};
}

// The Konami VRC2/VRC4 variants differ only in the address lines that pick
// a register inside each 4 KiB group; the same cases run on all of them
// with the register offsets of each.
struct VrcVariant {
    const char* board;
    uint16_t reg[4]; // address offset of registers 0-3
    bool vrc4;
};
const VrcVariant kVrcVariants[] = {
    {"vrc2b", {0x0, 0x1, 0x2, 0x3}, false}, {"vrc4e", {0x0, 0x4, 0x8, 0xC}, true},
    {"vrc4f", {0x0, 0x1, 0x2, 0x3}, true},  {"vrc4b", {0x0, 0x2, 0x1, 0x3}, true},
    {"vrc4d", {0x0, 0x8, 0x4, 0xC}, true},  {"vrc2c", {0x0, 0x2, 0x1, 0x3}, false},
    {"vrc4a", {0x0, 0x2, 0x4, 0x6}, true},  {"vrc4c", {0x0, 0x40, 0x80, 0xC0}, true},
};

// The case tables keep their rows as written: one case to a row.
// clang-format off
std::vector<BankCase> vrcCases()
{
    std::vector<BankCase> out;
    for (const VrcVariant& v : kVrcVariants) {
        const std::string b = v.board;
        const auto r = [&v](uint16_t group, int reg) { return static_cast<uint16_t>(group | v.reg[reg]); };
        out.push_back({b + " power-on", b, 256 * K, 512 * K, {},
                       {{C, 0x8000, 0}, {C, 0xA000, 0}, {C, 0xC000, 0x3C000}, {C, 0xE000, 0x3E000},
                        {P, 0x0000, 0}, {P, 0x1C00, 0x1C00}}});
        out.push_back({b + " PRG banks", b, 256 * K, 512 * K, {{r(0x8000, 0), 5}, {r(0xA000, 3), 0x26}},
                       {{C, 0x8000, 0xA000}, {C, 0xA000, 0xC000}, {C, 0xC000, 0x3C000}}});
        // CHR page 1 is registers 2 (low nibble) and 3 (high bits) of 0xB000;
        // page 6 is registers 0 and 1 of 0xE000.
        out.push_back({b + " CHR nibbles", b, 256 * K, 512 * K,
                       {{r(0xB000, 2), 0x23}, {r(0xB000, 3), 0x11}, {r(0xE000, 0), 0x0F}, {r(0xE000, 1), 0x02}},
                       {{P, 0x0400, (v.vrc4 ? 0x113 : 0x13) * 0x400L}, {P, 0x1800, 0x2F * 0x400L},
                        {P, 0x0000, 0}}});
        // Register 2 of 0x9000 is the swap mode on VRC4 and mirroring on VRC2.
        out.push_back({b + " swap mode", b, 256 * K, 512 * K, {{r(0x8000, 0), 5}, {r(0x9000, 2), 0x02}},
                       {{C, 0x8000, v.vrc4 ? 0x3C000 : 0xA000}, {C, 0xC000, v.vrc4 ? 0xA000 : 0x3C000},
                        {C, 0xE000, 0x3E000}}});
    }
    return out;
}

std::vector<BankCase> bankCases()
{
    const long OFF = kOpenBus;
    std::vector<BankCase> cases = {
        {"nrom 32K power-on", "nrom", 0x8000, 0x2000, {},
         {{C, 0x8000, 0}, {C, 0xC000, 0x4000}, {C, 0xE000, 0x6000}, {C, 0xFFEC, 0x7FEC}, {P, 0, 0}, {P, 0x1FFC, 0x1FFC}}},
        {"nrom 16K appears twice", "nrom", 0x4000, 0x2000, {}, {{C, 0x8000, 0}, {C, 0xC000, 0}, {C, 0xE000, 0x2000}}},
        {"nrom-flash reads like nrom", "nrom-flash", 0x8000, 0x2000, {},
         {{C, 0x8000, 0}, {C, 0xE000, 0x6000}, {P, 0x1000, 0x1000}}},

        {"mmc1 power-on: last bank at C000", "mmc1", 0x20000, 0x8000, {},
         {{C, 0x8000, 0}, {C, 0xC000, 0x1C000}, {C, 0xE000, 0x1E000}, {P, 0, 0}, {P, 0x1000, 0x1000}}},
        {"mmc1 mode 3 switches 8000", "mmc1", 0x20000, 0x8000, mmc1(0xE000, 2),
         {{C, 0x8000, 0x8000}, {C, 0xC000, 0x1C000}}},
        {"mmc1 mode 2 fixes the first bank", "mmc1", 0x20000, 0x8000, mmc1(0x8000, 0x08) + mmc1(0xE000, 5),
         {{C, 0x8000, 0}, {C, 0xC000, 0x14000}}},
        {"mmc1 mode 0 ignores the bank's low bit", "mmc1", 0x20000, 0x8000, mmc1(0x8000, 0x00) + mmc1(0xE000, 3),
         {{C, 0x8000, 0x8000}, {C, 0xC000, 0xC000}}},
        {"mmc1 CHR 8K mode", "mmc1", 0x20000, 0x8000, mmc1(0xA000, 3), {{P, 0, 0x2000}, {P, 0x1000, 0x3000}}},
        {"mmc1 CHR 4K mode", "mmc1", 0x20000, 0x8000, mmc1(0x8000, 0x1C) + mmc1(0xA000, 3) + mmc1(0xC000, 5),
         {{P, 0, 0x3000}, {P, 0x1000, 0x5000}}},
        {"mmc1 bit 7 drops a half-loaded value and sets mode 3", "mmc1", 0x20000, 0x8000,
         mmc1(0x8000, 0x00) + Writes{{0xE000, 1}, {0xE000, 1}, {0x8000, 0x80}} + mmc1(0xE000, 4),
         {{C, 0x8000, 0x10000}, {C, 0xC000, 0x1C000}}},
        {"mmc1 512K power-on: first half", "mmc1", 0x80000, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x3C000}}},
        {"mmc1 512K CHR bit 4 picks the upper half", "mmc1", 0x80000, 0, mmc1(0xA000, 0x10) + mmc1(0xE000, 1),
         {{C, 0x8000, 0x44000}, {C, 0xC000, 0x7C000}}},

        // SEROM, SHROM, SH1ROM: PRG A14 is CPU A14, whatever the MMC1 says.
        {"mmc1-serom ignores the PRG register", "mmc1-serom", 0x8000, 0x2000, mmc1(0xE000, 1),
         {{C, 0x8000, 0}, {C, 0xC000, 0x4000}, {C, 0xE000, 0x6000}}},
        {"mmc1-serom in mode 2 still shows all 32 KiB", "mmc1-serom", 0x8000, 0x2000,
         mmc1(0x8000, 0x08) + mmc1(0xE000, 1), {{C, 0x8000, 0}, {C, 0xC000, 0x4000}}},

        {"uxrom power-on", "uxrom", 0x20000, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x1C000}}},
        {"uxrom bank select", "uxrom", 0x20000, 0, {{0xFFF0, 5}}, {{C, 0x8000, 0x14000}, {C, 0xC000, 0x1C000}}},
        {"cnrom power-on", "cnrom", 0x8000, 0x8000, {}, {{C, 0x8000, 0}, {P, 0, 0}}},
        {"cnrom CHR bank", "cnrom", 0x8000, 0x8000, {{0xFFF0, 2}}, {{C, 0x8000, 0}, {P, 0, 0x4000}, {P, 0x1FFC, 0x5FFC}}},
        {"axrom power-on", "axrom", 0x20000, 0, {}, {{C, 0x8000, 0}, {C, 0xE000, 0x6000}}},
        {"axrom bank select", "axrom", 0x20000, 0, {{0xFFF0, 0x13}}, {{C, 0x8000, 0x18000}, {C, 0xE000, 0x1E000}}},
        {"gxrom power-on", "gxrom", 0x20000, 0x8000, {}, {{C, 0x8000, 0}, {P, 0, 0}}},
        {"gxrom PRG and CHR banks", "gxrom", 0x20000, 0x8000, {{0xFFF0, 0x21}}, {{C, 0x8000, 0x10000}, {P, 0, 0x2000}}},

        {"mmc3 power-on", "mmc3", 0x40000, 0x40000, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0x2000}, {C, 0xC000, 0x3C000}, {C, 0xE000, 0x3E000},
          {P, 0, 0}, {P, 0x0400, 0x0400}, {P, 0x0800, 0x0800}, {P, 0x1000, 0x1000}, {P, 0x1C00, 0x1C00}}},
        {"mmc3 R6 and R7", "mmc3", 0x40000, 0x40000, {{0x8000, 6}, {0x8001, 5}, {0x8000, 7}, {0x8001, 9}},
         {{C, 0x8000, 0xA000}, {C, 0xA000, 0x12000}, {C, 0xC000, 0x3C000}, {C, 0xE000, 0x3E000}}},
        {"mmc3 PRG mode 1 swaps 8000 and C000", "mmc3", 0x40000, 0x40000, {{0x8000, 6}, {0x8001, 5}, {0x8000, 0x40}},
         {{C, 0x8000, 0x3C000}, {C, 0xC000, 0xA000}, {C, 0xE000, 0x3E000}}},
        {"mmc3 2K banks ignore bit 0", "mmc3", 0x40000, 0x40000, {{0x8000, 0}, {0x8001, 9}},
         {{P, 0, 0x2000}, {P, 0x0400, 0x2400}}},
        {"mmc3 CHR A12 inversion", "mmc3", 0x40000, 0x40000, {{0x8000, 0}, {0x8001, 8}, {0x8000, 0x82}, {0x8001, 0x21}},
         {{P, 0x1000, 0x2000}, {P, 0x1400, 0x2400}, {P, 0x0000, 0x8400}, {P, 0x0C00, 0x1C00}}},
        {"mmc3 IRQ registers change no bank", "mmc3", 0x40000, 0x40000,
         {{0xC000, 7}, {0xC001, 7}, {0xE000, 7}, {0xE001, 7}}, {{C, 0x8000, 0}, {C, 0xA000, 0x2000}}},
        {"mmc3-flash power-on", "mmc3-flash", 0x80000, 0x40000, {},
         {{C, 0xA000, 0x2000}, {C, 0xC000, 0x7C000}, {C, 0xE000, 0x7E000}}},

        {"unrom512 power-on", "unrom512", 0x80000, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x7C000}}},
        {"unrom512 bank register at C000", "unrom512", 0x80000, 0, {{0xC000, 3}}, {{C, 0x8000, 0xC000}}},
        {"unrom512 has no register below C000", "unrom512", 0x80000, 0, {{0x8000, 3}}, {{C, 0x8000, 0}}},

        {"namco108 power-on", "namco108", 128 * K, 64 * K, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0x2000}, {C, 0xC000, 0x1C000}, {C, 0xE000, 0x1E000},
          {P, 0x0000, 0}, {P, 0x0800, 0x0800}, {P, 0x1000, 0x1000}, {P, 0x1C00, 0x1C00}}},
        {"namco108 32K", "namco108", 32 * K, 16 * K, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0x2000}, {C, 0xC000, 0x4000}, {C, 0xE000, 0x6000}}},
        {"namco108 registers", "namco108", 128 * K, 64 * K,
         {{0x8000, 6}, {0x8001, 3}, {0x8000, 7}, {0x8001, 0x0A}, {0x8000, 0}, {0x8001, 0x0B}, {0x8000, 5}, {0x8001, 0x3F}},
         {{C, 0x8000, 0x6000}, {C, 0xA000, 0x14000}, {P, 0x0000, 0x2800}, {P, 0x0400, 0x2C00}, {P, 0x1C00, 0xFC00}}},
        {"namco108 mirrors to 9FFF, masks 4/6 bits", "namco108", 256 * K, 128 * K,
         {{0x9FFE, 6}, {0x9FFF, 0x13}, {0x8000, 2}, {0x8001, 0x45}},
         {{C, 0x8000, 0x6000}, {P, 0x1000, 0x1400}}},
        {"namco108 has nothing at A000-FFFF", "namco108", 128 * K, 64 * K,
         {{0x8000, 6}, {0xA000, 7}, {0xA001, 3}, {0xE001, 3}}, {{C, 0x8000, 0}, {C, 0xA000, 0x2000}}},

        {"mmc5 power-on: mode 3, last bank everywhere", "mmc5", 256 * K, 256 * K, {},
         {{C, 0x8000, 0x3E000}, {C, 0xA000, 0x3E000}, {C, 0xE000, 0x3E000}, {P, 0x0000, 0}, {P, 0x1C00, 0x1C00}}},
        {"mmc5 PRG mode 3", "mmc5", 256 * K, 256 * K, {{0x5114, 0x81}, {0x5115, 0x82}, {0x5116, 0x83}, {0x5117, 0x84}},
         {{C, 0x8000, 0x2000}, {C, 0xA000, 0x4000}, {C, 0xC000, 0x6000}, {C, 0xE000, 0x8000}}},
        {"mmc5 PRG mode 0: 32K from 5117", "mmc5", 256 * K, 256 * K, {{0x5100, 0}, {0x5114, 0x80}, {0x5117, 0x87}},
         {{C, 0x8000, 0x8000}, {C, 0xE000, 0xE000}}},
        {"mmc5 PRG mode 1: 16K pages", "mmc5", 256 * K, 256 * K, {{0x5100, 1}, {0x5115, 0x83}, {0x5117, 0x85}},
         {{C, 0x8000, 0x4000}, {C, 0xA000, 0x6000}, {C, 0xC000, 0x8000}, {C, 0xE000, 0xA000}}},
        {"mmc5 PRG mode 2: 16+8+8", "mmc5", 256 * K, 256 * K,
         {{0x5100, 2}, {0x5115, 0x85}, {0x5116, 0x87}, {0x5117, 0x88}},
         {{C, 0x8000, 0x8000}, {C, 0xA000, 0xA000}, {C, 0xC000, 0xE000}, {C, 0xE000, 0x10000}}},
        {"mmc5 CHR 8K mode uses 5127", "mmc5", 256 * K, 256 * K, {{0x5120, 1}, {0x5127, 3}},
         {{P, 0x0000, 0x6000}, {P, 0x1C00, 0x7C00}}},
        {"mmc5 CHR 4K mode", "mmc5", 256 * K, 256 * K, {{0x5101, 1}, {0x5123, 2}, {0x5127, 5}},
         {{P, 0x0000, 0x2000}, {P, 0x1000, 0x5000}}},
        {"mmc5 CHR 1K mode, set B ignored", "mmc5", 256 * K, 256 * K,
         {{0x5101, 3}, {0x5120, 9}, {0x5127, 0x11}, {0x5128, 0x20}, {0x512B, 0x20}},
         {{P, 0x0000, 0x2400}, {P, 0x1C00, 0x4400}, {P, 0x1000, 0}}},
        {"mmc5 5130 joins the next CHR writes", "mmc5", 128 * K, 512 * K,
         {{0x5101, 3}, {0x5130, 1}, {0x5120, 2}, {0x5130, 0}, {0x5121, 3}},
         {{P, 0x0000, 0x40800}, {P, 0x0400, 0x0C00}}},

        {"namco163 power-on", "namco163", 256 * K, 256 * K, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0x2000}, {C, 0xC000, 0x4000}, {C, 0xE000, 0x3E000},
          {P, 0x0000, 0}, {P, 0x1C00, 0x1C00}}},
        {"namco163 banks", "namco163", 256 * K, 256 * K,
         {{0x8000, 0x10}, {0xB800, 0xFF}, {0xE000, 0x45}, {0xE800, 0xC3}, {0xF000, 0x1F}, {0xC000, 9}},
         {{C, 0x8000, 0xA000}, {C, 0xA000, 0x6000}, {C, 0xC000, 0x3E000}, {C, 0xE000, 0x3E000},
          {P, 0x0000, 0x4000}, {P, 0x1C00, 0x3FC00}, {P, 0x0400, 0x0400}}},
        {"namco163 registers mirror through their 2K", "namco163", 256 * K, 256 * K, {{0x87FF, 3}, {0xF7FF, 4}},
         {{P, 0x0000, 0x0C00}, {C, 0xC000, 0x8000}}},

        {"fme7 power-on", "fme7", 256 * K, 256 * K, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0}, {C, 0xC000, 0}, {C, 0xE000, 0x3E000}, {P, 0x0000, 0}, {P, 0x0400, 0}}},
        {"fme7 commands", "fme7", 256 * K, 256 * K,
         {{0x8000, 9}, {0xA000, 3}, {0x8000, 0xA}, {0xA000, 4}, {0x8000, 0xB}, {0xA000, 0x5}, {0x8000, 2}, {0xA000, 0x21}},
         {{C, 0x8000, 0x6000}, {C, 0xA000, 0x8000}, {C, 0xC000, 0xA000}, {P, 0x0800, 0x8400}, {P, 0x0000, 0}}},
        {"fme7 ports span 8K, C000 is not one", "fme7", 256 * K, 256 * K,
         {{0x9FFF, 9}, {0xBFFF, 7}, {0xC000, 2}, {0xE000, 2}},
         {{C, 0x8000, 0xE000}}},

        {"ss88006 power-on", "ss88006", 256 * K, 256 * K, {},
         {{C, 0x8000, 0}, {C, 0xC000, 0}, {C, 0xE000, 0x3E000}, {P, 0x0000, 0}, {P, 0x1C00, 0x1C00}}},
        {"ss88006 nibble pairs", "ss88006", 256 * K, 256 * K,
         {{0x8000, 0xF5}, {0x8001, 1}, {0x8002, 7}, {0x9000, 3}, {0x9001, 1}, {0xA000, 4}, {0xA001, 8}, {0xD003, 0xF}},
         {{C, 0x8000, 0x2A000}, {C, 0xA000, 0xE000}, {C, 0xC000, 0x26000}, {P, 0x0000, 0x21000}, {P, 0x1C00, 0x3DC00}}},
        {"ss88006 decodes A1-A0 only", "ss88006", 256 * K, 256 * K, {{0x8FFC, 6}, {0x9003, 5}, {0xF000, 5}},
         {{C, 0x8000, 0xC000}, {C, 0xC000, 0}}},

        {"bandai-fcg power-on", "bandai-fcg", 256 * K, 256 * K, {},
         {{C, 0x8000, 0}, {C, 0xC000, 0x3C000}, {P, 0x0000, 0}, {P, 0x1C00, 0}}},
        {"bandai-fcg registers at 6000", "bandai-fcg", 256 * K, 256 * K,
         {{0x6008, 3}, {0x6000, 0x21}, {0x7FF7, 0xFF}, {0x8008, 5}},
         {{C, 0x8000, 0xC000}, {C, 0xC000, 0x3C000}, {P, 0x0000, 0x8400}, {P, 0x1C00, 0x3FC00}}},
        {"bandai-lz93d50 registers at 8000", "bandai-lz93d50", 256 * K, 256 * K,
         {{0xFFF8, 5}, {0x8001, 0x21}, {0x6008, 3}},
         {{C, 0x8000, 0x14000}, {C, 0xC000, 0x3C000}, {P, 0x0400, 0x8400}}},
        {"bandai-24c01 like the LZ93D50", "bandai-24c01", 128 * K, 128 * K, {{0x8008, 2}, {0x8007, 9}},
         {{C, 0x8000, 0x8000}, {C, 0xC000, 0x1C000}, {P, 0x1C00, 0x2400}}},
        {"datach PRG", "datach", 256 * K, 0, {{0x8008, 0x0F}}, {{C, 0x8000, 0x3C000}, {C, 0xC000, 0x3C000}}},

        {"namco175 power-on", "namco175", 256 * K, 128 * K, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0x2000}, {C, 0xC000, 0x4000}, {C, 0xE000, 0x3E000}, {P, 0x1C00, 0x1C00}}},
        {"namco175 banks", "namco175", 512 * K, 128 * K,
         {{0xE000, 0x05}, {0xE800, 0x26}, {0xF000, 0x07}, {0x8800, 9}, {0xB800, 0x21}, {0xF800, 1}},
         {{C, 0x8000, 0xA000}, {C, 0xA000, 0x4C000}, {C, 0xC000, 0xE000}, {C, 0xE000, 0x7E000},
          {P, 0x0400, 0x2400}, {P, 0x1C00, 0x8400}}},
        {"namco340 banks", "namco340", 128 * K, 128 * K, {{0xE000, 0xC5}, {0x8000, 3}},
         {{C, 0x8000, 0xA000}, {P, 0x0000, 0x0C00}}},

        {"tc0190 power-on", "tc0190", 256 * K, 256 * K, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0x2000}, {C, 0xC000, 0x3C000}, {C, 0xE000, 0x3E000},
          {P, 0x0000, 0}, {P, 0x0800, 0x0800}, {P, 0x1000, 0x1000}, {P, 0x1C00, 0x1C00}}},
        {"tc0190 registers", "tc0190", 256 * K, 256 * K,
         {{0x8000, 0x45}, {0x8001, 7}, {0x8002, 3}, {0x8003, 0x7F}, {0xA000, 0x10}, {0xA003, 0xFF}},
         {{C, 0x8000, 0xA000}, {C, 0xA000, 0xE000}, {P, 0x0000, 0x1800}, {P, 0x0C00, 0x3FC00},
          {P, 0x1000, 0x4000}, {P, 0x1C00, 0x3FC00}}},
        {"tc0190 decodes A13 and A1-A0", "tc0190", 256 * K, 256 * K, {{0x9FFD, 9}, {0xBFFE, 4}, {0xC000, 3}},
         {{C, 0xA000, 0x12000}, {P, 0x1800, 0x1000}, {C, 0xC000, 0x3C000}}},
        {"tc0690 registers, IRQ ignored", "tc0690", 128 * K, 256 * K,
         {{0x8000, 2}, {0x8001, 3}, {0xA001, 0x20}, {0xC000, 1}, {0xC001, 1}, {0xE000, 0x40}},
         {{C, 0x8000, 0x4000}, {C, 0xA000, 0x6000}, {C, 0xC000, 0x1C000}, {P, 0x1400, 0x8000}}},

        {"txsrom power-on", "txsrom", 256 * K, 128 * K, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0x2000}, {C, 0xC000, 0x3C000}, {C, 0xE000, 0x3E000},
          {P, 0x0000, 0}, {P, 0x0800, 0x0800}, {P, 0x1000, 0x1000}, {P, 0x1C00, 0x1C00}}},
        {"txsrom PRG mode 1", "txsrom", 256 * K, 128 * K, {{0x8000, 6}, {0x8001, 5}, {0x8000, 0x47}, {0x8001, 9}},
         {{C, 0x8000, 0x3C000}, {C, 0xA000, 0x12000}, {C, 0xC000, 0xA000}}},
        {"txsrom CHR bit 7 is not CHR", "txsrom", 256 * K, 256 * K,
         {{0x8000, 2}, {0x8001, 0x85}, {0x8000, 0}, {0x8001, 0x83}},
         {{P, 0x1000, 0x1400}, {P, 0x0000, 0x0800}, {P, 0x0400, 0x0C00}}},
        {"txsrom CHR inversion", "txsrom", 256 * K, 128 * K, {{0x8000, 0x80}},
         {{P, 0x0000, 0x1000}, {P, 0x1000, 0}, {P, 0x1800, 0x0800}}},

        {"rambo1 power-on", "rambo1", 128 * K, 256 * K, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0x2000}, {C, 0xC000, 0x1C000}, {C, 0xE000, 0x1E000},
          {P, 0x0000, 0}, {P, 0x0800, 0x0800}, {P, 0x1000, 0x1000}}},
        {"rambo1 RF and PRG mode 1", "rambo1", 128 * K, 256 * K, {{0x8000, 0x0F}, {0x8001, 3}, {0x8000, 0x40}},
         {{C, 0x8000, 0x6000}, {C, 0xA000, 0}, {C, 0xC000, 0x2000}, {C, 0xE000, 0x1E000}}},
        {"rambo1 1K CHR mode", "rambo1", 128 * K, 256 * K,
         {{0x8000, 8}, {0x8001, 0x21}, {0x8000, 9}, {0x9FFF, 0x33}, {0x8000, 0x20}},
         {{P, 0x0000, 0}, {P, 0x0400, 0x8400}, {P, 0x0800, 0x0800}, {P, 0x0C00, 0xCC00}}},
        {"rambo1 CHR inversion", "rambo1", 128 * K, 256 * K, {{0x8000, 0x80}, {0xA001, 0x00}},
         {{P, 0x0000, 0x1000}, {P, 0x1000, 0}}},

        {"x1-005 power-on", "x1-005", 128 * K, 128 * K, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0x2000}, {C, 0xC000, 0x4000}, {C, 0xE000, 0x1E000},
          {P, 0x0000, 0}, {P, 0x0800, 0x0800}, {P, 0x1000, 0x1000}}},
        {"x1-005 registers", "x1-005", 128 * K, 128 * K,
         {{0x7EF0, 0x0B}, {0x7EF1, 4}, {0x7EF5, 0x1F}, {0x7EFA, 3}, {0x7EFD, 4}, {0x7EFE, 5}, {0x7EE0, 7}, {0x8000, 7}},
         {{C, 0x8000, 0x6000}, {C, 0xA000, 0x8000}, {C, 0xC000, 0xA000}, {C, 0xE000, 0x1E000},
          {P, 0x0000, 0x2800}, {P, 0x0800, 0x1000}, {P, 0x1C00, 0x7C00}}},

        {"irem-g101 power-on", "irem-g101", 256 * K, 256 * K, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0}, {C, 0xC000, 0x3C000}, {C, 0xE000, 0x3E000}, {P, 0x1C00, 0x1C00}}},
        {"irem-g101 registers", "irem-g101", 256 * K, 256 * K,
         {{0x8000, 3}, {0xA000, 4}, {0xB000, 0x10}, {0xB007, 0xFF}, {0xB00E, 9}},
         {{C, 0x8000, 0x6000}, {C, 0xA000, 0x8000}, {P, 0x0000, 0x4000}, {P, 0x1C00, 0x3FC00}, {P, 0x1800, 0x2400}}},
        {"irem-g101 PRG mode 1", "irem-g101", 256 * K, 256 * K, {{0x8000, 3}, {0x9000, 2}},
         {{C, 0x8000, 0x3C000}, {C, 0xC000, 0x6000}, {C, 0xE000, 0x3E000}}},

        {"mmc2 power-on", "mmc2", 128 * K, 128 * K, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0x1A000}, {C, 0xC000, 0x1C000}, {C, 0xE000, 0x1E000}, {P, 0x0000, 0}, {P, 0x1000, 0}}},
        {"mmc2 PRG and the latched CHR registers", "mmc2", 128 * K, 128 * K,
         {{0xA000, 5}, {0xB000, 3}, {0xC000, 7}, {0xD000, 9}, {0xE000, 0x1F}},
         {{C, 0x8000, 0xA000}, {C, 0xA000, 0x1A000}, {P, 0x0000, 0x3000}, {P, 0x1000, 0x1F000}}},
        {"mmc2 latch 0 on FD ignores C000", "mmc2", 128 * K, 128 * K, {{0xC000, 7}, {0xD000, 9}},
         {{P, 0x0000, 0}, {P, 0x1000, 0}}},

        {"vrc1 power-on", "vrc1", 128 * K, 128 * K, {},
         {{C, 0x8000, 0}, {C, 0xC000, 0}, {C, 0xE000, 0x1E000}, {P, 0x0000, 0}, {P, 0x1000, 0}}},
        {"vrc1 registers", "vrc1", 128 * K, 128 * K,
         {{0x8000, 1}, {0xA000, 2}, {0xC000, 3}, {0xE000, 5}, {0xF000, 6}, {0x9000, 0x06}},
         {{C, 0x8000, 0x2000}, {C, 0xA000, 0x4000}, {C, 0xC000, 0x6000}, {C, 0xE000, 0x1E000},
          {P, 0x0000, 0x15000}, {P, 0x1000, 0x16000}}},
        {"vrc1 one high bit", "vrc1", 128 * K, 128 * K, {{0x9FFF, 0x02}, {0xEFFF, 1}, {0xF000, 1}},
         {{P, 0x0000, 0x11000}, {P, 0x1000, 0x1000}}},

        {"color-dreams power-on", "color-dreams", 0x20000, 0x20000, {}, {{C, 0x8000, 0}, {C, 0xE000, 0x6000}, {P, 0, 0}}},
        {"color-dreams PRG bits 0-1, CHR bits 4-7", "color-dreams", 0x20000, 0x20000, {{0xFFF0, 0xF2}},
         {{C, 0x8000, 0x10000}, {P, 0, 0x1E000}, {P, 0x1FFC, 0x1FFFC}}},

        {"nina03 power-on", "nina03", 0x10000, 0x10000, {}, {{C, 0x8000, 0}, {P, 0, 0}}},
        {"nina03 latch at 0x4100", "nina03", 0x10000, 0x10000, {{0x4100, 0x0D}}, {{C, 0x8000, 0x8000}, {P, 0, 0xA000}}},
        {"nina03 mirror at 0x5F00", "nina03", 0x10000, 0x10000, {{0x5F00, 0x0B}}, {{C, 0x8000, 0x8000}, {P, 0, 0x6000}}},
        {"nina03 ignores A8 = 0, 0x6100 and the ROM", "nina03", 0x10000, 0x10000,
         {{0x4000, 0x0F}, {0x6100, 0x0F}, {0x8100, 0x0F}}, {{C, 0x8000, 0}, {P, 0, 0}}},

        {"action53 power-on: last 32 KiB", "action53", 0x80000, 0, {}, {{C, 0x8000, 0x78000}, {C, 0xC000, 0x7C000}}},
        {"action53 32 KiB mode, outer bank", "action53", 0x80000, 0, {{0x5000, 0x81}, {0x8000, 3}, {0x5000, 0x80}, {0x8000, 0}},
         {{C, 0x8000, 0x18000}, {C, 0xC000, 0x1C000}}},
        {"action53 32 KiB mode, 64 KiB game", "action53", 0x80000, 0,
         {{0x5000, 0x81}, {0x8000, 4}, {0x5000, 0x01}, {0x8000, 1}, {0x5000, 0x80}, {0x8000, 0x10}},
         {{C, 0x8000, 0x28000}, {C, 0xC000, 0x2C000}}},
        {"action53 last bank fixed, 128 KiB game", "action53", 0x80000, 0,
         {{0x5000, 0x81}, {0x8000, 4}, {0x5000, 0x01}, {0x8000, 5}, {0x5000, 0x80}, {0x8000, 0x2C}},
         {{C, 0x8000, 0x34000}, {C, 0xC000, 0x3C000}}},
        {"action53 first bank fixed, 64 KiB game", "action53", 0x80000, 0,
         {{0x5000, 0x81}, {0x8000, 4}, {0x5000, 0x01}, {0x8000, 6}, {0x5000, 0x80}, {0x8000, 0x18}},
         {{C, 0x8000, 0x20000}, {C, 0xC000, 0x28000}}},
        {"action53 CHR register leaves PRG alone", "action53", 0x80000, 0, {{0x5000, 0x00}, {0x8000, 3}},
         {{C, 0x8000, 0x78000}, {C, 0xC000, 0x7C000}}},
        {"action53 select only by 0x5000-0x5FFF", "action53", 0x80000, 0, {{0x5FFF, 0x81}, {0x4100, 0x00}, {0x8000, 2}},
         {{C, 0x8000, 0x10000}}},

        {"bf909x power-on", "bf909x", 0x40000, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x3C000}}},
        {"bf909x bank at 0xC000", "bf909x", 0x40000, 0, {{0xC000, 5}}, {{C, 0x8000, 0x14000}, {C, 0xC000, 0x3C000}}},
        {"bf909x 0x8000 is not the bank", "bf909x", 0x40000, 0, {{0x8000, 5}}, {{C, 0x8000, 0}}},

        {"bnrom power-on", "bnrom", 0x80000, 0, {}, {{C, 0x8000, 0}, {C, 0xE000, 0x6000}}},
        {"bnrom bank", "bnrom", 0x80000, 0, {{0xFFF0, 0x0B}}, {{C, 0x8000, 0x58000}}},
        {"bnrom has no NINA registers", "bnrom", 0x80000, 0, {{0x7FFD, 1}}, {{C, 0x8000, 0}}},
        {"nina-001 power-on", "bnrom", 0x10000, 0x10000, {}, {{C, 0x8000, 0}, {P, 0, 0}, {P, 0x1000, 0}}},
        {"nina-001 registers", "bnrom", 0x10000, 0x10000, {{0x7FFD, 1}, {0x7FFE, 3}, {0x7FFF, 0x0E}},
         {{C, 0x8000, 0x8000}, {P, 0, 0x3000}, {P, 0x1000, 0xE000}}},
        {"nina-001 has no latch at 0x8000", "bnrom", 0x10000, 0x10000, {{0xFFF0, 1}}, {{C, 0x8000, 0}}},

        {"m241 bank", "m241", 0x100000, 0, {{0x8000, 0x1F}}, {{C, 0x8000, 0xF8000}}},

        {"sachen-sa015 power-on", "sachen-sa015", 0x10000, 0x20000, {}, {{C, 0x8000, 0}, {P, 0, 0}}},
        {"sachen-sa015 PRG and CHR registers", "sachen-sa015", 0x10000, 0x20000,
         {{0x4100, 5}, {0x4101, 1}, {0x4100, 6}, {0x4101, 3}, {0x4100, 4}, {0x4101, 1}},
         {{C, 0x8000, 0x8000}, {P, 0, 0xE000}}},
        {"sachen-sa015 register 2 is CHR A16", "sachen-sa015", 0x10000, 0x20000, {{0x4100, 2}, {0x4101, 1}},
         {{P, 0, 0x10000}}},
        {"sachen-sa015 mirrors up to 0x7FFF", "sachen-sa015", 0x10000, 0x20000, {{0x7FFE, 6}, {0x7FFF, 2}},
         {{P, 0, 0x4000}}},
        {"sachen-sa015 ignores A8 = 0", "sachen-sa015", 0x10000, 0x20000, {{0x4100, 6}, {0x4001, 2}}, {{P, 0, 0}}},

        {"sachen-sa0037 latch", "sachen-sa0037", 0x10000, 0x10000, {{0xFFF0, 0x0D}},
         {{C, 0x8000, 0x8000}, {P, 0, 0xA000}}},

        {"quattro power-on", "quattro", 0x40000, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0xC000}}},
        {"quattro block and page", "quattro", 0x40000, 0, {{0x8000, 0x18}, {0xC000, 1}},
         {{C, 0x8000, 0x34000}, {C, 0xC000, 0x3C000}}},
        {"quattro page kept across a block change", "quattro", 0x40000, 0, {{0xC000, 2}, {0xBFFF, 0x08}},
         {{C, 0x8000, 0x18000}, {C, 0xC000, 0x1C000}}},

        {"m242 bank from the address", "m242", 0xA0000, 0, {{0x804C, 0x00}}, {{C, 0x8000, 0x98000}}},
        {"m242 data does not matter", "m242", 0xA0000, 0, {{0x8010, 0xFF}}, {{C, 0x8000, 0x20000}}},

        {"jaleco-jf87 power-on", "jaleco-jf87", 0x4000, 0x8000, {}, {{C, 0x8000, 0}, {C, 0xC000, 0}, {P, 0, 0}}},
        {"jaleco-jf87 bit 0 is CHR A14", "jaleco-jf87", 0x4000, 0x8000, {{0x6000, 1}}, {{P, 0, 0x4000}}},
        {"jaleco-jf87 bit 1 is CHR A13", "jaleco-jf87", 0x4000, 0x8000, {{0x7FFF, 2}}, {{P, 0, 0x2000}}},
        {"jaleco-jf87 ignores the ROM area", "jaleco-jf87", 0x4000, 0x8000, {{0x8000, 3}}, {{P, 0, 0}}},

        {"m177 bank", "m177", 0x100000, 0, {{0x8000, 0x3F}}, {{C, 0x8000, 0xF8000}}},

        {"gtrom power-on", "gtrom", 0x80000, 0, {}, {{C, 0x8000, 0}, {C, 0xE000, 0x6000}}},
        {"gtrom register at 0x5000", "gtrom", 0x80000, 0, {{0x5000, 0xCA}}, {{C, 0x8000, 0x50000}}},
        {"gtrom mirror at 0x7FFF", "gtrom", 0x80000, 0, {{0x7FFF, 0x03}}, {{C, 0x8000, 0x18000}}},
        {"gtrom ignores 0x6000 and 0x4100", "gtrom", 0x80000, 0, {{0x6000, 5}, {0x4100, 5}}, {{C, 0x8000, 0}}},

        {"cnrom-diode power-on: CHR off", "cnrom-diode", 0x4000, 0x2000, {},
         {{C, 0x8000, 0}, {C, 0xC000, 0}, {P, 0, OFF}, {P, 0x1FFC, OFF}}},
        {"cnrom-diode on for 0x01", "cnrom-diode", 0x8000, 0x2000, {{0xFFF0, 0x01}}, {{P, 0, 0}, {P, 0x1FFC, 0x1FFC}}},
        {"cnrom-diode off again for 0x13", "cnrom-diode", 0x8000, 0x2000, {{0xFFF0, 0x01}, {0xFFF0, 0x13}}, {{P, 0, OFF}}},
        {"cnrom-diode off for 0x20", "cnrom-diode", 0x8000, 0x2000, {{0xFFF0, 0x20}}, {{P, 0, OFF}}},
        {"cnrom-diode-0 on at power-on", "cnrom-diode-0", 0x8000, 0x2000, {}, {{P, 0, 0}}},
        {"cnrom-diode-0 off for 0x01", "cnrom-diode-0", 0x8000, 0x2000, {{0xFFF0, 0x01}}, {{P, 0, OFF}}},
        {"cnrom-diode-2 on for 0x12", "cnrom-diode-2", 0x8000, 0x2000, {{0xFFF0, 0x12}}, {{P, 0, 0}}},
        {"cnrom-diode-2 off for 0x03", "cnrom-diode-2", 0x8000, 0x2000, {{0xFFF0, 0x03}}, {{P, 0, OFF}}},
        {"cnrom-diode-3 on for 0x13", "cnrom-diode-3", 0x8000, 0x2000, {{0xFFF0, 0x13}}, {{P, 0, 0}}},
        {"cnrom-diode-3-d11 on and right for 0x33", "cnrom-diode-3-d11", 0x8000, 0x2000, {{0xFFF0, 0x33}},
         {{P, 0x0400, 0x0400}, {P, 0x1C00, 0x1C00}}},
        {"cnrom-diode-3-d11 0x03: both diodes pull CHR A10 and A12 low", "cnrom-diode-3-d11", 0x8000, 0x2000,
         {{0xFFF0, 0x03}}, {{P, 0x0400, 0}, {P, 0x1000, 0}, {P, 0x1C00, 0x0800}}},
        {"cnrom-diode-3-d11 0x13: only D1 on CHR A10", "cnrom-diode-3-d11", 0x8000, 0x2000, {{0xFFF0, 0x13}},
         {{P, 0x1400, 0x1000}, {P, 0x1000, 0x1000}}},
        {"cnrom-diode-3-d11 off for 0x32", "cnrom-diode-3-d11", 0x8000, 0x2000, {{0xFFF0, 0x32}}, {{P, 0, OFF}}},

        {"txc-22000 power-on", "txc-22000", 0x20000, 0x20000, {}, {{C, 0x8000, 0}, {P, 0, 0}}},
        {"txc-22000 CHR latch at 0x4200", "txc-22000", 0x20000, 0x20000, {{0x4200, 0x0B}}, {{C, 0x8000, 0}, {P, 0, 0x16000}}},
        {"txc-22000 loaded bank reaches PRG on a ROM write", "txc-22000", 0x20000, 0x20000,
         {{0x4103, 0}, {0x4101, 0}, {0x4102, 2}, {0x4100, 0}, {0x8000, 0}}, {{C, 0x8000, 0x10000}, {P, 0, 0}}},
        {"txc-22000 nothing moves before the ROM write", "txc-22000", 0x20000, 0x20000, {{0x4102, 2}, {0x4100, 0}},
         {{C, 0x8000, 0}}},
        {"txc-22000 inverter complements the load", "txc-22000", 0x20000, 0x20000,
         {{0x4101, 1}, {0x4102, 2}, {0x4100, 0}, {0xFFFF, 0}}, {{C, 0x8000, 0x8000}}},
        {"txc-22000 increment mode counts", "txc-22000", 0x20000, 0x20000,
         {{0x4102, 1}, {0x4100, 0}, {0x4103, 1}, {0x4100, 0}, {0x4100, 0}, {0x8000, 0}}, {{C, 0x8000, 0x18000}}},

        {"bandai152 power-on", "bandai152", 0x20000, 0x20000, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x1C000}, {P, 0, 0}}},
        {"bandai152 PRG bits 4-6, CHR bits 0-3", "bandai152", 0x20000, 0x20000, {{0xFFF0, 0xD3}},
         {{C, 0x8000, 0x14000}, {C, 0xC000, 0x1C000}, {P, 0, 0x6000}}},

        {"whirlwind108 power-on", "whirlwind108", 0x20000, 0, {},
         {{C, 0x6000, 0}, {C, 0x7FE0, 0x1FE0}, {C, 0x8000, 0x18000}, {C, 0xE000, 0x1E000}}},
        {"whirlwind108 page at 0x6000", "whirlwind108", 0x20000, 0, {{0x8000, 5}}, {{C, 0x6000, 0xA000}, {C, 0x8000, 0x18000}}},
        {"whirlwind108 register up to 0xFFFF", "whirlwind108", 0x20000, 0, {{0xF000, 0x0F}}, {{C, 0x6000, 0x1E000}}},
        {"whirlwind108 CHR ROM follows the register", "whirlwind108", 0x10000, 0x8000, {{0xE000, 3}},
         {{C, 0x6000, 0x6000}, {C, 0x8000, 0x8000}, {P, 0, 0x6000}}},

        {"racermate power-on", "racermate", 0x10000, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0xC000}}},
        {"racermate bank at 0xB000", "racermate", 0x10000, 0, {{0xB000, 0x8F}}, {{C, 0x8000, 0x8000}, {C, 0xC000, 0xC000}}},
        {"racermate IRQ registers change no bank", "racermate", 0x10000, 0, {{0xF000, 0x80}, {0xC000, 0x40}},
         {{C, 0x8000, 0}}},

        {"163 power-on: bank 0", "nanjing163", 2048 * K, 0, {}, {{C, 0x8000, 0}, {C, 0xE000, 0x6000}}},
        {"163 low and high PRG bits", "nanjing163", 2048 * K, 0, {{0x5000, 0x05}, {0x5200, 0x02}},
         {{C, 0x8000, 0x128000}, {C, 0xE000, 0x12E000}}},
        {"163 CHR switch bit and protection registers bank nothing", "nanjing163", 2048 * K, 0,
         {{0x5000, 0x83}, {0x5100, 0x07}, {0x5300, 0x0F}, {0x5101, 0x01}}, {{C, 0x8000, 0x18000}}},
        {"163 decodes A9-A8 only", "nanjing163", 2048 * K, 0, {{0x5A01, 0x01}}, {{C, 0x8000, 0x80000}}},

        {"162 power-on: bank 0", "waixing162", 2048 * K, 0, {}, {{C, 0x8000, 0}, {C, 0xE000, 0x6000}}},
        {"162 mode 5: 0x5000 and 0x5200", "waixing162", 2048 * K, 0, {{0x5300, 5}, {0x5000, 0x0B}, {0x5200, 0x03}},
         {{C, 0x8000, 0x1D8000}}},
        {"162 mode 4: bit 0 from 0x5100", "waixing162", 2048 * K, 0, {{0x5300, 4}, {0x5000, 0x0A}, {0x5100, 0x02}},
         {{C, 0x8000, 0x58000}}},
        {"162 mode 1: bits 0-1 zero", "waixing162", 2048 * K, 0, {{0x5300, 1}, {0x5000, 0x0F}},
         {{C, 0x8000, 0x60000}}},
        {"162 mode 0: bit 1 from 0x5100", "waixing162", 2048 * K, 0, {{0x5000, 0x0C}, {0x5100, 0x02}},
         {{C, 0x8000, 0x70000}}},

        {"178 power-on: 32 KiB bank 0", "waixing178", 1024 * K, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x4000}}},
        {"178 NROM-256 ignores the inner bank's low bit", "waixing178", 1024 * K, 0, {{0x4802, 2}, {0x4801, 3}},
         {{C, 0x8000, 0x48000}, {C, 0xC000, 0x4C000}}},
        {"178 NROM-128 shows the bank twice", "waixing178", 1024 * K, 0, {{0x4800, 4}, {0x4802, 1}, {0x4801, 5}},
         {{C, 0x8000, 0x34000}, {C, 0xC000, 0x34000}}},
        {"178 UNROM: inner bank 7 at C000", "waixing178", 1024 * K, 0, {{0x4800, 2}, {0x4802, 1}, {0x4801, 2}},
         {{C, 0x8000, 0x28000}, {C, 0xC000, 0x3C000}}},
        {"178 UNROM option: bank 6 or 7 by the low bit", "waixing178", 1024 * K, 0, {{0x4800, 6}, {0x4801, 2}},
         {{C, 0x8000, 0x8000}, {C, 0xC000, 0x18000}}},
        {"178 has no A20 register", "waixing178", 2048 * K, 0, {{0x5000, 4}}, {{C, 0x8000, 0}}},
        {"224 0x5000 bit 2 is PRG A20", "kt008", 2048 * K, 0, {{0x5000, 4}, {0x4801, 2}},
         {{C, 0x8000, 0x108000}}},

        {"176 power-on: MMC3 in the first 512 KiB", "fk23c", 2048 * K, 512 * K, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0x2000}, {C, 0xC000, 0x7C000}, {C, 0xE000, 0x7E000}, {P, 0x1000, 0x1000}}},
        {"176 outer PRG bank in 16 KiB units", "fk23c", 2048 * K, 512 * K, {{0x5FF1, 0x20}},
         {{C, 0x8000, 0x80000}, {C, 0xE000, 0xFE000}}},
        {"176 mode 2: 128 KiB inner banks", "fk23c", 2048 * K, 512 * K, {{0x5FF0, 2}, {0x5FF1, 0x28}},
         {{C, 0x8000, 0xA0000}, {C, 0xE000, 0xBE000}}},
        {"176 mode 3: 16 KiB twice", "fk23c", 2048 * K, 512 * K, {{0x5FF0, 3}, {0x5FF1, 0x0B}},
         {{C, 0x8000, 0x2C000}, {C, 0xC000, 0x2C000}}},
        {"176 mode 4: 32 KiB, registers mirrored at 0x5000", "fk23c", 2048 * K, 512 * K, {{0x5000, 4}, {0x5001, 0x0B}},
         {{C, 0x8000, 0x28000}, {C, 0xE000, 0x2E000}}},
        {"176 modes 5-7 act as 4", "fk23c", 2048 * K, 512 * K, {{0x5FF0, 7}, {0x5FF1, 0x0A}}, {{C, 0x8000, 0x28000}}},
        {"176 8 KiB CHR mode", "fk23c", 2048 * K, 512 * K, {{0x5FF0, 0x40}, {0x5FF2, 0x11}},
         {{P, 0, 0x22000}, {P, 0x1FFC, 0x23FFC}}},
        {"176 CHR outer bank of 256 KiB", "fk23c", 2048 * K, 512 * K, {{0x5FF2, 0x20}},
         {{P, 0x1000, 0x41000}, {P, 0, 0x40000}}},
        {"176 CHR outer bank of 128 KiB", "fk23c", 2048 * K, 512 * K,
         Writes{{0x5FF0, 0x10}, {0x5FF2, 0x30}} + mmc3(2, 0x84), {{P, 0x1000, 0x61000}}},

        {"141 power-on", "sachen8259a", 256 * K, 256 * K, {},
         {{C, 0x8000, 0}, {P, 0, 0}, {P, 0x0800, 0x800}, {P, 0x1000, 0}, {P, 0x1800, 0x800}}},
        {"141 PRG bank, registers mirrored up to 0x7FFF", "sachen8259a", 256 * K, 256 * K,
         {{0x4100, 5}, {0x4101, 3}, {0x7FFE, 5}, {0x7FFF, 6}}, {{C, 0x8000, 0x30000}}},
        {"141 CHR banks with the shared high bits", "sachen8259a", 256 * K, 256 * K,
         {{0x4100, 0}, {0x4101, 1}, {0x4100, 1}, {0x4101, 1}, {0x4100, 2}, {0x4101, 2}, {0x4100, 3}, {0x4101, 3},
          {0x4100, 4}, {0x4101, 1}},
         {{P, 0, 0x9000}, {P, 0x800, 0x9800}, {P, 0x1000, 0xA000}, {P, 0x1800, 0xB800}}},
        {"141 R7 bit 0: every slot from R0", "sachen8259a", 256 * K, 256 * K,
         {{0x4100, 0}, {0x4101, 1}, {0x4100, 7}, {0x4101, 1}}, {{P, 0x1000, 0x1000}, {P, 0x1800, 0x1800}}},

        {"90 power-on: last 32 KiB", "jy90", 512 * K, 512 * K, {},
         {{C, 0x8000, 0x78000}, {C, 0xE000, 0x7E000}, {P, 0, 0}}},
        {"90 8 KiB PRG mode", "jy90", 512 * K, 512 * K, {{0xD000, 2}, {0x8000, 5}, {0x8001, 6}, {0x8002, 7}},
         {{C, 0x8000, 0xA000}, {C, 0xA000, 0xC000}, {C, 0xC000, 0xE000}, {C, 0xE000, 0x7E000}}},
        {"90 mode bit 2: last bank from PRG 3", "jy90", 512 * K, 512 * K, {{0xD000, 6}, {0x8003, 9}},
         {{C, 0xE000, 0x12000}}},
        {"90 16 KiB PRG mode", "jy90", 512 * K, 512 * K, {{0xD000, 1}, {0x8001, 3}},
         {{C, 0x8000, 0xC000}, {C, 0xC000, 0x7C000}}},
        {"90 32 KiB from PRG 3", "jy90", 512 * K, 512 * K, {{0xD000, 4}, {0x8003, 2}}, {{C, 0x8000, 0x10000}}},
        {"90 mode 3 reverses the bank bits", "jy90", 512 * K, 512 * K, {{0xD000, 3}, {0x8000, 0x20}},
         {{C, 0x8000, 0x4000}}},
        {"90 1 KiB CHR with the high byte", "jy90", 512 * K, 512 * K,
         {{0xD000, 0x18}, {0x9000, 0x05}, {0xA000, 0x01}, {0x9007, 0x07}}, {{P, 0, 0x41400}, {P, 0x1C00, 0x1C00}}},
        {"90 4 KiB CHR from CHR 0 and 4", "jy90", 512 * K, 512 * K, {{0xD000, 0x08}, {0x9000, 2}, {0x9004, 3}},
         {{P, 0, 0x2000}, {P, 0x1000, 0x3000}}},
        {"90 2 KiB CHR from CHR 2", "jy90", 512 * K, 512 * K, {{0xD000, 0x10}, {0x9002, 5}}, {{P, 0x800, 0x2800}}},
        {"90 8 KiB CHR", "jy90", 512 * K, 512 * K, {{0x9000, 3}}, {{P, 0, 0x6000}, {P, 0x1FFC, 0x7FFC}}},

        {"121 power-on: the 2 KiB half in the upper 256 KiB", "kasheng121", 256 * K, 512 * K, {},
         {{C, 0xC000, 0x3C000}, {C, 0xE000, 0x3E000}, {P, 0, 0x40000}, {P, 0x1000, 0x1000}}},
        {"121 five PRG bank bits", "kasheng121", 256 * K, 512 * K, mmc3(6, 0x25), {{C, 0x8000, 0xA000}}},
        {"121 CHR A18 follows the inversion", "kasheng121", 256 * K, 512 * K, mmc3(2, 0x10, 0x80),
         {{P, 0, 0x4000}, {P, 0x1000, 0x40000}}},
        {"121 0x8003 is not bank data", "kasheng121", 256 * K, 512 * K, {{0x8000, 6}, {0x8003, 3}},
         {{C, 0x8000, 0}}},

        {"83 power-on", "cony83", 1024 * K, 256 * K, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x3C000}, {P, 0, 0}}},
        {"83 16 KiB with outer bits", "cony83", 1024 * K, 256 * K, {{0x8000, 0x15}},
         {{C, 0x8000, 0x54000}, {C, 0xC000, 0x7C000}}},
        {"83 32 KiB mode", "cony83", 1024 * K, 256 * K, {{0x8100, 0x08}, {0x8000, 0x05}},
         {{C, 0x8000, 0x10000}, {C, 0xC000, 0x14000}}},
        {"83 8 KiB mode inside the outer bank", "cony83", 1024 * K, 256 * K,
         {{0x8100, 0x10}, {0x8000, 0x10}, {0x8300, 3}, {0x8301, 4}, {0x8302, 5}},
         {{C, 0x8000, 0x46000}, {C, 0xA000, 0x48000}, {C, 0xC000, 0x4A000}, {C, 0xE000, 0x7E000}}},
        {"83 1 KiB CHR", "cony83", 1024 * K, 256 * K, {{0x8310, 0x12}, {0x8317, 0x34}},
         {{P, 0, 0x4800}, {P, 0x1C00, 0xD000}}},
        {"83 2 KiB CHR on 512 KiB boards", "cony83", 256 * K, 512 * K,
         {{0x8310, 0x11}, {0x8311, 0x22}, {0x8316, 0x33}, {0x8317, 0x44}, {0x8312, 0x55}},
         {{P, 0, 0x8800}, {P, 0x800, 0x11000}, {P, 0x1000, 0x19800}, {P, 0x1800, 0x22000}}},
        {"83 IRQ registers bank nothing", "cony83", 1024 * K, 256 * K, {{0x8200, 5}, {0x8201, 5}},
         {{C, 0x8000, 0}, {C, 0xC000, 0x3C000}}},

        {"91 power-on", "mapper91", 128 * K, 512 * K, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0}, {C, 0xC000, 0x1C000}, {C, 0xE000, 0x1E000}, {P, 0x1800, 0}}},
        {"91 PRG at 0x7000/0x7001, IRQ at 0x7002", "mapper91", 128 * K, 512 * K,
         {{0x7000, 3}, {0x7001, 5}, {0x7002, 7}}, {{C, 0x8000, 0x6000}, {C, 0xA000, 0xA000}}},
        {"91 2 KiB CHR at 0x6000-0x6003", "mapper91", 128 * K, 512 * K, {{0x6000, 0x81}, {0x6003, 0xFF}, {0x6FFE, 2}},
         {{P, 0, 0x40800}, {P, 0x1000, 0x1000}, {P, 0x1800, 0x7F800}}},

        {"189 power-on: 32 KiB bank 0", "txc189", 256 * K, 256 * K, {},
         {{C, 0x8000, 0}, {C, 0xE000, 0x6000}, {P, 0x1000, 0x1000}}},
        {"189 the nibbles are ORed", "txc189", 256 * K, 256 * K, {{0x7FFF, 0x12}}, {{C, 0x8000, 0x18000}}},
        {"189 register starts at 0x4120", "txc189", 256 * K, 256 * K, {{0x4120, 0x30}, {0x411F, 0x05}},
         {{C, 0x8000, 0x18000}}},
        {"189 MMC3 PRG registers bank nothing, CHR does", "txc189", 256 * K, 256 * K, mmc3(6, 5) + mmc3(2, 0x21),
         {{C, 0x8000, 0}, {P, 0x1000, 0x8400}}},

        {"45 power-on: a plain MMC3", "ga23c", 2048 * K, 1024 * K, {},
         {{C, 0xC000, 0x7C000}, {C, 0xE000, 0x7E000}, {P, 0x1000, 0x1000}}},
        {"45 PRG OR", "ga23c", 2048 * K, 1024 * K, {{0x6000, 0}, {0x6000, 0x40}, {0x6000, 0x0F}, {0x6000, 0}},
         {{C, 0x8000, 0x80000}, {C, 0xE000, 0xFE000}}},
        {"45 PRG AND mask", "ga23c", 2048 * K, 1024 * K, {{0x6000, 0}, {0x6000, 0x20}, {0x6000, 0}, {0x7000, 0x30}},
         {{C, 0xE000, 0x5E000}}},
        {"45 CHR OR with its high nibble", "ga23c", 2048 * K, 1024 * K,
         {{0x6000, 0x80}, {0x6000, 0}, {0x6000, 0x1F}, {0x6000, 0}}, {{P, 0x1000, 0x61000}}},
        {"45 CHR AND mask", "ga23c", 2048 * K, 1024 * K, {{0x6000, 0x10}, {0x6000, 0}, {0x6000, 0x09}, {0x6000, 0}},
         {{P, 0x1000, 0x4000}, {P, 0x1400, 0x4400}}},
        {"45 the fifth write loads register 0 again", "ga23c", 2048 * K, 1024 * K,
         {{0x6000, 0}, {0x6000, 0x40}, {0x6000, 0}, {0x6000, 0}, {0x6000, 0}, {0x6000, 0x80}},
         {{C, 0x8000, 0x100000}}},
        {"45 lock bit holds the registers", "ga23c", 2048 * K, 1024 * K,
         {{0x6000, 0}, {0x6000, 0}, {0x6000, 0}, {0x6000, 0x40}, {0x6000, 0x40}, {0x6000, 0x40}},
         {{C, 0x8000, 0}, {C, 0xE000, 0x7E000}}},

        {"227 power-on: UNROM, bank 0 twice", "mapper227", 1024 * K, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0}}},
        {"227 NROM 32 KiB", "mapper227", 1024 * K, 0, {{0x8095, 0}}, {{C, 0x8000, 0x10000}, {C, 0xE000, 0x16000}}},
        {"227 NROM 16 KiB twice", "mapper227", 1024 * K, 0, {{0x8094, 0xFF}},
         {{C, 0x8000, 0x14000}, {C, 0xC000, 0x14000}}},
        {"227 A8 is bank bit 5", "mapper227", 1024 * K, 0, {{0x8181, 0}}, {{C, 0x8000, 0x80000}}},
        {"227 UNROM, last bank of the block", "mapper227", 1024 * K, 0, {{0x8224, 0}},
         {{C, 0x8000, 0x24000}, {C, 0xC000, 0x3C000}}},
        {"227 UNROM, first bank of the block", "mapper227", 1024 * K, 0, {{0x8024, 0}},
         {{C, 0x8000, 0x24000}, {C, 0xC000, 0x20000}}},
        {"227 UNROM with 32 KiB banking drops the low bit", "mapper227", 1024 * K, 0, {{0x8025, 0}},
         {{C, 0x8000, 0x20000}}},

        {"112 power-on", "ntdec112", 256 * K, 512 * K, {},
         {{C, 0x8000, 0}, {C, 0xC000, 0x3C000}, {C, 0xE000, 0x3E000}, {P, 0, 0}}},
        {"112 PRG through index and data", "ntdec112", 256 * K, 512 * K, {{0x8000, 0}, {0xA000, 5}, {0x8000, 1}, {0xA000, 6}},
         {{C, 0x8000, 0xA000}, {C, 0xA000, 0xC000}}},
        {"112 2 KiB CHR in 1 KiB units", "ntdec112", 256 * K, 512 * K, {{0x8000, 2}, {0xA000, 0x13}},
         {{P, 0, 0x4800}, {P, 0x400, 0x4C00}}},
        {"112 CHR A18 per 1 KiB slot", "ntdec112", 256 * K, 512 * K,
         {{0x8000, 4}, {0xA000, 0x21}, {0xC000, 0x10}, {0x8000, 7}, {0xA000, 0x22}},
         {{P, 0x1000, 0x48400}, {P, 0x1C00, 0x8800}}},
        {"112 A000 with A0 set is no data register", "ntdec112", 256 * K, 512 * K, {{0x8000, 0}, {0xA001, 5}},
         {{C, 0x8000, 0}}},

        {"196 MMC3 A0 from CPU A1-A3", "mapper196", 128 * K, 256 * K, {{0x8001, 6}, {0x8002, 3}, {0x8000, 7}, {0x800C, 5}},
         {{C, 0x8000, 0x6000}, {C, 0xA000, 0xA000}, {C, 0xE000, 0x1E000}}},
        {"196 a plain MMC3 data write only selects", "mapper196", 128 * K, 256 * K, mmc3(6, 3), {{C, 0x8000, 0}}},
        {"196 32 KiB register at 0x6000", "mapper196", 128 * K, 256 * K,
         Writes{{0x6000, 0x20}, {0x8000, 6}, {0x8002, 1}}, {{C, 0x8000, 0x10000}, {C, 0xE000, 0x16000}}},

        {"226 power-on", "mapper226", 2048 * K, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x4000}}},
        {"226 32 KiB banking", "mapper226", 2048 * K, 0, {{0x8000, 0x05}}, {{C, 0x8000, 0x10000}, {C, 0xC000, 0x14000}}},
        {"226 16 KiB banking", "mapper226", 2048 * K, 0, {{0x8000, 0x25}}, {{C, 0x8000, 0x14000}, {C, 0xC000, 0x14000}}},
        {"226 bit 7 is bank bit 5", "mapper226", 2048 * K, 0, {{0x8000, 0xA0}}, {{C, 0x8000, 0x80000}}},
        {"226 odd register bit 0 is bank bit 6", "mapper226", 2048 * K, 0, {{0x8000, 0x20}, {0xFFFF, 1}},
         {{C, 0x8000, 0x100000}}},

        {"115 power-on: a plain MMC3", "kasheng115", 256 * K, 512 * K, {},
         {{C, 0x8000, 0}, {C, 0xE000, 0x3E000}, {P, 0x1000, 0x1000}}},
        {"115 16 KiB override", "kasheng115", 256 * K, 512 * K, {{0x6000, 0x83}},
         {{C, 0x8000, 0xC000}, {C, 0xC000, 0xC000}}},
        {"115 32 KiB override", "kasheng115", 256 * K, 512 * K, {{0x6000, 0xA3}},
         {{C, 0x8000, 0x8000}, {C, 0xE000, 0xE000}}},
        {"115 without bit 7 the MMC3 banks", "kasheng115", 256 * K, 512 * K, Writes{{0x6000, 0x23}} + mmc3(6, 3),
         {{C, 0x8000, 0x6000}}},
        {"115 CHR A18", "kasheng115", 256 * K, 512 * K, {{0x6001, 1}}, {{P, 0x1000, 0x41000}}},

        {"199 power-on: the plain MMC3 layout", "waixing199", 1024 * K, 64 * K, {},
         {{C, 0x8000, 0}, {C, 0xC000, 0xFC000}, {C, 0xE000, 0xFE000},
          {P, 0, 0}, {P, 0x400, 0x400}, {P, 0x800, 0x800}, {P, 0xC00, 0xC00}, {P, 0x1000, 0x1000}}},
        {"199 R8 and R9 replace the fixed banks", "waixing199", 1024 * K, 64 * K, mmc3(8, 0x10) + mmc3(9, 0x11),
         {{C, 0xC000, 0x20000}, {C, 0xE000, 0x22000}}},
        {"199 PRG mode 1 moves R8", "waixing199", 1024 * K, 64 * K, mmc3(8, 0x10, 0x40),
         {{C, 0x8000, 0x20000}, {C, 0xC000, 0}}},
        {"199 eight PRG bank bits", "waixing199", 2048 * K, 64 * K, mmc3(6, 0x85), {{C, 0x8000, 0x10A000}}},
        {"199 R0 and R10 are 1 KiB", "waixing199", 1024 * K, 64 * K, mmc3(0, 0x05) + mmc3(10, 0x07),
         {{P, 0, 0x1400}, {P, 0x400, 0x1C00}}},

        {"165 power-on", "mapper165", 512 * K, 256 * K, {},
         {{C, 0xE000, 0x7E000}, {P, 0, 0}, {P, 0x1000, 0x1000}}},
        {"165 4 KiB banks from R0 and R4", "mapper165", 512 * K, 256 * K, mmc3(0, 0x0C) + mmc3(4, 0x14) + mmc3(6, 3),
         {{P, 0, 0x3000}, {P, 0xFFC, 0x3FFC}, {P, 0x1000, 0x5000}, {C, 0x8000, 0x6000}}},
        {"165 R1 and R2 wait for a latch flip", "mapper165", 512 * K, 256 * K, mmc3(1, 0x20) + mmc3(2, 0x24),
         {{P, 0, 0}, {P, 0x1000, 0x1000}}},

        {"jaleco-jf11 power-on", "jaleco-jf11", 128 * K, 128 * K, {},
         {{C, 0x8000, 0}, {C, 0xC000, 0x4000}, {P, 0x0000, 0}, {P, 0x1C00, 0x1C00}}},
        {"jaleco-jf11 latch at 0x7FFF: PRG bits 4-5, CHR bits 0-3", "jaleco-jf11", 128 * K, 128 * K, {{0x7FFF, 0x2B}},
         {{C, 0x8000, 0x10000}, {C, 0xE000, 0x16000}, {P, 0x0000, 0x16000}}},
        {"jaleco-jf11 has no register at 0x5FFF or in the ROM", "jaleco-jf11", 128 * K, 128 * K,
         {{0x5FFF, 0x13}, {0x8000, 0x13}}, {{C, 0x8000, 0}, {P, 0x0000, 0}}},
        {"jaleco-jf13 latch: PRG bits 4-5, CHR bits 0-1 and 6", "jaleco-jf13", 128 * K, 64 * K, {{0x6000, 0x71}},
         {{C, 0x8000, 0x18000}, {P, 0x0000, 0xA000}}},
        {"jaleco-jf13 0x7000 is the speech chip", "jaleco-jf13", 128 * K, 64 * K, {{0x7000, 0x33}},
         {{C, 0x8000, 0}, {P, 0x0000, 0}}},
        {"bandai70 power-on", "bandai70", 128 * K, 128 * K, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x1C000}, {P, 0, 0}}},
        {"bandai70 PRG bits 4-7, CHR bits 0-3", "bandai70", 128 * K, 128 * K, {{0xFFF0, 0x5A}},
         {{C, 0x8000, 0x14000}, {C, 0xC000, 0x1C000}, {P, 0x0000, 0x14000}}},
        {"sunsoft1 power-on: 0x1000 shows bank 4", "sunsoft1", 32 * K, 32 * K, {}, {{P, 0x0000, 0}, {P, 0x1000, 0x4000}}},
        {"sunsoft1 two 4 KiB banks", "sunsoft1", 32 * K, 32 * K, {{0x6000, 0x53}}, {{P, 0x0000, 0x3000}, {P, 0x1000, 0x5000}}},
        {"sunsoft1 16 KiB CHR: every bank at 0x1000", "sunsoft1", 32 * K, 16 * K, {{0x7FFF, 0x12}},
         {{P, 0x0000, 0x2000}, {P, 0x1000, 0x1000}}},
        {"jaleco-jf17 power-on", "jaleco-jf17", 128 * K, 128 * K, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x1C000}, {P, 0, 0}}},
        {"jaleco-jf17 PRG loads when bit 7 rises", "jaleco-jf17", 128 * K, 128 * K, {{0xFFF0, 0x05}, {0xFFF0, 0x85}},
         {{C, 0x8000, 0x14000}, {C, 0xC000, 0x1C000}, {P, 0x0000, 0}}},
        {"jaleco-jf17 bit 7 held high loads nothing more", "jaleco-jf17", 128 * K, 128 * K,
         {{0xFFF0, 0x83}, {0xFFF0, 0x85}}, {{C, 0x8000, 0xC000}}},
        {"jaleco-jf17 CHR loads when bit 6 rises", "jaleco-jf17", 128 * K, 128 * K, {{0xFFF0, 0x47}},
         {{C, 0x8000, 0}, {P, 0x0000, 0xE000}}},
        {"jaleco-jf19 first bank fixed, PRG at 0xC000", "jaleco-jf19", 256 * K, 128 * K, {{0xFFF0, 0x00}, {0xFFF0, 0x8A}},
         {{C, 0x8000, 0}, {C, 0xC000, 0x28000}}},
        {"vrc2a power-on: CHR pages shifted", "vrc2a", 128 * K, 128 * K, {},
         {{P, 0x0000, 0}, {P, 0x0400, 0}, {P, 0x0800, 0x0400}, {P, 0x1C00, 0x0C00}}},
        {"vrc2a CHR bank is the register >> 1", "vrc2a", 128 * K, 128 * K, {{0xB000, 0x06}, {0xB002, 0x01}},
         {{P, 0x0000, 0x2C00}}},
        {"namco3433 power-on: PPU A12 on CHR A16", "namco3433", 128 * K, 128 * K, {},
         {{P, 0x0000, 0}, {P, 0x1000, 0x11000}}},
        {"namco3433 halves", "namco3433", 128 * K, 128 * K, {{0x8000, 0}, {0x8001, 0x3F}, {0x8000, 2}, {0x8001, 0x3F}},
         {{P, 0x0000, 0xF800}, {P, 0x0400, 0xFC00}, {P, 0x1000, 0x1FC00}}},
        {"namco3453 halves", "namco3453", 128 * K, 128 * K, {{0x8000, 0x45}, {0x8001, 0x01}},
         {{P, 0x1C00, 0x10400}}},
        {"namco3425 five CHR bits", "namco3425", 128 * K, 32 * K, {{0x8000, 0}, {0x8001, 0x3E}, {0x8000, 5}, {0x8001, 0x3F}},
         {{P, 0x0000, 0x7800}, {P, 0x1C00, 0x7C00}}},
        {"namco3446 power-on: 2 KiB pages from R2-R5", "namco3446", 128 * K, 128 * K, {},
         {{P, 0x0000, 0x2000}, {P, 0x0800, 0x2800}, {P, 0x1800, 0x3800}}},
        {"namco3446 R2", "namco3446", 128 * K, 128 * K, {{0x8000, 2}, {0x8001, 0x3F}, {0x8000, 6}, {0x8001, 3}},
         {{P, 0x0000, 0x1F800}, {C, 0x8000, 0x6000}}},
        {"mmc4 power-on", "mmc4", 256 * K, 128 * K, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x3C000}, {P, 0, 0}}},
        {"mmc4 16 KiB PRG and the latched CHR registers", "mmc4", 256 * K, 128 * K,
         {{0xA000, 5}, {0xB000, 3}, {0xC000, 7}, {0xD000, 9}, {0xE000, 0x1F}},
         {{C, 0x8000, 0x14000}, {C, 0xA000, 0x16000}, {C, 0xC000, 0x3C000}, {P, 0x0000, 0x3000}, {P, 0x1000, 0x1F000}}},
        {"sunsoft4 power-on", "sunsoft4", 128 * K, 256 * K, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x1C000}, {P, 0, 0}}},
        {"sunsoft4 CHR pages and PRG bank", "sunsoft4", 128 * K, 256 * K,
         {{0x8000, 0x41}, {0x9FFF, 2}, {0xA000, 3}, {0xB000, 0x7F}, {0xF000, 0x13}},
         {{P, 0x0000, 0x20800}, {P, 0x0800, 0x1000}, {P, 0x1000, 0x1800}, {P, 0x1800, 0x3F800}, {C, 0x8000, 0xC000},
          {C, 0xC000, 0x1C000}}},
        {"sunsoft4 nametable registers bank nothing", "sunsoft4", 128 * K, 256 * K,
         {{0xC000, 5}, {0xD000, 5}, {0xE000, 0x10}}, {{C, 0x8000, 0}, {P, 0x0000, 0}}},
        {"sunsoft4 nametable ROM, vertical: 0xC000 on CIRAM A10 low", "sunsoft4", 128 * K, 256 * K,
         {{0xC000, 0x05}, {0xD000, 0x86}, {0xE000, 0x10}},
         {{P, 0x2000, 0x85 * 0x400L}, {P, 0x2400, 0x86 * 0x400L}, {P, 0x2800, 0x85 * 0x400L}, {P, 0x2FFC, 0x86 * 0x400L + 0x3FC}}},
        {"sunsoft4 nametable ROM, horizontal", "sunsoft4", 128 * K, 256 * K,
         {{0xC000, 0x7F}, {0xD000, 0x00}, {0xE000, 0x11}},
         {{P, 0x2400, 0xFF * 0x400L}, {P, 0x2800, 0x80 * 0x400L}, {P, 0x3C00, 0x80 * 0x400L}}},
        {"sunsoft4 nametable ROM, one screen upper", "sunsoft4", 128 * K, 256 * K,
         {{0xC000, 0x01}, {0xD000, 0x02}, {0xE000, 0x13}}, {{P, 0x2000, 0x82 * 0x400L}, {P, 0x2800, 0x82 * 0x400L}}},
        {"sunsoft4 nametables on the console at power-on", "sunsoft4", 128 * K, 256 * K,
         {{0xC000, 0x05}, {0xD000, 0x06}}, {{P, 0x2000, OFF}, {P, 0x2C00, OFF}}},
        {"sunsoft3 registers answer with A11 set", "sunsoft3", 128 * K, 128 * K,
         {{0x8800, 3}, {0x9800, 4}, {0xA800, 5}, {0xB800, 6}, {0xF800, 2}},
         {{P, 0x0000, 0x1800}, {P, 0x0800, 0x2000}, {P, 0x1000, 0x2800}, {P, 0x1800, 0x3000}, {C, 0x8000, 0x8000},
          {C, 0xC000, 0x1C000}}},
        {"sunsoft3 A11 clear reaches nothing", "sunsoft3", 128 * K, 128 * K, {{0x8000, 3}, {0xF000, 2}},
         {{C, 0x8000, 0}, {P, 0x0000, 0}}},
        {"irem-h3001 power-on: 0, 1 and 0xFE", "irem-h3001", 256 * K, 256 * K, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0x2000}, {C, 0xC000, 0x3C000}, {C, 0xE000, 0x3E000}}},
        {"irem-h3001 PRG and CHR registers", "irem-h3001", 256 * K, 256 * K,
         {{0x8000, 3}, {0xA000, 4}, {0xC000, 5}, {0xB000, 0x10}, {0xB007, 0xFF}},
         {{C, 0x8000, 0x6000}, {C, 0xA000, 0x8000}, {C, 0xC000, 0xA000}, {P, 0x0000, 0x4000}, {P, 0x1C00, 0x3FC00}}},
        {"irem-h3001 PRG mode 1", "irem-h3001", 256 * K, 256 * K, {{0x8000, 3}, {0x9000, 0x80}},
         {{C, 0x8000, 0x3C000}, {C, 0xC000, 0x6000}, {C, 0xE000, 0x3E000}}},
        {"tqrom CHR bank bit 6 is not ROM", "tqrom", 128 * K, 64 * K,
         {{0x8000, 2}, {0x8001, 0x3F}, {0x8000, 3}, {0x8001, 0x85}},
         {{P, 0x1000, 0xFC00}, {P, 0x1400, 0x1400}}},
        {"vrc6a power-on", "vrc6a", 256 * K, 256 * K, {}, {{C, 0x8000, 0}, {C, 0xC000, 0}, {C, 0xE000, 0x3E000}}},
        {"vrc6a banks", "vrc6a", 256 * K, 256 * K, {{0x8000, 3}, {0xC000, 0x11}, {0xD001, 5}, {0xE003, 0xFF}},
         {{C, 0x8000, 0xC000}, {C, 0xA000, 0xE000}, {C, 0xC000, 0x22000}, {P, 0x0400, 0x1400}, {P, 0x1C00, 0x3FC00}}},
        {"vrc6b registers 1 and 2 swapped", "vrc6b", 256 * K, 256 * K, {{0xD001, 5}, {0xD002, 6}},
         {{P, 0x0400, 0x1800}, {P, 0x0800, 0x1400}}},
        {"vrc7a banks", "vrc7a", 512 * K, 256 * K,
         {{0x8000, 1}, {0x8010, 2}, {0x9000, 3}, {0xA000, 4}, {0xA010, 5}, {0xD010, 0xFF}},
         {{C, 0x8000, 0x2000}, {C, 0xA000, 0x4000}, {C, 0xC000, 0x6000}, {C, 0xE000, 0x7E000}, {P, 0x0000, 0x1000},
          {P, 0x0400, 0x1400}, {P, 0x1C00, 0x3FC00}}},
        {"vrc7a ignores A3", "vrc7a", 512 * K, 256 * K, {{0x8008, 2}}, {{C, 0x8000, 0x4000}, {C, 0xA000, 0}}},
        {"vrc7b second registers on A3", "vrc7b", 512 * K, 256 * K, {{0x8008, 2}, {0xA008, 3}},
         {{C, 0x8000, 0}, {C, 0xA000, 0x4000}, {P, 0x0400, 0x0C00}}},
        {"sunsoft2 PRG bits 4-6, CHR bits 0-2 and 7", "sunsoft2", 128 * K, 128 * K, {{0xFFF0, 0xB5}},
         {{C, 0x8000, 0xC000}, {C, 0xC000, 0x1C000}, {P, 0x0000, 0x1A000}}},
        {"sunsoft2r PRG bits 4-6", "sunsoft2r", 128 * K, 0, {{0xFFF1, 0x31}}, {{C, 0x8000, 0xC000}, {C, 0xC000, 0x1C000}}},
        {"irem78 PRG bits 0-2, CHR bits 4-7", "irem78", 128 * K, 128 * K, {{0xFFF0, 0xA5}},
         {{C, 0x8000, 0x14000}, {C, 0xC000, 0x1C000}, {P, 0x0000, 0x14000}}},
        {"bandai153 power-on: last bank of the first 256 KiB", "bandai153", 512 * K, 0, {},
         {{C, 0x8000, 0}, {C, 0xC000, 0x3C000}}},
        {"bandai153 outer bit and inner bank", "bandai153", 512 * K, 0, {{0x8003, 1}, {0xFFF8, 5}},
         {{C, 0x8000, 0x54000}, {C, 0xC000, 0x7C000}}},
        {"irem77 PRG bits 0-3, 2 KiB CHR bits 4-7", "irem77", 128 * K, 32 * K, {{0xFFF0, 0x93}},
         {{C, 0x8000, 0x18000}, {C, 0xE000, 0x1E000}, {P, 0x0000, 0x4800}}},
        {"cprom fixed PRG", "cprom", 32 * K, 0, {{0xFFF0, 3}}, {{C, 0x8000, 0}, {C, 0xC000, 0x4000}}},
        {"smb-tetris-nwc power-on: the first 64 KiB", "smb-tetris-nwc", 256 * K, 256 * K, {},
         {{C, 0x8000, 0}, {C, 0xC000, 0xC000}, {C, 0xE000, 0xE000}, {P, 0x0000, 0}}},
        {"smb-tetris-nwc outer register needs RAM writes", "smb-tetris-nwc", 256 * K, 256 * K, {{0x6000, 3}},
         {{C, 0xC000, 0xC000}}},
        {"smb-tetris-nwc outer 3: the second 64 KiB", "smb-tetris-nwc", 256 * K, 256 * K, {{0xA001, 0x80}, {0x6000, 3}},
         {{C, 0xC000, 0x1C000}, {C, 0xE000, 0x1E000}, {P, 0x0000, 0}}},
        {"smb-tetris-nwc outer 4: the second 128 KiB of both", "smb-tetris-nwc", 256 * K, 256 * K,
         {{0xA001, 0x80}, {0x6000, 4}, {0x8000, 6}, {0x8001, 9}},
         {{C, 0x8000, 0x32000}, {C, 0xC000, 0x3C000}, {P, 0x0000, 0x20000}}},
        {"nes-qj outer bit", "nes-qj", 256 * K, 256 * K, {{0xA001, 0x80}, {0x6000, 1}},
         {{C, 0xC000, 0x3C000}, {C, 0x8000, 0x20000}, {P, 0x0000, 0x20000}}},
        {"vrc3 PRG at 0xF000", "vrc3", 128 * K, 0, {{0xF000, 3}, {0x8000, 5}},
         {{C, 0x8000, 0xC000}, {C, 0xC000, 0x1C000}}},
        {"un1rom bits 2-4", "un1rom", 128 * K, 0, {{0xFFF0, 0x14}}, {{C, 0x8000, 0x14000}, {C, 0xC000, 0x1C000}}},
        {"oeka-kids 32 KiB PRG", "oeka-kids", 128 * K, 0, {{0xFFF0, 0x03}}, {{C, 0x8000, 0x18000}, {C, 0xE000, 0x1E000}}},
        {"unrom180 power-on", "unrom180", 128 * K, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0}}},
        {"unrom180 bank at 0xC000", "unrom180", 128 * K, 0, {{0xFFF0, 5}}, {{C, 0x8000, 0}, {C, 0xC000, 0x14000}}},
        {"x1-005-nt bit 7 of 0x7EF0 is no CHR line", "x1-005-nt", 128 * K, 256 * K, {{0x7EF0, 0x86}, {0x7EF2, 0x86}},
         {{P, 0x0000, 0x1800}, {P, 0x1000, 0x21800}}},
        {"sealie29 PRG bits 2-4", "sealie29", 128 * K, 0, {{0x8000, 0x0C}}, {{C, 0x8000, 0xC000}, {C, 0xC000, 0x1C000}}},
        {"inl31 power-on: the last bank at 0xF000", "inl31", 512 * K, 8 * K, {}, {{C, 0x8000, 0}, {C, 0xF000, 0x7F000}}},
        {"inl31 registers on A2-A0", "inl31", 512 * K, 8 * K, {{0x5FF8, 5}, {0x5003, 0x22}},
         {{C, 0x8000, 0x5000}, {C, 0xB000, 0x22000}, {C, 0xF000, 0x7F000}}},
        {"hes113 PRG bits 3-5, CHR bits 0-2 and 6", "hes113", 128 * K, 128 * K, {{0x4100, 0x5D}},
         {{C, 0x8000, 0x18000}, {P, 0x0000, 0x1A000}}},
        {"hes113 needs A8", "hes113", 128 * K, 128 * K, {{0x4000, 0x5D}, {0x4200, 0x5D}}, {{C, 0x8000, 0}, {P, 0x0000, 0}}},
        {"sachen8259c R0 for every slot", "sachen8259c", 256 * K, 64 * K,
         {{0x4100, 7}, {0x4101, 1}, {0x4100, 4}, {0x4101, 0}, {0x4100, 0}, {0x4101, 3}},
         {{P, 0x0000, 0x6000}, {P, 0x1800, 0x7800}}},
        {"sachen8259c slot registers", "sachen8259c", 256 * K, 64 * K, {{0x4100, 1}, {0x4101, 2}, {0x4100, 5}, {0x4101, 3}},
         {{P, 0x0000, 0}, {P, 0x0800, 0x4800}, {C, 0x8000, 0x18000}}},
        {"bonza216 address latch", "bonza216", 64 * K, 64 * K, {{0x8007, 0x00}}, {{C, 0x8000, 0x8000}, {P, 0x0000, 0x6000}}},
        {"m240 PRG bits 4-7, CHR bits 0-3", "m240", 128 * K, 128 * K, {{0x5000, 0x37}},
         {{C, 0x8000, 0x18000}, {P, 0x0000, 0xE000}}},
        {"irem97 power-on: last bank at 0x8000", "irem97", 256 * K, 0, {}, {{C, 0x8000, 0x3C000}, {C, 0xC000, 0}}},
        {"irem97 bank at 0xC000, written anywhere", "irem97", 256 * K, 0, {{0xDFF0, 0x85}},
         {{C, 0x8000, 0x3C000}, {C, 0xC000, 0x14000}, {C, 0xE000, 0x16000}}},
        {"nes-event power-on: the first 32 KiB", "nes-event", 256 * K, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x4000}}},
        {"nes-event locked until the timer has run", "nes-event", 256 * K, 0,
         mmc1(0xA000, 0x1C) + mmc1(0x8000, 0x0C) + mmc1(0xE000, 5), {{C, 0x8000, 0}, {C, 0xC000, 0x4000}}},
        {"nes-event first chip: 32 KiB bank from bits 1-2", "nes-event", 256 * K, 0,
         mmc1(0xA000, 0x00) + mmc1(0xA000, 0x14), {{C, 0x8000, 0x10000}, {C, 0xE000, 0x16000}}},
        {"nes-event second chip in MMC1 PRG mode 3", "nes-event", 256 * K, 0,
         mmc1(0xA000, 0x00) + mmc1(0xA000, 0x18) + mmc1(0xE000, 3), {{C, 0x8000, 0x2C000}, {C, 0xC000, 0x3C000}}},
        {"nes-event second chip, 32 KiB mode", "nes-event", 256 * K, 0,
         mmc1(0xA000, 0x00) + mmc1(0xA000, 0x18) + mmc1(0x8000, 0x00) + mmc1(0xE000, 3),
         {{C, 0x8000, 0x28000}, {C, 0xC000, 0x2C000}}},
        {"studybox power-on: bank 0 twice", "studybox", 256 * K, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0}}},
        {"studybox 0x4201 and its mirror 0x43FD", "studybox", 256 * K, 0, {{0x4201, 5}, {0x43FD, 0x3B}},
         {{C, 0x8000, 0x2C000}, {C, 0xC000, 0}, {C, 0xE000, 0x2000}}},
        {"studybox 0x4401 is no register", "studybox", 256 * K, 0, {{0x4401, 5}}, {{C, 0x8000, 0}}},
        {"karaoke188 power-on: empty cassette slot", "karaoke188", 128 * K, 0, {},
         {{C, 0x8000, OFF}, {C, 0xC000, 0x1C000}}},
        {"karaoke188 internal bank", "karaoke188", 128 * K, 0, {{0xFFF0, 0x13}}, {{C, 0x8000, 0xC000}, {C, 0xC000, 0x1C000}}},
        {"karaoke188 cassette bank after the internal 128 KiB", "karaoke188", 256 * K, 0, {{0xFFF0, 0x02}},
         {{C, 0x8000, 0x28000}, {C, 0xC000, 0x1C000}}},
    };
    for (BankCase& c : vrcCases())
        cases.push_back(std::move(c));
    return cases;
}

// clang-format on

} // namespace

Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(Writes)
Q_DECLARE_METATYPE(Cycle)
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Expect)
Q_DECLARE_METATYPE(QVector<Expect>)

class TestVdevBoards : public QObject {
    Q_OBJECT

private slots:
    // What an image of a mapper gets, with and without --flash.
    void registry_data()
    {
        QTest::addColumn<int>("mapper");
        QTest::addColumn<QString>("rom");
        QTest::addColumn<QString>("flash");
        const std::tuple<int, const char*, const char*> rows[] = {
            {0, "nrom", "nrom-flash"},          {1, "mmc1", "mmc1-flash"},    {2, "uxrom", "uxrom-flash"},
            {3, "cnrom", "cnrom-flash"},        {4, "mmc3", "mmc3-flash"},    {7, "axrom", "axrom-flash"},
            {28, "action53", "action53-flash"}, {30, "unrom512", "unrom512"}, {34, "bnrom", "bnrom-flash"},
            {66, "gxrom", "gxrom-flash"},       {111, "gtrom", "gtrom"},
        };
        for (const auto& [mapper, rom, flash] : rows)
            QTest::newRow(rom) << mapper << rom << flash;
        // Boards that exist in one form only: the ROM board serves both.
        const std::pair<int, const char*> single[] = {
            {5, "mmc5"},
            {9, "mmc2"},
            {16, "bandai-fcg"},
            {18, "ss88006"},
            {19, "namco163"},
            {23, "vrc2b"},
            {25, "vrc4b"},
            {32, "irem-g101"},
            {33, "tc0190"},
            {48, "tc0690"},
            {64, "rambo1"},
            {69, "fme7"},
            {75, "vrc1"},
            {80, "x1-005"},
            {118, "txsrom"},
            {157, "datach"},
            {159, "bandai-24c01"},
            {206, "namco108"},
            {210, "namco175"},
            {11, "color-dreams"},
            {79, "nina03"},
            {71, "bf909x"},
            {241, "m241"},
            {150, "sachen-sa015"},
            {148, "sachen-sa0037"},
            {232, "quattro"},
            {242, "m242"},
            {87, "jaleco-jf87"},
            {177, "m177"},
            {185, "cnrom-diode"},
            {36, "txc-22000"},
            {152, "bandai152"},
            {108, "whirlwind108"},
            {168, "racermate"},
            {45, "ga23c"},
            {83, "cony83"},
            {90, "jy90"},
            {91, "mapper91"},
            {112, "ntdec112"},
            {115, "kasheng115"},
            {121, "kasheng121"},
            {141, "sachen8259a"},
            {162, "waixing162"},
            {163, "nanjing163"},
            {165, "mapper165"},
            {176, "fk23c"},
            {178, "waixing178"},
            {189, "txc189"},
            {196, "mapper196"},
            {199, "waixing199"},
            {224, "kt008"},
            {226, "mapper226"},
            {227, "mapper227"},
            {10, "mmc4"},
            {13, "cprom"},
            {21, "vrc4a"},
            {22, "vrc2a"},
            {24, "vrc6a"},
            {26, "vrc6b"},
            {29, "sealie29"},
            {31, "inl31"},
            {37, "smb-tetris-nwc"},
            {47, "nes-qj"},
            {65, "irem-h3001"},
            {67, "sunsoft3"},
            {68, "sunsoft4"},
            {70, "bandai70"},
            {72, "jaleco-jf17"},
            {73, "vrc3"},
            {76, "namco3446"},
            {77, "irem77"},
            {78, "irem78"},
            {85, "vrc7a"},
            {86, "jaleco-jf13"},
            {88, "namco3433"},
            {89, "sunsoft2"},
            {92, "jaleco-jf19"},
            {93, "sunsoft2r"},
            {94, "un1rom"},
            {95, "namco3425"},
            {96, "oeka-kids"},
            {113, "hes113"},
            {119, "tqrom"},
            {139, "sachen8259c"},
            {140, "jaleco-jf11"},
            {154, "namco3453"},
            {180, "unrom180"},
            {184, "sunsoft1"},
            {207, "x1-005-nt"},
            {153, "bandai153"},
            {209, "jy209"},
            {211, "jy211"},
            {216, "bonza216"},
            {240, "m240"},
            {97, "irem97"},
            {105, "nes-event"},
            {186, "studybox"},
            {188, "karaoke188"},
        };
        for (const auto& [mapper, name] : single)
            QTest::newRow(name) << mapper << name << name;
    }
    void registry()
    {
        QFETCH(int, mapper);
        QFETCH(QString, rom);
        QFETCH(QString, flash);
        const BoardInfo* r = findBoard(mapper, false);
        const BoardInfo* f = findBoard(mapper, true);
        QVERIFY(r && f);
        QCOMPARE(QString(r->name), rom);
        QCOMPARE(QString(f->name), flash);
        QCOMPARE(findBoard(std::to_string(mapper), false), r);
        QCOMPARE(findBoard(rom.toStdString(), true), r); // a name is that board, flash or not
    }
    // An image with CHR ROM goes onto the flash board whose CHR is flash,
    // one without onto the board with CHR RAM, where a mapper has both.
    void registryPicksTheChrSocket_data()
    {
        QTest::addColumn<int>("mapper");
        QTest::addColumn<bool>("chrRom");
        QTest::addColumn<QString>("board");
        QTest::newRow("MMC1 with CHR ROM") << 1 << true << "mmc1-flash-chr";
        QTest::newRow("MMC1 with CHR RAM") << 1 << false << "mmc1-flash";
        QTest::newRow("NROM with CHR RAM") << 0 << false << "nrom-flash";
        QTest::newRow("UNROM-512 with CHR ROM") << 30 << true << "unrom512";
        QTest::newRow("CNROM") << 3 << true << "cnrom-flash";
    }
    void registryPicksTheChrSocket()
    {
        QFETCH(int, mapper);
        QFETCH(bool, chrRom);
        QFETCH(QString, board);
        const BoardInfo* b = findBoard(mapper, true, chrRom);
        QVERIFY(b != nullptr);
        QCOMPARE(QString(b->name), board);
    }
    void registryRefusesUnknownBoards()
    {
        QVERIFY(!findBoard(6, false)); // a mapper no board models
        QVERIFY(!findBoard("256", false));
        QVERIFY(!findBoard("mmc9", false));
    }
    // --board NAME must stay unambiguous.
    void boardNamesAreUnique()
    {
        std::set<std::string> names;
        for (const BoardInfo& b : boardList())
            QVERIFY2(names.insert(b.name).second, b.name);
    }

    void banking()
    {
        for (const BankCase& c : bankCases()) {
            const QByteArray label = QByteArray::fromStdString(c.label);
            auto board = make(c.board, bankSetup(c.prg, c.chr));
            QVERIFY2(board, label.constData());
            for (const Write& w : c.writes)
                board->cpuWrite(w.addr, w.value);
            for (const Expect& e : c.expect) {
                const long got = probe(*board, e);
                const QByteArray what = label + (e.ppu ? " PPU 0x" : " CPU 0x") + QByteArray::number(e.addr, 16)
                                        + ": image offset 0x" + QByteArray::number(qlonglong(got), 16) + ", expected 0x"
                                        + QByteArray::number(qlonglong(e.offset), 16);
                QVERIFY2(got == e.offset, what.constData());
            }
            // cmd_init puts every board back to its power-on banks.
            board->powerOn();
            auto fresh = make(c.board, bankSetup(c.prg, c.chr));
            for (uint16_t a : {0x6000, 0x8000, 0xA000, 0xC000, 0xE000})
                QVERIFY2(probe(*board, {C, a, 0}) == probe(*fresh, {C, a, 0}), label.constData());
            for (uint16_t a : {0x0000, 0x0400, 0x0800, 0x0C00, 0x1000, 0x1400, 0x1800, 0x1C00})
                QVERIFY2(probe(*board, {P, a, 0}) == probe(*fresh, {P, a, 0}), label.constData());
        }
    }

    // A board whose bank registers are plain latches without reset comes up
    // holding the power-on bits, each latch its own of them; a board whose
    // chip has a reset comes up as it always does, whatever the bits.
    void powerOnLatches_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<uint32_t>("prg");
        QTest::addColumn<uint32_t>("chr");
        QTest::addColumn<quint64>("bits");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QVector<Expect>>("expect");
        // clang-format off
        const struct Row { const char* name; const char* board; uint32_t prg, chr; quint64 bits; bool plain; QVector<Expect> expect; } rows[] = {
            {"uxrom", "uxrom", 128 * K, 0, 0x05, P, {{C, 0x8000, 0x14000}, {C, 0xC000, 0x1C000}}},
            {"cnrom", "cnrom", 32 * K, 32 * K, 0x02, P, {{C, 0x8000, 0}, {P, 0, 0x4000}}},
            {"axrom", "axrom", 256 * K, 0, 0x13, P, {{C, 0x8000, 0x18000}, {C, 0xE000, 0x1E000}}},
            {"bnrom", "bnrom", 128 * K, 0, 0x03, P, {{C, 0x8000, 0x18000}}},
            {"nina-001: PRG from bit 0, CHR from bits 8-11 and 16-19", "bnrom", 64 * K, 64 * K, 0x0A0301, P,
             {{C, 0x8000, 0x8000}, {P, 0, 0x3000}, {P, 0x1000, 0xA000}}},
            {"gxrom", "gxrom", 128 * K, 32 * K, 0x21, P, {{C, 0x8000, 0x10000}, {P, 0, 0x2000}}},
            {"color-dreams", "color-dreams", 128 * K, 128 * K, 0x52, P, {{C, 0x8000, 0x10000}, {P, 0, 0xA000}}},
            {"jaleco-jf17: the 174s from bits 8-11 and 16-19", "jaleco-jf17", 128 * K, 128 * K, 0x050300, P,
             {{C, 0x8000, 0xC000}, {C, 0xC000, 0x1C000}, {P, 0, 0xA000}}},
            {"unrom512", "unrom512", 512 * K, 0, 0x07, P, {{C, 0x8000, 0x1C000}, {C, 0xC000, 0x7C000}}},
            {"gtrom", "gtrom", 512 * K, 0, 0x0A, P, {{C, 0x8000, 0x50000}}},
            {"m241", "m241", 256 * K, 0, 0x06, P, {{C, 0x8000, 0x30000}}},
            {"m177", "m177", 512 * K, 0, 0x09, P, {{C, 0x8000, 0x48000}}},
            {"nina03", "nina03", 64 * K, 64 * K, 0x0D, P, {{C, 0x8000, 0x8000}, {P, 0, 0xA000}}},
            {"hes113", "hes113", 256 * K, 128 * K, 0x11, P, {{C, 0x8000, 0x10000}, {P, 0, 0x2000}}},
            {"jaleco-jf11", "jaleco-jf11", 128 * K, 128 * K, 0x23, P, {{C, 0x8000, 0x10000}, {P, 0, 0x6000}}},
            {"jaleco-jf87", "jaleco-jf87", 16 * K, 32 * K, 0x01, P, {{P, 0, 0x4000}}},
            {"sunsoft1", "sunsoft1", 32 * K, 32 * K, 0x12, P, {{P, 0, 0x2000}, {P, 0x1000, 0x5000}}},
            {"racermate", "racermate", 64 * K, 0, 0x80, P, {{C, 0x8000, 0x8000}, {C, 0xC000, 0xC000}}},
            {"sealie29", "sealie29", 128 * K, 0, 0x0C, P, {{C, 0x8000, 0xC000}, {C, 0xC000, 0x1C000}}},
            {"mmc1: a reset of its own", "mmc1", 128 * K, 32 * K, 0xFF, C, {{C, 0x8000, 0}, {C, 0xC000, 0x1C000}}},
            {"mmc3: a reset of its own", "mmc3", 256 * K, 256 * K, 0xFF, C, {{C, 0x8000, 0}, {C, 0xE000, 0x3E000}}},
            {"bf909x: an ASIC", "bf909x", 256 * K, 0, 0x07, C, {{C, 0x8000, 0}}},
            {"action53: powers on to its menu", "action53", 512 * K, 0, 0x07, C, {{C, 0xC000, 0x7C000}}},
        };
        // clang-format on
        for (const Row& r : rows)
            QTest::newRow(r.name) << QString(r.board) << r.prg << r.chr << r.bits << r.plain << r.expect;
    }
    void powerOnLatches()
    {
        QFETCH(QString, board);
        QFETCH(uint32_t, prg);
        QFETCH(uint32_t, chr);
        QFETCH(quint64, bits);
        QFETCH(bool, plain);
        QFETCH(QVector<Expect>, expect);
        auto b = make(board.toStdString(), bankSetup(prg, chr));
        QVERIFY(b);
        QCOMPARE(b->hasPlainLatches(), plain);
        b->setPowerOnBits(bits);
        b->powerOn();
        for (const Expect& e : expect) {
            const long got = probe(*b, e);
            QVERIFY2(got == e.offset, qPrintable(QStringLiteral("%1 0x%2: image offset 0x%3, expected 0x%4")
                                                     .arg(e.ppu ? "PPU" : "CPU")
                                                     .arg(e.addr, 0, 16)
                                                     .arg(got, 0, 16)
                                                     .arg(e.offset, 0, 16)));
        }
    }

    // A latch on the data bus sees the written value ANDed with the ROM byte
    // at the address; gated latches and address latches see the value.
    void busConflicts_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<uint32_t>("prg");
        QTest::addColumn<uint32_t>("chr");
        QTest::addColumn<uint16_t>("addr"); // written at power-on banks
        QTest::addColumn<uint8_t>("rom");   // ROM byte there
        QTest::addColumn<uint8_t>("value");
        QTest::addColumn<bool>("ppu");
        QTest::addColumn<long>("offset"); // what CPU 0x8000 or PPU 0 shows afterwards
        QTest::newRow("uxrom") << "uxrom" << 0x20000u << 0u << uint16_t(0xFF00) << uint8_t(0x03) << uint8_t(0x06)
                               << false << 0x8000L;
        QTest::newRow("cnrom") << "cnrom" << 0x8000u << 0x8000u << uint16_t(0xFF00) << uint8_t(0x01) << uint8_t(0x03)
                               << true << 0x2000L;
        QTest::newRow("axrom") << "axrom" << 0x20000u << 0u << uint16_t(0xFF00) << uint8_t(0x01) << uint8_t(0x03)
                               << false << 0x8000L;
        QTest::newRow("gxrom") << "gxrom" << 0x20000u << 0x8000u << uint16_t(0xFF00) << uint8_t(0x11) << uint8_t(0x33)
                               << false << 0x8000L;
        QTest::newRow("gxrom CHR") << "gxrom" << 0x20000u << 0x8000u << uint16_t(0xFF00) << uint8_t(0x11)
                                   << uint8_t(0x33) << true << 0x2000L;
        // The flashable UNROM-512 gates its latch: no conflict.
        QTest::newRow("unrom512") << "unrom512" << 0x80000u << 0u << uint16_t(0xFF00) << uint8_t(0x01) << uint8_t(0x06)
                                  << false << 0x18000L;
        QTest::newRow("color-dreams") << "color-dreams" << 0x20000u << 0x20000u << uint16_t(0xFF00) << uint8_t(0x31)
                                      << uint8_t(0x73) << true << 0x6000L;
        QTest::newRow("bnrom") << "bnrom" << 0x80000u << 0u << uint16_t(0xFF00) << uint8_t(0x05) << uint8_t(0x07)
                               << false << 0x28000L;
        QTest::newRow("sachen-sa0037") << "sachen-sa0037" << 0x10000u << 0x10000u << uint16_t(0xFF00) << uint8_t(0x03)
                                       << uint8_t(0x0E) << true << 0x4000L;
        QTest::newRow("bandai152") << "bandai152" << 0x20000u << 0x20000u << uint16_t(0x8100) << uint8_t(0x31)
                                   << uint8_t(0x7F) << false << 0xC000L;
        QTest::newRow("cnrom-diode: CHR stays off") << "cnrom-diode" << 0x8000u << 0x2000u << uint16_t(0xFF00)
                                                    << uint8_t(0xF0) << uint8_t(0x01) << true << kOpenBus;
        QTest::newRow("m241: none") << "m241" << 0x40000u << 0u << uint16_t(0xFF00) << uint8_t(0x01) << uint8_t(0x06)
                                    << false << 0x30000L;
        QTest::newRow("m177: none") << "m177" << 0x40000u << 0u << uint16_t(0xFF00) << uint8_t(0x01) << uint8_t(0x06)
                                    << false << 0x30000L;
        QTest::newRow("bf909x: none") << "bf909x" << 0x40000u << 0u << uint16_t(0xFF00) << uint8_t(0x01)
                                      << uint8_t(0x06) << false << 0x18000L;
        QTest::newRow("quattro: none") << "quattro" << 0x40000u << 0u << uint16_t(0xFF00) << uint8_t(0x00)
                                       << uint8_t(0x02) << false << 0x8000L;
        QTest::newRow("action53: none") << "action53" << 0x80000u << 0u << uint16_t(0xFF00) << uint8_t(0x00)
                                        << uint8_t(0x02) << false << 0x10000L;
    }
    void busConflicts()
    {
        QFETCH(QString, board);
        QFETCH(uint32_t, prg);
        QFETCH(uint32_t, chr);
        QFETCH(uint16_t, addr);
        QFETCH(uint8_t, rom);
        QFETCH(uint8_t, value);
        QFETCH(bool, ppu);
        QFETCH(long, offset);
        BoardSetup s = setupFor(prg, chr);
        auto b = make(board.toStdString(), s);
        // Put `rom` under `addr` in whatever bank the board shows there.
        const long at = cpuOffset(*b, addr & 0xFFFC) + (addr & 3);
        s.prg[at] = rom;
        b = make(board.toStdString(), s);
        if (board == "action53") // its data port needs a register selected
            b->cpuWrite(0x5000, 0x81);
        b->cpuWrite(addr, value);
        if (board == "action53") {
            b->cpuWrite(0x5000, 0x80);
            b->cpuWrite(0x8000, 0x00);
        }
        QCOMPARE(probe(*b, {ppu, uint16_t(ppu ? 0 : 0x8000), 0}), offset);
    }

    // The SRAM window: always on, behind an enable or a key, write-protected,
    // or taken by registers on boards that have no RAM there. Each row writes
    // 0x3C at 0x6000 and 0x5A at `high` (the X1-005's RAM starts at 0x7F00)
    // between `setup` and `afterwards`, then reads both back.
    void sram_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<uint32_t>("prg");
        QTest::addColumn<uint32_t>("chr");
        QTest::addColumn<bool>("battery"); // the image's battery bit
        QTest::addColumn<bool>("present"); // the board has SRAM then
        QTest::addColumn<Writes>("setup");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<Writes>("afterwards");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<uint16_t>("high");
        QTest::addColumn<bool>("banksKept"); // SRAM traffic leaves the banks alone
        const Writes none;
        // Boards with their RAM in the whole window, banks untouched by it.
        const auto row = [](const QByteArray& name, const char* board, uint32_t prg, uint32_t chr, const Writes& setup,
                            bool writable, const Writes& afterwards, bool readable, uint16_t high = 0x7FFF) {
            QTest::newRow(name.constData())
                << board << prg << chr << true << true << setup << writable << afterwards << readable << high << true;
        };
        QTest::newRow("nrom without battery: open bus") << "nrom" << 0x20000u << 0x2000u << false << false << none
                                                        << false << none << false << uint16_t(0x7FFF) << true;
        row("nrom with battery", "nrom", 0x20000, 0x2000, none, true, none, true);
        row("mmc1 enabled at power-on", "mmc1", 0x20000, 0x2000, none, true, none, true);
        row("mmc1 PRG bit 4 disables", "mmc1", 0x20000, 0x2000, mmc1(0xE000, 0x10), false, none, false);
        row("mmc1 disabled, then enabled", "mmc1", 0x20000, 0x2000, mmc1(0xE000, 0x10), false, mmc1(0xE000, 0x00),
            true);
        row("mmc1a ignores PRG bit 4", "mmc1a", 0x20000, 0x2000, mmc1(0xE000, 0x10), true, none, true);
        row("mmc3 disabled at power-on", "mmc3", 0x20000, 0x2000, none, false, Writes{{0xA001, 0x80}}, true);
        row("mmc3 enabled", "mmc3", 0x20000, 0x2000, Writes{{0xA001, 0x80}}, true, none, true);
        row("mmc3 write-protected", "mmc3", 0x20000, 0x2000, Writes{{0xA001, 0xC0}}, false, none, true);
        row("mmc3 enable bit clear", "mmc3", 0x20000, 0x2000, Writes{{0xA001, 0x80}}, true, Writes{{0xA001, 0x00}},
            false);

        const auto asic = [&row](const char* name, const char* board, const Writes& setup, bool writable,
                                 bool readable) {
            row(name, board, 256 * K, 128 * K, setup, writable, {}, readable, 0x7F00);
        };
        asic("mmc5 power-on: reads, no keys", "mmc5", none, false, true);
        asic("mmc5 keys 2/1", "mmc5", Writes{{0x5102, 2}, {0x5103, 1}}, true, true);
        asic("mmc5 wrong key", "mmc5", Writes{{0x5102, 1}, {0x5103, 2}}, false, true);
        asic("mmc5 page on the absent chip", "mmc5", Writes{{0x5102, 2}, {0x5103, 1}, {0x5113, 4}}, false, false);
        asic("namco163 power-on: locked", "namco163", none, false, true);
        asic("namco163 key 0x40", "namco163", Writes{{0xF800, 0x40}}, true, true);
        asic("namco163 wrong key", "namco163", Writes{{0xF800, 0x80}}, false, true);
        asic("vrc2b always on", "vrc2b", none, true, true);
        asic("vrc4e power-on: off", "vrc4e", none, false, false);
        asic("vrc4e 9008 bit 0", "vrc4e", Writes{{0x9008, 1}}, true, true);
        asic("vrc4e 9002 is not its register", "vrc4e", Writes{{0x9002, 1}}, false, false);
        asic("vrc4d 9004 bit 0", "vrc4d", Writes{{0x9004, 1}}, true, true);
        asic("vrc4b 9001 bit 0", "vrc4b", Writes{{0x9001, 1}}, true, true);
        asic("fme7 power-on: off", "fme7", none, false, false);
        asic("fme7 RAM selected and enabled", "fme7", Writes{{0x8000, 8}, {0xA000, 0xC0}}, true, true);
        asic("fme7 RAM selected, disabled", "fme7", Writes{{0x8000, 8}, {0xA000, 0x40}}, false, false);
        asic("fme7 ROM in the window", "fme7", Writes{{0x8000, 8}, {0xA000, 0x80}}, false, false);
        asic("ss88006 power-on: off", "ss88006", none, false, false);
        asic("ss88006 enable only", "ss88006", Writes{{0x9002, 1}}, false, true);
        asic("ss88006 enable and write", "ss88006", Writes{{0x9002, 3}}, true, true);
        asic("namco175-8k power-on: off", "namco175-8k", none, false, false);
        asic("namco175-8k C000 bit 0", "namco175-8k", Writes{{0xC000, 1}}, true, true);
        asic("namco340 has none", "namco340", Writes{{0xC000, 1}}, false, false);
        asic("txsrom power-on: off", "txsrom", none, false, false);
        asic("txsrom enabled", "txsrom", Writes{{0xA001, 0x80}}, true, true);
        asic("txsrom write-protected", "txsrom", Writes{{0xA001, 0xC0}}, false, true);
        asic("mmc4 always on", "mmc4", none, true, true);
        asic("sunsoft4 power-on: off", "sunsoft4", none, false, false);
        asic("sunsoft4 0xF000 bit 4", "sunsoft4", Writes{{0xF000, 0x10}}, true, true);
        asic("vrc4c 9080 bit 0", "vrc4c", Writes{{0x9080, 1}}, true, true);
        asic("vrc6a power-on: off", "vrc6a", none, false, false);
        asic("vrc6a 0xB003 bit 7", "vrc6a", Writes{{0xB003, 0x80}}, true, true);
        asic("vrc6b 0xB003 bit 7", "vrc6b", Writes{{0xB003, 0x80}}, true, true);
        asic("vrc7a power-on: off", "vrc7a", none, false, false);
        asic("vrc7a 0xE000 bit 7", "vrc7a", Writes{{0xE000, 0xC0}}, true, true);
        asic("vrc7b 0xE008 is the IRQ latch", "vrc7b", Writes{{0xE008, 0x80}}, false, false);
        asic("vrc3 always on", "vrc3", none, true, true);
        asic("bandai153 power-on: off", "bandai153", none, false, false);
        asic("bandai153 0x800D bit 5", "bandai153", Writes{{0x800D, 0x20}}, true, true);

        const auto latch = [](const char* name, const char* board, bool battery, bool present) {
            QTest::newRow(name) << board << 0x80000u << 0u << battery << present << Writes{} << present << Writes{}
                                << present << uint16_t(0x7FFF) << (QByteArray(board) != "gtrom");
        };
        latch("m241", "m241", true, true);
        latch("m242", "m242", true, true);
        latch("m177", "m177", true, true);
        latch("m241 without battery bit", "m241", false, false);
        // Saves live in the PRG flash or in CHR RAM: nothing at 0x6000.
        latch("gtrom ignores the battery bit", "gtrom", true, false);
        latch("racermate ignores the battery bit", "racermate", true, false);

        // Registers share the window on some of these: banks may move.
        const auto clone = [](const QByteArray& name, const char* board, const Writes& setup, bool writable,
                              bool readable) {
            QTest::newRow(name.constData()) << board << 256 * K << 0u << true << true << setup << writable << Writes{}
                                            << readable << uint16_t(0x7FFF) << false;
        };
        const Writes lock45 = {{0x6000, 0}, {0x6000, 0}, {0x6000, 0}, {0x6000, 0x40}};
        for (const char* always : {"nanjing163", "waixing162", "waixing178", "kt008", "mapper227"})
            clone(always, always, none, true, true);
        for (const char* m : {"fk23c", "waixing199", "mapper165"}) {
            clone(QByteArray(m) + " off at power-on", m, none, false, false);
            clone(QByteArray(m) + " enabled", m, Writes{{0xA001, 0x80}}, true, true);
            clone(QByteArray(m) + " write-protected", m, Writes{{0xA001, 0xC0}}, false, true);
        }
        clone("ga23c unlocked: writes load registers", "ga23c", Writes{{0xA001, 0x80}}, false, true);
        clone("ga23c locked", "ga23c", lock45 + Writes{{0xA001, 0x80}}, true, true);
        for (const char* regs : {"jaleco-jf11", "sunsoft1"})
            clone(QByteArray(regs) + ": a register, no RAM", regs, none, false, false);
        clone("smb-tetris-nwc: the outer register, no RAM", "smb-tetris-nwc", Writes{{0xA001, 0x80}}, false, false);
        for (const char* regs : {"mapper91", "txc189", "mapper196", "kasheng115"})
            clone(QByteArray(regs) + ": registers, no RAM", regs, Writes{{0xA001, 0x80}}, false, false);
    }
    void sram()
    {
        QFETCH(QString, board);
        QFETCH(uint32_t, prg);
        QFETCH(uint32_t, chr);
        QFETCH(bool, battery);
        QFETCH(bool, present);
        QFETCH(Writes, setup);
        QFETCH(bool, writable);
        QFETCH(Writes, afterwards);
        QFETCH(bool, readable);
        QFETCH(uint16_t, high);
        QFETCH(bool, banksKept);
        auto b = make(board.toStdString(), setupFor(prg, chr, battery));
        QCOMPARE(b->hasSram(), present);
        if (present)
            std::fill(b->sram()->begin(), b->sram()->end(), 0xCC);
        const long top = cpuOffset(*b, 0xE000);
        for (const Write& w : setup)
            b->cpuWrite(w.addr, w.value);
        b->cpuWrite(0x6000, 0x3C);
        b->cpuWrite(high, 0x5A);
        for (const Write& w : afterwards)
            b->cpuWrite(w.addr, w.value);
        if (present) {
            QCOMPARE((*b->sram())[0], writable ? uint8_t(0x3C) : uint8_t(0xCC));
            QCOMPARE((*b->sram())[high - 0x6000], writable ? uint8_t(0x5A) : uint8_t(0xCC));
        }
        QCOMPARE(b->cpuRead(0x6000), uint8_t(!readable ? 0xFF : writable ? 0x3C : 0xCC));
        QCOMPARE(b->cpuRead(high), uint8_t(!readable ? 0xFF : writable ? 0x5A : 0xCC));
        if (banksKept)
            QCOMPARE(cpuOffset(*b, 0xE000), top);
    }

    // RAM smaller than the window: a chip whose address lines stop short
    // repeats (Namco 175's 2 KiB), and RAM inside the mapper chip answers in
    // its corner alone (the X1-005's 128 bytes at 0x7F00, again at 0x7F80).
    // What the board holds, where a write lands and what each address reads.
    void smallRam_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<Writes>("setup");
        QTest::addColumn<uint16_t>("written");
        QTest::addColumn<uint32_t>("size");           // of the board's RAM
        QTest::addColumn<int>("offset");              // where the written byte lands, -1 nowhere
        QTest::addColumn<QList<uint16_t>>("showing"); // addresses that read it back
        QTest::addColumn<QList<uint16_t>>("openBus"); // addresses where nothing answers
        const QList<uint16_t> none;
        QTest::newRow("namco175: 2 KiB, four times")
            << "namco175" << Writes{{0xC000, 1}} << uint16_t(0x7123) << 0x800u << 0x123
            << QList<uint16_t>{0x6123, 0x6923, 0x7123, 0x7923} << none;
        QTest::newRow("namco175: off") << "namco175" << Writes{} << uint16_t(0x6000) << 0x800u << -1 << none
                                       << QList<uint16_t>{0x6000, 0x6800};
        QTest::newRow("namco175-8k: the whole window") << "namco175-8k" << Writes{{0xC000, 1}} << uint16_t(0x7123)
                                                       << 0x2000u << 0x1123 << QList<uint16_t>{0x7123} << none;
        QTest::newRow("x1-005: 128 bytes at 0x7F00")
            << "x1-005" << Writes{{0x7EF8, 0xA3}} << uint16_t(0x7F85) << 0x80u << 0x05
            << QList<uint16_t>{0x7F05, 0x7F85} << QList<uint16_t>{0x6005, 0x7E05};
        QTest::newRow("x1-005: key at 7EF9") << "x1-005" << Writes{{0x7EF9, 0xA3}} << uint16_t(0x7F10) << 0x80u << 0x10
                                             << QList<uint16_t>{0x7F10} << none;
        QTest::newRow("x1-005: nothing below 0x7F00")
            << "x1-005" << Writes{{0x7EF8, 0xA3}} << uint16_t(0x6000) << 0x80u << -1 << none << QList<uint16_t>{0x6000};
        QTest::newRow("x1-005: locked at power-on")
            << "x1-005" << Writes{} << uint16_t(0x7F00) << 0x80u << -1 << none << QList<uint16_t>{0x7F00};
        QTest::newRow("x1-005: wrong key")
            << "x1-005" << Writes{{0x7EF8, 0xA2}} << uint16_t(0x7F00) << 0x80u << -1 << none << QList<uint16_t>{0x7F00};
        QTest::newRow("x1-005-nt: the same chip") << "x1-005-nt" << Writes{{0x7EF8, 0xA3}} << uint16_t(0x7F7F) << 0x80u
                                                  << 0x7F << QList<uint16_t>{0x7FFF} << none;
    }
    void smallRam()
    {
        QFETCH(QString, board);
        QFETCH(Writes, setup);
        QFETCH(uint16_t, written);
        QFETCH(uint32_t, size);
        QFETCH(int, offset);
        QFETCH(QList<uint16_t>, showing);
        QFETCH(QList<uint16_t>, openBus);
        auto b = make(board.toStdString(), setupFor(256 * K, 128 * K, true));
        QVERIFY(b->hasSram());
        QCOMPARE(uint32_t(b->sram()->size()), size);
        std::fill(b->sram()->begin(), b->sram()->end(), 0xCC);
        for (const Write& w : setup)
            b->cpuWrite(w.addr, w.value);
        b->cpuWrite(written, 0x5A);
        for (uint32_t i = 0; i < size; ++i)
            QCOMPARE((*b->sram())[i], uint8_t(int(i) == offset ? 0x5A : 0xCC));
        for (uint16_t addr : showing)
            QCOMPARE(b->cpuRead(addr), uint8_t(0x5A));
        for (uint16_t addr : openBus)
            QCOMPARE(b->cpuRead(addr), uint8_t(0xFF));
    }

    // Paged and gated RAM: which byte of the board's RAM a CPU address shows
    // (open bus or a forced 0 where the board says so), and where a write
    // lands. The RAM holds a pattern that tells its offsets apart.
    void pagedRam_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("size");
        QTest::addColumn<std::vector<Write>>("writes");
        QTest::addColumn<int>("ppuProbe"); // a PPU read before the test, -1 none
        QTest::addColumn<int>("addr");
        QTest::addColumn<int>("shows"); // RAM offset; -1 open bus, -2 reads 0
        QTest::addColumn<int>("lands"); // RAM offset a write to addr reaches, -1 none
        const Writes none;
        const Writes mmc6On = {{0x8000, 0x20}, {0xA001, 0xF0}};
        QTest::newRow("sorom page 0") << "mmc1-sorom" << 0x4000 << none << -1 << 0x7FFF << 0x1FFF << 0x1FFF;
        QTest::newRow("sorom CHR bank 0 bit 3: page 1")
            << "mmc1-sorom" << 0x4000 << mmc1(0xA000, 0x08) << -1 << 0x6000 << 0x2000 << 0x2000;
        QTest::newRow("sorom bit 2 is no RAM line")
            << "mmc1-sorom" << 0x4000 << mmc1(0xA000, 0x04) << -1 << 0x6000 << 0 << 0;
        QTest::newRow("sorom PRG bit 4 disables")
            << "mmc1-sorom" << 0x4000 << mmc1(0xE000, 0x10) << -1 << 0x6000 << -1 << -1;
        // SXROM: bits 3-2 are the page number, bit 2 the low bit.
        QTest::newRow("sxrom bit 2: page 1")
            << "mmc1-sxrom" << 0x8000 << mmc1(0xA000, 0x04) << -1 << 0x6000 << 0x2000 << 0x2000;
        QTest::newRow("sxrom bit 3: page 2")
            << "mmc1-sxrom" << 0x8000 << mmc1(0xA000, 0x08) << -1 << 0x7000 << 0x5000 << 0x5000;
        QTest::newRow("sxrom bits 2-3: page 3")
            << "mmc1-sxrom" << 0x8000 << mmc1(0xA000, 0x0C) << -1 << 0x7FFF << 0x7FFF << 0x7FFF;
        QTest::newRow("sxrom 4K CHR mode: the register PPU A12 selects")
            << "mmc1-sxrom" << 0x8000 << mmc1(0x8000, 0x1C) + mmc1(0xA000, 0) + mmc1(0xC000, 0x08) << 0x1000 << 0x6000
            << 0x4000 << 0x4000;
        QTest::newRow("mmc6 off at power-on") << "mmc6" << 0x400 << none << -1 << 0x7000 << -1 << -1;
        QTest::newRow("mmc6 0xA001 ignored while 0x8000 bit 5 is clear")
            << "mmc6" << 0x400 << Writes{{0xA001, 0xF0}} << -1 << 0x7000 << -1 << -1;
        QTest::newRow("mmc6 both halves") << "mmc6" << 0x400 << mmc6On << -1 << 0x7200 << 0x200 << 0x200;
        QTest::newRow("mmc6 mirrored up to 0x7FFF") << "mmc6" << 0x400 << mmc6On << -1 << 0x7FFF << 0x3FF << 0x3FF;
        QTest::newRow("mmc6 nothing below 0x7000") << "mmc6" << 0x400 << mmc6On << -1 << 0x6000 << -1 << -1;
        QTest::newRow("mmc6 upper half reads 0 while only the lower is on")
            << "mmc6" << 0x400 << Writes{{0x8000, 0x20}, {0xA001, 0x30}} << -1 << 0x7200 << -2 << -1;
        QTest::newRow("mmc6 lower half, read only")
            << "mmc6" << 0x400 << Writes{{0x8000, 0x20}, {0xA001, 0x20}} << -1 << 0x7000 << 0 << -1;
        QTest::newRow("mmc6 write enable needs read enable")
            << "mmc6" << 0x400 << Writes{{0x8000, 0x20}, {0xA001, 0x90}} << -1 << 0x7000 << -2 << -1;
        QTest::newRow("mmc6 0x8000 bit 5 cleared turns it off")
            << "mmc6" << 0x400 << mmc6On + Writes{{0x8000, 0x06}} << -1 << 0x7000 << -1 << -1;
        QTest::newRow("studybox page 0") << "studybox" << 0x8000 << none << -1 << 0x7FFF << 0x1FFF << 0x1FFF;
        QTest::newRow("studybox 0x4200 bits 6-7: page 3")
            << "studybox" << 0x8000 << Writes{{0x4200, 0xC0}} << -1 << 0x6000 << 0x6000 << 0x6000;
        QTest::newRow("studybox 0x4200 bits 0-5 page nothing")
            << "studybox" << 0x8000 << Writes{{0x4200, 0x3F}} << -1 << 0x6000 << 0 << 0;
    }
    void pagedRam()
    {
        QFETCH(QString, board);
        QFETCH(int, size);
        QFETCH(std::vector<Write>, writes);
        QFETCH(int, ppuProbe);
        QFETCH(int, addr);
        QFETCH(int, shows);
        QFETCH(int, lands);
        auto b = make(board.toLatin1().constData(), setupFor(0x40000, 0x20000, true));
        QVERIFY(b && b->hasSram());
        std::vector<uint8_t>& ram = *b->sram();
        QCOMPARE(int(ram.size()), size);
        const auto pattern = [](int i) { return uint8_t(i ^ (i >> 8) ^ 0x5A); };
        for (int i = 0; i < size; ++i)
            ram[i] = pattern(i);
        for (const Write& w : writes)
            b->cpuWrite(w.addr, w.value);
        if (ppuProbe >= 0)
            b->ppuRead(uint16_t(ppuProbe));
        const uint8_t want = shows == -1 ? 0xFF : shows == -2 ? 0x00 : pattern(shows);
        QCOMPARE(b->cpuRead(uint16_t(addr)), want);
        const std::vector<uint8_t> before = ram;
        b->cpuWrite(uint16_t(addr), 0xE7);
        for (int i = 0; i < size; ++i)
            QCOMPARE(ram[i], i == lands ? uint8_t(0xE7) : before[i]);
    }

    void mirroring_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("header");
        QTest::addColumn<std::vector<Write>>("writes");
        QTest::addColumn<int>("a10at2400");
        QTest::addColumn<int>("a10at2800");
        const int H = int(Mirroring::Horizontal), V = int(Mirroring::Vertical), F = int(Mirroring::FourScreen);
        QTest::newRow("nrom vertical header") << "nrom" << V << Writes{} << 1 << 0;
        QTest::newRow("nrom horizontal header") << "nrom" << H << Writes{} << 0 << 1;
        QTest::newRow("mmc1 control 2: vertical") << "mmc1" << H << mmc1(0x8000, 0x0E) << 1 << 0;
        QTest::newRow("mmc1 control 3: horizontal") << "mmc1" << V << mmc1(0x8000, 0x0F) << 0 << 1;
        QTest::newRow("mmc1 control 1: upper screen") << "mmc1" << V << mmc1(0x8000, 0x0D) << 1 << 1;
        QTest::newRow("mmc3 A000 = 1: horizontal") << "mmc3" << V << Writes{{0xA000, 1}} << 0 << 1;
        QTest::newRow("mmc3 A000 = 0: vertical") << "mmc3" << H << Writes{{0xA000, 0}} << 1 << 0;
        QTest::newRow("mmc3 four-screen ignores A000") << "mmc3" << F << Writes{{0xA000, 1}} << 1 << 0;
        QTest::newRow("axrom bit 4: upper screen") << "axrom" << V << Writes{{0xFFF0, 0x10}} << 1 << 1;
        QTest::newRow("axrom power-on: lower screen") << "axrom" << V << Writes{} << 0 << 0;
        QTest::newRow("irem97 bit 7: vertical") << "irem97" << H << Writes{{0xFFF0, 0x80}} << 1 << 0;
        QTest::newRow("irem97 bit 7 clear: horizontal") << "irem97" << V << Writes{{0xFFF0, 0x00}} << 0 << 1;
        QTest::newRow("karaoke188 bit 5: horizontal") << "karaoke188" << V << Writes{{0xFFF0, 0x20}} << 0 << 1;
        QTest::newRow("karaoke188 bit 5 clear: vertical") << "karaoke188" << H << Writes{{0xFFF0, 0x00}} << 1 << 0;
    }
    void mirroring()
    {
        QFETCH(QString, board);
        QFETCH(int, header);
        QFETCH(std::vector<Write>, writes);
        QFETCH(int, a10at2400);
        QFETCH(int, a10at2800);
        BoardSetup s = latchSetup(0x20000, 0x2000);
        s.mirroring = static_cast<Mirroring>(header);
        auto b = make(board.toLatin1().constData(), s);
        for (const Write& w : writes)
            b->cpuWrite(w.addr, w.value);
        QCOMPARE(b->ciramA10(0x2400), a10at2400);
        QCOMPARE(b->ciramA10(0x2800), a10at2800);
    }

    // No console, so no nametable RAM: the upper PPU half and everything
    // below 0x6000 on the CPU side read open bus.
    void unmappedReadsOpenBus()
    {
        auto b = make("nrom", setupFor(0x8000, 0x2000));
        for (uint16_t a : {0x2000, 0x2FFF, 0x3FFF})
            QCOMPARE(b->ppuRead(a), uint8_t(0xFF));
        QCOMPARE(b->ppuRead(0x4000), b->ppuRead(0x0000)); // 14 address lines
        for (uint16_t a : {0x0000, 0x4020, 0x5FFF})
            QCOMPARE(b->cpuRead(a), uint8_t(0xFF));
    }

    void chrRamAndRom()
    {
        auto ram = make("uxrom", setupFor(0x20000, 0));
        ram->ppuWrite(0x1234, 0x3C);
        QCOMPARE(ram->ppuRead(0x1234), uint8_t(0x3C));
        auto rom = make("nrom", setupFor(0x8000, 0x2000));
        const uint8_t before = rom->ppuRead(0x1234);
        rom->ppuWrite(0x1234, static_cast<uint8_t>(~before));
        QCOMPARE(rom->ppuRead(0x1234), before);
    }

    // CHR RAM of its own size or beside CHR ROM: a byte written at a PPU
    // address under one bank state, read back after other switches, is
    // there exactly when the board maps the same RAM byte again.
    void chrRamPages_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<uint32_t>("chr");
        QTest::addColumn<Steps>("before");
        QTest::addColumn<int>("writeAt");
        QTest::addColumn<Steps>("after");
        QTest::addColumn<int>("readAt");
        QTest::addColumn<bool>("sees");
        const auto mmc3Steps = [](uint8_t reg, uint8_t value) { return Steps{{C, 0x8000, reg}, {C, 0x8001, value}}; };
        QTest::newRow("cprom page at 0x1000 kept across switches")
            << "cprom" << 0u << Steps{{C, 0xFFF0, 1}} << 0x1010 << Steps{{C, 0xFFF0, 2}, {C, 0xFFF0, 1}} << 0x1010
            << true;
        QTest::newRow("cprom page 2 is not page 0: 16 KiB")
            << "cprom" << 0u << Steps{{C, 0xFFF0, 2}} << 0x1010 << Steps{} << 0x0010 << false;
        QTest::newRow("cprom page 0 at both halves") << "cprom" << 0u << Steps{} << 0x1010 << Steps{} << 0x0010 << true;
        QTest::newRow("oeka-kids inner page latched from the nametable fetch")
            << "oeka-kids" << 0u << Steps{{P, 0x2300, 0}} << 0x0010 << Steps{{P, 0x1000, 0}, {P, 0x2000, 0}} << 0x0010
            << false;
        QTest::newRow("oeka-kids inner page 3 is the fixed upper page")
            << "oeka-kids" << 0u << Steps{{P, 0x2300, 0}} << 0x0010 << Steps{} << 0x1010 << true;
        QTest::newRow("oeka-kids attribute fetch without a rising clock keeps the page")
            << "oeka-kids" << 0u << Steps{{P, 0x2100, 0}, {P, 0x23C0, 0}} << 0x0010
            << Steps{{P, 0x0000, 0}, {P, 0x2100, 0}} << 0x0010 << true;
        QTest::newRow("oeka-kids outer bank bit 2")
            << "oeka-kids" << 0u << Steps{{C, 0xFFF0, 0x04}} << 0x1010 << Steps{{C, 0xFFF0, 0x00}} << 0x1010 << false;
        QTest::newRow("irem77 CHR RAM at 0x0800 stays whatever the latch")
            << "irem77" << 32 * K << Steps{} << 0x0810 << Steps{{C, 0xFFF0, 0x30}} << 0x0810 << true;
        QTest::newRow("irem77 0x0000 is ROM") << "irem77" << 32 * K << Steps{} << 0x0010 << Steps{} << 0x0010 << false;
        QTest::newRow("irem77 pages 1 and 2 apart")
            << "irem77" << 32 * K << Steps{} << 0x0810 << Steps{} << 0x1010 << false;
        QTest::newRow("irem77 nametable RAM at 0x2000")
            << "irem77" << 32 * K << Steps{} << 0x2010 << Steps{} << 0x2010 << true;
        QTest::newRow("irem77 nametable RAM is not CHR RAM")
            << "irem77" << 32 * K << Steps{} << 0x2010 << Steps{} << 0x1810 << false;
        QTest::newRow("irem77 0x2800 is the console's")
            << "irem77" << 32 * K << Steps{} << 0x2810 << Steps{} << 0x2810 << false;
        QTest::newRow("tqrom bit 6 picks the RAM page")
            << "tqrom" << 64 * K << mmc3Steps(2, 0x41) << 0x1010 << mmc3Steps(3, 0x41) << 0x1410 << true;
        QTest::newRow("tqrom RAM page 1 is not ROM page 1")
            << "tqrom" << 64 * K << mmc3Steps(2, 0x41) << 0x1010 << mmc3Steps(2, 0x01) << 0x1010 << false;
        QTest::newRow("tqrom eight RAM pages")
            << "tqrom" << 64 * K << mmc3Steps(2, 0x47) << 0x1010 << mmc3Steps(2, 0x43) << 0x1010 << false;
    }
    void chrRamPages()
    {
        QFETCH(QString, board);
        QFETCH(uint32_t, chr);
        QFETCH(Steps, before);
        QFETCH(int, writeAt);
        QFETCH(Steps, after);
        QFETCH(int, readAt);
        QFETCH(bool, sees);
        auto b = make(board.toLatin1().constData(), latchSetup(128 * K, chr));
        QVERIFY(b);
        const auto run = [&b](const Steps& steps) {
            for (const Step& s : steps) {
                if (s.ppu)
                    b->ppuRead(s.addr);
                else
                    b->cpuWrite(s.addr, s.value);
            }
        };
        constexpr uint8_t kMark = 0x5A;
        run(before);
        const uint8_t old = b->ppuRead(uint16_t(readAt));
        QVERIFY2(old != kMark, "pick another probe: the board already shows the mark there");
        b->ppuWrite(uint16_t(writeAt), kMark);
        run(after);
        QCOMPARE(b->ppuRead(uint16_t(readAt)) == kMark, sees);
    }

    // Flash boards: the JEDEC sequence at the device's documented addresses
    // programs the chip only when it arrives with the flash strobe (or, on a
    // self-flashable board, as a plain write in its window) and, on banked
    // boards, with the right banks selected. Bus-conflict boards latch their
    // banks at kFree, a PRG byte of 0xFF.
    void flashProgramming_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("chr");
        QTest::addColumn<std::vector<Write>>("banks"); // plain CPU writes before the sequence
        QTest::addColumn<Cycles>("cycles");
        QTest::addColumn<uint16_t>("target");
        QTest::addColumn<bool>("plainData"); // the data byte as a plain write
        QTest::addColumn<bool>("programs");
        const Writes none;
        const Cycles jedecPrg = {{0xD555, 0xAA}, {0xAAAA, 0x55}, {0xD555, 0xA0}};
        const Cycles jedecChr = {{0x1555, 0xAA}, {0x0AAA, 0x55}, {0x1555, 0xA0}};
        const Cycles plainPrg = {{0xD555, 0xAA, true}, {0xAAAA, 0x55, true}, {0xD555, 0xA0, true}};
        // An SST CHR chip whose A13-A14 a latch drives: bank 2 for 0x5555,
        // bank 1 for 0x2AAA, back to bank 0 for the data.
        const auto latchedChr = [](uint8_t high) {
            return Cycles{{kFree, uint8_t(high | 2), true},
                          {0x1555, 0xAA},
                          {kFree, uint8_t(high | 1), true},
                          {0x0AAA, 0x55},
                          {kFree, uint8_t(high | 2), true},
                          {0x1555, 0xA0},
                          {kFree, high, true}};
        };
        const Cycles unrom512 = {{0xC000, 1, true}, {0x9555, 0xAA}, {0xC000, 0, true}, {0xAAAA, 0x55},
                                 {0xC000, 1, true}, {0x9555, 0xA0}, {0xC000, 0, true}};
        const uint16_t prg = 0x8010, chrLow = 0x0010, chrHigh = 0x1010;
        // clang-format off
        QTest::newRow("nrom-flash PRG") << "nrom-flash" << false << none << jedecPrg << prg << false << true;
        QTest::newRow("nrom-flash PRG, unlocks swapped")
            << "nrom-flash" << false << none << Cycles{{0xAAAA, 0xAA}, {0xD555, 0x55}, {0xAAAA, 0xA0}}
            << prg << false << false;
        QTest::newRow("nrom-flash PRG, plain writes") << "nrom-flash" << false << none << plainPrg << prg << true << false;
        QTest::newRow("nrom-flash CHR (its Am29F040B)") << "nrom-flash" << true << none << jedecChr << chrLow << false << true;
        QTest::newRow("mmc3-flash PRG at power-on") << "mmc3-flash" << false << none << jedecPrg << prg << false << true;
        QTest::newRow("mmc3-flash PRG, R7 moved")
            << "mmc3-flash" << false << Writes{{0x8000, 7}, {0x8001, 4}} << jedecPrg << prg << false << false;
        QTest::newRow("mmc3-flash CHR with R1/R3 set")
            << "mmc3-flash" << true << Writes{{0x8000, 1}, {0x8001, 0x0A}, {0x8000, 3}, {0x8001, 0x15}} << jedecChr
            << chrHigh << false << true;
        QTest::newRow("unrom512 through its bank register") << "unrom512" << false << none << unrom512 << prg << false << true;
        QTest::newRow("unrom512 without bank switching")
            << "unrom512" << false << none << Cycles{{0x9555, 0xAA}, {0xAAAA, 0x55}, {0x9555, 0xA0}} << prg << false
            << false;
        QTest::newRow("unrom512 self-flashing, plain writes")
            << "unrom512" << false << none
            << Cycles{{0xC000, 1, true}, {0x9555, 0xAA, true}, {0xC000, 0, true}, {0xAAAA, 0x55, true},
                      {0xC000, 1, true}, {0x9555, 0xA0, true}, {0xC000, 0, true}}
            << prg << true << true;
        QTest::newRow("gtrom self-flashing, plain writes") << "gtrom" << false << none << plainPrg << prg << true << true;
        QTest::newRow("gtrom, bank 3") << "gtrom" << false << Writes{{0x5000, 3}} << jedecPrg << prg << false << true;
        QTest::newRow("uxrom-flash, even bank latched")
            << "uxrom-flash" << false << Writes{{kFree, 4}} << jedecPrg << prg << false << true;
        QTest::newRow("uxrom-flash, odd bank latched")
            << "uxrom-flash" << false << Writes{{kFree, 5}} << jedecPrg << prg << false << false;
        QTest::newRow("uxrom-flash, fixed bank, plain writes")
            << "uxrom-flash" << false << Writes{{kFree, 0}} << plainPrg << uint16_t(0xC010) << true << false;
        QTest::newRow("axrom-flash, bank 3") << "axrom-flash" << false << Writes{{kFree, 3}} << jedecPrg << prg << false << true;
        QTest::newRow("bnrom-flash, bank 9") << "bnrom-flash" << false << Writes{{kFree, 9}} << jedecPrg << prg << false << true;
        QTest::newRow("cnrom-flash PRG") << "cnrom-flash" << false << none << jedecPrg << prg << false << true;
        QTest::newRow("cnrom-flash CHR, latch switched between cycles")
            << "cnrom-flash" << true << none << latchedChr(0) << chrLow << false << true;
        QTest::newRow("cnrom-flash CHR, latch left alone")
            << "cnrom-flash" << true << Writes{{kFree, 0}} << jedecChr << chrLow << false << false;
        QTest::newRow("gxrom-flash PRG, bank 2") << "gxrom-flash" << false << Writes{{kFree, 0x20}} << jedecPrg << prg << false << true;
        QTest::newRow("gxrom-flash CHR, PRG bank 1 kept")
            << "gxrom-flash" << true << none << latchedChr(0x10) << chrLow << false << true;
        QTest::newRow("mmc1-flash at power-on") << "mmc1-flash" << false << none << jedecPrg << prg << false << true;
        QTest::newRow("mmc1-flash, 32 KiB mode, bank 6")
            << "mmc1-flash" << false << concat(mmc1(0x8000, 0x00), mmc1(0xE000, 0x06)) << jedecPrg << prg << false
            << true;
        QTest::newRow("mmc1-flash, plain writes reach only the MMC1")
            << "mmc1-flash" << false << none << plainPrg << prg << true << false;
        QTest::newRow("mmc1-flash-chr CHR, 4 KiB banks 2 and 5")
            << "mmc1-flash-chr" << true << concat(mmc1(0x8000, 0x10), concat(mmc1(0xA000, 2), mmc1(0xC000, 5)))
            << jedecChr << chrHigh << false << true;
        // Its Am29F040B compares A10-A0 only: the MMC1's power-on banks do.
        QTest::newRow("mmc1-flash-chr CHR, banks at power-on")
            << "mmc1-flash-chr" << true << none << jedecChr << chrHigh << false << true;
        QTest::newRow("action53-flash at power-on") << "action53-flash" << false << none << jedecPrg << prg << false << true;
        QTest::newRow("action53-flash, plain writes") << "action53-flash" << false << none << plainPrg << prg << true << false;
        // clang-format on
    }
    void flashProgramming()
    {
        QFETCH(QString, board);
        QFETCH(bool, chr);
        QFETCH(std::vector<Write>, banks);
        QFETCH(Cycles, cycles);
        QFETCH(uint16_t, target);
        QFETCH(bool, plainData);
        QFETCH(bool, programs);
        auto b = make(board.toLatin1().constData(), flashSetup());
        for (const Write& w : banks)
            b->cpuWrite(w.addr, w.value);
        auto strobe = [&](uint16_t addr, uint8_t value) {
            if (chr)
                b->ppuWrite(addr, value);
            else
                b->cpuWrite(addr, value, true);
        };
        for (const Cycle& c : cycles) {
            if (c.plain)
                b->cpuWrite(c.addr, c.value);
            else
                strobe(c.addr, c.value);
        }
        if (plainData)
            b->cpuWrite(target, 0x0F);
        else
            strobe(target, 0x0F);
        const uint8_t got = chr ? b->ppuRead(target) : b->cpuRead(target);
        QCOMPARE(got, programs ? uint8_t(0x0C) : uint8_t(0xCC));
    }

    // The software ID through each flash board's banking: the codes of the
    // part in its socket at chip address 0 and 1, the array again after the
    // reset command. A board with mask ROM answers nothing: the same bytes
    // before, in and after the sequence.
    void softwareIdThroughTheBoard_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("chr");
        QTest::addColumn<std::vector<Write>>("banks");
        QTest::addColumn<Cycles>("cycles"); // the unlock cycles of the ID command
        QTest::addColumn<uint16_t>("zero"); // where chip address 0 shows
        QTest::addColumn<QString>("part");  // empty: no chip answers
        const Writes none;
        const Cycles prg = {{0xD555, 0xAA}, {0xAAAA, 0x55}, {0xD555, 0x90}};
        const Cycles chr = {{0x1555, 0xAA}, {0x0AAA, 0x55}, {0x1555, 0x90}};
        // clang-format off
        QTest::newRow("nrom-flash PRG") << "nrom-flash" << false << none << prg << uint16_t(0x8000) << "SST39SF040";
        QTest::newRow("nrom-flash CHR") << "nrom-flash" << true << none << chr << uint16_t(0x0000) << "Am29F040B";
        QTest::newRow("uxrom-flash") << "uxrom-flash" << false << Writes{{kFree, 0}} << prg << uint16_t(0x8000) << "SST39SF040";
        QTest::newRow("unrom512")
            << "unrom512" << false << none
            << Cycles{{0xC000, 1, true}, {0x9555, 0xAA}, {0xC000, 0, true}, {0xAAAA, 0x55}, {0xC000, 1, true},
                      {0x9555, 0x90}, {0xC000, 0, true}}
            << uint16_t(0x8000) << "SST39SF040";
        QTest::newRow("cnrom-flash CHR")
            << "cnrom-flash" << true << none
            << Cycles{{kFree, 2, true}, {0x1555, 0xAA}, {kFree, 1, true}, {0x0AAA, 0x55}, {kFree, 2, true},
                      {0x1555, 0x90}, {kFree, 0, true}}
            << uint16_t(0x0000) << "SST39SF010A";
        QTest::newRow("mmc1-flash-chr PRG") << "mmc1-flash-chr" << false << none << prg << uint16_t(0x8000) << "SST39SF040";
        QTest::newRow("nrom (mask ROM)") << "nrom" << false << none << prg << uint16_t(0x8000) << "";
        QTest::newRow("nrom CHR (mask ROM)") << "nrom" << true << none << chr << uint16_t(0x0000) << "";
        QTest::newRow("uxrom (mask ROM)") << "uxrom" << false << Writes{{kFree, 0}} << prg << uint16_t(0x8000) << "";
        QTest::newRow("mmc1 (mask ROM)") << "mmc1" << false << none << prg << uint16_t(0x8000) << "";
        QTest::newRow("mmc3 (mask ROM)") << "mmc3" << false << none << prg << uint16_t(0x8000) << "";
        // clang-format on
    }
    void softwareIdThroughTheBoard()
    {
        QFETCH(QString, board);
        QFETCH(bool, chr);
        QFETCH(std::vector<Write>, banks);
        QFETCH(Cycles, cycles);
        QFETCH(uint16_t, zero);
        QFETCH(QString, part);
        auto b = make(board.toLatin1().constData(), flashSetup());
        for (const Write& w : banks)
            b->cpuWrite(w.addr, w.value);
        const auto read = [&](uint16_t a) { return chr ? b->ppuRead(a) : b->cpuRead(a); };
        const auto strobe = [&](uint16_t addr, uint8_t value) {
            if (chr)
                b->ppuWrite(addr, value);
            else
                b->cpuWrite(addr, value, true);
        };
        const uint8_t before[2] = {read(zero), read(uint16_t(zero + 1))};
        for (const Cycle& c : cycles) {
            if (c.plain)
                b->cpuWrite(c.addr, c.value);
            else
                strobe(c.addr, c.value);
        }
        const uint8_t id[2] = {read(zero), read(uint16_t(zero + 1))};
        strobe(zero, 0xF0);
        const uint8_t after[2] = {read(zero), read(uint16_t(zero + 1))};
        if (part.isEmpty()) {
            QCOMPARE(id[0], before[0]);
            QCOMPARE(id[1], before[1]);
        } else {
            const FlashChipModel* m = findFlashChipModel(part.toStdString());
            QCOMPARE(id[0], m->manufacturerId);
            QCOMPARE(id[1], m->deviceId);
        }
        QCOMPARE(after[0], before[0]);
        QCOMPARE(after[1], before[1]);
    }

    // A latch on the data bus meets the flash chip's output as it met the
    // ROM's: in ID mode a bank switch at chip address 1 is ANDed with the
    // device code (0xB7), so 0xFF latches bank 23, not 31.
    void busConflictsMeetTheChipsOutput()
    {
        BoardSetup s;
        s.prg.resize(0x80000);
        for (size_t i = 0; i < s.prg.size(); ++i)
            s.prg[i] = uint8_t(i / 0x4000); // each 16 KiB bank holds its number
        auto b = make("uxrom-flash", s);
        b->cpuWrite(0x8000, 0x00); // 0 ANDed with anything: bank 0
        for (Write w : {Write{0xD555, 0xAA}, Write{0xAAAA, 0x55}, Write{0xD555, 0x90}})
            b->cpuWrite(w.addr, w.value, true);
        b->cpuWrite(0x8001, 0xFF); // meets 0xB7 at chip address 1
        b->cpuWrite(0xC000, 0xF0, true);
        QCOMPARE(b->cpuRead(0x8010), uint8_t(0xB7 & 0x1F));
    }

    // Without the strobe a write is a plain bus write: it never reaches the
    // flash chip.
    void plainWritesDoNotProgramFlash()
    {
        BoardSetup s;
        s.prg.assign(0x8000, 0xCC);
        auto b = make("nrom-flash", s);
        for (Write w : {Write{0xD555, 0xAA}, Write{0xAAAA, 0x55}, Write{0xD555, 0xA0}, Write{0x8010, 0x00}})
            b->cpuWrite(w.addr, w.value, false);
        QCOMPARE(b->cpuRead(0x8010), uint8_t(0xCC));
    }

    void eraseThroughTheBoard()
    {
        BoardSetup s;
        s.prg.assign(0x8000, 0xCC);
        s.eraseTime = std::chrono::hours(1);
        auto b = make("nrom-flash", s);
        for (Write w : {Write{0xD555, 0xAA}, Write{0xAAAA, 0x55}, Write{0xD555, 0x80}, Write{0xD555, 0xAA},
                        Write{0xAAAA, 0x55}, Write{0xD555, 0x10}})
            b->cpuWrite(w.addr, w.value, true);
        QVERIFY(b->prgFlash()->busy());
        QVERIFY(b->cpuRead(0xE000) != 0xFF);
        QVERIFY(b->cpuRead(0xE000) != b->cpuRead(0xE000)); // DQ6 toggles
        QVERIFY(!b->chrFlash()->busy());                   // the CHR chip is separate
        b->prgFlash()->setEraseTime(std::chrono::milliseconds(0));
        QCOMPARE(b->cpuRead(0xE000), uint8_t(0xFF));
    }

    // Namco 163's sound RAM: 0xF800 sets the port's address (bit 7 steps it
    // after each access), 0x4800-0x4FFF reads and writes the byte there; the
    // bytes outlive a reset, and the same 0xF800 writes lock the PRG RAM.
    // The Bandai boards keep their save in a serial EEPROM, not at 0x6000:
    // writes there reach no cell, reads show the open bus with SDA on bit 4,
    // and register D drives the chip's lines (cleared at power-on, so the
    // mapper pulls SDA low until bit 6 or 7 lets it go).
    void bandaiEepromIsNoRam_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("cells");
        QTest::newRow("LZ93D50: 24C02") << "bandai-lz93d50" << 256;
        QTest::newRow("159: X24C01") << "bandai-24c01" << 128;
        QTest::newRow("Datach: 24C02") << "datach" << 256;
    }
    void bandaiEepromIsNoRam()
    {
        QFETCH(QString, board);
        QFETCH(int, cells);
        auto b = make(board.toStdString(), setupFor(256 * K, board == "datach" ? 0 : 128 * K, true));
        QVERIFY(b->hasSram());
        QCOMPARE(int(b->sram()->size()), cells);
        std::fill(b->sram()->begin(), b->sram()->end(), 0xCC);
        b->cpuWrite(0x6000, 0x3C);
        b->cpuWrite(0x7FFF, 0x5A);
        QVERIFY(std::all_of(b->sram()->begin(), b->sram()->end(), [](uint8_t c) { return c == 0xCC; }));
        QCOMPARE(b->cpuRead(0x6000), uint8_t(0xEF));
        b->cpuWrite(0x800D, 0x80);
        QCOMPARE(b->cpuRead(0x6000), uint8_t(0xFF));
        QCOMPARE(b->cpuRead(0x7FFF), uint8_t(0xFF));
        b->cpuWrite(0x800D, 0x40);
        QCOMPARE(b->cpuRead(0x7123), uint8_t(0xFF));
        b->cpuWrite(0x800D, 0x20);
        QCOMPARE(b->cpuRead(0x6000), uint8_t(0xEF));
        // Without a battery there is no chip: the open bus.
        auto bare = make(board.toStdString(), setupFor(256 * K, board == "datach" ? 0 : 128 * K, false));
        QVERIFY(!bare->hasSram());
        QCOMPARE(bare->cpuRead(0x6000), uint8_t(0xFF));
    }

    void namco163SoundRamPort()
    {
        auto b = make("namco163", setupFor(256 * K, 256 * K, true));
        // The battery memories: the PRG RAM, then the sound RAM by port address.
        QCOMPARE(b->sram()->size(), size_t(8 * K + 128));
        std::fill(b->sram()->begin(), b->sram()->begin() + 8 * K, 0xCC);
        b->cpuWrite(0xF800, 0x85);
        b->cpuWrite(0x4800, 0x11);
        b->cpuWrite(0x4FFF, 0x22);
        b->cpuWrite(0xF800, 0x05);
        QCOMPARE(b->cpuRead(0x4800), uint8_t(0x11));
        QCOMPARE(b->cpuRead(0x4800), uint8_t(0x11)); // no auto-increment
        b->cpuWrite(0xF800, 0x86);
        QCOMPARE(b->cpuRead(0x4C00), uint8_t(0x22));
        QCOMPARE(b->cpuRead(0x4C00), uint8_t(0x00)); // address 7, never written
        QCOMPARE((*b->sram())[8 * K + 5], uint8_t(0x11));
        QCOMPARE((*b->sram())[8 * K + 6], uint8_t(0x22));
        b->cpuWrite(0x6000, 0x3C);
        QCOMPARE((*b->sram())[0], uint8_t(0xCC));
        QCOMPARE(b->cpuRead(0x4700), uint8_t(0xFF)); // below the port: open bus
        b->powerOn();
        b->cpuWrite(0xF800, 0x06);
        QCOMPARE(b->cpuRead(0x4800), uint8_t(0x22));
    }

    // The Datach's CHR is 8 KiB of RAM that the CHR registers do not bank.
    void datachChrRamIsNotBanked()
    {
        auto b = make("datach", setupFor(256 * K, 0));
        b->ppuWrite(0x0400, 0x3C);
        b->ppuWrite(0x1FFF, 0x5A);
        for (uint16_t r = 0x8000; r < 0x8008; ++r)
            b->cpuWrite(r, 3);
        QCOMPARE(b->ppuRead(0x0400), uint8_t(0x3C));
        QCOMPARE(b->ppuRead(0x1FFF), uint8_t(0x5A));
    }

    // The 0x6000 window of mapper 108 is ROM: writes change neither it nor
    // the page it shows.
    void whirlwindWindowIsRom()
    {
        auto b = make("whirlwind108", setupFor(0x20000, 0));
        b->cpuWrite(0x8000, 2);
        const uint8_t before = b->cpuRead(0x6010);
        b->cpuWrite(0x6010, static_cast<uint8_t>(~before));
        QCOMPARE(b->cpuRead(0x6010), before);
        QCOMPARE(cpuOffset(*b, 0x6000), 0x4000L);
    }

    // Registers a board answers reads with: the Study Box's status ports and
    // the Karaoke Studio's microphone (buttons released, microphone silent,
    // open bus above bit 2).
    void readPorts_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("addr");
        QTest::addColumn<int>("value");
        QTest::newRow("studybox 0x4200") << "studybox" << 0x4200 << 0x00;
        QTest::newRow("studybox 0x4202") << "studybox" << 0x4202 << 0x40;
        QTest::newRow("studybox 0x4203") << "studybox" << 0x4203 << 0x00;
        QTest::newRow("studybox 0x4300") << "studybox" << 0x4300 << 0xFF;
        QTest::newRow("karaoke188 microphone at 0x6000") << "karaoke188" << 0x6000 << 0xFB;
        QTest::newRow("karaoke188 microphone at 0x7FFF") << "karaoke188" << 0x7FFF << 0xFB;
        QTest::newRow("karaoke188 nothing below 0x6000") << "karaoke188" << 0x5FFF << 0xFF;
    }
    void readPorts()
    {
        QFETCH(QString, board);
        QFETCH(int, addr);
        QFETCH(int, value);
        auto b = make(board.toLatin1().constData(), setupFor(0x40000, 0));
        QVERIFY(b);
        QCOMPARE(int(b->cpuRead(uint16_t(addr))), value);
    }

    // GTROM programs its own flash. The chip decodes commands on A14-A0,
    // which the 32 KiB window passes straight through, so the device's
    // default unlock addresses work in every bank and the data byte lands
    // in the bank selected.
    void gtromFlash_data()
    {
        QTest::addColumn<uint8_t>("bank");
        QTest::newRow("bank 0") << uint8_t(0);
        QTest::newRow("bank 13") << uint8_t(13);
    }
    void gtromFlash()
    {
        QFETCH(uint8_t, bank);
        BoardSetup s;
        s.prg.assign(0x80000, 0xCC);
        auto b = make("gtrom", s);
        b->cpuWrite(0x5000, bank);
        for (Write w : {Write{0xD555, 0xAA}, Write{0xAAAA, 0x55}, Write{0xD555, 0xA0}, Write{0x8010, 0x0F}})
            b->cpuWrite(w.addr, w.value, true);
        QCOMPARE(b->cpuRead(0x8010), uint8_t(0x0C));
        for (uint32_t other : {0u, 13u})
            QCOMPARE(b->prgFlash()->peek(other * 0x8000 + 0x10), other == bank ? uint8_t(0x0C) : uint8_t(0xCC));
    }
};

QTEST_APPLESS_MAIN(TestVdevBoards)
#include "test_vdev_boards.moc"
