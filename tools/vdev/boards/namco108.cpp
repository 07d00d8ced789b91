// Mapper 206 (Namco 108/109/118, Tengen MIMIC-1; DxROM boards). The MMC3's
// predecessor without its extras: 0x8000 selects R0-R7 (bits 0-2), 0x8001
// loads it; both mirror through 0x8000-0x9FFF on A0, and writes above
// 0x9FFF reach nothing. R0/R1 pick 2 KiB CHR at 0x0000/0x0800 (bit 0
// ignored), R2-R5 1 KiB CHR at 0x1000-0x1C00, R6/R7 8 KiB PRG at
// 0x8000/0xA000; 0xC000 and 0xE000 hold the last two PRG banks. The chip
// has six CHR and four PRG address outputs (64 KiB CHR, 128 KiB PRG), no
// PRG mode, no CHR inversion, no mirroring control and no PRG RAM. Its
// registers are not cleared at power-on; we start as the MMC3 does.
//
// The other boards of the chip wire its CHR outputs differently:
//   88  (Namco 3433, 3443) and 154 (Namco 3453): CHR A16 comes from PPU A12,
//       so R0/R1 reach the first 64 KiB and R2-R5 the second (128 KiB);
//       on 154, 0x8000-0x9FFF bit 6 also picks the one-screen page.
//   95  (Namco 3425): R0/R1 bit 5 drives the nametable A10 instead of CHR
//       A15: 32 KiB CHR, five bank bits.
//   76  (Namco 3446): R2-R5 select 2 KiB CHR pages at 0x0000, 0x0800,
//       0x1000, 0x1800 (the chip's CHR A10 output moves up one line);
//       R0/R1 reach nothing. 128 KiB CHR.
// Documents: NESdev Wiki "Namco 108 family", "INES Mapper 206", "INES
// Mapper 088", "INES Mapper 154", "INES Mapper 095" and "INES Mapper 076"
// (register map, the CHR wiring of each board).

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

enum class Wiring { Dxrom, Namco3433, Namco3453, Namco3425, Namco3446 };

class Namco108 : public Board {
public:
    Namco108(const BoardSetup& setup, Wiring wiring)
        : Board(setup)
        , m_wiring(wiring)
    {}

protected:
    void reset() override
    {
        m_select = 0;
        m_r = {0, 2, 4, 5, 6, 7, 0, 1};
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x8000 || addr >= 0xA000)
            return;
        if (addr & 1) {
            m_r[m_select] = value;
        } else {
            m_select = value & 7;
            if (m_wiring == Wiring::Namco3453)
                setMirroring((value & 0x40) ? Mirroring::SingleScreenUpper : Mirroring::SingleScreenLower);
        }
        update();
    }

private:
    void update()
    {
        mapPrg(0x8000, 0x2000, m_r[6] & 0x0F);
        mapPrg(0xA000, 0x2000, m_r[7] & 0x0F);
        mapPrg(0xC000, 0x4000, -1);
        switch (m_wiring) {
        case Wiring::Dxrom: mapChr2k(0x3F, 0x00); break;
        case Wiring::Namco3433:
        case Wiring::Namco3453:
            mapChr2k(0x3F, 0x40); // PPU A12 on CHR A16
            break;
        case Wiring::Namco3425: mapChr2k(0x1F, 0x00); break;
        case Wiring::Namco3446:
            for (int i = 0; i < 4; ++i)
                mapChr(static_cast<uint16_t>(i * 0x800), 0x800, m_r[2 + i] & 0x3F);
            break;
        }
    }

    // R0/R1 2 KiB pages at 0x0000, R2-R5 1 KiB pages at 0x1000, bank bits
    // `mask`, `high` added on the 0x1000 half.
    void mapChr2k(int mask, int high)
    {
        mapChr(0x0000, 0x0800, (m_r[0] & mask) >> 1);
        mapChr(0x0800, 0x0800, (m_r[1] & mask) >> 1);
        for (int i = 0; i < 4; ++i)
            mapChr(static_cast<uint16_t>(0x1000 + i * 0x400), 0x400, (m_r[2 + i] & mask) | high);
    }

    Wiring m_wiring;
    uint8_t m_select = 0;
    std::array<uint8_t, 8> m_r{};
};

} // namespace

std::unique_ptr<Board> makeNamco108(const BoardSetup& setup)
{
    return std::make_unique<Namco108>(setup, Wiring::Dxrom);
}
std::unique_ptr<Board> makeNamco3433(const BoardSetup& setup)
{
    return std::make_unique<Namco108>(setup, Wiring::Namco3433);
}
std::unique_ptr<Board> makeNamco3453(const BoardSetup& setup)
{
    return std::make_unique<Namco108>(setup, Wiring::Namco3453);
}
std::unique_ptr<Board> makeNamco3425(const BoardSetup& setup)
{
    return std::make_unique<Namco108>(setup, Wiring::Namco3425);
}
std::unique_ptr<Board> makeNamco3446(const BoardSetup& setup)
{
    return std::make_unique<Namco108>(setup, Wiring::Namco3446);
}

} // namespace kd::vdev::boards
