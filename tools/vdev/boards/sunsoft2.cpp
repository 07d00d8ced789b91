// Mappers 89 and 93 (Sunsoft-2 chip on the Sunsoft-3 and Sunsoft-3R
// boards). One latch at 0x8000-0xFFFF on the data bus while the ROM drives
// it (bus conflicts); bits 4-6 the 16 KiB PRG bank at 0x8000, the last bank
// fixed at 0xC000.
//   89 (Sunsoft-3): bits 0-2 and bit 7 the 8 KiB CHR ROM bank (bit 7 is the
//      bank's bit 3), bit 3 the one-screen page.
//   93 (Sunsoft-3R): CHR RAM; bit 0 enables it (not modelled: the dumper
//      reads no CHR on this board).
// No PRG RAM. The latch has no reset line; the model powers on with the
// power-on bits (LatchBoard), 0 unless they are set.
// Documents: NESdev Wiki "INES Mapper 089" and "INES Mapper 093" (latch
// bits, fixed bank, bus conflicts).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Sunsoft2 : public LatchBoard {
public:
    Sunsoft2(const BoardSetup& setup, bool chrRom)
        : LatchBoard(setup)
        , m_chrRom(chrRom)
    {}

protected:
    void reset() override
    {
        LatchBoard::reset();
        mapPrg(0xC000, 0x4000, -1);
    }

private:
    void latch(uint8_t value) override
    {
        mapPrg(0x8000, 0x4000, (value >> 4) & 0x07);
        if (m_chrRom) {
            mapChr(0x0000, 0x2000, (value & 0x07) | ((value >> 4) & 0x08));
            setMirroring((value & 0x08) ? Mirroring::SingleScreenUpper : Mirroring::SingleScreenLower);
        }
    }
    bool m_chrRom;
};

} // namespace

std::unique_ptr<Board> makeSunsoft2(const BoardSetup& setup) { return std::make_unique<Sunsoft2>(setup, true); }
std::unique_ptr<Board> makeSunsoft2r(const BoardSetup& setup) { return std::make_unique<Sunsoft2>(setup, false); }

} // namespace kd::vdev::boards
