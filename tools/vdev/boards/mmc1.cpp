// Mapper 1 (MMC1) and the SxROM boards built on it.
//
// Documents: NESdev Wiki "MMC1" (registers, shift register, power-on and
// reset; the CHR bank 0/1 diagrams of section "SOROM, SUROM and SXROM":
// `xSxxC` on SOROM and `PSSxC` on SXROM, "Select 8 KB PRG RAM bank"),
// "SxROM" (board list and which MMC1 outputs each board wires to what),
// "SOROM" (the battery sits on the chip bit 3 selects), "MMC1 pinout";
// kevtris's board notes on NES-SOROM.
//
// The chip: registers load serially, five writes of bit 0 to 0x8000-0xFFFF
// fill a shift register, and the fifth write's address bits 14-13 pick the
// register (control, CHR bank 0, CHR bank 1, PRG bank). A write with bit 7
// set clears the shift register and sets PRG mode 3. Bit 4 of the PRG
// register disables PRG RAM (0 = enabled). The chip ignores a write on the
// cycle after another write; packets never produce back-to-back cycles, so
// that is not modelled.
//
// The chip's CHR bank outputs CHR A12-A16 are bits 0-4 of CHR bank 0 or 1 (in
// 8 KiB CHR mode bits 1-4 of CHR bank 0, with PPU A12 as CHR A12; in 4 KiB
// mode the register PPU A12 selects, so the board's use of them follows the
// PPU's last access). Boards wire them as follows:
//   mmc1         SKROM, SLROM, SNROM and the like: PRG A14-A17 from the
//                chip, 8 KiB PRG RAM gated by the PRG register; over 256 KiB
//                of PRG (SUROM) CHR A16 (bit 4) is PRG A18, the 256 KiB half
//                all PRG banking works in.
//   mmc1-serom   SEROM, SHROM, SH1ROM: 32 KiB PRG whose A14 is CPU A14, not
//                the chip's output, so 0x8000-0xFFFF always shows the whole
//                PRG whatever the PRG register and mode say. No PRG RAM.
//   mmc1-sorom   SOROM: 16 KiB PRG RAM in two 8 KiB chips, CHR A15 (bit 3)
//                picks the chip (RAM A13). Only the second chip has the
//                battery on the real board; the model keeps both in its .sav.
//   mmc1-sxrom   SXROM: 32 KiB PRG RAM in four 8 KiB banks; bits 3-2 are the
//                bank number ("SS", bit 2 the low bit), so bank b is the
//                RAM's bytes b * 8 KiB on: CHR A14 (bit 2) is RAM A13 and
//                CHR A15 (bit 3) RAM A14. PRG A18 from bit 4 as on SUROM.
//   mmc1a        mapper 155, boards with the MMC1A revision: wired as mmc1,
//                but the MMC1A has no PRG RAM disable, so PRG register bit 4
//                is ignored and the RAM answers always (NESdev Wiki "MMC1",
//                revision differences; "INES Mapper 155"). The MMC1A's other
//                difference, bit 3 bypassing the fixed bank in 16 KiB modes,
//                is not modelled.
//   nes-event    mapper 105, NES-EVENT (Nintendo World Championships 1990):
//                two 128 KiB PRG chips and 8 KiB CHR RAM that is not
//                banked. CHR A15 (CHR bank 0 bit 3) selects the chip: 0 the
//                first, whose 32 KiB bank is CHR A13-A14 (bits 1-2); 1 the
//                second, banked by the MMC1's PRG outputs in the chip's
//                PRG modes. CHR A16 (bit 4) runs the timer while 0 and holds
//                it reset while 1. From power-on the board shows the first
//                32 KiB of the first chip whatever the registers say, until
//                the timer is started for the first time (bit 4 written 0,
//                then 1). The timer itself, a 30-bit M2 counter whose start
//                value comes partly from DIP switches, only raises the IRQ
//                line, which a dumper does not see: not modelled. PRG RAM is
//                gated by PRG register bit 4 as on SNROM. Documents: NESdev
//                Wiki "NES-EVENT" (parts, the $A000 register, the lock) and
//                "INES Mapper 105".
//   mmc1-flash   a repro board for flashing (board.h, installPrgFlash): the
//                SNROM/SUROM wiring with a flash chip for PRG and 8 KiB CHR
//                RAM; the MMC1 drives chip A14-A17 and, past 256 KiB, A18
//                from CHR bank bit 4. In 32 KiB PRG mode CPU A14 is chip A14,
//                so the chip's 0x5555 and 0x2AAA show at 0xD555 and 0xAAAA
//                in every bank. The MMC1 never sees the flash write line.
//   mmc1-flash-chr  the SKROM wiring with flash chips for PRG (A18 tied
//                low: 256 KiB) and CHR (CHR A12-A16 from the MMC1: 128 KiB).
//                In 4 KiB CHR mode CHR bank 0 = 2 puts chip 0x2AAA at PPU
//                0x0AAA and CHR bank 1 = 5 chip 0x5555 at PPU 0x1555.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

