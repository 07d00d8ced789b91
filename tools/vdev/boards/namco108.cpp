// Mapper 206 (Namco 108/109/118, Tengen MIMIC-1; DxROM boards). The MMC3's
// predecessor without its extras: 0x8000 selects R0-R7 (bits 0-2), 0x8001
// loads it; both mirror through 0x8000-0x9FFF on A0, and writes above
// 0x9FFF reach nothing. R0/R1 pick 2 KiB CHR at 0x0000/0x0800 (bit 0
// ignored), R2-R5 1 KiB CHR at 0x1000-0x1C00, R6/R7 8 KiB PRG at
// 0x8000/0xA000; 0xC000 and 0xE000 hold the last two PRG banks. The chip
// has six CHR and four PRG address outputs (64 KiB CHR, 128 KiB PRG), no
// PRG mode, no CHR inversion, no mirroring control and no PRG RAM. Its
// registers are not cleared at power-on; we start as the MMC3 does.

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Namco108 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_select = 0;
        m_r = {0, 2, 4, 5, 6, 7, 0, 1};
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x8000 || addr >= 0xA000)
            return;
        if (addr & 1)
            m_r[m_select] = value;
        else
            m_select = value & 7;
        update();
    }

private:
    void update()
    {
        mapPrg(0x8000, 0x2000, m_r[6] & 0x0F);
        mapPrg(0xA000, 0x2000, m_r[7] & 0x0F);
        mapPrg(0xC000, 0x4000, -1);
        mapChr(0x0000, 0x0800, (m_r[0] & 0x3F) >> 1);
        mapChr(0x0800, 0x0800, (m_r[1] & 0x3F) >> 1);
        for (int i = 0; i < 4; ++i)
            mapChr(static_cast<uint16_t>(0x1000 + i * 0x400), 0x400, m_r[2 + i] & 0x3F);
    }

    uint8_t m_select = 0;
    std::array<uint8_t, 8> m_r{};
};

} // namespace

std::unique_ptr<Board> makeNamco108(const BoardSetup& setup) { return std::make_unique<Namco108>(setup); }

} // namespace kd::vdev::boards
