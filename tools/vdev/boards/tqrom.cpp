// Mapper 119 (TQROM): an MMC3 (Mmc3Base, mmc3.h) with 64 KiB of CHR ROM and
// 8 KiB of CHR RAM side by side. Bit 6 of a CHR bank number selects the RAM
// (bits 0-2 its 1 KiB page), clear the ROM (bits 0-5 its page); bit 7 is
// not connected. Everything else is the MMC3: 0x8000 bank select, 0x8001
// bank data, 0xA000 mirroring, 0xA001 PRG RAM control (TQROM has no PRG
// RAM), IRQ at 0xC000-0xFFFF.
// Documents: NESdev Wiki "TQROM" and "INES Mapper 119" (CHR bank bit 6
// choosing RAM or ROM).

#include "boards.h"
#include "mmc3.h"

namespace kd::vdev::boards {
namespace {

class Tqrom : public Mmc3Base {
public:
    explicit Tqrom(const BoardSetup& setup)
        : Mmc3Base(setup)
    {
        installChrRam(8 * kChrBank);
    }

protected:
    void mapChr1(uint16_t ppuAddr, int bank) override
    {
        if (bank & 0x40)
            mapChrRam(ppuAddr, kChrBank, bank & 0x07);
        else
            mapChr(ppuAddr, kChrBank, bank & 0x3F);
    }
};

} // namespace

std::unique_ptr<Board> makeTqrom(const BoardSetup& setup) { return std::make_unique<Tqrom>(setup); }

} // namespace kd::vdev::boards
