// Mapper 108 (Whirlwind Manu disk-to-cartridge conversions): the last
// 32 KiB of PRG fixed at 0x8000-0xFFFF, and an 8 KiB PRG page at
// 0x6000-0x7FFF picked by bits 0-3 of a register that the boards decode in
// different parts of 0x8000-0xFFFF (0x8000-0x8FFF, 0xE000-0xFFFF or
// 0xF000-0xFFFF); the same bits pick the 8 KiB CHR bank on boards with CHR
// ROM. We decode all of 0x8000-0xFFFF, so a script that writes 0x8000 and
// 0xF000 reaches every board. No bus conflicts. Powers on with page 0.
// The base board's only memory at 0x6000 is its SRAM window, so the ROM
// page is copied into that window, write-protected, on every bank switch.

#include "boards.h"

#include <vector>

namespace kd::vdev::boards {
namespace {

constexpr uint32_t kPage = 0x2000;

BoardSetup withLowWindow(BoardSetup setup)
{
    setup.sram = true;
    return setup;
}

class Whirlwind108 : public Board {
public:
    explicit Whirlwind108(const BoardSetup& setup)
        : Board(withLowWindow(setup))
        , m_prg(setup.prg)
    {
        if (m_prg.empty())
            m_prg.assign(kPage, 0xFF);
    }

protected:
    void reset() override
    {
        mapPrg(0x8000, 0x8000, -1);
        select(0);
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0x8000)
            select(value);
    }
    bool sramWritable() const override { return false; }

private:
    void select(uint8_t value)
    {
        const int page = value & 0x0F;
        std::vector<uint8_t>& window = *sram();
        for (uint32_t i = 0; i < kPage; ++i)
            window[i] = m_prg[(page * kPage + i) % m_prg.size()];
        mapChr(0x0000, kPage, page);
    }

    std::vector<uint8_t> m_prg;
};

} // namespace

std::unique_ptr<Board> makeWhirlwind108(const BoardSetup& setup) { return std::make_unique<Whirlwind108>(setup); }

} // namespace kd::vdev::boards
