// Mappers 16, 159 and 157 (Bandai FCG-1/FCG-2 and LZ93D50). Sixteen
// registers picked by A3-A0, mirrored through 0x6000-0x7FFF on FCG-1/2 and
// through 0x8000-0xFFFF on the LZ93D50: 0-7 the 1 KiB CHR pages, 8 bits
// 0-3 the 16 KiB PRG bank at 0x8000 (0xC000 shows the last bank), 9
// mirroring, A-C the IRQ counter, D the serial EEPROM's lines. The Datach
// base unit (157) is an LZ93D50 with 8 KiB CHR RAM that is not banked and a
// barcode reader. None of these boards has PRG RAM: the save of a battery
// cartridge is a serial EEPROM (serial_eeprom.h) that the CPU reaches bit by
// bit: register D bit 5 drives SCL, bit 6 SDA, and bit 7 set stops the
// mapper driving SDA so that the chip can; reads of 0x6000-0x7FFF show SDA
// on bit 4, the other bits are the open bus. The LZ93D50 of mapper 16 and
// the Datach base unit carry a 24C02, mapper 159 an X24C01; the second
// EEPROM of some Datach packs (clocked from another register) is not
// modelled. FCG-1/2 have no EEPROM. The registers are cleared at power-on.
// Documents: the NESdev wiki's "Bandai FCG board" (register map, EEPROM
// wiring and which board carries which chip), the LZ93D50 pinout notes of
// the Famicom cartridge wiki (SCL output, open-drain SDA), and the data
// sheets named in serial_eeprom.h.

#include "boards.h"
#include "serial_eeprom.h"

#include <array>

namespace kd::vdev::boards {
namespace {

enum class Eeprom { None, X24C01, C24C02 };

class Bandai : public Board {
public:
    // Registers answer at [first, last]; without CHR ROM the CHR RAM is fixed.
    // A battery cartridge of an EEPROM board keeps its save in the chip.
    Bandai(const BoardSetup& setup, uint16_t first, uint16_t last, bool chrRom, Eeprom eeprom)
        : Board(setup)
        , m_first(first)
        , m_last(last)
        , m_chrRom(chrRom)
    {
        if (!setup.sram || eeprom == Eeprom::None)
            return;
        const bool small = eeprom == Eeprom::X24C01;
        installSram(small ? 128 : 256);
        m_eeprom = std::make_unique<SerialEeprom>(small ? SerialEeprom::Kind::X24C01 : SerialEeprom::Kind::C24C02,
                                                  *sram(), setup.clock);
    }

protected:
    void reset() override
    {
        m_r.fill(0);
        if (m_eeprom)
            m_eeprom->reset();
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < m_first || addr > m_last)
            return;
        m_r[addr & 0x0F] = value;
        update();
    }

    bool readPort(uint16_t addr, uint8_t& value) override
    {
        if (!m_eeprom || addr < kSramStart)
            return false;
        value = static_cast<uint8_t>((value & ~kSdaBit) | (m_eeprom->sda() ? kSdaBit : 0));
        return true;
    }

    bool sramReadable() const override { return false; }
    bool sramWritable() const override { return false; }

private:
    static constexpr uint8_t kSdaBit = 0x10;

    void update()
    {
        mapPrg(0x8000, 0x4000, m_r[8] & 0x0F);
        mapPrg(0xC000, 0x4000, -1);
        if (m_chrRom)
            for (int i = 0; i < 8; ++i)
                mapChr(static_cast<uint16_t>(i * 0x400), 0x400, m_r[i]);
        if (m_eeprom) {
            const uint8_t d = m_r[0x0D];
            m_eeprom->drive((d & 0x20) != 0, (d & 0x80) != 0 || (d & 0x40) != 0);
        }
    }

    uint16_t m_first;
    uint16_t m_last;
    bool m_chrRom;
    std::array<uint8_t, 16> m_r{};
    std::unique_ptr<SerialEeprom> m_eeprom;
};

} // namespace

std::unique_ptr<Board> makeBandaiLz93d50(const BoardSetup& setup)
{
    return std::make_unique<Bandai>(setup, 0x8000, 0xFFFF, true, Eeprom::C24C02);
}
std::unique_ptr<Board> makeBandaiFcg(const BoardSetup& setup)
{
    return std::make_unique<Bandai>(setup, 0x6000, 0x7FFF, true, Eeprom::None);
}
std::unique_ptr<Board> makeBandaiDatach(const BoardSetup& setup)
{
    return std::make_unique<Bandai>(setup, 0x8000, 0xFFFF, false, Eeprom::C24C02);
}
std::unique_ptr<Board> makeBandai24c01(const BoardSetup& setup)
{
    return std::make_unique<Bandai>(setup, 0x8000, 0xFFFF, true, Eeprom::X24C01);
}

} // namespace kd::vdev::boards
