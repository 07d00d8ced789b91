// The pirate, Chinese and multicart boards: banks at power-on and after
// register writes, what each board does with its SRAM window, and that
// cmd_init's power-on undoes every register write. Every row reads image
// offsets back through the offset pattern of vdev_test_util.h.

#include "../vdev/vdev_test_util.h"
#include "board_registry.h"

#include <QtTest>

#include <map>
#include <string>
#include <vector>

using namespace kd::vdev;
using namespace vdevtest;

namespace {

constexpr uint32_t K = 1024;

struct BankCase {
    const char* label;
    const char* board;
    // Sizes in bytes, with 0 for an image without CHR ROM. They can change how a board banks:
    // cony83 switches CHR in 1 KiB pages with 256 KiB of it and in 2 KiB pages with 512 KiB.
    uint32_t prg, chr;
    // Applied in order. On ga23c even the number of writes counts: each one at 0x6000 moves on to
    // the next register, so leaving one out shifts the meaning of those after it.
    Writes writes;
    std::vector<Expect> expect;
};

// Images of up to 3 MiB are built once per size pair: the rows share them.
const BoardSetup& patternSetup(uint32_t prg, uint32_t chr)
{
    // Keyed by the size pair and kept until the program ends. A std::map does not move its
    // elements on insertion, so a reference handed out earlier stays valid.
    static std::map<std::pair<uint32_t, uint32_t>, BoardSetup> cache;
    auto it = cache.find({prg, chr});
    if (it == cache.end())
        it = cache.emplace(std::make_pair(prg, chr), setupFor(prg, chr)).first;
    // Handed out as const, because a change made for one row would be seen by the later rows of
    // the same sizes.
    return it->second;
}

// MMC3 bank select and bank data, for the MMC3 clones.
Writes mmc3(uint8_t reg, uint8_t value, uint8_t mode = 0)
{
    // The select write names the bank register and the data write then fills it, so the order is
    // fixed. mode shares the select byte with reg: mmc3(2, 0x10, 0x80) writes 0x82 and then 0x10,
    // which also inverts the CHR halves. Leaving mode out clears those bits, and when calls are
    // joined with + the last mode stays in force. The cast undoes the promotion to int, which the
    // braces would refuse.
    return {{0x8000, static_cast<uint8_t>(mode | reg)}, {0x8001, value}};
}

// An offset is bank number times bank size plus the place within the bank. nanjing163 takes the
// low four bits from 0x5000 and the next ones from 0x5200: 5 and 2 make bank 0x25, and 0x25 *
// 0x8000 = 0x128000. jy90 in PRG mode 3 reads seven bits in reverse, so 0x20 becomes 2, at 2 *
// 0x2000 = 0x4000. txc189 ORs the nibbles of 0x12 into bank 3, at 0x18000.
std::vector<BankCase> bankCases()
{
    // C and P set the ppu member of Expect, so each expectation begins with the bus it is read
    // from.
    const bool C = false, P = true;
    // In ga23c's PRG AND row the second write sets the OR value 0x20 and the fourth the mask 0x30.
    // The last bank 0x3F loses the masked bits, leaving 0x0F, and the OR makes it 0x2F, so 0xE000
    // shows 0x2F * 0x2000 = 0x5E000. mapper227 reads its bank from the address: 0x8095 has 5 in
    // A2-A6, and A0 set means 32 KiB, so the low bit drops and 4 * 0x4000 = 0x10000. mapper196
    // derives A0 from A1-A3, which makes 0x8002 a data write and 0x8001 a select.
    return {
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
    };
}

} // namespace

// Lets std::vector<Write> serve as a data column in sram_data(): Qt handles a vector of a declared
// type by itself. The macro has to stand outside any namespace and after Write is known.
Q_DECLARE_METATYPE(Write)

