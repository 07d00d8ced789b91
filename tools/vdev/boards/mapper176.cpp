// Mapper 176 (FK23C and its 8025 relatives): an MMC3 with four outer
// registers in 0x5000-0x5FFF, decoded on A1-A0 (boards that decode only
// 0x5FF0-0x5FF3 answer there too):
//   0x5xx0  bits 0-2 PRG mode: 0-2 MMC3 banks inside a 512/256/128 KiB
//           outer bank, 3 one 16 KiB bank twice, 4 one 32 KiB bank (5-7 as
//           4); bit 4 CHR outer bank of 128 KiB instead of 256 KiB; bit 6
//           one 8 KiB CHR bank instead of the MMC3's
//   0x5xx1  PRG bank in 16 KiB units: the outer bank in MMC3 modes
//   0x5xx2  CHR bank in 8 KiB units: the outer bank in MMC3 CHR mode
//   0x5xx3  extended MMC3 mode of the larger boards; not modelled
// In MMC3 modes the MMC3's bank bits that the outer bank leaves free pass
// through. PRG RAM follows the MMC3's 0xA001. Power-on: outer registers 0,
// so the board starts as a plain MMC3 in the first 512 KiB.

#include "boards.h"
#include "mmc3.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Fk23c : public Mmc3Base {
public:
    using Mmc3Base::Mmc3Base;

protected:
    void resetBoard() override { m_outer.fill(0); }
    void writeLow(uint16_t addr, uint8_t value) override
    {
        if ((addr & 0xF000) != 0x5000)
            return;
        m_outer[addr & 3] = value;
        update();
    }

    void mapPrg8(uint16_t cpuAddr, int bank) override
    {
        const int inner = 0x3F >> prgMode();
        mapPrg(cpuAddr, kPrgBank, ((m_outer[1] << 1) & ~inner) | (bank & inner));
    }
    void mapChr1(uint16_t ppuAddr, int bank) override
    {
        const int inner = (m_outer[0] & 0x10) ? 0x7F : 0xFF;
        mapChr(ppuAddr, kChrBank, ((m_outer[2] << 3) & ~inner) | (bank & inner));
    }

    void updatePrg() override
    {
        switch (prgMode()) {
        case 3:
            mapPrg(0x8000, 0x4000, m_outer[1]);
            mapPrg(0xC000, 0x4000, m_outer[1]);
            break;
        case 4: mapPrg(0x8000, 0x8000, m_outer[1] >> 1); break;
        default: Mmc3Base::updatePrg(); break;
        }
    }
    void updateChr() override
    {
        if (m_outer[0] & 0x40)
            mapChr(0x0000, 0x2000, m_outer[2]);
        else
            Mmc3Base::updateChr();
    }

private:
    int prgMode() const { return (m_outer[0] & 7) > 4 ? 4 : m_outer[0] & 7; }

    std::array<uint8_t, 4> m_outer{};
};

} // namespace

std::unique_ptr<Board> makeFk23c(const BoardSetup& setup) { return std::make_unique<Fk23c>(setup); }

} // namespace kd::vdev::boards
