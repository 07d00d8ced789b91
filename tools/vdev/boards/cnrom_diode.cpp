// Mapper 185 (CNROM with protection diodes): fixed 16 or 32 KiB PRG and
// one 8 KiB CHR ROM. The CHR latch at 0x8000-0xFFFF (bus conflicts) does
// not bank: diodes from its outputs drive the CHR chip's enables, so CHR
// answers only for the values the board was wired for, and otherwise the
// PPU data bus floats (the dumper reads 0xFF). Boards of a known wiring
// answer when latch bits 0-1 hold their key (0-3); a board of unknown
// wiring is taken to answer unless the low four bits are all 0 or the latch
// holds 0x13, the values games write to switch CHR off. The latch powers on
// as 0.
// The floating bus is one more 8 KiB CHR page of 0xFF after the image's,
// mapped while CHR is off.
//
// Documents: NESdev Wiki "INES Mapper 185", "CNROM" and "Bus conflict".

#include "boards.h"

namespace kd::vdev::boards {
namespace {

constexpr uint32_t kChrPage = 0x2000;
constexpr int kUnknownWiring = -1;

bool chrEnabled(uint8_t latch, int key)
{
    if (key == kUnknownWiring)
        return (latch & 0x0F) != 0 && latch != 0x13;
    return (latch & 0x03) == key;
}

BoardSetup withFloatingPage(BoardSetup setup)
{
    if (!setup.chr.empty())
        setup.chr.resize((setup.chr.size() + kChrPage - 1) / kChrPage * kChrPage + kChrPage, 0xFF);
    return setup;
}

class CnromDiode : public LatchBoard {
public:
    CnromDiode(const BoardSetup& setup, int key) : LatchBoard(withFloatingPage(setup)), m_key(key) {}

private:
    void latch(uint8_t value) override
    {
        const int floating = static_cast<int>(chrSize() / kChrPage) - 1;
        mapChr(0x0000, kChrPage, chrEnabled(value, m_key) ? 0 : floating);
    }

    const int m_key;
};

} // namespace

std::unique_ptr<Board> makeCnromDiode(const BoardSetup& setup) { return std::make_unique<CnromDiode>(setup, kUnknownWiring); }
std::unique_ptr<Board> makeCnromDiodeKey0(const BoardSetup& setup) { return std::make_unique<CnromDiode>(setup, 0); }
std::unique_ptr<Board> makeCnromDiodeKey1(const BoardSetup& setup) { return std::make_unique<CnromDiode>(setup, 1); }
std::unique_ptr<Board> makeCnromDiodeKey2(const BoardSetup& setup) { return std::make_unique<CnromDiode>(setup, 2); }
std::unique_ptr<Board> makeCnromDiodeKey3(const BoardSetup& setup) { return std::make_unique<CnromDiode>(setup, 3); }

} // namespace kd::vdev::boards
