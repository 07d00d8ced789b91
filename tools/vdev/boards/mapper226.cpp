// Mapper 226 (76-in-1, 42-in-1 and similar multicarts): two registers in
// 0x8000-0xFFFF decoded on A0.
//   even  bits 0-4 16 KiB bank bits 0-4, bit 5 16 KiB (1) or 32 KiB (0)
//         banking, bit 6 mirroring (1 vertical), bit 7 bank bit 5
//   odd   bit 0 bank bit 6, bit 1 CHR RAM write protect
// 16 KiB banking shows the bank twice, 32 KiB banking the pair it belongs
// to. 8 KiB CHR RAM, no SRAM. Power-on: registers 0 (the first 32 KiB).

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Mapper226 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_reg.fill(0);
        update();
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < kPrgStart)
            return;
        m_reg[addr & 1] = value;
        if ((addr & 1) == 0)
            setMirroring((value & 0x40) ? Mirroring::Vertical : Mirroring::Horizontal);
        update();
    }

private:
    void update()
    {
        const int bank = (m_reg[0] & 0x1F) | (m_reg[0] & 0x80) >> 2 | (m_reg[1] & 1) << 6;
        if (m_reg[0] & 0x20) {
            mapPrg(0x8000, 0x4000, bank);
            mapPrg(0xC000, 0x4000, bank);
        } else {
            mapPrg(0x8000, 0x8000, bank >> 1);
        }
    }

    std::array<uint8_t, 2> m_reg{};
};

} // namespace

std::unique_ptr<Board> makeMapper226(const BoardSetup& setup) { return std::make_unique<Mapper226>(setup); }

} // namespace kd::vdev::boards
