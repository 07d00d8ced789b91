// Two latch boards whose CHR is RAM, so a dumper reads only their PRG. One
// latch at 0x8000-0xFFFF on the data bus while the ROM drives it (bus
// conflicts); no PRG RAM; the latches power on with the power-on bits (LatchBoard), 0 unless they
// are set.
//   13 (CPROM): 32 KiB of fixed PRG and 16 KiB of CHR RAM: PPU 0x0000-0x0FFF
//      is its first 4 KiB page, latch bits 0-1 select the page at 0x1000.
//   96 (Bandai Oeka Kids): bits 0-1 the 32 KiB PRG bank, bit 2 the outer
//      16 KiB of the 32 KiB CHR RAM. Within it, PPU 0x0000-0x0FFF shows the
//      4 KiB page a 7474 latched from PPU A9-A8 when the PPU address last
//      entered 0x2000-0x2FFF (the clock is PPU A13 AND NOT A12, rising; read
//      and write strobes play no part), 0x1000-0x1FFF the outer bank's last
//      page. The 7474 is not reset at power-on; the model starts at page 0.
//      The board gates the CHR RAM NOR-wise, which software cannot tell
//      from the OR the model does.
// Documents: NESdev Wiki "CPROM" and "INES Mapper 096" (latch bits, the
// 7402/7474 inner latch, bus conflicts).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

constexpr uint32_t kPage = 0x1000;

class Cprom : public LatchBoard {
public:
    explicit Cprom(const BoardSetup& setup)
        : LatchBoard(setup)
    {
        installChrRam(16 * 1024);
    }

protected:
    void reset() override
    {
        mapChrRam(0x0000, kPage, 0);
        LatchBoard::reset();
    }

private:
    void latch(uint8_t value) override { mapChrRam(0x1000, kPage, value & 0x03); }
};

class OekaKids : public LatchBoard {
public:
    explicit OekaKids(const BoardSetup& setup)
        : LatchBoard(setup)
    {
        installChrRam(32 * 1024);
    }

protected:
    void reset() override
    {
        m_inner = 0;
        m_clock = false;
        LatchBoard::reset();
    }

    void ppuAccess(uint16_t addr) override
    {
        const bool clock = (addr & 0x3000) == 0x2000;
        if (clock && !m_clock) {
            m_inner = (addr >> 8) & 3;
            update();
        }
        m_clock = clock;
    }

private:
    void latch(uint8_t value) override
    {
        mapPrg(0x8000, 0x8000, value & 0x03);
        m_outer = (value >> 2) & 1;
        update();
    }

    void update()
    {
        mapChrRam(0x0000, kPage, m_outer * 4 + m_inner);
        mapChrRam(0x1000, kPage, m_outer * 4 + 3);
    }

    int m_outer = 0;
    int m_inner = 0;
    bool m_clock = false;
};

} // namespace

std::unique_ptr<Board> makeCprom(const BoardSetup& setup) { return std::make_unique<Cprom>(setup); }
std::unique_ptr<Board> makeOekaKids(const BoardSetup& setup) { return std::make_unique<OekaKids>(setup); }

} // namespace kd::vdev::boards
