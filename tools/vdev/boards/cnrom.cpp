// Mapper 3 (CNROM): fixed 16 or 32 KiB PRG, an 8 KiB CHR bank chosen by any
// write to 0x8000-0xFFFF. The latch has bus conflicts.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Cnrom : public Board {
public:
    using Board::Board;

protected:
    void reset() override { mapChr(0x0000, 0x2000, 0); }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0x8000)
            mapChr(0x0000, 0x2000, value);
    }
    bool hasBusConflicts() const override { return true; }
};

} // namespace

std::unique_ptr<Board> makeCnrom(const BoardSetup& setup) { return std::make_unique<Cnrom>(setup); }

} // namespace kd::vdev::boards
