// Mapper 85 (Konami VRC7). Registers decode on A15-A12 and one more line,
// A4 on VRC7a and A3 on VRC7b (the second register of each pair):
//   0x8000 / +1  8 KiB PRG banks at 0x8000 / 0xA000 (6 bits)
//   0x9000       8 KiB PRG bank at 0xC000; 0x9000 +1 and 0x9030 sound
//   0xA000-0xD000 / +1  1 KiB CHR pages 0-7, two per group
//   0xE000       bits 0-1 mirroring, bit 6 sound reset, bit 7 PRG RAM enable
//   0xE000 +1 - 0xF000 +1  IRQ (ignored)
// 0xE000-0xFFFF shows the last 8 KiB bank. 8 KiB of PRG RAM at 0x6000
// (battery-backed on VRC7a) answers only while 0xE000 bit 7 is set. The
// registers are not cleared at power-on; the model starts at 0 with the RAM
// disabled.
// Documents: NESdev Wiki "VRC7" (register map, the A4/A3 wiring of VRC7a
// and VRC7b, the PRG RAM enable).

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Vrc7 : public Board {
public:
    Vrc7(const BoardSetup& setup, uint16_t second)
        : Board(setup)
        , m_second(second)
    {}

protected:
    void reset() override
    {
        m_prg = {};
        m_chr = {};
        m_control = 0;
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x8000)
            return;
        const int odd = (addr & m_second) ? 1 : 0;
        const int group = (addr >> 12) & 0x0F;
        if (group == 0x8) {
            m_prg[odd] = value & 0x3F;
        } else if (group == 0x9) {
            if (odd || (addr & 0x30))
                return; // sound
            m_prg[2] = value & 0x3F;
        } else if (group >= 0xA && group <= 0xD) {
            m_chr[(group - 0xA) * 2 + odd] = value;
        } else if (group == 0xE && !odd) {
            m_control = value;
            return;
        } else {
            return; // IRQ
        }
        update();
    }

    bool sramReadable() const override { return m_control & 0x80; }
    bool sramWritable() const override { return m_control & 0x80; }

private:
    void update()
    {
        mapPrg(0x8000, 0x2000, m_prg[0]);
        mapPrg(0xA000, 0x2000, m_prg[1]);
        mapPrg(0xC000, 0x2000, m_prg[2]);
        mapPrg(0xE000, 0x2000, -1);
        for (int i = 0; i < 8; ++i)
            mapChr(static_cast<uint16_t>(i * 0x400), 0x400, m_chr[i]);
    }

    uint16_t m_second;
    std::array<uint8_t, 3> m_prg{};
    std::array<uint8_t, 8> m_chr{};
    uint8_t m_control = 0;
};

} // namespace

std::unique_ptr<Board> makeVrc7a(const BoardSetup& setup) { return std::make_unique<Vrc7>(setup, 0x10); }
std::unique_ptr<Board> makeVrc7b(const BoardSetup& setup) { return std::make_unique<Vrc7>(setup, 0x08); }

} // namespace kd::vdev::boards
