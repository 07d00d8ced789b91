// Mapper 152 (Bandai 74161/7432 boards with one-screen mirroring): one
// latch at 0x8000-0xFFFF, bits 4-6 the 16 KiB PRG bank at 0x8000, bits 0-3
// the 8 KiB CHR bank, bit 7 the one-screen page; the last 16 KiB is fixed
// at 0xC000. A plain latch: bus conflicts. Powers on with the power-on
// bits (LatchBoard), 0 unless they are set.
//
// Documents: NESdev Wiki "INES Mapper 152", "INES Mapper 070" (the same
// board with hard-wired mirroring) and "Bus conflict".

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Bandai152 : public LatchBoard {
public:
    using LatchBoard::LatchBoard;

protected:
    void reset() override
    {
        LatchBoard::reset();
        mapPrg(0xC000, 0x4000, -1);
    }

private:
    void latch(uint8_t value) override
    {
        mapPrg(0x8000, 0x4000, (value >> 4) & 0x07);
        mapChr(0x0000, 0x2000, value & 0x0F);
        setMirroring((value & 0x80) ? Mirroring::SingleScreenUpper : Mirroring::SingleScreenLower);
    }
};

} // namespace

std::unique_ptr<Board> makeBandai152(const BoardSetup& setup) { return std::make_unique<Bandai152>(setup); }

} // namespace kd::vdev::boards
