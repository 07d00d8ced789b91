// Mapper 0: 16 or 32 KiB PRG (16 KiB appears twice), 8 KiB CHR, no registers.
// The flash variant carries a PRG flash chip on CPU A14-A0 (CPU 0xD555 is
// chip 0x5555, 0xAAAA is 0x2AAA) and a CHR flash chip on PPU A12-A0.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Nrom : public Board {
public:
    Nrom(const BoardSetup& setup, bool flash)
        : Board(setup)
    {
        if (flash) {
            installPrgFlash(0x7FFF);
            installChrFlash(0x1FFF);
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
