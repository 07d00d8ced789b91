// Mapper 242 (Waixing and other Chinese RPG boards): an address latch. A
// write anywhere in 0x8000-0xFFFF takes the 32 KiB PRG bank from address
// bits 2-6 and the mirroring from bit 1; the data is not looked at, so no
// bus conflicts. 8 KiB CHR RAM, 8 KiB PRG RAM at 0x6000 (battery-backed on
// most), always enabled. A 640 KiB board is a 512 KiB and a 128 KiB chip:
// banks 16-19 reach the second one, as the image's order has it. Powers on
// with bank 0.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Mapper242 : public Board {
public:
    using Board::Board;

protected:
    void reset() override { mapPrg(0x8000, 0x8000, 0); }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        (void)value;
        if (addr < 0x8000)
            return;
        mapPrg(0x8000, 0x8000, (addr >> 2) & 0x1F);
        setMirroring((addr & 0x02) ? Mirroring::Horizontal : Mirroring::Vertical);
    }
};

} // namespace

std::unique_ptr<Board> makeMapper242(const BoardSetup& setup) { return std::make_unique<Mapper242>(setup); }

} // namespace kd::vdev::boards
