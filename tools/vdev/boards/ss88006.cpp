// Mapper 18 (Jaleco SS88006). Registers decode on A15-A12 and A1-A0, and
// most take a value in two nibble writes (low nibble at the even address):
// 0x8000/0x8001 the 8 KiB PRG bank at 0x8000, 0x8002/0x8003 at 0xA000,
// 0x9000/0x9001 at 0xC000 (6 bits each); 0xE000 shows the last bank.
// 0x9002 bit 0 enables PRG RAM, bit 1 lets it be written. 0xA000-0xD003:
// eight 1 KiB CHR pages, two nibbles each. 0xE000-0xF001 IRQ, 0xF002
// mirroring, 0xF003 the speech chip: accepted and ignored. The registers
// are not cleared at power-on; we start at 0 with CHR pages 0-7 and PRG RAM
// off.

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Ss88006 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_prg = {0, 0, 0};
        m_chr = {0, 1, 2, 3, 4, 5, 6, 7};
        m_ram = 0;
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x8000)
            return;
        // Registers numbered in nibble order: 0x8000 is 0, 0x8003 is 3,
        // 0x9000 is 4, ..., 0xD003 is 23.
        const int n = ((addr >> 12) - 8) * 4 + (addr & 3);
        const int nibble = value & 0x0F;
        const auto set = [nibble](uint8_t& r, bool high) {
            r = static_cast<uint8_t>(high ? (r & 0x0F) | (nibble << 4) : (r & 0xF0) | nibble);
        };
        if (n < 6)
            set(m_prg[n / 2], n & 1);
        else if (n == 6)
            m_ram = value & 3;
        else if (n >= 8 && n < 24)
            set(m_chr[(n - 8) / 2], n & 1);
        else
            return;
        update();
    }

    bool sramReadable() const override { return m_ram & 1; }
    bool sramWritable() const override { return (m_ram & 3) == 3; }

private:
    void update()
    {
        for (int i = 0; i < 3; ++i)
            mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, m_prg[i] & 0x3F);
        mapPrg(0xE000, 0x2000, -1);
        for (int i = 0; i < 8; ++i)
            mapChr(static_cast<uint16_t>(i * 0x400), 0x400, m_chr[i]);
    }

    std::array<uint8_t, 3> m_prg{};
    std::array<uint8_t, 8> m_chr{};
    uint8_t m_ram = 0;
};

} // namespace

std::unique_ptr<Board> makeSs88006(const BoardSetup& setup) { return std::make_unique<Ss88006>(setup); }

} // namespace kd::vdev::boards
