// Mapper 118 (TxSROM: TKSROM, TLSROM). An MMC3 whose CHR bank bit 7 drives
// the console's nametable A10 instead of CHR A17, so CHR stops at 128 KiB
// and 0xA000 mirroring has no effect. Everything else is the MMC3 of
// Mmc3Base (mmc3.h): 0x8000 bank select (bits 0-2, PRG mode bit 6, CHR A12
// inversion bit 7), 0x8001 bank data, 0xA001 PRG RAM enable (bit 7) and
// write protect (bit 6, the battery RAM of TKSROM), IRQ at 0xC000-0xFFFF
// accepted and ignored. 8 KiB PRG banks with the last at 0xE000 and the
// second to last at 0xC000 (mode 0) or 0x8000 (mode 1); R0/R1 2 KiB and
// R2-R5 1 KiB CHR pages. Power-on as our MMC3: R0-R7 = 0, 2, 4, 5, 6, 7,
// 0, 1, PRG RAM off. The per-page nametable choice is not modelled
// (mirroring stays the header's).

#include "boards.h"
#include "mmc3.h"

namespace kd::vdev::boards {
namespace {

class Txsrom : public Mmc3Base {
public:
    using Mmc3Base::Mmc3Base;

protected:
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= kPrgStart && (addr & 0xE001) == 0xA000)
            return; // CIRAM A10 comes from the CHR banks, not from 0xA000
        Mmc3Base::writeRegister(addr, value);
    }
    // Bank bit 7 goes to the nametables, not to the CHR chip.
    void mapChr1(uint16_t ppuAddr, int bank) override { mapChr(ppuAddr, kChrBank, bank & 0x7F); }
};

} // namespace

std::unique_ptr<Board> makeTxsrom(const BoardSetup& setup) { return std::make_unique<Txsrom>(setup); }

} // namespace kd::vdev::boards
