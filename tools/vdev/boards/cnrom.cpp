// Mapper 3 (CNROM): fixed 16 or 32 KiB PRG, an 8 KiB CHR bank chosen by any
// write to 0x8000-0xFFFF. The latch has bus conflicts.
//
// Documents: NESdev Wiki "CNROM" and "Bus conflict" (74HC161 latch without
// reset; the model powers it on as 0).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Cnrom : public LatchBoard {
public:
    using LatchBoard::LatchBoard;

private:
    void latch(uint8_t value) override { mapChr(0x0000, 0x2000, value); }
};

} // namespace

std::unique_ptr<Board> makeCnrom(const BoardSetup& setup) { return std::make_unique<Cnrom>(setup); }

} // namespace kd::vdev::boards
