// Mapper 78 (Irem IF-12 "Holy Diver" board and Jaleco JF-16): one latch at
// 0x8000-0xFFFF on the data bus while the ROM drives it (bus conflicts):
// bits 0-2 the 16 KiB PRG bank at 0x8000, bit 3 mirroring (horizontal or
// vertical on IF-12, the one-screen page on JF-16), bits 4-7 the 8 KiB CHR
// bank; the last 16 KiB is fixed at 0xC000. No PRG RAM. The latch has no
// reset: the model powers on with the power-on bits (LatchBoard), 0 unless
// they are set, and follows IF-12's mirroring.
// Documents: NESdev Wiki "INES Mapper 078" (latch bits of both boards, bus
// conflicts).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Irem78 : public LatchBoard {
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
        mapPrg(0x8000, 0x4000, value & 0x07);
        mapChr(0x0000, 0x2000, value >> 4);
        setMirroring((value & 0x08) ? Mirroring::Vertical : Mirroring::Horizontal);
    }
};

} // namespace

std::unique_ptr<Board> makeIrem78(const BoardSetup& setup) { return std::make_unique<Irem78>(setup); }

} // namespace kd::vdev::boards
