// Mapper 4 (MMC3). Even/odd register pairs, decoded on A15-A13 and A0:
// 0x8000 bank select (bits 0-2 target R0-R7, bit 6 PRG mode, bit 7 CHR A12
// inversion), 0x8001 bank data, 0xA000 mirroring, 0xA001 PRG RAM protect
// (bit 7 enable, bit 6 deny writes); 0xC000-0xFFFF are the IRQ registers,
// which a dumper never needs and which are accepted and ignored.
// PRG banks are 8 KiB with the last bank always at 0xE000 and the second to
// last at 0xC000 (mode 0) or 0x8000 (mode 1). CHR: R0/R1 select 2 KiB,
// R2-R5 1 KiB. Power-on: R0-R7 = 0, 2, 4, 5, 6, 7, 0, 1 and PRG RAM off.
// The flash variant carries PRG and CHR flash chips on the full chip
// address; with the power-on banks CPU 0xD555 reaches chip 0x5555 (second
// to last bank of 512 KiB) and 0xAAAA reaches 0x2AAA (R7 = 1).

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Mmc3 : public Board {
public:
    Mmc3(const BoardSetup& setup, bool flash) : Board(setup)
    {
        if (flash) {
            installPrgFlash(0x7FFF);
            installChrFlash(0x7FFF);
        }
    }

protected:
    void reset() override
    {
        m_select = 0;
        m_r = {0, 2, 4, 5, 6, 7, 0, 1};
        m_ramControl = 0;
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x8000)
            return;
        switch (addr & 0xE001) {
        case 0x8000:
            m_select = value;
            update();
            break;
        case 0x8001:
            m_r[m_select & 7] = value;
            update();
            break;
        case 0xA000:
            if (headerMirroring() != Mirroring::FourScreen)
                setMirroring((value & 1) ? Mirroring::Horizontal : Mirroring::Vertical);
            break;
        case 0xA001:
            m_ramControl = value;
            break;
        default:
            break;
        }
    }

    bool sramReadable() const override { return m_ramControl & 0x80; }
    bool sramWritable() const override { return (m_ramControl & 0xC0) == 0x80; }

private:
    void update()
    {
        const bool prgMode1 = m_select & 0x40;
        mapPrg(prgMode1 ? 0xC000 : 0x8000, 0x2000, m_r[6]);
        mapPrg(0xA000, 0x2000, m_r[7]);
        mapPrg(prgMode1 ? 0x8000 : 0xC000, 0x2000, -2);
        mapPrg(0xE000, 0x2000, -1);

        const uint16_t twoK = (m_select & 0x80) ? 0x1000 : 0x0000;
        const uint16_t oneK = twoK ^ 0x1000;
        mapChr(twoK + 0x0000, 0x400, m_r[0] & 0xFE);
        mapChr(twoK + 0x0400, 0x400, m_r[0] | 1);
        mapChr(twoK + 0x0800, 0x400, m_r[1] & 0xFE);
        mapChr(twoK + 0x0C00, 0x400, m_r[1] | 1);
        for (int i = 0; i < 4; ++i)
            mapChr(static_cast<uint16_t>(oneK + i * 0x400), 0x400, m_r[2 + i]);
    }

    uint8_t m_select = 0;
    std::array<uint8_t, 8> m_r{};
    uint8_t m_ramControl = 0;
};

} // namespace

std::unique_ptr<Board> makeMmc3(const BoardSetup& setup) { return std::make_unique<Mmc3>(setup, false); }
std::unique_ptr<Board> makeMmc3Flash(const BoardSetup& setup) { return std::make_unique<Mmc3>(setup, true); }

} // namespace kd::vdev::boards