enum class Wiring { Generic, Serom, Sorom, Sxrom, Mmc1a, Event, Flash, FlashChr };

class Mmc1 : public Board {
public:
    Mmc1(const BoardSetup& setup, Wiring wiring)
        : Board(setup)
        , m_wiring(wiring)
    {
        if (m_wiring == Wiring::Sorom && setup.sram)
            installSram(16 * 1024);
        else if (m_wiring == Wiring::Sxrom && setup.sram)
            installSram(32 * 1024);
        if (m_wiring == Wiring::Flash || m_wiring == Wiring::FlashChr)
            installPrgFlash();
        if (m_wiring == Wiring::FlashChr)
            installChrFlash(*findFlashChipModel("Am29F040B"));
    }

protected:
    void reset() override
    {
        m_shift = 0;
        m_count = 0;
        m_control = 0x0C; // PRG mode 3: last bank fixed at 0xC000
        m_chr0 = m_chr1 = m_prg = 0;
        m_ppuA12 = 0;
        m_unlocked = false;
        update();
        m_timerRan = false; // the registers' power-on content starts nothing
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x8000)
            return;
        if (value & 0x80) {
            m_shift = 0;
            m_count = 0;
            m_control |= 0x0C;
            update();
            return;
        }
        m_shift |= static_cast<uint8_t>((value & 1) << m_count);
        if (++m_count < 5)
            return;
        switch ((addr >> 13) & 3) {
        case 0: m_control = m_shift; break;
        case 1: m_chr0 = m_shift; break;
        case 2: m_chr1 = m_shift; break;
        case 3: m_prg = m_shift; break;
        }
        m_shift = 0;
        m_count = 0;
        update();
    }

    void ppuAccess(uint16_t addr) override
    {
        const int a12 = (addr >> 12) & 1;
        if (a12 != m_ppuA12) {
            m_ppuA12 = a12;
            if (m_control & 0x10)
                update(); // 4 KiB mode: the outputs follow PPU A12
        }
    }

    bool sramReadable() const override
    {
        if (m_wiring == Wiring::Mmc1a)
            return true;
        return m_wiring != Wiring::Serom && !(m_prg & 0x10);
    }
    bool sramWritable() const override { return sramReadable(); }

    long sramOffset(uint16_t addr) const override
    {
        const uint8_t lines = chrLines();
        uint32_t page = 0;
        if (m_wiring == Wiring::Sorom)
            page = (lines >> 3) & 1;
        else if (m_wiring == Wiring::Sxrom)
            page = (lines >> 2) & 3;
        return static_cast<long>(page * kSramSize + (addr - kSramStart));
    }

