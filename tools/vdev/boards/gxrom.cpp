// Mapper 66 (GxROM): one latch at 0x8000-0xFFFF, bits 4-5 the 32 KiB PRG
// bank, bits 0-1 the 8 KiB CHR bank. The latch has bus conflicts and powers
// on as 0.
//
// Documents: NESdev Wiki "GxROM" and "Bus conflict".

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Gxrom : public LatchBoard {
public:
    using LatchBoard::LatchBoard;

private:
    void latch(uint8_t value) override
    {
        mapPrg(0x8000, 0x8000, (value >> 4) & 0x03);
        mapChr(0x0000, 0x2000, value & 0x03);
    }
};

} // namespace

std::unique_ptr<Board> makeGxrom(const BoardSetup& setup) { return std::make_unique<Gxrom>(setup); }

} // namespace kd::vdev::boards
