// Mapper 241 (BxROM-like boards with PRG RAM): any write to 0x8000-0xFFFF
// picks the 32 KiB PRG bank; 8 KiB CHR RAM; 8 KiB PRG RAM at 0x6000, always
// enabled, battery-backed on some boards. The latch's inputs are gated, so
// no bus conflicts. A BxROM-like latch without reset (Board::hasPlainLatches):
// it powers on with the power-on bits, bank 0 unless they are set.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Mapper241 : public Board {
public:
    using Board::Board;
    bool hasPlainLatches() const override { return true; }

protected:
    void reset() override { mapPrg(0x8000, 0x8000, static_cast<uint8_t>(powerOnBits())); }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0x8000)
            mapPrg(0x8000, 0x8000, value);
    }
};

} // namespace

std::unique_ptr<Board> makeMapper241(const BoardSetup& setup) { return std::make_unique<Mapper241>(setup); }

} // namespace kd::vdev::boards
