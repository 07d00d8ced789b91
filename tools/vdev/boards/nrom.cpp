// Mapper 0: 16 or 32 KiB PRG (16 KiB appears twice), 8 KiB CHR, no registers.
// The flash variant carries a PRG flash chip on CPU A14-A0 (CPU 0xD555 is
// chip 0x5555, 0xAAAA is 0x2AAA) and a CHR flash chip on PPU A12-A0, both
// with their higher address lines tied low (board.h, installPrgFlash). No
// register drives the CHR chip's A13 or A14, so its commands reach a part
// that decodes them on A10-A0 (Am29F040B: PPU 0x1555 is its 555H, 0x0AAA
// its 2AAH) and never one that needs A14-A0 (an SST39SF0x0 sees 0x1555 and
// 0x0AAA, not 5555H and 2AAAH): the board carries an Am29F040B there.
//
// Documents: NESdev Wiki "NROM"; the SST39SF040 and Am29F040B data sheets
// (flash_chip.h).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Nrom : public Board {
public:
    Nrom(const BoardSetup& setup, bool flash)
        : Board(setup)
    {
        if (flash) {
            installPrgFlash();
            installChrFlash(*findFlashChipModel("Am29F040B"));
        }
    }

protected:
    void reset() override
    {
        mapPrg(0x8000, 0x8000, 0);
        mapChr(0x0000, 0x2000, 0);
    }
};

} // namespace

std::unique_ptr<Board> makeNrom(const BoardSetup& setup) { return std::make_unique<Nrom>(setup, false); }
std::unique_ptr<Board> makeNromFlash(const BoardSetup& setup) { return std::make_unique<Nrom>(setup, true); }

} // namespace kd::vdev::boards
