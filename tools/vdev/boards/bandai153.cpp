// Mapper 153 (Bandai LZ93D50 with 8 KiB of battery-backed WRAM; Famicom
// Jump II). Registers at 0x8000-0xFFFF, picked by A3-A0 (mask 0x800F):
//   0x8000-0x8003  bit 0: the 256 KiB outer PRG bank (PRG A18). On the
//                  board the ASIC's CHR outputs drive it, so which of the
//                  four counts depends on the PPU address; a program writes
//                  all four alike. The model takes the last one written.
//   0x8008         bits 0-3: the 16 KiB inner PRG bank at 0x8000
//   0x8009         mirroring; 0x800A-0x800C IRQ (ignored)
//   0x800D         bit 5: WRAM enable
// 0xC000 shows the last inner bank of the outer bank. CHR is 8 KiB of RAM,
// not banked. The registers are cleared at power-on.
// Documents: NESdev Wiki "INES Mapper 153" and "INES Mapper 016" (register
// map, outer bank, WRAM enable).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Bandai153 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_outer = 0;
        m_inner = 0;
        m_ramEnable = false;
        update();
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < kPrgStart)
            return;
        const int reg = addr & 0x0F;
        if (reg < 4)
            m_outer = value & 1;
        else if (reg == 8)
            m_inner = value & 0x0F;
        else if (reg == 0x0D)
            m_ramEnable = value & 0x20;
        else
            return;
        update();
    }
    bool sramReadable() const override { return m_ramEnable; }
    bool sramWritable() const override { return m_ramEnable; }

private:
    void update()
    {
        mapPrg(0x8000, 0x4000, m_outer << 4 | m_inner);
        mapPrg(0xC000, 0x4000, m_outer << 4 | 0x0F);
    }
    int m_outer = 0;
    int m_inner = 0;
    bool m_ramEnable = false;
};

} // namespace

std::unique_ptr<Board> makeBandai153(const BoardSetup& setup) { return std::make_unique<Bandai153>(setup); }

} // namespace kd::vdev::boards
