// UNROM relatives: one latch at 0x8000-0xFFFF on the data bus while the ROM
// drives it (bus conflicts), 16 KiB PRG pages, CHR RAM, no PRG RAM. The
// latches have no reset line; the models power on with the power-on bits
// (LatchBoard), 0 unless they are set.
//   94  (UN1ROM): bits 2-4 the bank at 0x8000, the last bank fixed at
//       0xC000.
//   180 (UNROM with a 74HC08, Crazy Climber): bits 0-2 the bank at 0xC000,
//       the first bank fixed at 0x8000.
// Documents: NESdev Wiki "INES Mapper 094" and "INES Mapper 180" (latch
// bits, fixed banks, bus conflicts).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Un1rom : public LatchBoard {
public:
    using LatchBoard::LatchBoard;

protected:
    void reset() override
    {
        LatchBoard::reset();
        mapPrg(0xC000, 0x4000, -1);
    }

private:
    void latch(uint8_t value) override { mapPrg(0x8000, 0x4000, (value >> 2) & 0x07); }
};

class Unrom180 : public LatchBoard {
public:
    using LatchBoard::LatchBoard;

protected:
    void reset() override
    {
        LatchBoard::reset();
        mapPrg(0x8000, 0x4000, 0);
    }

private:
    void latch(uint8_t value) override { mapPrg(0xC000, 0x4000, value & 0x07); }
};

} // namespace

std::unique_ptr<Board> makeUn1rom(const BoardSetup& setup) { return std::make_unique<Un1rom>(setup); }
std::unique_ptr<Board> makeUnrom180(const BoardSetup& setup) { return std::make_unique<Unrom180>(setup); }

} // namespace kd::vdev::boards
