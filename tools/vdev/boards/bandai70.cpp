// Mapper 70 (Bandai 74161/7432 boards without mirroring control): one latch
// at 0x8000-0xFFFF on the data bus while the ROM drives it (bus
// conflicts): bits 4-7 the 16 KiB PRG bank at 0x8000, bits 0-3 the 8 KiB
// CHR bank; the last 16 KiB is fixed at 0xC000, mirroring is soldered.
// No reset line: powers on with the power-on bits (LatchBoard), 0 unless they
// are set.
// Documents: NESdev Wiki "INES Mapper 070" (latch bits, fixed bank, bus
// conflicts).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Bandai70 : public LatchBoard {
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
        mapPrg(0x8000, 0x4000, value >> 4);
        mapChr(0x0000, 0x2000, value & 0x0F);
    }
};

} // namespace

std::unique_ptr<Board> makeBandai70(const BoardSetup& setup) { return std::make_unique<Bandai70>(setup); }

} // namespace kd::vdev::boards
