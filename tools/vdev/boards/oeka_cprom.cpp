// Two latch boards whose CHR is RAM, so a dumper reads only their PRG. One
// latch at 0x8000-0xFFFF on the data bus while the ROM drives it (bus
// conflicts); no PRG RAM; the latches power on as 0.
//   13 (CPROM): 32 KiB of fixed PRG; bits 0-1 select the 4 KiB page of the
//      16 KiB CHR RAM at PPU 0x1000. The model's CHR RAM is the base board's
//      8 KiB, so only two of the four pages exist here.
//   96 (Bandai Oeka Kids): bits 0-1 the 32 KiB PRG bank; bit 2 the outer
//      16 KiB of the 32 KiB CHR RAM, whose inner page follows the PPU's own
//      nametable fetches (not modelled: the CHR RAM stays the base board's
//      8 KiB).
// Documents: NESdev Wiki "CPROM" and "INES Mapper 096" (latch bits, bus
// conflicts).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Cprom : public LatchBoard {
public:
    using LatchBoard::LatchBoard;

private:
    void latch(uint8_t value) override { mapChr(0x1000, 0x1000, value & 0x03); }
};

class OekaKids : public LatchBoard {
public:
    using LatchBoard::LatchBoard;

private:
    void latch(uint8_t value) override { mapPrg(0x8000, 0x8000, value & 0x03); }
};

} // namespace

std::unique_ptr<Board> makeCprom(const BoardSetup& setup) { return std::make_unique<Cprom>(setup); }
std::unique_ptr<Board> makeOekaKids(const BoardSetup& setup) { return std::make_unique<OekaKids>(setup); }

} // namespace kd::vdev::boards
