// Mapper 32 (Irem G-101). Registers decode on A15-A12 (and A2-A0 for CHR):
// 0x8000 the 8 KiB PRG bank (5 bits) at 0x8000, or at 0xC000 when 0x9000
// bit 1 (PRG mode) is set; 0x9000 bit 0 mirroring; 0xA000 the bank at
// 0xA000; 0xB000-0xB007 eight 1 KiB CHR pages. The second to last bank
// sits at 0xC000 (mode 0) or 0x8000 (mode 1), the last at 0xE000. We power
// on at 0 with CHR pages in order.

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class IremG101 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_prg = {0, 0};
        m_mode = 0;
        m_chr = {0, 1, 2, 3, 4, 5, 6, 7};
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        switch (addr & 0xF000) {
        case 0x8000: m_prg[0] = value & 0x1F; break;
        case 0x9000: m_mode = value & 0x02; break;
        case 0xA000: m_prg[1] = value & 0x1F; break;
        case 0xB000: m_chr[addr & 7] = value; break;
        default: return;
        }
        update();
    }

private:
    void update()
    {
        mapPrg(m_mode ? 0xC000 : 0x8000, 0x2000, m_prg[0]);
        mapPrg(0xA000, 0x2000, m_prg[1]);
        mapPrg(m_mode ? 0x8000 : 0xC000, 0x2000, -2);
        mapPrg(0xE000, 0x2000, -1);
        for (int i = 0; i < 8; ++i)
            mapChr(static_cast<uint16_t>(i * 0x400), 0x400, m_chr[i]);
    }

    std::array<uint8_t, 2> m_prg{};
    uint8_t m_mode = 0;
    std::array<uint8_t, 8> m_chr{};
};

} // namespace

std::unique_ptr<Board> makeIremG101(const BoardSetup& setup) { return std::make_unique<IremG101>(setup); }

} // namespace kd::vdev::boards
