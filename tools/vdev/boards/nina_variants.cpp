// Latches below the ROM, no bus conflicts:
//   113 (HES NTD-8, a NINA-03/06 variant): a write to 0x4100-0x5FFF with
//       A8 set (decoded on A14 and A8) loads [MCPP PCCC]: bits 3-5 the
//       32 KiB PRG bank, bits 0-2 and bit 6 (as bit 3) the 8 KiB CHR bank,
//       bit 7 mirroring. No PRG RAM. A plain latch without reset, as on
//       NINA-03/06 (Board::hasPlainLatches): it powers on with the power-on
//       bits, 0 unless they are set.
//   240: a write to 0x4020-0x5FFF loads bits 4-7, the 32 KiB PRG bank, and
//       bits 0-3, the 8 KiB CHR bank; 8 KiB of PRG RAM at 0x6000 (battery
//       on the catalogue's cartridges). Powered on as 0: the documents do
//       not say what chips the board carries.
// Documents: NESdev Wiki "INES Mapper 113" and "INES Mapper 240" (register
// layout and decoding).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Hes113 : public Board {
public:
    using Board::Board;
    bool hasPlainLatches() const override { return true; }

protected:
    void reset() override { latch(static_cast<uint8_t>(powerOnBits())); }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0x4100 && addr < 0x6000 && (addr & 0x0100))
            latch(value);
    }

private:
    void latch(uint8_t v)
    {
        mapPrg(0x8000, 0x8000, (v >> 3) & 0x07);
        mapChr(0x0000, 0x2000, (v & 0x07) | ((v >> 3) & 0x08));
        setMirroring((v & 0x80) ? Mirroring::Vertical : Mirroring::Horizontal);
    }
};

class Mapper240 : public Board {
public:
    using Board::Board;

protected:
    void reset() override { latch(0); }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x6000)
            latch(value);
    }

private:
    void latch(uint8_t v)
    {
        mapPrg(0x8000, 0x8000, v >> 4);
        mapChr(0x0000, 0x2000, v & 0x0F);
    }
};

} // namespace

std::unique_ptr<Board> makeHes113(const BoardSetup& setup) { return std::make_unique<Hes113>(setup); }
std::unique_ptr<Board> makeMapper240(const BoardSetup& setup) { return std::make_unique<Mapper240>(setup); }

} // namespace kd::vdev::boards
