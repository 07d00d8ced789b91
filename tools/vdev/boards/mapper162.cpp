// Mapper 162 (Waixing): one 32 KiB PRG bank from the registers at 0x5000,
// 0x5100, 0x5200 and 0x5300 (decoded on A9-A8). 0x5200 bits 0-3 are PRG
// A22-A19; how the low four bank bits come together depends on 0x5300
// bits 0 and 2:
//   both set     0x5000 bits 0-3
//   bit 2 only   0x5000 bits 1-3, bank bit 0 from 0x5100 bit 1
//   bit 0 only   0x5000 bits 2-3, bank bits 0-1 zero
//   neither      0x5000 bits 2-3, bank bit 1 from 0x5100 bit 1
// 8 KiB CHR RAM and 8 KiB battery SRAM at 0x6000, always enabled.
// Power-on: registers 0.

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Waixing162 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_reg.fill(0);
        update();
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if ((addr & 0xF000) != 0x5000)
            return;
        m_reg[(addr >> 8) & 3] = value;
        update();
    }

private:
    void update()
    {
        int low = 0;
        switch (m_reg[3] & 0x05) {
        case 0x05: low = m_reg[0] & 0x0F; break;
        case 0x04: low = (m_reg[0] & 0x0E) | ((m_reg[1] >> 1) & 1); break;
        case 0x01: low = m_reg[0] & 0x0C; break;
        default: low = (m_reg[0] & 0x0C) | (m_reg[1] & 0x02); break;
        }
        mapPrg(0x8000, 0x8000, (m_reg[2] & 0x0F) << 4 | low);
    }

    std::array<uint8_t, 4> m_reg{};
};

} // namespace

std::unique_ptr<Board> makeWaixing162(const BoardSetup& setup) { return std::make_unique<Waixing162>(setup); }

} // namespace kd::vdev::boards
