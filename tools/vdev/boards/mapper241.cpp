// Mapper 241 (BxROM-like boards with PRG RAM): any write to 0x8000-0xFFFF
// picks the 32 KiB PRG bank; 8 KiB CHR RAM; 8 KiB PRG RAM at 0x6000, always
// enabled, battery-backed on some boards. The latch's inputs are gated, so
// no bus conflicts. Powers on with bank 0.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Mapper241 : public Board {
public:
    using Board::Board;

protected:
    void reset() override { mapPrg(0x8000, 0x8000, 0); }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0x8000)
            mapPrg(0x8000, 0x8000, value);
    }
};

} // namespace

std::unique_ptr<Board> makeMapper241(const BoardSetup& setup) { return std::make_unique<Mapper241>(setup); }

} // namespace kd::vdev::boards
