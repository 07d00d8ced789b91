// Mapper 65 (Irem H3001). Registers decode on A15-A12 and A2-A0:
//   0x8000  8 KiB PRG bank at 0x8000 (0xC000 in PRG mode 1)
//   0x9000  bit 7: PRG mode (1 swaps 0x8000 and 0xC000)
//   0x9001  mirroring; 0x9003-0x9006 IRQ
//   0xA000  8 KiB PRG bank at 0xA000
//   0xB000-0xB007  1 KiB CHR pages 0-7
//   0xC000  8 KiB PRG bank at 0xC000 (0x8000 in PRG mode 1)
// 0xE000-0xFFFF shows the last bank. No PRG RAM. At power-on the chip
// loads 0x00, 0x01 and 0xFE into the PRG registers (so the first two banks
// and the second to last are mapped); CHR pages and the mode start at 0 in
// the model.
// Documents: NESdev Wiki "INES Mapper 065" (register map, PRG mode bit,
// power-on PRG values).

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class IremH3001 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_prg = {0x00, 0x01, 0xFE};
        m_chr = {};
        m_mode = 0;
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        switch (addr & 0xF007) {
        case 0x8000: m_prg[0] = value; break;
        case 0x9000: m_mode = value & 0x80; break;
        case 0xA000: m_prg[1] = value; break;
        case 0xC000: m_prg[2] = value; break;
        default:
            if ((addr & 0xF000) == 0xB000) {
                m_chr[addr & 7] = value;
                break;
            }
            return; // mirroring, IRQ
        }
        update();
    }

private:
    void update()
    {
        mapPrg(m_mode ? 0xC000 : 0x8000, 0x2000, m_prg[0]);
        mapPrg(0xA000, 0x2000, m_prg[1]);
        mapPrg(m_mode ? 0x8000 : 0xC000, 0x2000, m_prg[2]);
        mapPrg(0xE000, 0x2000, -1);
        for (int i = 0; i < 8; ++i)
            mapChr(static_cast<uint16_t>(i * 0x400), 0x400, m_chr[i]);
    }

    std::array<uint8_t, 3> m_prg{};
    std::array<uint8_t, 8> m_chr{};
    uint8_t m_mode = 0;
};

} // namespace

std::unique_ptr<Board> makeIremH3001(const BoardSetup& setup) { return std::make_unique<IremH3001>(setup); }

} // namespace kd::vdev::boards
