#pragma once
// A cartridge board: the chips (PRG, CHR, optional SRAM) and the logic that
// maps the console's CPU and PPU buses onto them. The base class does the
// mapping from page tables; a concrete board only names its page sizes by
// the calls it makes, sets its power-on state in reset() and reacts to
// register writes in writeRegister(). See board_registry.cpp for the list of
// boards and how to add one.

#include "flash_chip.h"
#include "memory.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace kd::vdev {

enum class Mirroring { Horizontal, Vertical, SingleScreenLower, SingleScreenUpper, FourScreen };

// What a board is built from: the image's memories and header facts, plus
// the flash chips and their timing for boards that carry flash.
struct BoardSetup {
    std::vector<uint8_t> prg; // PRG ROM, or the initial content of PRG flash
    std::vector<uint8_t> chr; // CHR ROM; empty means CHR RAM (or blank CHR flash)
    Mirroring mirroring = Mirroring::Horizontal;
    bool sram = false; // 8 KiB battery-backed SRAM at CPU 0x6000
    // The part soldered where the board has flash; null: the board's own.
    const FlashChipModel* prgChip = nullptr;
    const FlashChipModel* chrChip = nullptr;
    // Every erase takes this long; none: the chip's typical times.
    FlashChip::EraseTime eraseTime;
    FlashChip::Clock clock; // empty: the steady clock
};

class Board {
public:
    static constexpr uint16_t kSramStart = 0x6000;
    static constexpr uint32_t kSramSize = 0x2000;
    static constexpr uint16_t kPrgStart = 0x8000;
    static constexpr uint32_t kChrRamSize = 0x2000;
    // Page tables at the finest granularity that boards switch: 4 KiB on
    // the CPU side, 1 KiB on the PPU side. Larger pages fill several slots.
    static constexpr uint32_t kPrgSlotSize = 0x1000;
    static constexpr uint32_t kChrSlotSize = 0x0400;
    static constexpr int kPrgSlots = 0x8000 / kPrgSlotSize;
    static constexpr int kChrSlots = 0x2000 / kChrSlotSize;
    static_assert(kSramStart + kSramSize == kPrgStart, "SRAM window ends where PRG begins");

    explicit Board(const BoardSetup& setup);
    virtual ~Board() = default;
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // The state after the console's reset: registers cleared, power-on banks.
    void powerOn();

    // A board whose bank registers are plain latch chips (a 74x161 used as a
    // latch, a 74x174, a 74x377 or the like) with no reset line: the
    // cartridge connector carries none, so at power-on they hold whatever
    // the chips came up with, and nothing the dumper sends clears them short
    // of power (NESdev Wiki "BNROM": "The bank number at power on is not
    // defined. The 6502's vectors must be present in all banks").
    virtual bool hasPlainLatches() const { return false; }
    // What those latches hold after the next powerOn(): each takes its own
    // bits of `bits` (the low byte for a board with one 8-bit latch). 0, the
    // model's default, is the state the boards' comments give as power-on.
    void setPowerOnBits(uint64_t bits) { m_powerOnBits = bits; }

    uint8_t cpuRead(uint16_t addr);
    // flashStrobe: a write on the device's flash write line, which a flash
    // board takes to its PRG chip's write enable (inside the board's flash
    // window) and nothing else: no register latches it, and a board without
    // a flash chip has nothing on that line. A plain write reaches the
    // registers, and the chip only on a board that decodes CPU writes to its
    // chip itself (selfFlashWindow).
    void cpuWrite(uint16_t addr, uint8_t value, bool flashStrobe = false);
    // The PPU bus has 14 address lines; 0x2000-0x3FFF is the console's
    // nametable RAM, which a dumper without a console does not have.
    uint8_t ppuRead(uint16_t addr);
    void ppuWrite(uint16_t addr, uint8_t value);
    // Where a read of addr lands in the PRG chip (CPU 0x8000-0xFFFF) or the
    // CHR memory (PPU 0x0000-0x1FFF) with the banks mapped now: its offset
    // there, or -1 on addresses those do not answer. Reads nothing.
    int64_t prgChipOffset(uint16_t addr) const;
    int64_t chrChipOffset(uint16_t addr) const;
    uint32_t prgSize() const { return m_prg->size(); }
    uint32_t chrSize() const { return m_chr->size(); }

