// Mapper 7 (AxROM): a 32 KiB PRG bank (bits 0-2) and a single-screen
// nametable (bit 4) chosen by any write to 0x8000-0xFFFF; 8 KiB CHR RAM.
// Modelled on AOROM boards, whose latch has bus conflicts. The latch has no
// reset line; we power it on as 0.
//
// Documents: NESdev Wiki "AxROM" (ANROM gates the latch and has no
// conflicts; AMROM and AOROM have them) and "Bus conflict".

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Axrom : public LatchBoard {
public:
    using LatchBoard::LatchBoard;

private:
    void latch(uint8_t value) override
    {
        mapPrg(0x8000, 0x8000, value & 0x07);
        setMirroring((value & 0x10) ? Mirroring::SingleScreenUpper : Mirroring::SingleScreenLower);
    }
};

} // namespace

std::unique_ptr<Board> makeAxrom(const BoardSetup& setup) { return std::make_unique<Axrom>(setup); }

} // namespace kd::vdev::boards
