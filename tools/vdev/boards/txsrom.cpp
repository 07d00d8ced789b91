// Mapper 118 (TxSROM: TKSROM, TLSROM). An MMC3 whose CHR bank bit 7 drives
// the console's nametable A10 instead of CHR A17, so CHR stops at 128 KiB
// and 0xA000 mirroring has no effect. Everything else is the MMC3: 0x8000
// bank select (bits 0-2, PRG mode bit 6, CHR A12 inversion bit 7), 0x8001
// bank data, 0xA001 PRG RAM enable (bit 7) and write protect (bit 6, the
// battery RAM of TKSROM), IRQ at 0xC000-0xFFFF accepted and ignored. 8 KiB
// PRG banks with the last at 0xE000 and the second to last at 0xC000
// (mode 0) or 0x8000 (mode 1); R0/R1 2 KiB and R2-R5 1 KiB CHR pages.
// Power-on as our MMC3: R0-R7 = 0, 2, 4, 5, 6, 7, 0, 1, PRG RAM off. The
// per-page nametable choice is not modelled (mirroring stays the header's).

#include "group_A.h"

#include <array>

namespace kd::vdev::boards::a {
namespace {

class Txsrom : public Board {
public:
    using Board::Board;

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
        switch (addr & 0xE001) {
        case 0x8000: m_select = value; break;
        case 0x8001: m_r[m_select & 7] = value; break;
        case 0xA001: m_ramControl = value; return;
        default: return;
        }
        update();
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
        mapChr(twoK, 0x800, (m_r[0] & 0x7F) >> 1);
        mapChr(twoK + 0x800, 0x800, (m_r[1] & 0x7F) >> 1);
        for (int i = 0; i < 4; ++i)
            mapChr(static_cast<uint16_t>(oneK + i * 0x400), 0x400, m_r[2 + i] & 0x7F);
    }

    uint8_t m_select = 0;
    std::array<uint8_t, 8> m_r{};
    uint8_t m_ramControl = 0;
};

} // namespace

std::unique_ptr<Board> makeTxsrom(const BoardSetup& setup) { return std::make_unique<Txsrom>(setup); }

} // namespace kd::vdev::boards::a
