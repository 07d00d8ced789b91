// Mapper 64 (Tengen RAMBO-1). MMC3-like: 0x8000 bank select (bits 0-3
// pick R0-R9 or RF; bit 5 splits the 2 KiB CHR pages into 1 KiB ones, bit 6
// PRG mode, bit 7 CHR A12 inversion), 0x8001 bank data, both mirrored
// through 0x8000-0x9FFF on A0; 0xA000 mirroring, 0xC000-0xFFFF IRQ,
// accepted and ignored. PRG: 8 KiB banks R6, R7, RF at 0x8000, 0xA000,
// 0xC000 (mode 0) or RF, R6, R7 (mode 1); 0xE000 shows the last bank. CHR:
// R0/R1 2 KiB at 0x0000/0x0800 (or R0, R8, R1, R9 as 1 KiB pages), R2-R5
// 1 KiB at 0x1000-0x1C00, the halves swapped by the inversion bit. No PRG
// RAM. The registers are not cleared at power-on; we start as the MMC3
// does, with R8 = 1, R9 = 3 and RF on the second to last bank.

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Rambo1 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_select = 0;
        m_r = {0, 2, 4, 5, 6, 7, 0, 1, 1, 3, 0, 0, 0, 0, 0, 0xFE};
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x8000 || addr >= 0xA000)
            return;
        if (addr & 1)
            m_r[m_select & 0x0F] = value;
        else
            m_select = value;
        update();
    }

private:
    void update()
    {
        const bool prgMode1 = m_select & 0x40;
        mapPrg(0x8000, 0x2000, prgMode1 ? m_r[15] : m_r[6]);
        mapPrg(0xA000, 0x2000, prgMode1 ? m_r[6] : m_r[7]);
        mapPrg(0xC000, 0x2000, prgMode1 ? m_r[7] : m_r[15]);
        mapPrg(0xE000, 0x2000, -1);

        const uint16_t low = (m_select & 0x80) ? 0x1000 : 0x0000;
        const uint16_t high = low ^ 0x1000;
        if (m_select & 0x20) {
            const int pages[4] = {m_r[0], m_r[8], m_r[1], m_r[9]};
            for (int i = 0; i < 4; ++i)
                mapChr(static_cast<uint16_t>(low + i * 0x400), 0x400, pages[i]);
        } else {
            mapChr(low, 0x800, m_r[0] >> 1);
            mapChr(low + 0x800, 0x800, m_r[1] >> 1);
        }
        for (int i = 0; i < 4; ++i)
            mapChr(static_cast<uint16_t>(high + i * 0x400), 0x400, m_r[2 + i]);
    }

    uint8_t m_select = 0;
    std::array<uint8_t, 16> m_r{};
};

} // namespace

std::unique_ptr<Board> makeRambo1(const BoardSetup& setup) { return std::make_unique<Rambo1>(setup); }

} // namespace kd::vdev::boards