class TestVdevBoardsC : public QObject {
    Q_OBJECT

private slots:
    // Checks the whole list in one slot, so the first wrong entry ends it and the ones after it
    // are not looked at.
    void registry()
    {
        const std::pair<int, const char*> rows[] = {
            {45, "ga23c"},      {83, "cony83"},     {90, "jy90"},       {91, "mapper91"},
            {112, "ntdec112"},  {115, "kasheng115"}, {121, "kasheng121"}, {141, "sachen8259a"},
            {162, "waixing162"}, {163, "nanjing163"}, {165, "mapper165"}, {176, "fk23c"},
            {178, "waixing178"}, {189, "txc189"},    {196, "mapper196"},  {199, "waixing199"},
            {224, "kt008"},     {226, "mapper226"},  {227, "mapper227"},
        };
        for (const auto& [mapper, name] : rows) {
            const BoardInfo* b = findBoard(mapper, false);
            // Leaves the slot when nothing was found, before b is dereferenced below; the name
            // tells which entry was missing.
            QVERIFY2(b, name);
            QCOMPARE(std::string(b->name), std::string(name));
            QVERIFY(!b->flash);
            QCOMPARE(findBoard(mapper, true), b); // no flash variants: the ROM board serves both
        }
    }

    // Checks two things per row: the offsets after the writes, then the state after powerOn(). A
    // bank register that powerOn() left as written shows up as a difference from a new board, so
    // rows with many writes test the reset as well.
    void banking()
    {
        for (const BankCase& c : bankCases()) {
            auto board = make(c.board, patternSetup(c.prg, c.chr));
            QVERIFY2(board, c.label);
            for (const Write& w : c.writes)
                board->cpuWrite(w.addr, w.value);
            for (const Expect& e : c.expect) {
                // The offset helpers are called directly, without a test for open bus, so a row
                // must name addresses where the board shows image data.
                const long got = e.ppu ? ppuOffset(*board, e.addr) : cpuOffset(*board, e.addr);
                // A named object, because QVERIFY2 takes a char pointer that has to stay valid
                // during the check. Label, bus, address and both offsets are enough to find the
                // row in the long table.
                const QByteArray what = QByteArray(c.label) + (e.ppu ? " PPU 0x" : " CPU 0x") +
                                        QByteArray::number(e.addr, 16) + ": image offset 0x" +
                                        QByteArray::number(qlonglong(got), 16) + ", expected 0x" +
                                        QByteArray::number(qlonglong(e.offset), 16);
                QVERIFY2(got == e.offset, what.constData());
            }
            // cmd_init puts every board back to its power-on banks.
            board->powerOn();
            // This board has had no writes, so it serves as the reference and the power-on banks
            // need not be listed again.
            auto fresh = make(c.board, patternSetup(c.prg, c.chr));
            // The smallest PRG bank in the table is 8 KiB, so one address in each 8 KiB window
            // covers the ROM area. The range at 0x6000 is left to sram().
            for (uint16_t a : {0x8000, 0xA000, 0xC000, 0xE000})
                QVERIFY2(cpuOffset(*board, a) == cpuOffset(*fresh, a), c.label);
            // Boards such as jy90 and cony83 can bank each 1 KiB of CHR alone, so all eight slots
            // are compared.
            for (uint16_t a : {0x0000, 0x0400, 0x0800, 0x0C00, 0x1000, 0x1400, 0x1800, 0x1C00})
                QVERIFY2(ppuOffset(*board, a) == ppuOffset(*fresh, a), c.label);
        }
    }

