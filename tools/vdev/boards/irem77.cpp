// Mapper 77 (Irem's Napoleon Senki board): one latch at 0x8000-0xFFFF on
// the data bus while the ROM drives it (bus conflicts): bits 0-3 the
// 32 KiB PRG bank, bits 4-7 the 2 KiB CHR ROM bank at PPU 0x0000. An 8 KiB
// RAM gives both the rest of the pattern tables and the extra nametables of
// four-screen mirroring: its 2 KiB pages 1-3 are CHR RAM at PPU 0x0800,
// 0x1000 and 0x1800, page 0 the nametables at 0x2000-0x27FF; 0x2800-0x2FFF
// are the console's own nametable RAM (open bus on a dumper). The model
// takes the RAM to decode PPU A13 and A11 only, so 0x3000-0x37FF shows
// page 0 as well, as the console mirrors 0x2000 there. No PRG RAM. The
// latch has no reset line; the model powers on with the power-on bits
// (LatchBoard), 0 unless they are set.
// Documents: NESdev Wiki "INES Mapper 077" (latch bits, CHR ROM and RAM
// layout with the RAM's page order, bus conflicts).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

constexpr uint32_t kPage = 0x0800;

class Irem77 : public LatchBoard {
public:
    explicit Irem77(const BoardSetup& setup)
        : LatchBoard(setup)
    {
        installChrRam(4 * kPage);
    }

protected:
    void reset() override
    {
        for (int page = 1; page < 4; ++page)
            mapChrRam(static_cast<uint16_t>(page * kPage), kPage, page);
        LatchBoard::reset();
    }

    int nametableRead(uint16_t addr) override { return (addr & 0x0800) ? -1 : chrRamByte(addr & (kPage - 1)); }
    void nametableWrite(uint16_t addr, uint8_t value) override
    {
        if (!(addr & 0x0800))
            setChrRamByte(addr & (kPage - 1), value);
    }

private:
    void latch(uint8_t value) override
    {
        mapPrg(0x8000, 0x8000, value & 0x0F);
        mapChr(0x0000, kPage, value >> 4);
    }
};

} // namespace

std::unique_ptr<Board> makeIrem77(const BoardSetup& setup) { return std::make_unique<Irem77>(setup); }

} // namespace kd::vdev::boards
