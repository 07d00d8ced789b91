// Mapper 71 (Camerica BF9093/BF9097): bits 0-3 of a write to 0xC000-0xFFFF
// pick the 16 KiB bank at 0x8000; the last 16 KiB is fixed at 0xC000;
// 8 KiB CHR RAM. The BF9097 takes a one-screen page from bit 4 of a write
// to 0x8000-0x9FFF, which the BF9093 ignores; the header's mirroring stands
// for both here. The Camerica chips have no bus conflicts. Powers on with
// bank 0.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Bf909x : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        mapPrg(0x8000, 0x4000, 0);
        mapPrg(0xC000, 0x4000, -1);
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0xC000)
            mapPrg(0x8000, 0x4000, value & 0x0F);
    }
};

} // namespace

std::unique_ptr<Board> makeBf909x(const BoardSetup& setup) { return std::make_unique<Bf909x>(setup); }

} // namespace kd::vdev::boards
