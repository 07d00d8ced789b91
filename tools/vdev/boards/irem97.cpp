// Mapper 97 (Irem TAM-S1, Kaiketsu Yanchamaru): the TAM-S1 chip latches CPU
// D0-D4 and D7 on a write to 0x8000-0xFFFF (its only CPU address inputs are
// /ROMSEL and A14, so the register answers in the whole ROM range). It
// drives PRG A14-A18 from CPU A14: at 0x8000-0xBFFF (A14 low) the last
// 16 KiB bank of PRG, at 0xC000-0xFFFF (A14 high) the bank in bits 0-4
// (A18, bit 4, is not wired on the board, whose PRG is 256 KiB). Bit 7
// picks what drives CIRAM A10: set PPU A10 (vertical mirroring), clear PPU
// A11 (horizontal). 8 KiB CHR RAM, no PRG RAM. Whether the PRG ROM drives
// the data bus during the write is not documented; the model has bus
// conflicts, the stricter case. The latch has no reset; the model powers on
// with the power-on bits (LatchBoard), 0 unless they are set.
// Documents: NESdev Wiki "INES Mapper 097"; krzysiobal's "Irem's TAM-S1 IC
// analysis" (NESdev forum: chip pinout and how the board wires it).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Irem97 : public LatchBoard {
public:
    using LatchBoard::LatchBoard;

protected:
    void reset() override
    {
        LatchBoard::reset();
        mapPrg(0x8000, 0x4000, -1);
    }

private:
    void latch(uint8_t value) override
    {
        mapPrg(0xC000, 0x4000, value & 0x1F);
        setMirroring((value & 0x80) ? Mirroring::Vertical : Mirroring::Horizontal);
    }
};

} // namespace

std::unique_ptr<Board> makeIrem97(const BoardSetup& setup) { return std::make_unique<Irem97>(setup); }

} // namespace kd::vdev::boards
