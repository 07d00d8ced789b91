// Mapper 184 (Sunsoft-1): fixed 16 KiB (seen twice) or 32 KiB PRG; a latch
// at 0x6000-0x7FFF picks two 4 KiB CHR banks: bits 0-2 the bank at 0x0000,
// bits 4-6 the bank at 0x1000, whose most significant bank line the board
// holds high (so 0x1000 shows banks 4-7 of a 32 KiB chip; on 16 KiB that
// line is not connected and every bank is reachable). No PRG RAM: the
// latch takes the window. Below the ROM, so no bus conflicts. A plain latch
// without reset (Board::hasPlainLatches): the model powers it on with the
// power-on bits, 0 unless they are set.
// Documents: NESdev Wiki "INES Mapper 184" (register layout, "the most
// significant bit of H is always set in hardware").

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Sunsoft1 : public Board {
public:
    using Board::Board;
    bool hasPlainLatches() const override { return true; }

protected:
    void reset() override { latch(static_cast<uint8_t>(powerOnBits())); }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0x6000 && addr < 0x8000)
            latch(value);
    }
    bool sramReadable() const override { return false; }
    bool sramWritable() const override { return false; }

private:
    void latch(uint8_t v)
    {
        mapChr(0x0000, 0x1000, v & 0x07);
        mapChr(0x1000, 0x1000, ((v >> 4) & 0x07) | 0x04);
    }
};

} // namespace

std::unique_ptr<Board> makeSunsoft1(const BoardSetup& setup) { return std::make_unique<Sunsoft1>(setup); }

} // namespace kd::vdev::boards
