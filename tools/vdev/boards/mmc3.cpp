// Mapper 4 (MMC3). Even/odd register pairs, decoded on A15-A13 and A0:
// 0x8000 bank select (bits 0-2 target R0-R7, bit 6 PRG mode, bit 7 CHR A12
// inversion), 0x8001 bank data, 0xA000 mirroring, 0xA001 PRG RAM protect
// (bit 7 enable, bit 6 deny writes); 0xC000-0xFFFF are the IRQ registers,
// which a dumper never needs and which are accepted and ignored.
// PRG banks are 8 KiB with the last bank always at 0xE000 and the second to
// last at 0xC000 (mode 0) or 0x8000 (mode 1). CHR: R0/R1 select 2 KiB,
// R2-R5 1 KiB. Power-on: R0-R7 = 0, 2, 4, 5, 6, 7, 0, 1 and PRG RAM off.
// All of that is Mmc3Base (mmc3.h); the plain board adds nothing to it.
// The flash variant carries PRG and CHR flash chips on the full chip
// address; with the power-on banks CPU 0xD555 reaches chip 0x5555 (second
// to last bank of 512 KiB) and 0xAAAA reaches 0x2AAA (R7 = 1).

#include "boards.h"
#include "mmc3.h"

namespace kd::vdev::boards {
namespace {

class Mmc3 : public Mmc3Base {
public:
    Mmc3(const BoardSetup& setup, bool flash) : Mmc3Base(setup)
    {
        if (flash) {
            installPrgFlash(0x7FFF);
            installChrFlash(0x7FFF);
        }
    }
};

} // namespace

std::unique_ptr<Board> makeMmc3(const BoardSetup& setup) { return std::make_unique<Mmc3>(setup, false); }
std::unique_ptr<Board> makeMmc3Flash(const BoardSetup& setup) { return std::make_unique<Mmc3>(setup, true); }

} // namespace kd::vdev::boards
