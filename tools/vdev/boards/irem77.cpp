// Mapper 77 (Irem's Napoleon Senki board): one latch at 0x8000-0xFFFF on
// the data bus while the ROM drives it (bus conflicts): bits 0-3 the
// 32 KiB PRG bank, bits 4-7 the 2 KiB CHR ROM bank at PPU 0x0000. PPU
// 0x0800-0x1FFF is 6 KiB of CHR RAM and the board adds nametable RAM for
// four screens; neither is modelled (those pages show CHR ROM here). No
// PRG RAM. The latch has no reset line; the model powers on as 0.
// Documents: NESdev Wiki "INES Mapper 077" (latch bits, CHR ROM and RAM
// layout, bus conflicts).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Irem77 : public LatchBoard {
public:
    using LatchBoard::LatchBoard;

private:
    void latch(uint8_t value) override
    {
        mapPrg(0x8000, 0x8000, value & 0x0F);
        mapChr(0x0000, 0x0800, value >> 4);
    }
};

} // namespace

std::unique_ptr<Board> makeIrem77(const BoardSetup& setup) { return std::make_unique<Irem77>(setup); }

} // namespace kd::vdev::boards
