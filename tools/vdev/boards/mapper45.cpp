// Mapper 45 (GA23C multicarts): an MMC3 behind four outer registers that
// are loaded in turn by writes to 0x6000-0x7FFF, the first write after
// reset going to register 0:
//   0  CHR OR, low 8 bits (1 KiB units)
//   1  PRG OR (8 KiB units)
//   2  bits 4-7 CHR OR, bits 8-11; bits 0-3 CHR AND mask: with bit 3 set
//      the MMC3's low (bits 0-2) + 1 bank bits pass, otherwise all eight
//   3  bits 0-5 PRG AND mask, inverted (0 lets all six bits pass); bit 6
//      locks the registers, after which 0x6000-0x7FFF is work RAM
// A bank is (MMC3 bank AND mask) OR outer. PRG RAM follows the MMC3's
// 0xA001 and takes writes only once the registers are locked. Power-on:
// registers 0, unlocked: a plain MMC3 in the first 512 KiB / 256 KiB.

#include "boards.h"
#include "mmc3.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Ga23c : public Mmc3Base {
public:
    using Mmc3Base::Mmc3Base;

protected:
    void resetBoard() override
    {
        m_outer.fill(0);
        m_next = 0;
    }
    void writeLow(uint16_t addr, uint8_t value) override
    {
        if (addr < kSramStart || locked())
            return;
        m_outer[m_next] = value;
        m_next = (m_next + 1) & 3;
        update();
    }
    bool sramWritable() const override { return locked() && Mmc3Base::sramWritable(); }

    void mapPrg8(uint16_t cpuAddr, int bank) override
    {
        const int mask = ~m_outer[3] & 0x3F;
        mapPrg(cpuAddr, kPrgBank, (bank & mask) | m_outer[1]);
    }
    void mapChr1(uint16_t ppuAddr, int bank) override
    {
        const int mask = (m_outer[2] & 0x08) ? (2 << (m_outer[2] & 7)) - 1 : 0xFF;
        mapChr(ppuAddr, kChrBank, (bank & mask) | m_outer[0] | (m_outer[2] & 0xF0) << 4);
    }

private:
    bool locked() const { return m_outer[3] & 0x40; }

    std::array<uint8_t, 4> m_outer{};
    int m_next = 0;
};

} // namespace

std::unique_ptr<Board> makeGa23c(const BoardSetup& setup) { return std::make_unique<Ga23c>(setup); }

} // namespace kd::vdev::boards
