// Mapper 177 (Hengedianzi boards): a write to 0x8000-0xFFFF picks the
// 32 KiB PRG bank (bits 0-4) and the mirroring (bit 5). 8 KiB CHR RAM and
// 8 KiB battery-backed PRG RAM at 0x6000, always enabled. No bus conflicts.
// A latch without reset, as on the BxROM-like boards of mapper 241
// (Board::hasPlainLatches): it powers on with the power-on bits, bank 0
// unless they are set.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Mapper177 : public Board {
public:
    using Board::Board;
    bool hasPlainLatches() const override { return true; }

protected:
    void reset() override { latch(static_cast<uint8_t>(powerOnBits())); }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0x8000)
            latch(value);
    }

private:
    void latch(uint8_t value)
    {
        mapPrg(0x8000, 0x8000, value & 0x1F);
        setMirroring((value & 0x20) ? Mirroring::Horizontal : Mirroring::Vertical);
    }
};

} // namespace

std::unique_ptr<Board> makeMapper177(const BoardSetup& setup) { return std::make_unique<Mapper177>(setup); }

} // namespace kd::vdev::boards
