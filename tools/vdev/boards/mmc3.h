#pragma once
// The MMC3 register set, shared by the MMC3 boards (mapper 4, TxSROM) and
// the boards built on an MMC3 or a clone of it, with the seams where those
// boards differ: where the MMC3 sees its A0 line, what
// a bank number becomes on its way to the chips (outer banks, masks, extra
// address lines), what the board does at 0x4020-0x7FFF, and how many bank
// registers the select register reaches.
//
// MMC3 behaviour kept here once: 0x8000 bank select (bits 0-2 the target,
// bit 6 PRG mode, bit 7 CHR A12 inversion), 0x8001 bank data, 0xA000
// mirroring, 0xA001 PRG RAM enable (bit 7) and write protect (bit 6), IRQ
// registers at 0xC000-0xFFFF accepted and ignored. The fixed banks are the
// MMC3's bank outputs driven all high (0xFE, 0xFF), so a board that masks or
// extends bank numbers treats them like any other bank. Power-on: R0-R7 =
// 0, 2, 4, 5, 6, 7, 0, 1, PRG RAM disabled.

#include "../board.h"

#include <array>

namespace kd::vdev::boards {

class Mmc3Base : public Board {
public:
    using Board::Board;

protected:
    static constexpr int kSecondLast = 0xFE;
    static constexpr int kLast = 0xFF;
    static constexpr uint32_t kPrgBank = 0x2000;
    static constexpr uint32_t kChrBank = 0x0400;

    void reset() override
    {
        m_select = 0;
        m_r = {0, 2, 4, 5, 6, 7, 0, 1};
        m_ramControl = 0;
        resetBoard();
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < kPrgStart) {
            writeLow(addr, value);
            return;
        }
        switch (mmc3Register(addr)) {
        case 0x8000: m_select = value; break;
        case 0x8001: m_r[registerIndex(m_select) & 0x0F] = value; break;
        case 0xA000:
            if (headerMirroring() != Mirroring::FourScreen)
                setMirroring((value & 1) ? Mirroring::Horizontal : Mirroring::Vertical);
            return;
        case 0xA001: m_ramControl = value; return;
        default: // IRQ latch, reload, disable, enable
            return;
        }
        update();
    }

    bool sramReadable() const override { return m_ramControl & 0x80; }
    bool sramWritable() const override { return ramWritesEnabled(); }

    // The board's own registers and their power-on state.
    virtual void resetBoard() {}
    virtual void writeLow(uint16_t addr, uint8_t value)
    {
        (void)addr;
        (void)value;
    }
    // The MMC3 register (0x8000, 0x8001, ..., 0xE001) a CPU write reaches.
    virtual uint16_t mmc3Register(uint16_t addr) const { return addr & 0xE001; }
    // The bank register that bank select's value points at.
    virtual int registerIndex(uint8_t select) const { return select & 0x07; }
    // One 8 KiB PRG bank and one 1 KiB CHR bank as the MMC3 outputs them.
    virtual void mapPrg8(uint16_t cpuAddr, int bank) { mapPrg(cpuAddr, kPrgBank, bank); }
    virtual void mapChr1(uint16_t ppuAddr, int bank) { mapChr(ppuAddr, kChrBank, bank); }

    // The MMC3's own layout; boards that replace a half override these.
    virtual void updatePrg()
    {
        const bool mode1 = prgMode1();
        mapPrg8(mode1 ? 0xC000 : 0x8000, m_r[6]);
        mapPrg8(0xA000, m_r[7]);
        mapPrg8(mode1 ? 0x8000 : 0xC000, kSecondLast);
        mapPrg8(0xE000, kLast);
    }
    virtual void updateChr()
    {
        const uint16_t twoK = chrInverted() ? 0x1000 : 0x0000;
        const uint16_t oneK = twoK ^ 0x1000;
        mapChr1(twoK + 0x0000, m_r[0] & 0xFE);
        mapChr1(twoK + 0x0400, m_r[0] | 1);
        mapChr1(twoK + 0x0800, m_r[1] & 0xFE);
        mapChr1(twoK + 0x0C00, m_r[1] | 1);
        for (int i = 0; i < 4; ++i)
            mapChr1(static_cast<uint16_t>(oneK + i * kChrBank), m_r[2 + i]);
    }

    void update()
    {
        updatePrg();
        updateChr();
    }

    bool prgMode1() const { return m_select & 0x40; }
    bool chrInverted() const { return m_select & 0x80; }
    // 0xA001: RAM enabled and not write-protected.
    bool ramWritesEnabled() const { return (m_ramControl & 0xC0) == 0x80; }
    uint8_t bankRegister(int i) const { return m_r[i & 0x0F]; }
    void setBankRegister(int i, uint8_t value) { m_r[i & 0x0F] = value; }

private:
    uint8_t m_select = 0;
    // R0-R7 of the MMC3; clones with extra bank registers use the rest.
    std::array<uint8_t, 16> m_r{};
    uint8_t m_ramControl = 0;
};

} // namespace kd::vdev::boards
