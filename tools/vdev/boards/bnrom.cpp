// Mapper 34, two boards under one number, told apart by their CHR:
// - BNROM (CHR RAM): any write to 0x8000-0xFFFF picks the 32 KiB PRG bank
//   (all eight bits; larger homebrew boards use them). Bus conflicts.
// - AVE NINA-001 (CHR ROM): registers at the top of its 8 KiB PRG RAM,
//   0x7FFD bit 0 the 32 KiB PRG bank, 0x7FFE and 0x7FFF bits 0-3 the 4 KiB
//   CHR banks at PPU 0x0000 and 0x1000. The RAM keeps the written bytes too.
//   Nothing answers at 0x8000, so no bus conflicts.
// Both power on with every bank at 0.
// The flash variant ("bnrom-flash") is BNROM with a flash chip in the PRG
// socket (board.h, installPrgFlash): CPU A14-A0 are chip A14-A0 and the
// latch drives A15-A18, so 0x5555 and 0x2AAA show at 0xD555 and 0xAAAA in
// every bank; the latch keeps its bus conflicts.
//
// Documents: NESdev Wiki "BNROM", "NINA-001", "INES Mapper 034" and "Bus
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

protected:
    void reset() override
    {
        mapPrg(0x8000, 0x8000, 0);
        if (m_nina) {
            mapChr(0x0000, 0x1000, 0);
            mapChr(0x1000, 0x1000, 0);
        }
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
