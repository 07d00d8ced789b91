// Mapper 4 (MMC3, and the MMC6 of HKROM).
//
// Documents: NESdev Wiki "MMC3" (registers, banking, PRG RAM protect),
// "MMC6" (its internal RAM and enable bits), "TxROM" and "HKROM" (boards).
//
// Even/odd register pairs, decoded on A15-A13 and A0:
// 0x8000 bank select (bits 0-2 target R0-R7, bit 6 PRG mode, bit 7 CHR A12
// inversion), 0x8001 bank data, 0xA000 mirroring, 0xA001 PRG RAM protect
// (bit 7 enable, bit 6 deny writes); 0xC000-0xFFFF are the IRQ registers,
// which a dumper never needs and which are accepted and ignored.
// PRG banks are 8 KiB with the last bank always at 0xE000 and the second to
// last at 0xC000 (mode 0) or 0x8000 (mode 1). CHR: R0/R1 select 2 KiB,
// R2-R5 1 KiB. Power-on: R0-R7 = 0, 2, 4, 5, 6, 7, 0, 1 and PRG RAM off.
// All of that is Mmc3Base (mmc3.h); the plain board adds nothing to it.
// The flash variant carries PRG and CHR flash chips on the full chip
// address; with the power-on banks CPU 0xD555 reaches chip 0x5555 (second
// to last bank of 512 KiB) and 0xAAAA reaches 0x2AAA (R7 = 1).
//
// MMC6 (board "mmc6", HKROM): the same banking, but no external PRG RAM:
// 1 KiB inside the chip at 0x7000-0x7FFF, mirrored every 1 KiB, in two
// 512-byte halves (0x7000-0x71FF, 0x7200-0x73FF). 0x8000 bit 5 enables the
// RAM; while it is clear 0xA001 reads as 0 and ignores writes. 0xA001 bit 7
// enables reading the upper half and bit 6 writing it, bits 5 and 4 the same
// for the lower half; a half is written only while it is readable too. With
// neither half readable 0x7000-0x7FFF is open bus; with one readable the
// other reads 0. 0x6000-0x6FFF is always open bus. The RAM powers on
// disabled. It is the chip's own, so the board always has it.

#include "mmc3.h"

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Mmc3 : public Mmc3Base {
public:
    Mmc3(const BoardSetup& setup, bool flash)
        : Mmc3Base(setup)
    {
        if (flash) {
            installPrgFlash();
            installChrFlash();
        }
    }
};

class Mmc6 : public Mmc3Base {
public:
    explicit Mmc6(const BoardSetup& setup)
        : Mmc3Base(setup)
    {
        installSram(kRam);
    }

protected:
    void resetBoard() override
    {
        m_ramOn = false;
        m_halves = 0;
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= kPrgStart) {
            switch (addr & 0xE001) {
            case 0x8000:
                m_ramOn = value & 0x20;
                if (!m_ramOn)
                    m_halves = 0;
                break;
            case 0xA001:
                if (m_ramOn)
                    m_halves = value;
                return;
            default: break;
            }
        }
        Mmc3Base::writeRegister(addr, value);
    }

    int sramRead(uint16_t addr) override
    {
        const bool upperOn = m_halves & 0x80;
        const bool lowerOn = m_halves & 0x20;
        if (addr < kStart || (!upperOn && !lowerOn))
            return -1;
        if (!((addr & 0x200) ? upperOn : lowerOn))
            return 0;
        return sramByte(addr % kRam);
    }

    void sramWrite(uint16_t addr, uint8_t value) override
    {
        const uint8_t enables = (addr & 0x200) ? 0xC0 : 0x30; // read and write enable of the half
        if (addr >= kStart && (m_halves & enables) == enables)
            setSramByte(addr % kRam, value);
    }

private:
    static constexpr uint32_t kRam = 0x400;
    static constexpr uint16_t kStart = 0x7000;
    bool m_ramOn = false;
    uint8_t m_halves = 0;
};

} // namespace

std::unique_ptr<Board> makeMmc3(const BoardSetup& setup) { return std::make_unique<Mmc3>(setup, false); }
std::unique_ptr<Board> makeMmc3Flash(const BoardSetup& setup) { return std::make_unique<Mmc3>(setup, true); }
std::unique_ptr<Board> makeMmc6(const BoardSetup& setup) { return std::make_unique<Mmc6>(setup); }

} // namespace kd::vdev::boards
