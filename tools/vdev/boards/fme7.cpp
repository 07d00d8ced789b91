// Mapper 69 (Sunsoft FME-7, 5A, 5B). 0x8000-0x9FFF latches a command
// (bits 0-3), 0xA000-0xBFFF is its parameter. Commands 0-7: 1 KiB CHR pages
// at 0x0000-0x1C00. 8: the 0x6000 window, bit 7 RAM enable, bit 6 RAM (1)
// or ROM (0), bits 0-5 the ROM bank. 9-B: 8 KiB PRG banks (6 bits) at
// 0x8000, 0xA000, 0xC000; 0xE000 shows the last bank. C: mirroring,
// D-F: IRQ; the 5B's sound ports at 0xC000/0xE000: all accepted and ignored.
// The registers are not cleared at power-on; we start at 0, which leaves
// PRG RAM off. A ROM bank in the 0x6000 window is not modelled (it reads as
// the open bus here); dumps read PRG through 0x8000-0xDFFF.

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Fme7 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_command = 0;
        m_r.fill(0);
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0x8000 && addr < 0xA000) {
            m_command = value & 0x0F;
        } else if (addr >= 0xA000 && addr < 0xC000) {
            m_r[m_command] = value;
            update();
        }
    }

    bool sramReadable() const override { return (m_r[8] & 0xC0) == 0xC0; }
    bool sramWritable() const override { return sramReadable(); }

private:
    void update()
    {
        for (int i = 0; i < 8; ++i)
            mapChr(static_cast<uint16_t>(i * 0x400), 0x400, m_r[i]);
        for (int i = 0; i < 3; ++i)
            mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, m_r[9 + i] & 0x3F);
        mapPrg(0xE000, 0x2000, -1);
    }

    uint8_t m_command = 0;
    std::array<uint8_t, 16> m_r{};
};

} // namespace

std::unique_ptr<Board> makeFme7(const BoardSetup& setup) { return std::make_unique<Fme7>(setup); }

} // namespace kd::vdev::boards
