// Mappers 16, 159 and 157 (Bandai FCG-1/FCG-2 and LZ93D50). Sixteen
// registers picked by A3-A0, mirrored through 0x6000-0x7FFF on FCG-1/2 and
// through 0x8000-0xFFFF on the LZ93D50: 0-7 the 1 KiB CHR pages, 8 bits
// 0-3 the 16 KiB PRG bank at 0x8000 (0xC000 shows the last bank), 9
// mirroring, A-C the IRQ counter, D the serial EEPROM's lines (24C02 on
// mapper 16 boards with a save, 24C01 on 159). The Datach base unit (157)
// is an LZ93D50 with 8 KiB CHR RAM that is not banked and a barcode reader.
// None of these boards has PRG RAM: their save is the EEPROM, which the
// CPU reaches only bit by bit through register D and 0x6000-0x7FFF bit 4;
// it is not modelled, so 0x6000-0x7FFF reads the open bus. The registers
// are cleared at power-on.

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Bandai : public Board {
public:
    // Registers answer at [first, last]; without CHR ROM the CHR RAM is fixed.
    Bandai(const BoardSetup& setup, uint16_t first, uint16_t last, bool chrRom)
        : Board(setup), m_first(first), m_last(last), m_chrRom(chrRom)
    {
    }

protected:
    void reset() override
    {
        m_r.fill(0);
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < m_first || addr > m_last)
            return;
        m_r[addr & 0x0F] = value;
        update();
    }

    bool sramReadable() const override { return false; }
    bool sramWritable() const override { return false; }

private:
    void update()
    {
        mapPrg(0x8000, 0x4000, m_r[8] & 0x0F);
        mapPrg(0xC000, 0x4000, -1);
        if (m_chrRom)
            for (int i = 0; i < 8; ++i)
                mapChr(static_cast<uint16_t>(i * 0x400), 0x400, m_r[i]);
    }

    uint16_t m_first;
    uint16_t m_last;
    bool m_chrRom;
    std::array<uint8_t, 16> m_r{};
};

} // namespace

std::unique_ptr<Board> makeBandaiLz93d50(const BoardSetup& setup) { return std::make_unique<Bandai>(setup, 0x8000, 0xFFFF, true); }
std::unique_ptr<Board> makeBandaiFcg(const BoardSetup& setup) { return std::make_unique<Bandai>(setup, 0x6000, 0x7FFF, true); }
std::unique_ptr<Board> makeBandaiDatach(const BoardSetup& setup) { return std::make_unique<Bandai>(setup, 0x8000, 0xFFFF, false); }

} // namespace kd::vdev::boards
