// Mapper 75 (Konami VRC1). Registers decode on A15-A12: 0x8000, 0xA000,
// 0xC000 the 8 KiB PRG banks (4 bits) at 0x8000, 0xA000, 0xC000, the last
// bank fixed at 0xE000; 0x9000 bit 0 mirroring (ignored), bits 1 and 2 the
// fifth bit of the two CHR pages; 0xE000 and 0xF000 the low four bits of the
// 4 KiB CHR pages at 0x0000 and 0x1000. No PRG RAM. We power on at 0.

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Vrc1 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_prg = {0, 0, 0};
        m_chrLow = {0, 0};
        m_high = 0;
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        switch (addr & 0xF000) {
        case 0x8000: m_prg[0] = value & 0x0F; break;
        case 0xA000: m_prg[1] = value & 0x0F; break;
        case 0xC000: m_prg[2] = value & 0x0F; break;
        case 0x9000: m_high = value; break;
        case 0xE000: m_chrLow[0] = value & 0x0F; break;
        case 0xF000: m_chrLow[1] = value & 0x0F; break;
        default: return;
        }
        update();
    }

private:
    void update()
    {
        for (int i = 0; i < 3; ++i)
            mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, m_prg[i]);
        mapPrg(0xE000, 0x2000, -1);
        mapChr(0x0000, 0x1000, m_chrLow[0] | ((m_high & 0x02) << 3));
        mapChr(0x1000, 0x1000, m_chrLow[1] | ((m_high & 0x04) << 2));
    }

    std::array<uint8_t, 3> m_prg{};
    std::array<uint8_t, 2> m_chrLow{};
    uint8_t m_high = 0;
};

} // namespace

std::unique_ptr<Board> makeVrc1(const BoardSetup& setup) { return std::make_unique<Vrc1>(setup); }

} // namespace kd::vdev::boards
