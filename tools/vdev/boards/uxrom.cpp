// Mapper 2 (UNROM/UOROM): a 16 KiB bank at 0x8000 chosen by any write to
// 0x8000-0xFFFF, the last 16 KiB fixed at 0xC000, 8 KiB CHR RAM. The latch
// has bus conflicts.
//
// The flash variant ("uxrom-flash") is the same board with a flash chip in
// the PRG socket (board.h, installPrgFlash): the latch drives chip A14-A21
// in 0x8000-0xBFFF and the 74HC32 holds them high in 0xC000-0xFFFF, so the
// chip's 0x5555 shows at 0xD555 whatever the latch holds and its 0x2AAA at
// 0xAAAA with an even bank latched. Plain writes still meet the chip's
// output on the data bus: a bank switch during an erase or in ID mode is
// ANDed with the status or the ID code.
//
// Documents: NESdev Wiki "UxROM" and "Bus conflict"; the 74HC161/74HC32
// datasheets (latch without reset: its power-on content is unspecified; the
// model takes the power-on bits, LatchBoard, 0 unless they are set).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Uxrom : public LatchBoard {
public:
    Uxrom(const BoardSetup& setup, bool flash)
        : LatchBoard(setup)
    {
        if (flash)
            installPrgFlash();
    }

protected:
    void reset() override
    {
        LatchBoard::reset();
        mapPrg(0xC000, 0x4000, -1);
    }

private:
    void latch(uint8_t value) override { mapPrg(0x8000, 0x4000, value); }
};

} // namespace

std::unique_ptr<Board> makeUxrom(const BoardSetup& setup) { return std::make_unique<Uxrom>(setup, false); }
std::unique_ptr<Board> makeUxromFlash(const BoardSetup& setup) { return std::make_unique<Uxrom>(setup, true); }

} // namespace kd::vdev::boards
