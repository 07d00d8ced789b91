// Mappers 33 (Taito TC0190FMC) and 48 (TC0690FMR). Registers decode on
// A15, A14, A13 and A1-A0: 0x8000 and 0x8001 the 8 KiB PRG banks (6 bits)
// at 0x8000 and 0xA000 (the TC0190 also takes mirroring in 0x8000 bit 6),
// 0x8002/0x8003 2 KiB CHR pages at 0x0000/0x0800, 0xA000-0xA003 1 KiB CHR
// pages at 0x1000-0x1C00. 0xC000 and 0xE000 show the last two PRG banks.
// The TC0690 adds an IRQ counter at 0xC000-0xC003 and mirroring in 0xE000
// bit 6, accepted and ignored: for dumping the two chips are one model.
// No PRG RAM. We power on at 0 with CHR pages in order.

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class TaitoTc0190 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_r = {0, 1, 0, 1, 4, 5, 6, 7};
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        switch (addr & 0xE003) {
        case 0x8000:
        case 0x8001:
        case 0x8002:
        case 0x8003: m_r[addr & 3] = value; break;
        case 0xA000:
        case 0xA001:
        case 0xA002:
        case 0xA003: m_r[4 + (addr & 3)] = value; break;
        default: return;
        }
        update();
    }

private:
    void update()
    {
        mapPrg(0x8000, 0x2000, m_r[0] & 0x3F);
        mapPrg(0xA000, 0x2000, m_r[1] & 0x3F);
        mapPrg(0xC000, 0x4000, -1);
        mapChr(0x0000, 0x0800, m_r[2]);
        mapChr(0x0800, 0x0800, m_r[3]);
        for (int i = 0; i < 4; ++i)
            mapChr(static_cast<uint16_t>(0x1000 + i * 0x400), 0x400, m_r[4 + i]);
    }

    std::array<uint8_t, 8> m_r{};
};

} // namespace

std::unique_ptr<Board> makeTaitoTc0190(const BoardSetup& setup) { return std::make_unique<TaitoTc0190>(setup); }

} // namespace kd::vdev::boards
