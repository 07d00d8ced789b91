// Mappers 24 and 26 (Konami VRC6a, VRC6b). Registers come in groups of four
// per 4 KiB, picked by A0 and A1 on VRC6a (24) and by A1 and A0 on VRC6b
// (26), which swaps registers 1 and 2:
//   0x8000-0x8003  the 16 KiB PRG bank at 0x8000 (4 bits)
//   0x9000-0xB002  sound (ignored)
//   0xB003         bits 0-1 PPU banking mode, 2-3 mirroring, bit 7 PRG RAM
//                  enable
//   0xC000-0xC003  the 8 KiB PRG bank at 0xC000 (5 bits)
//   0xD000-0xD003, 0xE000-0xE003  CHR registers R0-R7
//   0xF000-0xF002  IRQ (ignored)
// 0xE000-0xFFFF shows the last 8 KiB bank. In banking mode 0, R0-R7 are the
// eight 1 KiB CHR pages; the other modes pair the registers and are not
// modelled (the model keeps mode 0's pages). 8 KiB of PRG RAM at 0x6000
// (battery-backed on the catalogue's VRC6b cartridges) answers only while
// 0xB003 bit 7 is set. The registers are not cleared at power-on; the model
// starts at 0 with the RAM disabled.
// Documents: NESdev Wiki "VRC6" (register map, the A0/A1 swap of VRC6b,
// 0xB003 and the PRG RAM enable).

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Vrc6 : public Board {
public:
    Vrc6(const BoardSetup& setup, bool swapped)
        : Board(setup)
        , m_swapped(swapped)
    {}

protected:
    void reset() override
    {
        m_prg16 = 0;
        m_prg8 = 0;
        m_control = 0;
        m_chr = {};
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x8000)
            return;
        const int a0 = addr & 1, a1 = (addr >> 1) & 1;
        const int reg = m_swapped ? (a0 << 1 | a1) : (a1 << 1 | a0);
        switch (addr & 0xF000) {
        case 0x8000: m_prg16 = value & 0x0F; break;
        case 0xB000:
            if (reg != 3)
                return; // sound
            m_control = value;
            return;
        case 0xC000: m_prg8 = value & 0x1F; break;
        case 0xD000: m_chr[reg] = value; break;
        case 0xE000: m_chr[4 + reg] = value; break;
        default: return; // sound, IRQ
        }
        update();
    }

    bool sramReadable() const override { return m_control & 0x80; }
    bool sramWritable() const override { return m_control & 0x80; }

private:
    void update()
    {
        mapPrg(0x8000, 0x4000, m_prg16);
        mapPrg(0xC000, 0x2000, m_prg8);
        mapPrg(0xE000, 0x2000, -1);
        for (int i = 0; i < 8; ++i)
            mapChr(static_cast<uint16_t>(i * 0x400), 0x400, m_chr[i]);
    }

    bool m_swapped;
    uint8_t m_prg16 = 0;
    uint8_t m_prg8 = 0;
    uint8_t m_control = 0;
    std::array<uint8_t, 8> m_chr{};
};

} // namespace

std::unique_ptr<Board> makeVrc6a(const BoardSetup& setup) { return std::make_unique<Vrc6>(setup, false); }
std::unique_ptr<Board> makeVrc6b(const BoardSetup& setup) { return std::make_unique<Vrc6>(setup, true); }

} // namespace kd::vdev::boards
