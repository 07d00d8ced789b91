// Mapper 30 (UNROM-512, self-flashable): 512 KiB PRG flash, a bank register
// at 0xC000-0xFFFF (bits 0-4: the 16 KiB bank at 0x8000), the last 16 KiB
// fixed at 0xC000, 8 KiB CHR RAM. Flash writes go through the 0x8000-0xBFFF
// window, so the chip sees (bank << 14) | A13-A0: the unlock address 0x5555
// is CPU 0x9555 in bank 1 and 0x2AAA is CPU 0xAAAA in bank 0. The flashable
// board gates its latch so that it has no bus conflicts. It is
// self-flashable: its logic turns CPU writes to 0x8000-0xBFFF into the
// chip's /WE, so a plain write there is a flash cycle as much as the
// device's flash-strobed one, and writes to 0xC000-0xFFFF reach only the
// latch. The latch is discrete logic without reset (Board::hasPlainLatches):
// it powers on with the power-on bits, bank 0 unless they are set.
//
// Documents: NESdev Wiki "UNROM 512" (a discrete-logic board; the flashable board decodes its
// register at 0xC000-0xFFFF and has no conflicts; CHR RAM banking by bits
// 5-6 is not modelled, dumps never read CHR RAM) and the SST39SF040
// datasheet.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Unrom512 : public Board {
public:
    explicit Unrom512(const BoardSetup& setup)
        : Board(setup)
    {
        installPrgFlash();
    }
    bool hasPlainLatches() const override { return true; }

protected:
    void reset() override
    {
        mapPrg(0x8000, 0x4000, powerOnBits() & 0x1F);
        mapPrg(0xC000, 0x4000, -1);
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0xC000)
            mapPrg(0x8000, 0x4000, value & 0x1F);
    }
    bool inFlashWindow(uint16_t addr) const override { return addr >= 0x8000 && addr < 0xC000; }
    bool selfFlashWindow(uint16_t addr) const override { return inFlashWindow(addr); }
};

} // namespace

std::unique_ptr<Board> makeUnrom512(const BoardSetup& setup) { return std::make_unique<Unrom512>(setup); }

} // namespace kd::vdev::boards
