// Mapper 188 (Bandai Karaoke Studio, M60001 chip): a latch at 0x8000-0xFFFF
// with bus conflicts. Bits 0-3 the 16 KiB bank at 0x8000-0xBFFF, bit 4 the
// ROM it comes from (1 the internal ROM, 0 the song cassette in the
// expansion slot), bit 5 what drives CIRAM A10 (0 PPU A10, vertical; 1 PPU
// A11, horizontal), bit 6 a latch bit nothing uses. 0xC000-0xFFFF is fixed
// to the last bank of the internal ROM. Reads of 0x6000-0x7FFF return the
// microphone: bit 0 low while button A is pressed, bit 1 low while B is,
// bit 2 the microphone's 1-bit converter; bits 3-7 are open bus (high on
// the dumper). The model's buttons are released and its microphone silent
// (bit 2 low). 8 KiB CHR RAM, no PRG RAM.
// An image of more than 128 KiB is the 128 KiB internal ROM followed by
// the cassette's ROM, as such images are laid out; with a 128 KiB image the
// slot is empty and a cassette bank reads the open bus. The latch has no
// reset; the model powers on with the power-on bits (LatchBoard), 0 unless
// they are set.
// Documents: NESdev Wiki "INES Mapper 188" (registers, microphone bits,
// bus conflicts, the layout of its images) and "Bandai M60001-0115P
// pinout".

#include "boards.h"

#include <algorithm>

namespace kd::vdev::boards {
namespace {

constexpr uint32_t kBank = 0x4000;
constexpr uint32_t kInternal = 128 * 1024;
constexpr uint8_t kMicIdle = 0xFB; // open bus, buttons released, microphone low

// The cassette slot, empty: one more bank of floating bus after the image.
BoardSetup withEmptySlot(BoardSetup setup)
{
    if (setup.prg.size() <= kInternal)
        setup.prg.resize(setup.prg.size() + kBank, 0xFF);
    return setup;
}

class Bandai188 : public LatchBoard {
public:
    explicit Bandai188(const BoardSetup& setup)
        : LatchBoard(withEmptySlot(setup))
        , m_internalBanks(static_cast<int>(std::min<size_t>(setup.prg.size(), kInternal) / kBank))
        , m_externalBanks(static_cast<int>((prgSize() - m_internalBanks * kBank) / kBank))
    {}

protected:
    void reset() override
    {
        LatchBoard::reset();
        mapPrg(0xC000, kBank, m_internalBanks - 1);
    }

    bool readPort(uint16_t addr, uint8_t& value) override
    {
        if (addr < 0x6000)
            return false;
        value = kMicIdle;
        return true;
    }

private:
    void latch(uint8_t value) override
    {
        const int bank = value & 0x0F;
        if (value & 0x10)
            mapPrg(0x8000, kBank, bank % m_internalBanks);
        else
            mapPrg(0x8000, kBank, m_internalBanks + bank % m_externalBanks);
        setMirroring((value & 0x20) ? Mirroring::Horizontal : Mirroring::Vertical);
    }

    const int m_internalBanks;
    const int m_externalBanks;
};

} // namespace

std::unique_ptr<Board> makeBandai188(const BoardSetup& setup) { return std::make_unique<Bandai188>(setup); }

} // namespace kd::vdev::boards