    Mirroring mirroring() const { return m_mirroring; }
    // The level the board drives on CIRAM A10 for a nametable address.
    int ciramA10(uint16_t ppuAddr) const;

    bool hasSram() const { return m_sram != nullptr; }
    std::vector<uint8_t>* sram() { return m_sram ? &m_sram->bytes() : nullptr; }

    FlashChip* prgFlash() { return m_prg->isFlash() ? static_cast<FlashChip*>(m_prg.get()) : nullptr; }
    FlashChip* chrFlash() { return m_chr->isFlash() ? static_cast<FlashChip*>(m_chr.get()) : nullptr; }
    void setEraseHang(bool hang);
    // What an undriven data bus reads: 0xFF when the dumper pulls it high
    // (the default), else what the bus last carried, as on the console: the
    // high byte of the address on the CPU bus, whose last cycle before the
    // data is the operand's high byte, and the low byte on the PPU bus,
    // which carries A0-A7 on its data lines before the data (AD0-AD7).
    void setFloatingBus(bool floating) { m_floatingBus = floating; }
    uint8_t undrivenCpu(uint16_t addr) const;
    uint8_t undrivenPpu(uint16_t addr) const;

protected:
    // Power-on registers and banks. Called by powerOn().
    virtual void reset() = 0;
    // A plain CPU write at 0x4020-0xFFFF (after bus conflicts are applied
    // for 0x8000-0xFFFF, and after SRAM took its byte at 0x6000-0x7FFF).
    virtual void writeRegister(uint16_t addr, uint8_t value)
    {
        (void)addr;
        (void)value;
    }
    // A CPU read at 0x4020-0x7FFF that the board answers itself (a data
    // port, a chip's own RAM): set `value` and return true. Otherwise the
    // SRAM or the open bus answers.
    virtual bool readPort(uint16_t addr, uint8_t& value)
    {
        (void)addr;
        (void)value;
        return false;
    }
    // Boards whose register latch sits on the data bus while the ROM drives
    // it: the latch sees the written value ANDed with the ROM byte.
    virtual bool hasBusConflicts() const { return false; }
    virtual bool sramReadable() const { return true; }
    virtual bool sramWritable() const { return true; }
    // Where a CPU address 0x6000-0x7FFF lands in the battery RAM, or -1 where
    // no RAM answers (open bus). Default: the 8 KiB window on the whole RAM.
    // Boards with paged or smaller RAM override it.
    virtual long sramOffset(uint16_t addr) const { return addr - kSramStart; }
    // A read and a write of the RAM window, for boards whose RAM gating is
    // more than one read and one write enable (MMC6). sramRead returns the
    // byte, or -1 for open bus.
    virtual int sramRead(uint16_t addr);
    virtual void sramWrite(uint16_t addr, uint8_t value);
    // Called on every PPU bus access, for boards whose outputs follow PPU
    // address lines (MMC1's CHR registers in 4 KiB mode).
    virtual void ppuAccess(uint16_t addr) { (void)addr; }
    // A PPU access at 0x2000-0x3FFF that the cartridge answers itself (CHR
    // ROM as nametables, nametable RAM of its own): return the byte, or -1
    // where only the console's nametable RAM would answer (open bus here).
    virtual int nametableRead(uint16_t addr)
    {
        (void)addr;
        return -1;
    }
    virtual void nametableWrite(uint16_t addr, uint8_t value)
    {
        (void)addr;
        (void)value;
    }
    // CPU addresses where a flash-strobed write goes to the PRG flash chip.
    virtual bool inFlashWindow(uint16_t addr) const { return addr >= kPrgStart; }
    // Self-flashable boards (the console programs them): CPU addresses
    // whose plain writes the board's own logic turns into the chip's write
    // enable. None on a board flashed only by a programmer.
    virtual bool selfFlashWindow(uint16_t addr) const
    {
        (void)addr;
        return false;
    }

