// Mapper 210 (Namco 175 and 340): the Namco 163's banking without its
// sound, nametable pages and IRQ. 0x8000-0xBFFF (one per 0x800) the eight
// 1 KiB CHR pages; 0xE000, 0xE800, 0xF000 bits 0-5 the 8 KiB PRG banks at
// 0x8000, 0xA000, 0xC000; 0xE000-0xFFFF shows the last bank. The 175 has
// PRG RAM enabled by 0xC000 bit 0: 2 KiB mirrored four times in
// 0x6000-0x7FFF (Family Circuit '91, with a battery; board "namco175"), or
// up to 8 KiB filling the window ("namco175-8k"); the 340 has none and
// takes mirroring in 0xE000 bits 6-7 (ignored here). The registers are not
// cleared at power-on; we start with banks 0, 1, 2 and RAM off.
// Documents: NESdev Wiki "INES Mapper 210" (registers, the 175's RAM
// enable, "2 KB PRG RAM bank, mirrored four times", WRAM up to 8K).

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Namco175 : public Board {
public:
    // ram: the size of the 175's RAM chip, 0 for the 340.
    Namco175(const BoardSetup& setup, uint32_t ram)
        : Board(setup)
        , m_hasRamEnable(ram != 0)
    {
        // A smaller chip repeats in the window: its address lines stop at
        // A10 (setSramByte and sramByte wrap at its size).
        if (setup.sram && ram != 0)
            installSram(ram);
    }

protected:
    void reset() override
    {
        m_chr = {0, 1, 2, 3, 4, 5, 6, 7};
        m_prg = {0, 1, 2};
        m_ramOn = false;
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x8000)
            return;
        if (addr < 0xC000)
            m_chr[(addr - 0x8000) >> 11] = value;
        else if (addr < 0xC800)
            m_ramOn = value & 1;
        else if (addr >= 0xE000 && addr < 0xF800)
            m_prg[(addr - 0xE000) >> 11] = value & 0x3F;
        else
            return;
        update();
    }

    bool sramReadable() const override { return m_hasRamEnable && m_ramOn; }
    bool sramWritable() const override { return sramReadable(); }

private:
    void update()
    {
        for (int i = 0; i < 3; ++i)
            mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, m_prg[i]);
        mapPrg(0xE000, 0x2000, -1);
        for (int i = 0; i < 8; ++i)
            mapChr(static_cast<uint16_t>(i * 0x400), 0x400, m_chr[i]);
    }

    bool m_hasRamEnable;
    std::array<uint8_t, 8> m_chr{};
    std::array<uint8_t, 3> m_prg{};
    bool m_ramOn = false;
};

} // namespace

std::unique_ptr<Board> makeNamco175(const BoardSetup& setup) { return std::make_unique<Namco175>(setup, 0x800); }
std::unique_ptr<Board> makeNamco175Wide(const BoardSetup& setup)
{
    return std::make_unique<Namco175>(setup, Board::kSramSize);
}
std::unique_ptr<Board> makeNamco340(const BoardSetup& setup) { return std::make_unique<Namco175>(setup, 0); }

} // namespace kd::vdev::boards
