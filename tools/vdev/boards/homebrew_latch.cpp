// Homebrew and small boards:
//   29  (Sealie Computing RET-CUFROM): a latch at 0x8000-0xFFFF, bits 2-4
//       the 16 KiB PRG bank at 0x8000 (the last fixed at 0xC000), bits 0-1
//       the 8 KiB page of the 32 KiB CHR RAM (not modelled: the base
//       board's 8 KiB); 8 KiB of PRG RAM at 0x6000. No bus conflicts (the
//       latch is gated). A plain latch without reset (Board::hasPlainLatches):
//       it powers on with the power-on bits, bank 0 unless they are set.
//   31  (INL's NSF-style board): eight registers at 0x5000-0x5FFF, picked
//       by A2-A0, each the 4 KiB PRG bank at 0x8000 + n * 0x1000; the last
//       register powers on as 0xFF (the last bank at 0xF000, where the
//       reset vector is), the others as 0 in the model. CHR is 8 KiB of
//       RAM or ROM, not banked.
//   216 (RCM Bonza, Magic Jewelry II): an address latch at 0x8000-0xFFFF:
//       A0 the 32 KiB PRG bank, A1-A3 the 8 KiB CHR bank; the data is
//       ignored. Reads of 0x5000 (a protection check) are not modelled.
// Documents: NESdev Wiki "INES Mapper 029", "INES Mapper 031" and "INES
// Mapper 216" (registers, decoding, power-on of mapper 31).

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Sealie29 : public Board {
public:
    using Board::Board;
    bool hasPlainLatches() const override { return true; }

protected:
    void reset() override
    {
        latch(static_cast<uint8_t>(powerOnBits()));
        mapPrg(0xC000, 0x4000, -1);
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= kPrgStart)
            latch(value);
    }

private:
    void latch(uint8_t value) { mapPrg(0x8000, 0x4000, (value >> 2) & 0x07); }
};

class Inl31 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_bank = {0, 0, 0, 0, 0, 0, 0, 0xFF};
        for (int i = 0; i < 8; ++i)
            update(i);
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x5000 || addr >= 0x6000)
            return;
        m_bank[addr & 7] = value;
        update(addr & 7);
    }

private:
    void update(int i) { mapPrg(static_cast<uint16_t>(0x8000 + i * 0x1000), 0x1000, m_bank[i]); }
    std::array<uint8_t, 8> m_bank{};
};

class Bonza216 : public Board {
public:
    using Board::Board;

protected:
    void reset() override { latch(0); }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        (void)value;
        if (addr >= kPrgStart)
            latch(addr);
    }

private:
    void latch(uint16_t a)
    {
        mapPrg(0x8000, 0x8000, a & 1);
        mapChr(0x0000, 0x2000, (a >> 1) & 0x07);
    }
};

} // namespace

std::unique_ptr<Board> makeSealie29(const BoardSetup& setup) { return std::make_unique<Sealie29>(setup); }
std::unique_ptr<Board> makeInl31(const BoardSetup& setup) { return std::make_unique<Inl31>(setup); }
std::unique_ptr<Board> makeBonza216(const BoardSetup& setup) { return std::make_unique<Bonza216>(setup); }

} // namespace kd::vdev::boards
