// Nintendo's MMC3 multicarts, an MMC3 (Mmc3Base, mmc3.h) with an outer bank
// register where the PRG RAM would be: the MMC3 must allow RAM writes
// (0xA001 = 0x80) for a write to 0x6000-0x7FFF to reach it, and reads there
// give the open bus. The register is cleared at power-on (by the lockout
// chip's reset line).
//   37  (Super Mario Bros. + Tetris + Nintendo World Cup): bits 0-2 = QBB.
//       PRG A17 = Q, PRG A16 = (BB == 3) or (Q and the MMC3's A16), CHR
//       A17 = Q; the MMC3 drives PRG A13-A15 and CHR A10-A16. So values
//       0-2 show PRG 0x00000-0x0FFFF, 3 0x10000-0x1FFFF, 4-6
//       0x20000-0x3FFFF, 7 0x30000-0x3FFFF; CHR 0-3 the first 128 KiB, 4-7
//       the second.
//   47  (NES-QJ: Super Spike V'Ball + Nintendo World Cup): bit 0 is PRG A17
//       and CHR A17; the MMC3 drives PRG A13-A16 and CHR A10-A16.
// Documents: NESdev Wiki "INES Mapper 037" and "INES Mapper 047" (the outer
// register, its gating by the MMC3's RAM enable, the address lines).

#include "boards.h"
#include "mmc3.h"

namespace kd::vdev::boards {
namespace {

class Mmc3Multicart : public Mmc3Base {
public:
    Mmc3Multicart(const BoardSetup& setup, bool smbTetris)
        : Mmc3Base(setup)
        , m_smbTetris(smbTetris)
    {}

protected:
    void resetBoard() override { m_outer = 0; }
    void writeLow(uint16_t addr, uint8_t value) override
    {
        if (addr >= kSramStart && ramWritesEnabled()) {
            m_outer = value & 0x07;
            update();
        }
    }
    bool sramReadable() const override { return false; }
    bool sramWritable() const override { return false; }

    void mapPrg8(uint16_t cpuAddr, int bank) override
    {
        int b;
        if (m_smbTetris) {
            const int q = (m_outer >> 2) & 1;
            const int a16 = (m_outer & 3) == 3 || (q && (bank & 0x08));
            b = (bank & 0x07) | (a16 << 3) | (q << 4);
        } else {
            b = (bank & 0x0F) | ((m_outer & 1) << 4);
        }
        mapPrg(cpuAddr, kPrgBank, b);
    }
    void mapChr1(uint16_t ppuAddr, int bank) override
    {
        const int a17 = m_smbTetris ? (m_outer >> 2) & 1 : m_outer & 1;
        mapChr(ppuAddr, kChrBank, (bank & 0x7F) | (a17 << 7));
    }

private:
    bool m_smbTetris;
    uint8_t m_outer = 0;
};

} // namespace

std::unique_ptr<Board> makeMmc3Multicart37(const BoardSetup& setup)
{
    return std::make_unique<Mmc3Multicart>(setup, true);
}
std::unique_ptr<Board> makeMmc3Multicart47(const BoardSetup& setup)
{
    return std::make_unique<Mmc3Multicart>(setup, false);
}

} // namespace kd::vdev::boards
