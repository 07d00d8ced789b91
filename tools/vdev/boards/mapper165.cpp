// Mapper 165 (pirate boards of an MMC3 with an MMC2-style CHR latch): PRG
// as the MMC3. CHR in two 4 KiB halves, each with a latch that PPU reads of
// tile 0xFD or 0xFE flip (0x0FD0/0x0FE0, 0x1FD0/0x1FE0): 0x0000-0x0FFF
// shows R0 (0xFD) or R1 (0xFE), 0x1000-0x1FFF R2 or R4, each bank number
// in 1 KiB units (4 KiB bank = value >> 2). On the boards, 4 KiB bank 0 is
// a 4 KiB CHR RAM in place of the ROM's first 4 KiB.
// Not modelled: the board here does not see PPU reads, so its latches stay
// as they power on, and bank 0 reads the ROM. The chip defines no power-on
// latch state; latch 0 starts on 0xFD (R0) and latch 1 on 0xFE (R4), so a
// script that loads only one register of a pair reads the wrong bank here
// too. A dump sets both registers of a latch to the same bank, which reads
// the same on the real board whichever way its latch stands. PRG RAM
// follows the MMC3's 0xA001.

#include "boards.h"
#include "mmc3.h"

namespace kd::vdev::boards {
namespace {

class Mapper165 : public Mmc3Base {
public:
    using Mmc3Base::Mmc3Base;

protected:
    void updateChr() override
    {
        mapChr(0x0000, 0x1000, bankRegister(0) >> 2);
        mapChr(0x1000, 0x1000, bankRegister(4) >> 2);
    }
};

} // namespace

std::unique_ptr<Board> makeMapper165(const BoardSetup& setup) { return std::make_unique<Mapper165>(setup); }

} // namespace kd::vdev::boards