private:
    // NES-EVENT: CHR A13-A16 as the board uses them. The PRG banking
    // unlocks once the timer has run (CHR A16 low) and is held again (high).
    void mapEvent()
    {
        constexpr int kChipBanks = 8; // 128 KiB in 16 KiB banks
        const uint8_t lines = chrLines();
        if (!(lines & 0x10))
            m_timerRan = true;
        else if (m_timerRan)
            m_unlocked = true;
        mapChr(0x0000, 0x2000, 0);
        if (!m_unlocked || !(lines & 0x08)) {
            mapPrg(0x8000, 0x8000, m_unlocked ? (lines >> 1) & 3 : 0);
            return;
        }
        const int bank = m_prg & 0x07;
        switch ((m_control >> 2) & 3) {
        case 0:
        case 1: mapPrg(0x8000, 0x8000, (kChipBanks + (bank & 0x06)) / 2); break;
        case 2:
            mapPrg(0x8000, 0x4000, kChipBanks);
            mapPrg(0xC000, 0x4000, kChipBanks + bank);
            break;
        case 3:
            mapPrg(0x8000, 0x4000, kChipBanks + bank);
            mapPrg(0xC000, 0x4000, 2 * kChipBanks - 1);
            break;
        }
    }

    // The chip's CHR A12-A16 outputs as a 5-bit value: CHR bank 0 in 8 KiB
    // mode (A12 itself comes from the PPU, which the bits above it ignore),
    // in 4 KiB mode the register PPU A12 selects.
    uint8_t chrLines() const
    {
        if ((m_control & 0x10) && m_ppuA12)
            return m_chr1;
        return m_chr0;
    }

    void update()
    {
        static constexpr Mirroring kMirroring[] = {Mirroring::SingleScreenLower, Mirroring::SingleScreenUpper,
                                                   Mirroring::Vertical, Mirroring::Horizontal};
        setMirroring(kMirroring[m_control & 3]);

        if (m_wiring == Wiring::Event) {
            mapEvent();
            return;
        }
        if (m_wiring == Wiring::Serom) {
            mapPrg(0x8000, 0x8000, 0); // CPU A14 drives PRG A14; A15+ absent
        } else {
            constexpr uint32_t kHalf = 256 * 1024;
            // SUROM's PRG A18; the SKROM wiring has CHR A16 there instead.
            const bool a18 = m_wiring != Wiring::FlashChr && prgSize() > kHalf;
            const int outer = (a18 && (chrLines() & 0x10)) ? 16 : 0; // in 16 KiB banks
            const int bank = m_prg & 0x0F;
            switch ((m_control >> 2) & 3) {
            case 0:
            case 1: // one 32 KiB bank; the low bit of the bank number is ignored
                mapPrg(0x8000, 0x8000, (outer + (bank & 0x0E)) / 2);
                break;
            case 2: // first bank of the half fixed at 0x8000
                mapPrg(0x8000, 0x4000, outer);
                mapPrg(0xC000, 0x4000, outer + bank);
                break;
            case 3: // last bank of the half fixed at 0xC000
                mapPrg(0x8000, 0x4000, outer + bank);
                mapPrg(0xC000, 0x4000, outer + 15);
                break;
            }
        }

        if (m_control & 0x10) {
            mapChr(0x0000, 0x1000, m_chr0);
            mapChr(0x1000, 0x1000, m_chr1);
        } else {
            mapChr(0x0000, 0x2000, (m_chr0 & 0x1E) / 2);
        }
    }

    const Wiring m_wiring;
    uint8_t m_shift = 0;
    int m_count = 0;
    uint8_t m_control = 0x0C;
    uint8_t m_chr0 = 0;
    uint8_t m_chr1 = 0;
    uint8_t m_prg = 0;
    int m_ppuA12 = 0;
    bool m_timerRan = false;
    bool m_unlocked = false;
};

} // namespace

std::unique_ptr<Board> makeMmc1(const BoardSetup& setup) { return std::make_unique<Mmc1>(setup, Wiring::Generic); }
std::unique_ptr<Board> makeMmc1Serom(const BoardSetup& setup) { return std::make_unique<Mmc1>(setup, Wiring::Serom); }
std::unique_ptr<Board> makeMmc1Sorom(const BoardSetup& setup) { return std::make_unique<Mmc1>(setup, Wiring::Sorom); }
std::unique_ptr<Board> makeMmc1Sxrom(const BoardSetup& setup) { return std::make_unique<Mmc1>(setup, Wiring::Sxrom); }
std::unique_ptr<Board> makeMmc1a(const BoardSetup& setup) { return std::make_unique<Mmc1>(setup, Wiring::Mmc1a); }
std::unique_ptr<Board> makeNesEvent(const BoardSetup& setup) { return std::make_unique<Mmc1>(setup, Wiring::Event); }
std::unique_ptr<Board> makeMmc1Flash(const BoardSetup& setup) { return std::make_unique<Mmc1>(setup, Wiring::Flash); }
std::unique_ptr<Board> makeMmc1FlashChr(const BoardSetup& setup)
{
    return std::make_unique<Mmc1>(setup, Wiring::FlashChr);
}

} // namespace kd::vdev::boards
