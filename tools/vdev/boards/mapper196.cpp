// Mapper 196 (pirate MMC3 boards): the MMC3's A0 input is wired to CPU A1,
// A2 and A3 ORed together instead of CPU A0, so 0x8001 selects and 0x8002
// (or 0x800C) carries bank data; software written for a plain MMC3 does not
// bank here. A register at 0x6000-0x7FFF replaces the MMC3's PRG banking
// with one 32 KiB bank (the value's two nibbles ORed) once written, until
// reset. CHR as the MMC3. No SRAM. Power-on: plain MMC3 PRG banking.

#include "boards.h"
#include "mmc3.h"

namespace kd::vdev::boards {
namespace {

class Mapper196 : public Mmc3Base {
public:
    using Mmc3Base::Mmc3Base;

protected:
    void resetBoard() override { m_prg32 = -1; }
    void writeLow(uint16_t addr, uint8_t value) override
    {
        if (addr < kSramStart)
            return;
        m_prg32 = (value | value >> 4) & 0x0F;
        update();
    }
    uint16_t mmc3Register(uint16_t addr) const override { return (addr & 0xE000) | ((addr & 0x000E) ? 1 : 0); }

    // 0x6000-0x7FFF holds registers: these boards carry no RAM there.
    bool sramReadable() const override { return false; }
    bool sramWritable() const override { return false; }
    void updatePrg() override
    {
        if (m_prg32 < 0)
            Mmc3Base::updatePrg();
        else
            mapPrg(0x8000, 0x8000, m_prg32);
    }

private:
    int m_prg32 = -1; // negative: the MMC3 banks PRG
};

} // namespace

std::unique_ptr<Board> makeMapper196(const BoardSetup& setup) { return std::make_unique<Mapper196>(setup); }

} // namespace kd::vdev::boards
