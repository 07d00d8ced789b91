// Mapper 3 (CNROM): fixed 16 or 32 KiB PRG, an 8 KiB CHR bank chosen by any
// write to 0x8000-0xFFFF. The latch has bus conflicts.
//
// The flash variant ("cnrom-flash") carries flash chips in both sockets
// (board.h, installPrgFlash): the PRG chip on CPU A14-A0 (A15 and up tied
// low: 0x5555 at CPU 0xD555, 0x2AAA at 0xAAAA), the CHR chip on PPU A12-A0
// with the four bits of its 74HC161 latch as chip A13-A16 (128 KiB). A CHR chip that
// decodes its commands on A14-A0 (SST39SF0x0) sees 0x5555 only with bank 2
// latched (PPU 0x1555) and 0x2AAA with bank 1 (PPU 0x0AAA), so a command
// needs the latch switched between its cycles, each switch a plain write
// that meets the PRG chip's output.
//
// Documents: NESdev Wiki "CNROM" and "Bus conflict" (74HC161 latch without
// reset; the model powers it on with the power-on bits, 0 unless they are
// set: LatchBoard).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Cnrom : public LatchBoard {
public:
    Cnrom(const BoardSetup& setup, bool flash)
        : LatchBoard(setup)
        , m_flash(flash)
    {
        if (flash) {
            installPrgFlash(*findFlashChipModel("SST39SF010A"));
            installChrFlash(*findFlashChipModel("SST39SF010A"));
        }
    }

private:
    void latch(uint8_t value) override { mapChr(0x0000, 0x2000, m_flash ? value & 0x0F : value); }

    const bool m_flash;
};

} // namespace

std::unique_ptr<Board> makeCnrom(const BoardSetup& setup) { return std::make_unique<Cnrom>(setup, false); }
std::unique_ptr<Board> makeCnromFlash(const BoardSetup& setup) { return std::make_unique<Cnrom>(setup, true); }

} // namespace kd::vdev::boards
