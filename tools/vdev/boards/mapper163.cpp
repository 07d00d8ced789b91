// Mapper 163 (Nanjing): one 32 KiB PRG bank built from two registers in
// 0x5000-0x5FFF, decoded on A9-A8: 0x5000 bits 0-3 are PRG A18-A15 (bit 7
// switches the CHR RAM halves by scanline, which nothing without a picture
// notices), 0x5200 bits 0-1 are PRG A20-A19. 0x5100 and 0x5300 feed the copy
// protection that answers at 0x5500; they bank nothing. 8 KiB CHR RAM and
// 8 KiB battery SRAM at 0x6000, always enabled. Power-on: registers 0.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Nanjing163 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_low = 0;
        m_high = 0;
        update();
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if ((addr & 0xF000) != 0x5000)
            return;
        switch (addr & 0x0300) {
        case 0x0000: m_low = value; break;
        case 0x0200: m_high = value; break;
        default: return;
        }
        update();
    }

private:
    void update() { mapPrg(0x8000, 0x8000, (m_high & 0x03) << 4 | (m_low & 0x0F)); }

    uint8_t m_low = 0;
    uint8_t m_high = 0;
};

} // namespace

std::unique_ptr<Board> makeNanjing163(const BoardSetup& setup) { return std::make_unique<Nanjing163>(setup); }

} // namespace kd::vdev::boards
