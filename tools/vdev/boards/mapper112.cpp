// Mapper 112 (NTDEC/Asder): registers decoded on A15-A13 and A0:
//   0x8000  bits 0-2 index     0xA000  data for the indexed register
//   0xC000  bits 4-7: CHR A18 of the 1 KiB banks at 0x1000/0x1400/0x1800/0x1C00
//   0xE000  bit 0 mirroring (1 horizontal)
// Index 0/1: 8 KiB PRG at 0x8000/0xA000; 2/3: 2 KiB CHR at 0x0000/0x0800,
// written in 1 KiB units (bit 0 ignored); 4-7: 1 KiB CHR at 0x1000-0x1C00.
// The last two 8 KiB banks sit fixed at 0xC000. No SRAM. Power-on:
// registers 0.

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Ntdec112 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_index = 0;
        m_reg.fill(0);
        m_chrHigh = 0;
        update();
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < kPrgStart)
            return;
        switch (addr & 0xE001) {
        case 0x8000: m_index = value & 7; return;
        case 0xA000: m_reg[m_index] = value; break;
        case 0xC000: m_chrHigh = value; break;
        case 0xE000: setMirroring((value & 1) ? Mirroring::Horizontal : Mirroring::Vertical); return;
        default: return;
        }
        update();
    }

private:
    void update()
    {
        mapPrg(0x8000, 0x2000, m_reg[0]);
        mapPrg(0xA000, 0x2000, m_reg[1]);
        mapPrg(0xC000, 0x2000, -2);
        mapPrg(0xE000, 0x2000, -1);
        mapChr(0x0000, 0x800, m_reg[2] >> 1);
        mapChr(0x0800, 0x800, m_reg[3] >> 1);
        for (int i = 0; i < 4; ++i) {
            const int a18 = (m_chrHigh >> (4 + i)) & 1;
            mapChr(static_cast<uint16_t>(0x1000 + i * 0x400), 0x400, a18 << 8 | m_reg[4 + i]);
        }
    }

    uint8_t m_index = 0;
    std::array<uint8_t, 8> m_reg{};
    uint8_t m_chrHigh = 0;
};

} // namespace

std::unique_ptr<Board> makeNtdec112(const BoardSetup& setup) { return std::make_unique<Ntdec112>(setup); }

} // namespace kd::vdev::boards
