// Mapper 115 (Kasheng SFC-02B and kin): an MMC3 with two registers at
// 0x6000-0x7FFF decoded on A0:
//   0x6000  bit 7 override the MMC3's PRG banks: bits 0-3 one 16 KiB bank
//           shown twice, or with bit 5 set the 32 KiB bank it belongs to
//   0x6001  bit 0 CHR A18 for every 1 KiB bank
// The protection read at 0x5000-0x5FFF is not modelled. No SRAM. Power-on:
// registers 0, a plain MMC3.

#include "boards.h"
#include "mmc3.h"

namespace kd::vdev::boards {
namespace {

class Kasheng115 : public Mmc3Base {
public:
    using Mmc3Base::Mmc3Base;

protected:
    void resetBoard() override
    {
        m_prgOverride = 0;
        m_chrHigh = 0;
    }
    void writeLow(uint16_t addr, uint8_t value) override
    {
        if (addr < kSramStart)
            return;
        if (addr & 1)
            m_chrHigh = value;
        else
            m_prgOverride = value;
        update();
    }
    // 0x6000-0x7FFF holds registers: these boards carry no RAM there.
    bool sramReadable() const override { return false; }
    bool sramWritable() const override { return false; }
    void updatePrg() override
    {
        if (!(m_prgOverride & 0x80)) {
            Mmc3Base::updatePrg();
        } else if (m_prgOverride & 0x20) {
            mapPrg(0x8000, 0x8000, (m_prgOverride & 0x0F) >> 1);
        } else {
            mapPrg(0x8000, 0x4000, m_prgOverride & 0x0F);
            mapPrg(0xC000, 0x4000, m_prgOverride & 0x0F);
        }
    }
    void mapChr1(uint16_t ppuAddr, int bank) override
    {
        mapChr(ppuAddr, kChrBank, (m_chrHigh & 1) << 8 | (bank & 0xFF));
    }

private:
    uint8_t m_prgOverride = 0;
    uint8_t m_chrHigh = 0;
};

} // namespace

std::unique_ptr<Board> makeKasheng115(const BoardSetup& setup) { return std::make_unique<Kasheng115>(setup); }

} // namespace kd::vdev::boards
