// Mapper 189 (TXC 01-22018-400 and kin): an MMC3 whose CHR banking is kept
// and whose PRG banking is replaced by one 32 KiB bank from a register at
// 0x4120-0x7FFF: the bank is the value's two nibbles ORed together. The
// MMC3's PRG registers still load but bank nothing. No SRAM. Power-on:
// PRG bank 0.

#include "boards.h"
#include "mmc3.h"

namespace kd::vdev::boards {
namespace {

class Txc189 : public Mmc3Base {
public:
    using Mmc3Base::Mmc3Base;

protected:
    void resetBoard() override { m_prgBank = 0; }
    void writeLow(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x4120)
            return;
        m_prgBank = (value | value >> 4) & 0x0F;
        update();
    }
    void updatePrg() override { mapPrg(0x8000, 0x8000, m_prgBank); }

    // 0x6000-0x7FFF holds registers: these boards carry no RAM there.
    bool sramReadable() const override { return false; }
    bool sramWritable() const override { return false; }

private:
    int m_prgBank = 0;
};

} // namespace

std::unique_ptr<Board> makeTxc189(const BoardSetup& setup) { return std::make_unique<Txc189>(setup); }

} // namespace kd::vdev::boards
