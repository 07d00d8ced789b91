// Mapper 148 (Sachen SA-0037, Tengen 800008): one latch at 0x8000-0xFFFF,
// bit 3 the 32 KiB PRG bank, bits 0-2 the 8 KiB CHR bank. A plain latch on
// the data bus: bus conflicts. Powers on with the power-on bits
// (LatchBoard), 0 unless they are set.
//
// Documents: NESdev Wiki "INES Mapper 148" and "Bus conflict".

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class SachenSa0037 : public LatchBoard {
public:
    using LatchBoard::LatchBoard;

private:
    void latch(uint8_t value) override
    {
        mapPrg(0x8000, 0x8000, (value >> 3) & 0x01);
        mapChr(0x0000, 0x2000, value & 0x07);
    }
};

} // namespace

std::unique_ptr<Board> makeSachenSa0037(const BoardSetup& setup) { return std::make_unique<SachenSa0037>(setup); }

} // namespace kd::vdev::boards