    // The SRAM window: always on, behind the MMC3's 0xA001, behind a lock, or
    // taken by registers on boards that have no RAM there.
    void sram_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<std::vector<Write>>("setup"); // before the SRAM bytes are written
        QTest::addColumn<bool>("writable");
        // Kept apart from writable because the two can differ: a write-protected window still
        // reads, and an unlocked ga23c takes writes as register loads while reads reach the RAM.
        QTest::addColumn<bool>("readable");
        // A typed empty list: the cell has to match the column type, and bare braces have no type
        // of their own.
        const Writes none;
        // Four writes, one per register, with the lock bit 0x40 in the last. With one write fewer
        // the 0x40 would land in the third register and lock nothing.
        const Writes lock45 = {{0x6000, 0}, {0x6000, 0}, {0x6000, 0}, {0x6000, 0x40}};
        // These need no enabling write: the window answers from power-on, for reads and writes
        // alike.
        for (const char* always : {"nanjing163", "waixing162", "waixing178", "kt008", "mapper227"})
            QTest::newRow(always) << always << none << true << true;
        // Bit 7 of 0xA001 enables the RAM and bit 6 forbids writes, so 0x80 gives full access and
        // 0xC0 reading alone. Inside this loop mmc3 is the board name and hides the helper
        // function.
        for (const char* mmc3 : {"fk23c", "waixing199", "mapper165"}) {
            QTest::newRow(QByteArray(mmc3) + " off at power-on") << mmc3 << none << false << false;
            QTest::newRow(QByteArray(mmc3) + " enabled") << mmc3 << Writes{{0xA001, 0x80}} << true << true;
            QTest::newRow(QByteArray(mmc3) + " write-protected") << mmc3 << Writes{{0xA001, 0xC0}} << false << true;
        }
        // The 0x3C and 0x5A from sram() go to mapper registers here, so the RAM must keep its fill
        // value; 0x6000 still reads that fill, because 0xA001 has enabled the RAM.
        QTest::newRow("ga23c unlocked: writes load registers") << "ga23c" << Writes{{0xA001, 0x80}} << false << true;
        QTest::newRow("ga23c locked") << "ga23c" << lock45 + Writes{{0xA001, 0x80}} << true << true;
        // 0xA001 gets the value that switches the RAM on in the MMC3 rows above, to show that it
        // opens no window on these boards.
        for (const char* regs : {"mapper91", "txc189", "mapper196", "kasheng115"})
            QTest::newRow(QByteArray(regs) + ": registers, no RAM") << regs << Writes{{0xA001, 0x80}} << false << false;
    }
    // Looks at the RAM array as well as the bus, so a write that was dropped can be told from a
    // read that is blocked.
    void sram()
    {
        QFETCH(QString, board);
        QFETCH(std::vector<Write>, setup);
        QFETCH(bool, writable);
        QFETCH(bool, readable);
        // The battery bit is set for every row, so hasSram() must hold even for boards that do not
        // map the RAM. What differs between rows is access, not presence.
        auto b = make(board.toLatin1().constData(), setupFor(256 * K, 0, true));
        QVERIFY(b->hasSram());
        // 0xCC differs from both written values and from the 0xFF of an unreadable window, so each
        // outcome has a byte of its own.
        std::fill(b->sram()->begin(), b->sram()->end(), 0xCC);
        for (const Write& w : setup)
            b->cpuWrite(w.addr, w.value);
        // First and last byte of the 8 KiB window; 0x7FFF is index 0x1FFF in the RAM. They come
        // after the setup writes, which must already have locked or enabled the window.
        b->cpuWrite(0x6000, 0x3C);
        b->cpuWrite(0x7FFF, 0x5A);
        QCOMPARE((*b->sram())[0], writable ? uint8_t(0x3C) : uint8_t(0xCC));
        QCOMPARE((*b->sram())[0x1FFF], writable ? uint8_t(0x5A) : uint8_t(0xCC));
        // An unreadable window gives 0xFF whatever the RAM holds. Otherwise the bus shows 0x3C if
        // the write arrived and 0xCC if not: fk23c expects 0xFF at power-on, 0x3C when enabled and
        // 0xCC when write-protected.
        const uint8_t expected = !readable ? 0xFF : writable ? 0x3C : 0xCC;
        QCOMPARE(b->cpuRead(0x6000), expected);
    }
};

QTEST_APPLESS_MAIN(TestVdevBoardsC)
#include "test_vdev_boards_C.moc"
