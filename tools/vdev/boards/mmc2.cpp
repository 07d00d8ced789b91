// Mapper 9 (MMC2; PxROM). Registers decode on A15-A12: 0xA000 the 8 KiB
// PRG bank (4 bits) at 0x8000, the last three banks fixed at 0xA000-0xFFFF;
// 0xB000/0xC000 the 4 KiB CHR page at 0x0000 for latch 0 = FD/FE,
// 0xD000/0xE000 the page at 0x1000 for latch 1 = FD/FE (5 bits each);
// 0xF000 mirroring (ignored). On the console the PPU's own reads flip the
// latches: 0x0FD8 sets latch 0 to FD and 0x0FE8 to FE, 0x1FD8-0x1FDF and
// 0x1FE8-0x1FEF do the same for latch 1; a dumper's read through a pattern
// table therefore switches pages half-way, and a script must load the FD
// and FE register of a half with the same page. The model does not see
// reads, so its latches keep their power-on state; that state is not
// defined on the chip, and we start latch 0 on FD and latch 1 on FE so that
// a script filling only one register of a pair reads the wrong page here
// too. No PRG RAM.
//
// Mapper 10 (MMC4; FxROM) is the same chip with 16 KiB PRG pages: 0xA000
// bits 0-3 the bank at 0x8000, the last bank fixed at 0xC000; its latch 0
// flips on 0x0FD8-0x0FDF/0x0FE8-0x0FEF like latch 1 (not modelled either).
// FJROM carries 8 KiB of PRG RAM at 0x6000 with a battery, always enabled.
// Documents: NESdev Wiki "MMC2" and "MMC4" (register map, latch triggers,
// fixed banks, PRG RAM of the FxROM boards).

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Mmc2 : public Board {
public:
    Mmc2(const BoardSetup& setup, bool mmc4)
        : Board(setup)
        , m_mmc4(mmc4)
    {}

protected:
    void reset() override
    {
        m_prg = 0;
        m_chr = {0, 0, 0, 0};
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        switch (addr & 0xF000) {
        case 0xA000: m_prg = value & 0x0F; break;
        case 0xB000: m_chr[0] = value & 0x1F; break;
        case 0xC000: m_chr[1] = value & 0x1F; break;
        case 0xD000: m_chr[2] = value & 0x1F; break;
        case 0xE000: m_chr[3] = value & 0x1F; break;
        default: return;
        }
        update();
    }

private:
    static constexpr bool kLatch0Fe = false;
    static constexpr bool kLatch1Fe = true;

    void update()
    {
        if (m_mmc4) {
            mapPrg(0x8000, 0x4000, m_prg);
            mapPrg(0xC000, 0x4000, -1);
        } else {
            mapPrg(0x8000, 0x2000, m_prg);
            mapPrg(0xA000, 0x2000, -3);
            mapPrg(0xC000, 0x4000, -1);
        }
        mapChr(0x0000, 0x1000, m_chr[kLatch0Fe ? 1 : 0]);
        mapChr(0x1000, 0x1000, m_chr[kLatch1Fe ? 3 : 2]);
    }

    bool m_mmc4;
    uint8_t m_prg = 0;
    std::array<uint8_t, 4> m_chr{}; // 0x0000 FD, 0x0000 FE, 0x1000 FD, 0x1000 FE
};

} // namespace

std::unique_ptr<Board> makeMmc2(const BoardSetup& setup) { return std::make_unique<Mmc2>(setup, false); }
std::unique_ptr<Board> makeMmc4(const BoardSetup& setup) { return std::make_unique<Mmc2>(setup, true); }

} // namespace kd::vdev::boards
