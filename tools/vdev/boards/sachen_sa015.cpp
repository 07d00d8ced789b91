// Mapper 150 (Sachen SA-015 / 74LS374N): an indexed register file decoded
// on A15, A14, A8 and A0 (0x4100-0x7FFF): 0x4100 selects register 0-7,
// 0x4101 writes its three low bits. Register 5 is the 32 KiB PRG bank;
// the 8 KiB CHR bank is register 2 bit 0 (CHR A16), register 4 bit 0
// (CHR A15) and register 6 bits 0-1 (CHR A14-A13); register 7 is
// mirroring. All registers power on as 0.

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

constexpr uint16_t kDecodeMask = 0xC101;
constexpr uint16_t kSelect = 0x4100;
constexpr uint16_t kData = 0x4101;

class SachenSa015 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_select = 0;
        m_r.fill(0);
        update();
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if ((addr & kDecodeMask) == kSelect) {
            m_select = value & 0x07;
        } else if ((addr & kDecodeMask) == kData) {
            m_r[m_select] = value & 0x07;
            update();
        }
    }

private:
    void update()
    {
        mapPrg(0x8000, 0x8000, m_r[5]);
        mapChr(0x0000, 0x2000, (m_r[2] & 1) << 3 | (m_r[4] & 1) << 2 | (m_r[6] & 3));
    }

    uint8_t m_select = 0;
    std::array<uint8_t, 8> m_r{};
};

} // namespace

std::unique_ptr<Board> makeSachenSa015(const BoardSetup& setup) { return std::make_unique<SachenSa015>(setup); }

} // namespace kd::vdev::boards
