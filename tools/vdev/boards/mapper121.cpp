// Mapper 121 (Kasheng A9711/A9713): an MMC3 whose PRG banks have five bits
// (256 KiB) and whose CHR chip's A18 follows the pattern-table half that
// holds the 2 KiB banks (R0/R1): with 512 KiB CHR those banks come from the
// upper 256 KiB, the 1 KiB banks from the lower. The protection latch at
// 0x5000-0x5FFF and the PRG override written at 0x8003 (and its mirrors)
// serve the game's checks; they are accepted and ignored, so 0x8003 no
// longer reaches the MMC3's bank data as it would on a plain MMC3.

#include "boards.h"
#include "mmc3.h"

namespace kd::vdev::boards {
namespace {

class Kasheng121 : public Mmc3Base {
public:
    using Mmc3Base::Mmc3Base;

protected:
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if ((addr & 0xE003) == 0x8003)
            return;
        Mmc3Base::writeRegister(addr, value);
    }
    void mapPrg8(uint16_t cpuAddr, int bank) override { mapPrg(cpuAddr, kPrgBank, bank & 0x1F); }
    void mapChr1(uint16_t ppuAddr, int bank) override
    {
        const bool twoKHalf = (ppuAddr & 0x1000) == (chrInverted() ? 0x1000 : 0x0000);
        mapChr(ppuAddr, kChrBank, (bank & 0xFF) | (twoKHalf ? 0x100 : 0));
    }
};

} // namespace

std::unique_ptr<Board> makeKasheng121(const BoardSetup& setup) { return std::make_unique<Kasheng121>(setup); }

} // namespace kd::vdev::boards
