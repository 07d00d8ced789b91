// Mapper 227 (1200-in-1 and similar multicarts): the CPU address of any
// write to 0x8000-0xFFFF is latched, the data is not:
//   A0      32 KiB (1) or 16 KiB (0) banking
//   A1      mirroring (1 horizontal)
//   A6-A2   16 KiB bank, bits 0-4;  A8  its bit 5
//   A7      NROM (1) or UNROM (0) mode
//   A9      UNROM mode: last bank of the 128 KiB block (1) or its first (0)
//           at 0xC000
// NROM mode shows the 32 KiB bank (the 16 KiB bank's low bit ignored) or
// the 16 KiB bank twice. UNROM mode shows the 16 KiB bank (low bit ignored
// in 32 KiB banking) at 0x8000 and bank 7 or 0 of its 128 KiB block at
// 0xC000. 8 KiB CHR RAM; SRAM always enabled. Power-on: latch 0.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Mapper227 : public Board {
public:
    using Board::Board;

protected:
    void reset() override { latch(0); }
    void writeRegister(uint16_t addr, uint8_t) override
    {
        if (addr >= kPrgStart)
            latch(addr);
    }

private:
    void latch(uint16_t a)
    {
        const bool wide = a & 0x001;
        const int bank = ((a >> 2) & 0x1F) | ((a >> 3) & 0x20);
        if (a & 0x080) {
            if (wide) {
                mapPrg(0x8000, 0x8000, bank >> 1);
            } else {
                mapPrg(0x8000, 0x4000, bank);
                mapPrg(0xC000, 0x4000, bank);
            }
        } else {
            mapPrg(0x8000, 0x4000, wide ? bank & ~1 : bank);
            mapPrg(0xC000, 0x4000, (a & 0x200) ? bank | 7 : bank & ~7);
        }
        setMirroring((a & 0x002) ? Mirroring::Horizontal : Mirroring::Vertical);
    }
};

} // namespace

std::unique_ptr<Board> makeMapper227(const BoardSetup& setup) { return std::make_unique<Mapper227>(setup); }

} // namespace kd::vdev::boards
