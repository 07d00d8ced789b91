// Mappers 21, 22, 23 and 25 (Konami VRC2 and VRC4). Each register group
// sits in a 4 KiB range (0x8000, 0x9000, ... 0xF000) and holds four
// registers picked by two CPU address lines that differ from board to board:
//   VRC2b, VRC4f (23): A0, A1    VRC4e (23): A2, A3
//   VRC4b, VRC2c (25): A1, A0    VRC4d (25): A3, A2   (register bit 0, bit 1)
//   VRC4a (21): A1, A2           VRC4c (21): A6, A7
//   VRC2a (22): A1, A0, and the chip's CHR A10 output left unconnected:
//   CHR A10 and up come from A11 and up, so a 1 KiB page shows bank
//   (register >> 1).
// 0x8000 the 8 KiB PRG bank (5 bits) at 0x8000, 0xA000 the bank at 0xA000;
// 0xC000 shows the second to last bank and 0xE000 the last. 0x9000
// mirroring. 0xB000-0xE003: eight 1 KiB CHR pages, two registers each (low
// nibble, then high bits: 4 on VRC2, 5 on VRC4). VRC4 only: register 2 of
// 0x9000 has the PRG swap mode in bit 1 (0x8000 and 0xC000 trade places)
// and the PRG RAM enable in bit 0; 0xF000-0xF003 is the IRQ counter,
// accepted and ignored. VRC2 boards with RAM keep it always on; VRC2's
// one-bit latch at 0x6000 on boards without RAM is not modelled. The
// registers are not cleared at power-on; we start at 0 with CHR pages
// 0-7.
// Documents: NESdev Wiki "VRC2 and VRC4" (register map, the address lines of
// each board, VRC2a's shifted CHR lines, the PRG RAM enable of VRC4).

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

struct Wiring {
    uint16_t bit0; // CPU address line(s) that set register bit 0
    uint16_t bit1;
    bool vrc4;
    int chrShift = 0; // VRC2a: 1
};

class Vrc24 : public Board {
public:
    Vrc24(const BoardSetup& setup, Wiring wiring)
        : Board(setup)
        , m_wiring(wiring)
    {}

protected:
    void reset() override
    {
        m_prg = {0, 0};
        m_chr = {0, 1, 2, 3, 4, 5, 6, 7};
        m_control = 0;
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x8000)
            return;
        const int reg = ((addr & m_wiring.bit0) ? 1 : 0) | ((addr & m_wiring.bit1) ? 2 : 0);
        const int group = (addr >> 12) & 0x0F;
        if (group == 0x8) {
            m_prg[0] = value & 0x1F;
        } else if (group == 0xA) {
            m_prg[1] = value & 0x1F;
        } else if (group == 0x9) {
            if (m_wiring.vrc4 && reg == 2)
                m_control = value & 3;
            else
                return; // mirroring
        } else if (group >= 0xB && group <= 0xE) {
            const int page = (group - 0xB) * 2 + (reg >> 1);
            uint16_t& r = m_chr[page];
            if (reg & 1)
                r = static_cast<uint16_t>((r & 0x0F) | ((value & (m_wiring.vrc4 ? 0x1F : 0x0F)) << 4));
            else
                r = static_cast<uint16_t>((r & ~0x0F) | (value & 0x0F));
        } else {
            return; // IRQ
        }
        update();
    }

    bool sramReadable() const override { return !m_wiring.vrc4 || (m_control & 1); }
    bool sramWritable() const override { return sramReadable(); }

private:
    void update()
    {
        const bool swap = m_wiring.vrc4 && (m_control & 2);
        mapPrg(swap ? 0xC000 : 0x8000, 0x2000, m_prg[0]);
        mapPrg(0xA000, 0x2000, m_prg[1]);
        mapPrg(swap ? 0x8000 : 0xC000, 0x2000, -2);
        mapPrg(0xE000, 0x2000, -1);
        for (int i = 0; i < 8; ++i)
            mapChr(static_cast<uint16_t>(i * 0x400), 0x400, m_chr[i] >> m_wiring.chrShift);
    }

    Wiring m_wiring;
    std::array<uint8_t, 2> m_prg{};
    std::array<uint16_t, 8> m_chr{};
    uint8_t m_control = 0;
};

constexpr uint16_t kA0 = 0x1, kA1 = 0x2, kA2 = 0x4, kA3 = 0x8, kA6 = 0x40, kA7 = 0x80;

} // namespace

std::unique_ptr<Board> makeVrc2b(const BoardSetup& setup)
{
    return std::make_unique<Vrc24>(setup, Wiring{kA0, kA1, false});
}
std::unique_ptr<Board> makeVrc4e(const BoardSetup& setup)
{
    return std::make_unique<Vrc24>(setup, Wiring{kA2, kA3, true});
}
std::unique_ptr<Board> makeVrc4f(const BoardSetup& setup)
{
    return std::make_unique<Vrc24>(setup, Wiring{kA0, kA1, true});
}
std::unique_ptr<Board> makeVrc4b(const BoardSetup& setup)
{
    return std::make_unique<Vrc24>(setup, Wiring{kA1, kA0, true});
}
std::unique_ptr<Board> makeVrc4d(const BoardSetup& setup)
{
    return std::make_unique<Vrc24>(setup, Wiring{kA3, kA2, true});
}
std::unique_ptr<Board> makeVrc2c(const BoardSetup& setup)
{
    return std::make_unique<Vrc24>(setup, Wiring{kA1, kA0, false});
}
std::unique_ptr<Board> makeVrc4a(const BoardSetup& setup)
{
    return std::make_unique<Vrc24>(setup, Wiring{kA1, kA2, true});
}
std::unique_ptr<Board> makeVrc4c(const BoardSetup& setup)
{
    return std::make_unique<Vrc24>(setup, Wiring{kA6, kA7, true});
}
std::unique_ptr<Board> makeVrc2a(const BoardSetup& setup)
{
    return std::make_unique<Vrc24>(setup, Wiring{kA1, kA0, false, 1});
}

} // namespace kd::vdev::boards
