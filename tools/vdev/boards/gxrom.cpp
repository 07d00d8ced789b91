// Mapper 66 (GxROM): one latch at 0x8000-0xFFFF, bits 4-5 the 32 KiB PRG
// bank, bits 0-1 the 8 KiB CHR bank. The latch has bus conflicts and no
// reset: it powers on with the power-on bits (LatchBoard), 0 unless they are
// set.
//
// The flash variant ("gxrom-flash") carries flash chips in both sockets
// (board.h, installPrgFlash): PRG chip A14-A0 from the CPU and A15-A16 from
// bits 4-5 (0x5555 at 0xD555, 0x2AAA at 0xAAAA in every bank), CHR chip
// A12-A0 from the PPU and A13-A14 from bits 0-1: an SST39SF0x0 there sees
// 0x5555 with CHR bank 2 latched (PPU 0x1555) and 0x2AAA with bank 1 (PPU
// 0x0AAA). Lines above are tied low.
//
// Documents: NESdev Wiki "GxROM" and "Bus conflict".

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Gxrom : public LatchBoard {
public:
    Gxrom(const BoardSetup& setup, bool flash)
        : LatchBoard(setup)
    {
        if (flash) {
            installPrgFlash(*findFlashChipModel("SST39SF010A"));
            installChrFlash(*findFlashChipModel("SST39SF010A"));
        }
    }

private:
    void latch(uint8_t value) override
    {
        mapPrg(0x8000, 0x8000, (value >> 4) & 0x03);
        mapChr(0x0000, 0x2000, value & 0x03);
    }
};

} // namespace

std::unique_ptr<Board> makeGxrom(const BoardSetup& setup) { return std::make_unique<Gxrom>(setup, false); }
std::unique_ptr<Board> makeGxromFlash(const BoardSetup& setup) { return std::make_unique<Gxrom>(setup, true); }

} // namespace kd::vdev::boards
