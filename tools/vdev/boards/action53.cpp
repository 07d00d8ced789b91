// Mapper 28 (Action 53 multicart). A write to 0x5000-0x5FFF selects one of
// four registers by bits 7 and 0; writes to 0x8000-0xFFFF load it:
//   0x00 CHR RAM bank (bits 0-1; bit 4 one-screen page)
//   0x01 inner PRG bank (bits 0-3)
//   0x80 mode: bits 0-1 mirroring, bits 2-3 PRG mode (0/1 32 KiB, 2 first
//        16 KiB fixed at 0x8000, 3 last 16 KiB fixed at 0xC000), bits 4-5
//        game size (32, 64, 128 or 256 KiB)
//   0x81 outer PRG bank (32 KiB units)
// In 16 KiB units the game size masks which low bank bits come from the
// inner bank; the bits above come from the outer bank. The CPLD gates its
// data inputs, so no bus conflicts. At power-on the outer bank is all ones
// in 32 KiB mode, so the menu in the last 32 KiB holds the reset vector.
// The flash variant ("action53-flash") has the PRG in a flash chip (board.h,
// installPrgFlash) whose A14-A0 are CPU A14-A0 and A15 up the CPLD's PRG
// outputs: in a 32 KiB mode the chip's 0x5555 and 0x2AAA show at 0xD555 and
// 0xAAAA in every bank. The 8 MiB the outer bank reaches need a chip (and
// level shifters) beyond the 5 V parts; a 512 KiB chip shows its banks
// modulo its size.
//
// Documents: NESdev Wiki "Action 53 mapper" (registers, modes, outer bank
// sizes, "There are no bus conflicts").

#include "boards.h"

namespace kd::vdev::boards {
namespace {

constexpr uint16_t kSelectStart = 0x5000;
constexpr uint16_t kSelectEnd = 0x6000;

class Action53 : public Board {
public:
    Action53(const BoardSetup& setup, bool flash)
        : Board(setup)
    {
        if (flash)
            installPrgFlash();
    }

protected:
    void reset() override
    {
        m_select = 0;
        m_chr = 0;
        m_inner = 0;
        m_mode = 0;
        m_outer = 0xFF;
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= kSelectStart && addr < kSelectEnd) {
            m_select = value & 0x81;
            return;
        }
        if (addr < 0x8000)
            return;
        switch (m_select) {
        case 0x00: m_chr = value; break;
        case 0x01: m_inner = value; break;
        case 0x80: m_mode = value; break;
        case 0x81: m_outer = value; break;
        }
        update();
    }

private:
    // The 16 KiB bank that CPU A14 = `high` shows.
    int bank16(bool high) const
    {
        const int inner = m_inner & 0x0F;
        int bank = 0;
        switch ((m_mode >> 2) & 3) {
        case 0:
        case 1: bank = (inner << 1) | (high ? 1 : 0); break;
        case 2: bank = high ? inner : 0; break;
        case 3: bank = high ? 0xFF : inner; break;
        }
        const int mask = (2 << ((m_mode >> 4) & 3)) - 1;
        return ((m_outer << 1) & ~mask) | (bank & mask);
    }

    void update()
    {
        mapPrg(0x8000, 0x4000, bank16(false));
        mapPrg(0xC000, 0x4000, bank16(true));
        mapChr(0x0000, 0x2000, m_chr & 0x03);
    }

    uint8_t m_select = 0;
    uint8_t m_chr = 0;
    uint8_t m_inner = 0;
    uint8_t m_mode = 0;
    uint8_t m_outer = 0xFF;
};

} // namespace

std::unique_ptr<Board> makeAction53(const BoardSetup& setup) { return std::make_unique<Action53>(setup, false); }
std::unique_ptr<Board> makeAction53Flash(const BoardSetup& setup) { return std::make_unique<Action53>(setup, true); }

} // namespace kd::vdev::boards
