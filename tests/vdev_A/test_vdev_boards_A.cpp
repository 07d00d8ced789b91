// The first mapper group's board models: which board a mapper number gets,
// banks at power-on and after register writes, register decoding (mirrors
// and addresses a chip does not answer), SRAM enable and protect.

#include "board_registry.h"
#include "vdev_test_util.h"

#include <QtTest>

#include <set>
#include <string>
#include <vector>

using namespace kd::vdev;
using namespace vdevtest;

namespace {

// Checks board models by mapping and by SRAM behaviour, without knowing how a model stores its
// banks. Each BankCase names a board, its image sizes, the register writes to make and the image
// offsets the buses should then show. bankCases() gathers the table, with vrcCases() generating
// the VRC rows, and banking() replays every case on a new board. The registry and sram tests take
// rows from their own _data slots instead, and boardNamesAreUnique() walks the registry itself.
// Since the ROM holds its own offsets, a wrong bank shows up as a wrong number.
struct BankCase {
    std::string label;
    std::string board;
    // Image sizes in bytes. They also decide where the fixed banks lie: with 256 * K of PRG the
    // last 8 KiB page starts at 0x3E000, with 128 * K at 0x1E000. A chr of 0 gives the board an
    // empty CHR image.
    uint32_t prg, chr;
    // Sent to cpuWrite() in this order after power-on. The order matters on boards with a select
    // port: fme7 needs {0x8000, 9} before {0xA000, 3}, or the 3 goes to another register.
    Writes writes;
    // Read back after all the writes are done, so a row describes the final state and not the
    // steps between.
    std::vector<Expect> expect;
};

// These fill Expect::ppu, so {P, 0x0400, ...} is read through the PPU bus and {C, 0x8000, ...}
// through the CPU bus.
constexpr bool C = false, P = true;
constexpr uint32_t K = 1024;

// The Konami VRC2/VRC4 variants differ only in the address lines that pick
// a register inside each 4 KiB group; the same cases run on all of them
// with the register offsets of each.
struct VrcVariant {
    // Passed to make() as the board name and also used as the prefix of the case labels.
    const char* board;
    // Indexed by register number, not by address: on vrc4b register 1 sits at offset 0x2 and
    // register 2 at offset 0x1.
    uint16_t reg[4]; // address offset of registers 0-3
    // Selects the expected values where the two chips differ. In the CHR nibble case, 0x23 gives
    // low nibble 3 and 0x11 gives the high part: VRC4 keeps five high bits, so the page is 0x113,
    // while VRC2 keeps four and gets 0x13.
    bool vrc4;
};
// vrc2b and vrc4f have the same offsets, as do vrc4b and vrc2c. Within each pair only the vrc4
// flag changes what is expected, so a model that mixes up the two chips fails here even if its
// address decoding is right.
const VrcVariant kVrcVariants[] = {
    {"vrc2b", {0x0, 0x1, 0x2, 0x3}, false}, {"vrc4e", {0x0, 0x4, 0x8, 0xC}, true},
    {"vrc4f", {0x0, 0x1, 0x2, 0x3}, true},  {"vrc4b", {0x0, 0x2, 0x1, 0x3}, true},
    {"vrc4d", {0x0, 0x8, 0x4, 0xC}, true},  {"vrc2c", {0x0, 0x2, 0x1, 0x3}, false},
};

// Builds four cases per variant: power-on, PRG banks, CHR nibbles and swap mode. In the last one,
// PRG page 5 (0xA000) is selected and 0x02 goes to register 2 of 0x9000; on VRC4 that page moves
// to 0xC000 and the second-last page, 0x3C000, appears at 0x8000, while on VRC2 nothing moves.
std::vector<BankCase> vrcCases()
{
    std::vector<BankCase> out;
    for (const VrcVariant& v : kVrcVariants) {
        const std::string b = v.board;
        // Turns a register number into this variant's address: r(0xB000, 3) is 0xB003 on vrc2b but
        // 0xB00C on vrc4e. The group must have its low four bits clear, because the offset is ORed
        // in.
        const auto r = [&v](uint16_t group, int reg) { return static_cast<uint16_t>(group | v.reg[reg]); };
        // 256 KiB of PRG is 32 pages of 8 KiB, so 0x3C000 and 0x3E000 are the last two. They are
        // what 0xC000 and 0xE000 must show before anything is written.
        out.push_back({b + " power-on", b, 256 * K, 512 * K, {},
                       {{C, 0x8000, 0}, {C, 0xA000, 0}, {C, 0xC000, 0x3C000}, {C, 0xE000, 0x3E000},
                        {P, 0x0000, 0}, {P, 0x1C00, 0x1C00}}});
        // Page 5 starts at 5 * 0x2000 = 0xA000. The value 0x26 is beyond the 32 pages and must
        // come out as page 6, offset 0xC000. It is written through register 3 to show that the PRG
        // registers answer at an offset other than 0 as well.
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

// Returns the whole table for banking(), rebuilt on every call. To add a case, work out each
// offset as page number times page size, after the board has dropped the bits it does not use.
std::vector<BankCase> bankCases()
{
    // Many values carry extra bits on purpose, to prove they are masked. In "namco108 registers",
    // 0x0B goes to a 2 KiB CHR register, which drops bit 0: page 0x0A times 0x400 is 0x2800, and
    // 0x0400 shows 0x2C00. In "ss88006 nibble pairs", 0xF5 and 1 join to 0x15, so 0x8000 shows
    // 0x15 * 0x2000 = 0x2A000; the upper nibble F is lost.
    std::vector<BankCase> cases = {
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
    };
    // The temporary vector lives until the loop ends, so its elements can be moved from instead of
    // copying their strings and vectors.
    for (BankCase& c : vrcCases())
        cases.push_back(std::move(c));
    return cases;
}

} // namespace

// sram_data() keeps a Writes value in a test column, which needs the type known to Qt's metatype
// system. The macro specialises a Qt template, so it has to stand outside the anonymous namespace
// and before the first use.
Q_DECLARE_METATYPE(Writes)

class TestVdevBoardsA : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with registry() by the _data suffix and runs registry() once for
    // each row added here.
    void registry_data()
    {
        // The column names must match the QFETCH names in registry(), and the columns must exist
        // before any row is added. Each row then streams its values in column order.
        QTest::addColumn<int>("mapper");
        QTest::addColumn<QString>("board"); // what an image of that mapper gets
        const std::pair<int, const char*> rows[] = {
            {5, "mmc5"},       {9, "mmc2"},     {16, "bandai-fcg"}, {18, "ss88006"},   {19, "namco163"},
            {23, "vrc2b"},     {25, "vrc4b"},   {32, "irem-g101"},  {33, "tc0190"},    {48, "tc0690"},
            {64, "rambo1"},    {69, "fme7"},    {75, "vrc1"},       {80, "x1-005"},    {118, "txsrom"},
            {157, "datach"},   {159, "bandai-24c01"}, {206, "namco108"}, {210, "namco175"},
        };
        // The board name doubles as the row name, so a failure report names the board that was
        // expected.
        for (const auto& [mapper, board] : rows)
            QTest::newRow(board) << mapper << board;
    }
    // Looks each board up twice, by mapper number and by the same number as text, and expects one
    // registry entry from both.
    void registry()
    {
        QFETCH(int, mapper);
        QFETCH(QString, board);
        const BoardInfo* info = findBoard(mapper, false);
        // Leaves the test on an unknown mapper, before info->name would dereference null.
        QVERIFY(info);
        QCOMPARE(QString(info->name), board);
        // Compares pointers, so a second entry with the same name would not pass. Mapper 25 is
        // looked up here as "25", with the flag set to true.
        QCOMPARE(findBoard(std::to_string(mapper), true), info); // no flash variants here
    }

    // --board NAME must stay unambiguous with three groups adding boards.
    void boardNamesAreUnique()
    {
        // Holds std::string rather than const char*, so names are compared by their text and not
        // by address. insert() reports false in .second for a name already present, and that name
        // becomes the failure message.
        std::set<std::string> names;
        for (const BoardInfo& b : boardList())
            QVERIFY2(names.insert(b.name).second, b.name);
    }

    // Runs all cases in one test function, not as data rows. The first failed check returns from
    // it and the later cases do not run, which is why every message carries the case label.
    void banking()
    {
        for (const BankCase& c : bankCases()) {
            const QByteArray label = QByteArray::fromStdString(c.label);
            // A new board for every case keeps register writes from leaking into the next one.
            auto board = make(c.board, setupFor(c.prg, c.chr));
            // make() returns null for a name the registry does not know, so a mistyped board in
            // the table fails here with its label.
            QVERIFY2(board, label.constData());
            for (const Write& w : c.writes)
                board->cpuWrite(w.addr, w.value);
            for (const Expect& e : c.expect) {
                // ppuOffset() undoes the top-bit flip that setupFor() puts on CHR words. PRG data
                // appearing on the PPU bus would therefore decode with bit 31 changed and could
                // not match a small CHR offset.
                const long got = e.ppu ? ppuOffset(*board, e.addr) : cpuOffset(*board, e.addr);
                // Gives both offsets in hex, since the difference between them often tells which
                // page was mapped instead. The text is kept in a variable so that constData()
                // stays valid during the check.
                const QByteArray what = label + (e.ppu ? " PPU 0x" : " CPU 0x") + QByteArray::number(e.addr, 16) +
                                        ": image offset 0x" + QByteArray::number(qlonglong(got), 16) +
                                        ", expected 0x" + QByteArray::number(qlonglong(e.offset), 16);
                QVERIFY2(got == e.offset, what.constData());
            }
            // cmd_init puts every board back to its power-on banks.
            board->powerOn();
            // The reference has seen powerOn() once and no register writes. Both boards hold equal
            // images, so equal offsets in a window mean equal banks, and any register that
            // powerOn() forgets to reset shows up if it moves one of these windows.
            auto fresh = make(c.board, setupFor(c.prg, c.chr));
            // One address in each 8 KiB PRG window, the smallest PRG page the table uses.
            for (uint16_t a : {0x8000, 0xA000, 0xC000, 0xE000})
                QVERIFY2(cpuOffset(*board, a) == cpuOffset(*fresh, a), label.constData());
            // One address in each 1 KiB CHR window, so a single stale CHR register is noticed even
            // on boards that bank in 1 KiB steps.
            for (uint16_t a : {0x0000, 0x0400, 0x0800, 0x0C00, 0x1000, 0x1400, 0x1800, 0x1C00})
                QVERIFY2(ppuOffset(*board, a) == ppuOffset(*fresh, a), label.constData());
        }
    }

    // The Datach's CHR is 8 KiB of RAM that the CHR registers do not bank.
    void datachChrRamIsNotBanked()
    {
        // A CHR size of 0 leaves the image empty, and the board has to supply the RAM itself.
        auto b = make("datach", setupFor(256 * K, 0));
        // One byte in the second 1 KiB page and one at the very end of the 8 KiB, with different
        // values so that they cannot be taken for each other.
        b->ppuWrite(0x0400, 0x3C);
        b->ppuWrite(0x1FFF, 0x5A);
        // Puts 3 in all eight CHR registers. If they banked the RAM in 1 KiB pages, every window
        // would show page 3: 0x0400 would read from 0x0C00 and 0x1FFF from 0x0FFF, and the two
        // bytes would not be found again.
        for (uint16_t r = 0x8000; r < 0x8008; ++r)
            b->cpuWrite(r, 3);
        QCOMPARE(b->ppuRead(0x0400), uint8_t(0x3C));
        QCOMPARE(b->ppuRead(0x1FFF), uint8_t(0x5A));
    }

    // Each row gives the register writes to make and whether the CPU can then write and read the
    // save RAM. Every board gets rows for the states it can be in, including wrong keys where it
    // has a key.
    void sram_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<Writes>("setup"); // before the SRAM bytes are written and read
        // Whether the bytes that sram() writes at 0x6000 and 0x7F00 should reach the RAM.
        QTest::addColumn<bool>("writable");
        // Whether a read should return the RAM's content. When false, the read has to give 0xFF.
        QTest::addColumn<bool>("readable");
        // A named empty list gives the rows without setup the exact type of the column; a bare {}
        // has no type to stream.
        const Writes none;
        QTest::newRow("mmc5 power-on: reads, no keys") << "mmc5" << none << false << true;
        // Both keys are needed, 2 at 0x5102 and 1 at 0x5103. The next row swaps the values and
        // must leave the RAM readable but not writable.
        QTest::newRow("mmc5 keys 2/1") << "mmc5" << Writes{{0x5102, 2}, {0x5103, 1}} << true << true;
        QTest::newRow("mmc5 wrong key") << "mmc5" << Writes{{0x5102, 1}, {0x5103, 2}} << false << true;
        // The keys are right here, so it is the page chosen through 0x5113 that takes the RAM
        // away, for reads as well as writes.
        QTest::newRow("mmc5 page on the absent chip") << "mmc5" << Writes{{0x5102, 2}, {0x5103, 1}, {0x5113, 4}}
                                                      << false << false;
        QTest::newRow("namco163 power-on: locked") << "namco163" << none << false << true;
        QTest::newRow("namco163 key 0x40") << "namco163" << Writes{{0xF800, 0x40}} << true << true;
        QTest::newRow("namco163 wrong key") << "namco163" << Writes{{0xF800, 0x80}} << false << true;
        QTest::newRow("vrc2b always on") << "vrc2b" << none << true << true;
        QTest::newRow("vrc4e power-on: off") << "vrc4e" << none << false << false;
        // The enable is bit 0 of register 2 in the 0x9000 group, so its address follows the
        // variant's offsets in kVrcVariants: 0x9008 on vrc4e, 0x9004 on vrc4d and 0x9001 on vrc4b.
        QTest::newRow("vrc4e 9008 bit 0") << "vrc4e" << Writes{{0x9008, 1}} << true << true;
        QTest::newRow("vrc4e 9002 is not its register") << "vrc4e" << Writes{{0x9002, 1}} << false << false;
        QTest::newRow("vrc4d 9004 bit 0") << "vrc4d" << Writes{{0x9004, 1}} << true << true;
        QTest::newRow("vrc4b 9001 bit 0") << "vrc4b" << Writes{{0x9001, 1}} << true << true;
        QTest::newRow("fme7 power-on: off") << "fme7" << none << false << false;
        // Command 8 selects the register for the 0x6000 window and 0xA000 takes its value. 0xC0
        // sets bit 7 (enable) and bit 6 (RAM); the next row, 0x40, selects RAM without enabling
        // it.
        QTest::newRow("fme7 RAM selected and enabled") << "fme7" << Writes{{0x8000, 8}, {0xA000, 0xC0}} << true << true;
        QTest::newRow("fme7 RAM selected, disabled") << "fme7" << Writes{{0x8000, 8}, {0xA000, 0x40}} << false << false;
        QTest::newRow("fme7 ROM in the window") << "fme7" << Writes{{0x8000, 8}, {0xA000, 0x80}} << false << false;
        QTest::newRow("ss88006 power-on: off") << "ss88006" << none << false << false;
        // Bit 0 of 0x9002 allows reads and bit 1 adds writes, so 1 gives read-only RAM and 3 gives
        // both.
        QTest::newRow("ss88006 enable only") << "ss88006" << Writes{{0x9002, 1}} << false << true;
        QTest::newRow("ss88006 enable and write") << "ss88006" << Writes{{0x9002, 3}} << true << true;
        QTest::newRow("namco175 power-on: off") << "namco175" << none << false << false;
        QTest::newRow("namco175 C000 bit 0") << "namco175" << Writes{{0xC000, 1}} << true << true;
        // The same write that enables the RAM on namco175 must do nothing on this board.
        QTest::newRow("namco340 has none") << "namco340" << Writes{{0xC000, 1}} << false << false;
        QTest::newRow("x1-005 power-on: locked") << "x1-005" << none << false << false;
        // The value 0xA3 is accepted at either 0x7EF8 or 0x7EF9. Without it the RAM is hidden
        // completely, unlike namco163, where a missing key stops only the writes.
        QTest::newRow("x1-005 key at 7EF8") << "x1-005" << Writes{{0x7EF8, 0xA3}} << true << true;
        QTest::newRow("x1-005 key at 7EF9") << "x1-005" << Writes{{0x7EF9, 0xA3}} << true << true;
        QTest::newRow("x1-005 wrong key") << "x1-005" << Writes{{0x7EF8, 0xA2}} << false << false;
        QTest::newRow("txsrom power-on: off") << "txsrom" << none << false << false;
        // Bit 7 of 0xA001 enables the RAM and bit 6 protects it, so 0x80 gives full access and
        // 0xC0 leaves reads only.
        QTest::newRow("txsrom enabled") << "txsrom" << Writes{{0xA001, 0x80}} << true << true;
        QTest::newRow("txsrom write-protected") << "txsrom" << Writes{{0xA001, 0xC0}} << false << true;
        // The Bandai boards keep their save in a serial EEPROM, not at 0x6000.
        QTest::newRow("bandai-lz93d50 battery is no RAM") << "bandai-lz93d50" << none << false << false;
    }
    // Checks writes and reads apart: the write result is taken from the buffer behind the board,
    // and the read result from the bus.
    void sram()
    {
        QFETCH(QString, board);
        QFETCH(Writes, setup);
        QFETCH(bool, writable);
        QFETCH(bool, readable);
        auto b = make(board.toStdString(), setupFor(256 * K, 128 * K, true));
        // Must hold before sram() is dereferenced below. It is expected of every row, also of
        // boards that never show the buffer at 0x6000.
        QVERIFY(b->hasSram());
        // 0xCC differs from both test bytes and from the 0xFF of a closed window, so an ignored
        // write, a stored write and a blocked read give three different results.
        std::fill(b->sram()->begin(), b->sram()->end(), 0xCC);
        // Taken before the setup writes, so the last check covers them as well as the two RAM
        // writes.
        const long top = cpuOffset(*b, 0xE000);
        for (const Write& w : setup)
            b->cpuWrite(w.addr, w.value);
        // 0x6000 is the window's base. 0x7F00 lands 0x7F00 - 0x6000 = 0x1F00 bytes into the
        // buffer, which shows that the window reaches near the end of its 8 KiB.
        b->cpuWrite(0x6000, 0x3C);
        b->cpuWrite(0x7F00, 0x5A);
        QCOMPARE((*b->sram())[0], writable ? uint8_t(0x3C) : uint8_t(0xCC));
        QCOMPARE((*b->sram())[0x1F00], writable ? uint8_t(0x5A) : uint8_t(0xCC));
        // A closed window wins over everything and reads 0xFF. Otherwise the result is 0x5A if the
        // write was let through, or the 0xCC fill if it was blocked, as with mmc5 at power-on.
        QCOMPARE(b->cpuRead(0x7F00), !readable ? uint8_t(0xFF) : writable ? uint8_t(0x5A) : uint8_t(0xCC));
        // Neither unlocking the RAM nor writing to it may move the PRG bank at 0xE000, as would
        // happen if a RAM write were also taken as a bank register.
        QCOMPARE(cpuOffset(*b, 0xE000), top);
    }
};

// Supplies a main() that creates no application object, which is enough because these tests use no
// event loop or GUI.
QTEST_APPLESS_MAIN(TestVdevBoardsA)
#include "test_vdev_boards_A.moc"
