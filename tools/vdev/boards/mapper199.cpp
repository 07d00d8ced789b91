// Mapper 199 (Waixing): an MMC3 whose bank select reaches four more
// registers (bits 0-3): R8 and R9 replace the fixed banks (R8 where the MMC3
// keeps its second to last bank, R9 at 0xE000), R10 and R11 give the 2 KiB
// CHR slots 1 KiB second halves (R0/R10, R1/R11). All eight bits of a PRG
// bank count (2 MiB). 8 KiB CHR RAM on the boards we know; PRG RAM follows
// the MMC3's 0xA001. Power-on: R8-R11 = 0xFE, 0xFF, 1, 3, the plain MMC3
// layout.

#include "boards.h"
#include "mmc3.h"

namespace kd::vdev::boards {
namespace {

class Waixing199 : public Mmc3Base {
public:
    using Mmc3Base::Mmc3Base;

protected:
    void resetBoard() override
    {
        const uint8_t extra[] = {kSecondLast, kLast, 1, 3};
        for (int i = 0; i < 4; ++i)
            setBankRegister(8 + i, extra[i]);
    }
    int registerIndex(uint8_t select) const override { return select & 0x0F; }
    void updatePrg() override
    {
        const bool mode1 = prgMode1();
        mapPrg(mode1 ? 0xC000 : 0x8000, kPrgBank, bankRegister(6));
        mapPrg(0xA000, kPrgBank, bankRegister(7));
        mapPrg(mode1 ? 0x8000 : 0xC000, kPrgBank, bankRegister(8));
        mapPrg(0xE000, kPrgBank, bankRegister(9));
    }
    void updateChr() override
    {
        const uint16_t twoK = chrInverted() ? 0x1000 : 0x0000;
        const uint16_t oneK = twoK ^ 0x1000;
        const int halves[] = {0, 10, 1, 11};
        for (int i = 0; i < 4; ++i) {
            mapChr(static_cast<uint16_t>(twoK + i * kChrBank), kChrBank, bankRegister(halves[i]));
            mapChr(static_cast<uint16_t>(oneK + i * kChrBank), kChrBank, bankRegister(2 + i));
        }
    }
};

} // namespace

std::unique_ptr<Board> makeWaixing199(const BoardSetup& setup) { return std::make_unique<Waixing199>(setup); }

} // namespace kd::vdev::boards