    // Map `size` bytes of CPU space from `cpuAddr` (0x8000-0xFFFF) to bank
    // `bank` of that size; a negative bank counts from the end (-1 = last).
    // Banks beyond the chip wrap, as unconnected upper address lines do.
    void mapPrg(uint16_t cpuAddr, uint32_t size, int bank);
    void mapChr(uint16_t ppuAddr, uint32_t size, int bank);
    // The plain latches' power-on content (setPowerOnBits), for reset().
    uint64_t powerOnBits() const { return m_powerOnBits; }
    // Boards with CHR RAM of another size than the base board's 8 KiB, or
    // beside CHR ROM, install it in their constructor and map its pages
    // with mapChrRam() (same rules as mapChr); mapChr() maps the CHR ROM
    // (or the base board's CHR RAM) again.
    void installChrRam(uint32_t size);
    void mapChrRam(uint16_t ppuAddr, uint32_t size, int bank);
    uint8_t chrRomByte(uint32_t offset) { return m_chr->read(offset % m_chr->size()); }
    uint8_t chrRamByte(uint32_t offset) { return m_chrRam->read(offset % m_chrRam->size()); }
    void setChrRamByte(uint32_t offset, uint8_t value) { m_chrRam->write(offset % m_chrRam->size(), value); }
    void setMirroring(Mirroring m) { m_mirroring = m; }
    Mirroring headerMirroring() const { return m_headerMirroring; }

    // Boards whose battery RAM is not 8 KiB size it in their constructor.
    void installSram(uint32_t size);
    uint32_t sramSize() const { return m_sram ? static_cast<uint32_t>(m_sram->bytes().size()) : 0; }
    uint8_t sramByte(uint32_t offset) { return m_sram->read(offset % sramSize()); }
    void setSramByte(uint32_t offset, uint8_t value) { m_sram->write(offset % sramSize(), value); }

    // Flash boards replace their ROM with flash chips in their constructor.
    // A repro board built to be flashed by a programmer is its mask-ROM
    // board with the ROM sockets holding 32-pin flash parts: the chip's
    // address lines take the board's bank outputs where the ROM's did (the
    // lines the board does not drive tied low), its /OE follows /ROMSEL as
    // the ROM's did (so a latch on the data bus meets the chip's output, as
    // it met the ROM's), and its /WE is the cartridge's flash write line,
    // which only the device drives: a console never programs such a board,
    // and the board's registers never see that line. CHR flash takes its /WE
    // from the PPU's /WR, as CHR RAM does. Self-flashable boards (UNROM 512,
    // GTROM) decode the chip's /WE from CPU writes themselves; see
    // selfFlashWindow().
    // The part the setup names is soldered, else `part`, the board's usual one.
    void installPrgFlash(const FlashChipModel& part = defaultFlashChipModel());
    void installChrFlash(const FlashChipModel& part = defaultFlashChipModel());

private:
    uint32_t prgOffset(uint16_t addr) const
    {
        return m_prgMap[(addr - kPrgStart) / kPrgSlotSize] + addr % kPrgSlotSize;
    }
    uint32_t chrOffset(uint16_t addr) const { return m_chrMap[addr / kChrSlotSize] + addr % kChrSlotSize; }
    void mapChrSlots(uint16_t ppuAddr, uint32_t size, int bank, bool ram);
    Memory& chrMemory(uint16_t addr) { return m_chrInRam[addr / kChrSlotSize] ? *m_chrRam : *m_chr; }

    BoardSetup m_setup;
    std::unique_ptr<Memory> m_prg;
    std::unique_ptr<Memory> m_chr;
    std::unique_ptr<RamMemory> m_sram;
    std::unique_ptr<RamMemory> m_chrRam;
    std::array<uint32_t, kPrgSlots> m_prgMap{};
    std::array<uint32_t, kChrSlots> m_chrMap{};
    std::array<bool, kChrSlots> m_chrInRam{};
    Mirroring m_headerMirroring;
    Mirroring m_mirroring;
    bool m_floatingBus = false;
    uint64_t m_powerOnBits = 0;
};

// A board whose one register is a latch written anywhere in 0x8000-0xFFFF,
// on the data bus while the ROM drives it (bus conflicts), with no reset
// line: it powers on holding the low byte of the power-on bits (0 unless
// they are set). A subclass only says what the latch selects.
class LatchBoard : public Board {
public:
    using Board::Board;
    bool hasPlainLatches() const override { return true; }

protected:
    void reset() override { latch(static_cast<uint8_t>(powerOnBits())); }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= kPrgStart)
            latch(value);
    }
    bool hasBusConflicts() const override { return true; }
    virtual void latch(uint8_t value) = 0;
};

} // namespace kd::vdev
