// Mapper 5 (MMC5; ExROM boards). Registers at 0x5100-0x5130:
// 0x5100 PRG mode (0: 32 KiB, 1: 16+16, 2: 16+8+8, 3: four 8 KiB pages),
// 0x5101 CHR mode (0: 8 KiB, 1: 4 KiB, 2: 2 KiB, 3: 1 KiB pages),
// 0x5102/0x5103 PRG RAM write keys (writes pass only with 2 and 1),
// 0x5113 PRG RAM page at 0x6000, 0x5114-0x5117 PRG pages in 8 KiB units
// (bit 7 set = ROM; 0x5117 is always ROM), 0x5120-0x5127 CHR pages (set A),
// 0x5128-0x512B CHR set B, 0x5130 the CHR bank bits 8-9, taken along with
// every CHR register write. A page of N KiB ignores the bank's low bits.
// Set B serves only background fetches with 8x16 sprites, which a dumper
// never turns on: every PPU read here goes through set A. At power-on the
// chip is in PRG mode 3 with 0x5117 = 0xFF (the reset vector lies in the
// last bank); the other registers are not defined, we start at 0 with all
// PRG pages on the last bank. Nametables, ExRAM, the multiplier, sound and
// the scanline IRQ are accepted and ignored. Modelled on EKROM: one 8 KiB
// PRG RAM chip, selected while 0x5113 bit 2 is 0; the model does not place
// PRG RAM in the 0x8000-0xDFFF window (bit 7 clear maps ROM there too).

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Mmc5 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_prgMode = 3;
        m_chrMode = 0;
        m_ramKey1 = m_ramKey2 = 0;
        m_ramPage = 0;
        m_prg.fill(0xFF);
        m_chr.fill(0);
        m_chrHigh = 0;
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0x5114 && addr <= 0x5117) {
            m_prg[addr - 0x5114] = value;
        } else if (addr >= 0x5120 && addr <= 0x5127) {
            m_chr[addr - 0x5120] = static_cast<uint16_t>(value | (m_chrHigh << 8));
        } else {
            switch (addr) {
            case 0x5100: m_prgMode = value & 3; break;
            case 0x5101: m_chrMode = value & 3; break;
            case 0x5102: m_ramKey1 = value & 3; break;
            case 0x5103: m_ramKey2 = value & 3; break;
            case 0x5113: m_ramPage = value & 7; break;
            case 0x5130: m_chrHigh = value & 3; break;
            default: return;
            }
        }
        update();
    }

    bool sramReadable() const override { return !(m_ramPage & 4); }
    bool sramWritable() const override { return sramReadable() && m_ramKey1 == 2 && m_ramKey2 == 1; }

private:
    void update()
    {
        const auto page = [this](int reg) { return m_prg[reg] & 0x7F; };
        switch (m_prgMode) {
        case 0: mapPrg(0x8000, 0x8000, page(3) >> 2); break;
        case 1:
            mapPrg(0x8000, 0x4000, page(1) >> 1);
            mapPrg(0xC000, 0x4000, page(3) >> 1);
            break;
        case 2:
            mapPrg(0x8000, 0x4000, page(1) >> 1);
            mapPrg(0xC000, 0x2000, page(2));
            mapPrg(0xE000, 0x2000, page(3));
            break;
        default:
            for (int i = 0; i < 4; ++i)
                mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, page(i));
            break;
        }
        // In an N KiB CHR mode the page registers are the last of each
        // group: 0x5127 for 8 KiB, 0x5123/0x5127 for 4 KiB, odd ones for 2 KiB.
        const uint32_t size = 0x2000u >> (m_chrMode == 3 ? 3 : m_chrMode);
        const int step = static_cast<int>(size / 0x400);
        for (int i = 0; i < 8; i += step)
            mapChr(static_cast<uint16_t>(i * 0x400), size, m_chr[i + step - 1]);
    }

    int m_prgMode = 3;
    int m_chrMode = 0;
    uint8_t m_ramKey1 = 0;
    uint8_t m_ramKey2 = 0;
    uint8_t m_ramPage = 0;
    std::array<uint8_t, 4> m_prg{};
    std::array<uint16_t, 8> m_chr{};
    uint8_t m_chrHigh = 0;
};

} // namespace

std::unique_ptr<Board> makeMmc5(const BoardSetup& setup) { return std::make_unique<Mmc5>(setup); }

} // namespace kd::vdev::boards
