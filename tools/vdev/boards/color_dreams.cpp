// Mapper 11 (Color Dreams): one latch at 0x8000-0xFFFF, bits 0-1 the 32 KiB
// PRG bank, bits 4-7 the 8 KiB CHR bank. The latch is a plain 74LS377 on
// the data bus, so it has bus conflicts; it has no reset line and we power
// it on as 0.
//
// Documents: NESdev Wiki "Color Dreams" and "Bus conflict"; the 74LS377
// datasheet.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class ColorDreams : public LatchBoard {
public:
    using LatchBoard::LatchBoard;

private:
    void latch(uint8_t value) override
    {
        mapPrg(0x8000, 0x8000, value & 0x03);
        mapChr(0x0000, 0x2000, value >> 4);
    }
};

} // namespace

std::unique_ptr<Board> makeColorDreams(const BoardSetup& setup) { return std::make_unique<ColorDreams>(setup); }

} // namespace kd::vdev::boards
