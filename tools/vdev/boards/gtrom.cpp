// Mapper 111 (GTROM, self-flashable): 512 KiB PRG flash, a register at
// 0x5000-0x5FFF and its mirror 0x7000-0x7FFF (A15 = 0, A14 = 1, A12 = 1):
// bits 0-3 the 32 KiB PRG bank, bit 4 the 8 KiB page of the 16 KiB CHR RAM
// (one 8 KiB RAM here: CHR RAM holds nothing to dump), bit 5 the nametable
// page, bits 6-7 LEDs. Below the ROM, so no bus
// conflicts. The register is discrete logic without reset (Board::hasPlainLatches):
// it powers on with the power-on bits, 0 unless they are set. The board has no PRG RAM: games
// save into the flash, so whatever the header's battery bit says, nothing
// answers at 0x6000. The flash sees (bank << 15) | A14-A0 and decodes its
// commands on A14-A0, so chip 0x5555 is CPU 0xD555 and 0x2AAA is 0xAAAA in
// every bank. Self-flashable: the board turns every CPU write to
// 0x8000-0xFFFF into the chip's /WE, so a plain write there is a flash
// cycle as much as the device's flash-strobed one.
//
// Documents: NESdev Wiki "GTROM" (the register at 0x5000/0x7000, its bits,
// the 512 KiB flash written in place by the console) and the SST39SF040
// data sheet.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

constexpr uint16_t kDecodeMask = 0xD000;
constexpr uint16_t kRegister = 0x5000;

BoardSetup withoutSram(BoardSetup setup)
{
    setup.sram = false;
    return setup;
}

class Gtrom : public Board {
public:
    explicit Gtrom(const BoardSetup& setup)
        : Board(withoutSram(setup))
    {
        installPrgFlash();
    }
    bool hasPlainLatches() const override { return true; }

protected:
    void reset() override { latch(static_cast<uint8_t>(powerOnBits())); }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if ((addr & kDecodeMask) == kRegister)
            latch(value);
    }
    bool selfFlashWindow(uint16_t addr) const override { return addr >= kPrgStart; }

private:
    void latch(uint8_t value)
    {
        mapPrg(0x8000, 0x8000, value & 0x0F);
        mapChr(0x0000, 0x2000, (value >> 4) & 0x01);
    }
};

} // namespace

std::unique_ptr<Board> makeGtrom(const BoardSetup& setup) { return std::make_unique<Gtrom>(setup); }

} // namespace kd::vdev::boards
