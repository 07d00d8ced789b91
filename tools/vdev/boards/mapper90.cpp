// Mapper 90 (J.Y. Company ASIC), its banking only. Registers, decoded on
// A15-A12 and the low address bits:
//   0x8000-0x8003  PRG banks 0-3          0x9000-0x9007  CHR banks, low byte
//   0xA000-0xA007  CHR banks, high byte   0xB000-0xB007  nametable banks
//   0xC000-0xC007  IRQ                    0xD000         mode
//   0xD001         mirroring              0xD002-0xD003  nametable/outer bank
// Mode bits 0-1 pick the PRG layout, each register counting in the layout's
// own bank size: 0 one 32 KiB bank, 1 two 16 KiB banks (PRG 1 and the last),
// 2 four 8 KiB banks (PRG 0-2 and the last), 3 as 2 with each bank number's
// seven bits reversed. The last bank is the last of the chip, or PRG 3 when
// mode bit 2 is set. Mode bits 3-4 pick the CHR layout: 8 KiB from CHR 0;
// 4 KiB from CHR 0/4; 2 KiB from CHR 0/2/4/6; 1 KiB from CHR 0-7. Mode bit
// 7 would put PRG at 0x6000-0x7FFF, which a board here cannot show; the
// multiplier and dip switch at 0x5000-0x5FFF, IRQs, nametable ROM and the
// outer bank register are accepted and ignored. No SRAM. Power-on:
// registers 0 (the chip's last 32 KiB, CHR bank 0).
// Mappers 209 and 211 are the same chip with its CHR latch (4 KiB CHR mode)
// and ROM nametables in use; neither acts in the layouts a dump uses, and
// their boards (`jy209`, `jy211`) are this model.

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Jy90 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_prg.fill(0);
        m_chr.fill(0);
        m_mode = 0;
        update();
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        switch (addr & 0xF000) {
        case 0x8000: m_prg[addr & 3] = value; break;
        case 0x9000: m_chr[addr & 7] = static_cast<uint16_t>((m_chr[addr & 7] & 0xFF00) | value); break;
        case 0xA000: m_chr[addr & 7] = static_cast<uint16_t>((m_chr[addr & 7] & 0x00FF) | value << 8); break;
        case 0xD000:
            if ((addr & 3) == 0)
                m_mode = value;
            else if ((addr & 3) == 1)
                setMirroring(kMirroring[value & 3]);
            break;
        default: return;
        }
        update();
    }

private:
    static constexpr Mirroring kMirroring[] = {Mirroring::Vertical, Mirroring::Horizontal, Mirroring::SingleScreenLower,
                                               Mirroring::SingleScreenUpper};

    static int reversed7(int v)
    {
        int r = 0;
        for (int bit = 0; bit < 7; ++bit)
            if (v & (1 << bit))
                r |= 1 << (6 - bit);
        return r;
    }

    void update()
    {
        const int last = (m_mode & 4) ? m_prg[3] : -1; // -1: the chip's last bank
        switch (m_mode & 3) {
        case 0: mapPrg(0x8000, 0x8000, last); break;
        case 1:
            mapPrg(0x8000, 0x4000, m_prg[1]);
            mapPrg(0xC000, 0x4000, last);
            break;
        case 2:
        case 3: {
            const bool rev = (m_mode & 3) == 3;
            for (int i = 0; i < 4; ++i) {
                const int bank = i == 3 ? last : m_prg[i];
                mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, rev && bank >= 0 ? reversed7(bank) : bank);
            }
            break;
        }
        }

        const int chrMode = (m_mode >> 3) & 3;
        const uint32_t size = 0x2000u >> chrMode;
        // Slot n takes register n * (8 >> chrMode): 0; 0, 4; 0, 2, 4, 6; 0-7.
        for (uint32_t slot = 0; slot * size < 0x2000; ++slot)
            mapChr(static_cast<uint16_t>(slot * size), size, m_chr[slot * (8 >> chrMode)]);
    }

    std::array<uint8_t, 4> m_prg{};
    std::array<uint16_t, 8> m_chr{};
    uint8_t m_mode = 0;
};

} // namespace

std::unique_ptr<Board> makeJy90(const BoardSetup& setup) { return std::make_unique<Jy90>(setup); }

} // namespace kd::vdev::boards
