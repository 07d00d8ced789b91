// Mapper 34, two boards under one number, told apart by their CHR:
// - BNROM (CHR RAM): any write to 0x8000-0xFFFF picks the 32 KiB PRG bank
//   (all eight bits; larger homebrew boards use them). Bus conflicts.
// - AVE NINA-001 (CHR ROM): registers at the top of its 8 KiB PRG RAM,
//   0x7FFD bit 0 the 32 KiB PRG bank, 0x7FFE and 0x7FFF bits 0-3 the 4 KiB
//   CHR banks at PPU 0x0000 and 0x1000. The RAM keeps the written bytes too.
//   Nothing answers at 0x8000, so no bus conflicts.
// Both keep their banks in plain latches without reset (a 74HC161 on
// BNROM; Board::hasPlainLatches): they power on with the power-on bits
// (BNROM the low byte; NINA-001 bit 0 the PRG bank, bits 8-11 and 16-19
// the CHR banks), every bank 0 unless they are set.
// The flash variant ("bnrom-flash") is BNROM with a flash chip in the PRG
// socket (board.h, installPrgFlash): CPU A14-A0 are chip A14-A0 and the
// latch drives A15-A18, so 0x5555 and 0x2AAA show at 0xD555 and 0xAAAA in
// every bank; the latch keeps its bus conflicts.
//
// Documents: NESdev Wiki "BNROM" (the 74HC161; "The bank number at power on
// is not defined"), "NINA-001", "INES Mapper 034" and "Bus
// conflict".

#include "boards.h"

namespace kd::vdev::boards {
namespace {

constexpr uint16_t kNinaPrg = 0x7FFD;
constexpr uint16_t kNinaChr0 = 0x7FFE;
constexpr uint16_t kNinaChr1 = 0x7FFF;

class Bnrom : public Board {
public:
    Bnrom(const BoardSetup& setup, bool flash)
        : Board(setup)
        , m_nina(!flash && !setup.chr.empty())
    {
        if (flash)
            installPrgFlash();
    }
    bool hasPlainLatches() const override { return true; }

protected:
    void reset() override
    {
        const uint64_t bits = powerOnBits();
        if (!m_nina) {
            mapPrg(0x8000, 0x8000, static_cast<uint8_t>(bits));
            return;
        }
        mapPrg(0x8000, 0x8000, bits & 0x01);
        mapChr(0x0000, 0x1000, (bits >> 8) & 0x0F);
        mapChr(0x1000, 0x1000, (bits >> 16) & 0x0F);
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (!m_nina) {
            if (addr >= 0x8000)
                mapPrg(0x8000, 0x8000, value);
            return;
        }
        switch (addr) {
        case kNinaPrg: mapPrg(0x8000, 0x8000, value & 0x01); break;
        case kNinaChr0: mapChr(0x0000, 0x1000, value & 0x0F); break;
        case kNinaChr1: mapChr(0x1000, 0x1000, value & 0x0F); break;
        default: break;
        }
    }
    bool hasBusConflicts() const override { return !m_nina; }

private:
    const bool m_nina;
};

} // namespace

std::unique_ptr<Board> makeBnrom(const BoardSetup& setup) { return std::make_unique<Bnrom>(setup, false); }
std::unique_ptr<Board> makeBnromFlash(const BoardSetup& setup) { return std::make_unique<Bnrom>(setup, true); }

} // namespace kd::vdev::boards
