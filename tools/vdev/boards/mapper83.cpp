// Mapper 83 (Cony/Yoko). Registers in 0x8000-0xFFFF, decoded on A9-A8 and
// A4-A0:
//   0x8000  16 KiB PRG bank: bits 0-3 inner, bits 4-5 outer (PRG A19-A18)
//   0x8100  bits 0-1 mirroring, bits 3-4 PRG mode, bits 6-7 IRQ control
//   0x8200  IRQ counter (0x8201 high byte)
//   0x8300-0x8302  8 KiB PRG banks for 0x8000/0xA000/0xC000 in 8 KiB mode
//   0x8310-0x8317  CHR banks
// PRG modes: 0 the 16 KiB bank at 0x8000 and inner bank 15 of the outer bank
// at 0xC000; 1 one 32 KiB bank (the 16 KiB bank's low bit ignored); 2-3 the
// three 8 KiB registers inside the outer bank and its last 8 KiB at 0xE000.
// CHR: eight 1 KiB banks from 0x8310-0x8317 (256 KiB); boards with 512 KiB CHR wire
// 2 KiB banks instead, from 0x8310, 0x8311, 0x8316 and 0x8317 at 0x0000,
// 0x0800, 0x1000 and 0x1800. The dip switch and scratch RAM at 0x5000-0x5103
// are not modelled. No SRAM. Power-on: registers 0.

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Cony83 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_bank = 0;
        m_mode = 0;
        m_prg.fill(0);
        m_chr.fill(0);
        update();
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x8000)
            return;
        switch (addr & 0x0300) {
        case 0x0000: m_bank = value; break;
        case 0x0100:
            m_mode = value;
            setMirroring(kMirroring[value & 3]);
            break;
        case 0x0300:
            if (addr & 0x10)
                m_chr[addr & 7] = value;
            else if ((addr & 3) < 3)
                m_prg[addr & 3] = value;
            break;
        default: // IRQ counter
            return;
        }
        update();
    }

private:
    static constexpr Mirroring kMirroring[] = {Mirroring::Vertical, Mirroring::Horizontal, Mirroring::SingleScreenLower,
                                               Mirroring::SingleScreenUpper};
    static constexpr uint32_t kOneKLimit = 256 * 1024; // eight-bit 1 KiB banks reach 256 KiB

    void update()
    {
        const int outer16 = m_bank & 0x30;
        switch ((m_mode >> 3) & 3) {
        case 0:
            mapPrg(0x8000, 0x4000, m_bank & 0x3F);
            mapPrg(0xC000, 0x4000, outer16 | 0x0F);
            break;
        case 1: mapPrg(0x8000, 0x8000, (m_bank & 0x3F) >> 1); break;
        default:
            for (int i = 0; i < 3; ++i)
                mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, (outer16 << 1) | (m_prg[i] & 0x1F));
            mapPrg(0xE000, 0x2000, (outer16 << 1) | 0x1F);
            break;
        }

        if (chrSize() > kOneKLimit) {
            const int regs[] = {0, 1, 6, 7};
            for (int slot = 0; slot < 4; ++slot)
                mapChr(static_cast<uint16_t>(slot * 0x800), 0x800, m_chr[regs[slot]]);
        } else {
            for (int slot = 0; slot < 8; ++slot)
                mapChr(static_cast<uint16_t>(slot * 0x400), 0x400, m_chr[slot]);
        }
    }

    uint8_t m_bank = 0;
    uint8_t m_mode = 0;
    std::array<uint8_t, 3> m_prg{};
    std::array<uint8_t, 8> m_chr{};
};

} // namespace

std::unique_ptr<Board> makeCony83(const BoardSetup& setup) { return std::make_unique<Cony83>(setup); }

} // namespace kd::vdev::boards
