// Mapper 168 (Racermate Challenge II): 64 KiB PRG, a register decoded on
// A15-A14 = 10 (the games write 0xB000): bits 6-7 the 16 KiB PRG bank at
// 0x8000, bits 0-3 the 4 KiB CHR RAM page at PPU 0x1000; the last 16 KiB is
// fixed at 0xC000 and PPU 0x0000 shows the first page. The 64 KiB CHR RAM
// is battery-backed and holds the saves; there is no PRG RAM. The IRQ
// registers at 0xC000-0xFFFF are accepted and ignored. The bank register is
// a plain latch without reset (Board::hasPlainLatches): it powers on with the
// power-on bits, 0 unless they are set.
// (The model's CHR RAM is the base board's 8 KiB: nothing reads it back.)

#include "boards.h"

namespace kd::vdev::boards {
namespace {

BoardSetup withoutSram(BoardSetup setup)
{
    setup.sram = false;
    return setup;
}

class Racermate : public Board {
public:
    explicit Racermate(const BoardSetup& setup)
        : Board(withoutSram(setup))
    {}
    bool hasPlainLatches() const override { return true; }

protected:
    void reset() override { latch(static_cast<uint8_t>(powerOnBits())); }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if ((addr & 0xC000) == 0x8000)
            latch(value);
    }

private:
    void latch(uint8_t value)
    {
        mapPrg(0x8000, 0x4000, value >> 6);
        mapPrg(0xC000, 0x4000, -1);
        mapChr(0x0000, 0x1000, 0);
        mapChr(0x1000, 0x1000, value & 0x0F);
    }
};

} // namespace

std::unique_ptr<Board> makeRacermate(const BoardSetup& setup) { return std::make_unique<Racermate>(setup); }

} // namespace kd::vdev::boards
