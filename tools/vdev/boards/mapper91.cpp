// Mapper 91 (J.Y. Company and others' fighting-game boards): four 2 KiB
// CHR banks written at 0x6000-0x6003 and two 8 KiB PRG banks at 0x7000
// (0x8000) and 0x7001 (0xA000), each range decoded on A1-A0 (0x7002/0x7003
// are the IRQ). The last two 8 KiB banks sit fixed at 0xC000. Multicart
// outer-bank writes to 0x8000-0x9FFF are accepted and ignored. No SRAM.
// Power-on: registers 0.

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Mapper91 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_chr.fill(0);
        m_prg.fill(0);
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        switch (addr & 0xF000) {
        case 0x6000: m_chr[addr & 3] = value; break;
        case 0x7000:
            if ((addr & 3) > 1)
                return;
            m_prg[addr & 1] = value;
            break;
        default: return;
        }
        update();
    }

    // 0x6000-0x7FFF holds registers: these boards carry no RAM there.
    bool sramReadable() const override { return false; }
    bool sramWritable() const override { return false; }

private:
    void update()
    {
        mapPrg(0x8000, 0x2000, m_prg[0]);
        mapPrg(0xA000, 0x2000, m_prg[1]);
        mapPrg(0xC000, 0x2000, -2);
        mapPrg(0xE000, 0x2000, -1);
        for (int slot = 0; slot < 4; ++slot)
            mapChr(static_cast<uint16_t>(slot * 0x800), 0x800, m_chr[slot]);
    }

    std::array<uint8_t, 4> m_chr{};
    std::array<uint8_t, 2> m_prg{};
};

} // namespace

std::unique_ptr<Board> makeMapper91(const BoardSetup& setup) { return std::make_unique<Mapper91>(setup); }

} // namespace kd::vdev::boards
