// Mapper 80 (Taito X1-005). Registers at 0x7EF0-0x7EFF: 0x7EF0/0x7EF1
// 2 KiB CHR pages at 0x0000/0x0800 (value in 1 KiB units, bit 0 ignored),
// 0x7EF2-0x7EF5 1 KiB pages at 0x1000-0x1C00, 0x7EF6/0x7EF7 mirroring
// (ignored), 0x7EF8/0x7EF9 the RAM key (0xA3 opens the chip's RAM),
// 0x7EFA/0x7EFB, 0x7EFC/0x7EFD, 0x7EFE/0x7EFF the 8 KiB PRG banks at
// 0x8000, 0xA000, 0xC000; 0xE000 shows the last bank. The chip's own RAM is
// 128 bytes at 0x7F00-0x7FFF (mirrored once), battery-backed on most
// boards: there is no other RAM, and nothing answers at 0x6000-0x7EFF (open
// bus). The RAM is inside the chip, so every board has it; its .sav is
// those 128 bytes. The registers are not cleared at power-on; we start at 0
// with CHR pages in order and the RAM locked.
//
// Mapper 207 (Taito X1-005 on the board of Fudou Myouou Den) takes bit 7 of
// 0x7EF0/0x7EF1 to the nametables instead of CHR A17 (0x7EF6/0x7EF7 then do
// nothing); everything else is mapper 80.
// Documents: NESdev Wiki "INES Mapper 080" and "INES Mapper 207" (register
// map, key, the chip's RAM, the nametable wiring of 207).

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class TaitoX1005 : public Board {
public:
    TaitoX1005(const BoardSetup& setup, bool nametableBits)
        : Board(setup)
        , m_nametableBits(nametableBits)
    {
        installSram(kChipRam);
    }

protected:
    static constexpr uint8_t kRamKey = 0xA3;
    static constexpr uint32_t kChipRam = 0x80;
    static constexpr uint16_t kChipRamStart = 0x7F00;

    void reset() override
    {
        m_chr = {0, 2, 4, 5, 6, 7};
        m_prg = {0, 1, 2};
        m_ramKey = 0;
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x7EF0 || addr > 0x7EFF)
            return;
        const int r = addr - 0x7EF0;
        if (r < 6)
            m_chr[r] = value;
        else if (r == 8 || r == 9)
            m_ramKey = value;
        else if (r >= 10)
            m_prg[(r - 10) / 2] = value;
        else
            return;
        update();
    }

    bool sramReadable() const override { return m_ramKey == kRamKey; }
    bool sramWritable() const override { return sramReadable(); }
    // 0x7F80-0x7FFF repeats 0x7F00-0x7F7F: the chip decodes A6-A0.
    long sramOffset(uint16_t addr) const override { return addr >= kChipRamStart ? long(addr % kChipRam) : -1; }

private:
    void update()
    {
        for (int i = 0; i < 3; ++i)
            mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, m_prg[i]);
        mapPrg(0xE000, 0x2000, -1);
        const uint8_t mask = m_nametableBits ? 0x7F : 0xFF;
        mapChr(0x0000, 0x800, (m_chr[0] & mask) >> 1);
        mapChr(0x0800, 0x800, (m_chr[1] & mask) >> 1);
        for (int i = 0; i < 4; ++i)
            mapChr(static_cast<uint16_t>(0x1000 + i * 0x400), 0x400, m_chr[2 + i]);
    }

    bool m_nametableBits;
    std::array<uint8_t, 6> m_chr{};
    std::array<uint8_t, 3> m_prg{};
    uint8_t m_ramKey = 0;
};

} // namespace

std::unique_ptr<Board> makeTaitoX1005(const BoardSetup& setup) { return std::make_unique<TaitoX1005>(setup, false); }
std::unique_ptr<Board> makeTaitoX1005Nt(const BoardSetup& setup) { return std::make_unique<TaitoX1005>(setup, true); }

} // namespace kd::vdev::boards
