// Mapper 67 (Sunsoft-3). Registers decode on A15-A11 (A11 must be 1):
//   0x8800, 0x9800, 0xA800, 0xB800  2 KiB CHR pages at 0x0000, 0x0800,
//                                   0x1000, 0x1800
//   0xC800, 0xD800                  IRQ counter and enable
//   0xE800                          mirroring
//   0xF800                          the 16 KiB PRG bank at 0x8000 (4 bits)
// The last 16 KiB is fixed at 0xC000. No PRG RAM. Writes with A11 = 0
// (0x8000, 0x9000, ...) reach nothing; the IRQ acknowledge at 0x8000 is not
// modelled. The registers are not cleared at power-on; the model starts
// at 0.
// Documents: NESdev Wiki "INES Mapper 067" (register map and decoding).

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Sunsoft3 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_chr = {0, 0, 0, 0};
        m_prg = 0;
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x8000 || !(addr & 0x0800))
            return;
        switch (addr & 0xF000) {
        case 0x8000: m_chr[0] = value; break;
        case 0x9000: m_chr[1] = value; break;
        case 0xA000: m_chr[2] = value; break;
        case 0xB000: m_chr[3] = value; break;
        case 0xF000: m_prg = value & 0x0F; break;
        default: return; // IRQ, mirroring
        }
        update();
    }

private:
    void update()
    {
        for (int i = 0; i < 4; ++i)
            mapChr(static_cast<uint16_t>(i * 0x800), 0x800, m_chr[i]);
        mapPrg(0x8000, 0x4000, m_prg);
        mapPrg(0xC000, 0x4000, -1);
    }

    std::array<uint8_t, 4> m_chr{};
    uint8_t m_prg = 0;
};

} // namespace

std::unique_ptr<Board> makeSunsoft3(const BoardSetup& setup) { return std::make_unique<Sunsoft3>(setup); }

} // namespace kd::vdev::boards
