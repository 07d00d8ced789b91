// Mapper 7 (AxROM): a 32 KiB PRG bank (bits 0-2) and a single-screen
// nametable (bit 4) chosen by any write to 0x8000-0xFFFF; 8 KiB CHR RAM.
// Modelled on AOROM boards, whose latch has bus conflicts. The latch has no
// reset line; it powers on with the power-on bits (LatchBoard), 0 unless
// they are set.
//
// The flash variant ("axrom-flash") carries a flash chip in the PRG socket
// (board.h, installPrgFlash): CPU A14-A0 are chip A14-A0 and the latch
// drives A15-A17, so the chip's 0x5555 and 0x2AAA show at 0xD555 and 0xAAAA
// in every bank; A18 is tied low, so a 512 KiB chip shows its first 256 KiB.
//
// Documents: NESdev Wiki "AxROM" (ANROM gates the latch and has no
// conflicts; AMROM and AOROM have them) and "Bus conflict".

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Axrom : public LatchBoard {
public:
    Axrom(const BoardSetup& setup, bool flash)
        : LatchBoard(setup)
    {
        if (flash)
            installPrgFlash();
    }

private:
    void latch(uint8_t value) override
    {
        mapPrg(0x8000, 0x8000, value & 0x07);
        setMirroring((value & 0x10) ? Mirroring::SingleScreenUpper : Mirroring::SingleScreenLower);
    }
};

} // namespace

std::unique_ptr<Board> makeAxrom(const BoardSetup& setup) { return std::make_unique<Axrom>(setup, false); }
std::unique_ptr<Board> makeAxromFlash(const BoardSetup& setup) { return std::make_unique<Axrom>(setup, true); }

} // namespace kd::vdev::boards
