// Mapper 19 (Namco 129/163). Registers decode on A15-A11:
// 0x8000-0xBFFF (one per 0x800) the eight 1 KiB CHR pages of 0x0000-0x1FFF,
// 0xC000-0xDFFF the nametable pages, 0xE000 bits 0-5 the 8 KiB PRG bank at
// 0x8000, 0xE800 bits 0-5 the bank at 0xA000 and bits 6/7, when set, keep
// CHR values 0xE0-0xFF on ROM for 0x0000-0x0FFF/0x1000-0x1FFF (clear, such a
// value selects the console's nametable RAM instead: the last 32 KiB of a
// 256 KiB CHR ROM is only readable with those bits set), 0xF000 the bank
// at 0xC000; 0xE000-0xFFFF shows the last bank. 0xF800 guards PRG RAM:
// writes pass with 0100 in bits 7-4, and bits 0-3 protect its four 2 KiB
// quarters. RAM reads always pass. Sound (0x4800, 0xF800) and the IRQ
// counter (0x5000-0x5FFF) are accepted and ignored. The chip's 128 bytes of
// sound RAM, which some games keep on battery, are reached through a port:
// 0xF800 bits 0-6 are the address and bit 7 auto-increment (the same write
// sets the PRG RAM protect), and every read or write of 0x4800-0x4FFF
// reads or writes the byte at the address, then steps it if auto-increment
// is set. The registers are not cleared at power-on; we start with banks
// 0, 1, 2, RAM writes locked and the port at 0; the sound RAM keeps its
// bytes across resets (it is on the battery), starting as zeros. On a
// board with battery RAM the model keeps both memories in its .sav: the
// 8 KiB PRG RAM, then the sound RAM's 128 bytes in port address order
// (8,320 bytes, the file emulators keep for these boards; a shorter file
// fills what it holds).
// Documents: NESdev Wiki "Namco 163" (register map, PRG RAM protect, the
// sound RAM's address and data ports).
// Not modelled: a page on nametable RAM reads the floating bus on a dumper
// but reads ROM here, and a partial protect (some quarters) locks all of
// the RAM here, so scripts unlock with exactly 0x40.

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Namco163 : public Board {
public:
    explicit Namco163(const BoardSetup& setup)
        : Board(setup)
    {
        if (setup.sram)
            installSram(kSramSize + kChipRamSize);
    }

protected:
    void reset() override
    {
        m_chr = {0, 1, 2, 3, 4, 5, 6, 7};
        m_prg = {0, 1, 2};
        m_protect = 0;
        m_portAddress = 0;
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0x4800 && addr < 0x5000) {
            chipRam(port()) = value;
            return;
        }
        if (addr < 0x8000)
            return;
        if (addr < 0xC000)
            m_chr[(addr - 0x8000) >> 11] = value;
        else if (addr >= 0xE000 && addr < 0xF800)
            m_prg[(addr - 0xE000) >> 11] = value;
        else if (addr >= 0xF800)
            m_protect = m_portAddress = value;
        else
            return;
        update();
    }

    bool sramWritable() const override { return m_protect == 0x40; }

    bool readPort(uint16_t addr, uint8_t& value) override
    {
        if (addr < 0x4800 || addr >= 0x5000)
            return false;
        value = chipRam(port());
        return true;
    }

private:
    void update()
    {
        for (int i = 0; i < 3; ++i)
            mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, m_prg[i] & 0x3F);
        mapPrg(0xE000, 0x2000, -1);
        for (int i = 0; i < 8; ++i)
            mapChr(static_cast<uint16_t>(i * 0x400), 0x400, m_chr[i]);
    }

    // The byte the data port reaches now; steps the address when bit 7 asks.
    uint8_t port()
    {
        const uint8_t at = m_portAddress & 0x7F;
        if (m_portAddress & 0x80)
            m_portAddress = static_cast<uint8_t>(0x80 | ((at + 1) & 0x7F));
        return at;
    }

    // The sound RAM's byte at a port address: in the battery file when the
    // board has one.
    uint8_t& chipRam(uint8_t at)
    {
        if (std::vector<uint8_t>* battery = sram())
            return (*battery)[kSramSize + at];
        return m_chipRam[at];
    }

    static constexpr uint32_t kChipRamSize = 128;
    std::array<uint8_t, 8> m_chr{};
    std::array<uint8_t, 3> m_prg{};
    uint8_t m_protect = 0;
    uint8_t m_portAddress = 0;
    std::array<uint8_t, kChipRamSize> m_chipRam{};
};

} // namespace

std::unique_ptr<Board> makeNamco163(const BoardSetup& setup) { return std::make_unique<Namco163>(setup); }

} // namespace kd::vdev::boards
