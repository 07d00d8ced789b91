// Mapper 2 (UNROM/UOROM): a 16 KiB bank at 0x8000 chosen by any write to
// 0x8000-0xFFFF, the last 16 KiB fixed at 0xC000, 8 KiB CHR RAM. The latch
// has bus conflicts.
//
// Documents: NESdev Wiki "UxROM" and "Bus conflict"; the 74HC161/74HC32
// datasheets (latch without reset: its power-on content is unspecified, the
// model takes 0; scripts write it before every read).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Uxrom : public LatchBoard {
public:
    using LatchBoard::LatchBoard;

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

std::unique_ptr<Board> makeUxrom(const BoardSetup& setup) { return std::make_unique<Uxrom>(setup); }

} // namespace kd::vdev::boards
