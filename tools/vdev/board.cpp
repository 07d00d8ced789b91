/*
 * Models a cartridge on the console's two buses: each CPU or PPU access is turned into an offset
 * in a PRG or CHR memory, or into a register, SRAM or nametable access. Two slot tables hold the
 * current banks; powerOn() fills them with defaults and then calls the board's reset(), and later
 * register writes can remap them. Reads and writes look up the same tables, so a bank change takes
 * effect on the next access. Virtual hooks decide what a concrete board answers, gates or latches.
 */
#include "board.h"

namespace kd::vdev {

namespace {
constexpr uint16_t kPpuAddressMask = 0x3FFF; // 14 PPU address lines
constexpr uint16_t kNametableStart = 0x2000;
constexpr uint16_t kRegisterStart = 0x4020; // below: console registers, never the cartridge
constexpr uint8_t kOpenBus = 0xFF;          // the dumper pulls an undriven data bus high

uint32_t bankOffset(int bank, uint32_t size, uint32_t memSize)
{
    // A memory smaller than one page counts as a single page, so each bank number gives offset 0
    // and the callers' modulo repeats the content through the page.
    const long pages = memSize >= size ? static_cast<long>(memSize / size) : 1;
    // The second modulo is needed because % keeps the sign in C++. With 8 pages of 16 KiB, bank -1
    // gives -1, then 7, so offset 0x1C000; bank 9 gives 1.
    const long b = ((bank % pages) + pages) % pages;
    return static_cast<uint32_t>(b) * size;
}
} // namespace

// Leaves both slot tables at zero. reset() is virtual and the derived board does not exist yet at
// this point, so powerOn() has to be called on the finished object.
Board::Board(const BoardSetup& setup)
    : m_setup(setup)
    , m_headerMirroring(setup.mirroring)
    , m_mirroring(setup.mirroring)
{
    m_prg = std::make_unique<RomMemory>(setup.prg);
    if (setup.chr.empty())
        m_chr = std::make_unique<RamMemory>(kChrRamSize);
    else
        m_chr = std::make_unique<RomMemory>(setup.chr);
    if (setup.sram)
        m_sram = std::make_unique<RamMemory>(kSramSize);
}

void Board::installSram(uint32_t size) { m_sram = std::make_unique<RamMemory>(size); }

int Board::sramRead(uint16_t addr)
{
    // The enable is checked before the offset, and either one can leave the bus undriven.
    if (!sramReadable())
        return -1;
    const long offset = sramOffset(addr);
    return offset < 0 ? -1 : sramByte(static_cast<uint32_t>(offset));
}

void Board::sramWrite(uint16_t addr, uint8_t value)
{
    if (!sramWritable())
        return;
    const long offset = sramOffset(addr);
    if (offset >= 0)
        setSramByte(static_cast<uint32_t>(offset), value);
}

void Board::installChrRam(uint32_t size) { m_chrRam = std::make_unique<RamMemory>(size); }

void Board::installPrgFlash(const FlashChipModel& part)
{
    auto chip =
        std::make_unique<FlashChip>(m_setup.prgChip ? *m_setup.prgChip : part, m_setup.eraseTime, m_setup.clock);
    // The chip starts with the setup's image and takes the place of the ROM the constructor made.
    chip->fill(m_setup.prg);
    m_prg = std::move(chip);
}

void Board::installChrFlash(const FlashChipModel& part)
{
    auto chip =
        std::make_unique<FlashChip>(m_setup.chrChip ? *m_setup.chrChip : part, m_setup.eraseTime, m_setup.clock);
    chip->fill(m_setup.chr);
    m_chr = std::move(chip);
}

void Board::setEraseHang(bool hang)
{
    if (FlashChip* f = prgFlash())
        f->setEraseHang(hang);
    if (FlashChip* f = chrFlash())
        f->setEraseHang(hang);
}

void Board::powerOn()
{
    // Undoes any setMirroring() a register write made before this power cycle.
    m_mirroring = m_headerMirroring;
    // Until reset() says otherwise: the first 32 KiB of PRG and 8 KiB of CHR.
    mapPrg(kPrgStart, 0x8000, 0);
    mapChr(0x0000, 0x2000, 0);
    // Runs last so that the banks the board maps itself override the defaults above.
    reset();
}

void Board::mapPrg(uint16_t cpuAddr, uint32_t size, int bank)
{
    const uint32_t base = bankOffset(bank, size, m_prg->size());
    for (uint32_t off = 0; off < size; off += kPrgSlotSize) {
        const uint32_t slot = (cpuAddr - kPrgStart + off) / kPrgSlotSize;
        // The modulo mirrors a small chip: a 32 KiB page on a 16 KiB chip puts offset 0x4000 back
        // at 0.
        if (slot < m_prgMap.size())
            m_prgMap[slot] = (base + off) % m_prg->size();
    }
}

void Board::mapChr(uint16_t ppuAddr, uint32_t size, int bank) { mapChrSlots(ppuAddr, size, bank, false); }

void Board::mapChrRam(uint16_t ppuAddr, uint32_t size, int bank) { mapChrSlots(ppuAddr, size, bank, true); }

// Memory and offset are recorded per 1 KiB slot, so CHR ROM and CHR RAM pages can sit side by
// side. With ram set, installChrRam() must have run first.
void Board::mapChrSlots(uint16_t ppuAddr, uint32_t size, int bank, bool ram)
{
    const uint32_t memSize = (ram ? *m_chrRam : *m_chr).size();
    const uint32_t base = bankOffset(bank, size, memSize);
    for (uint32_t off = 0; off < size; off += kChrSlotSize) {
        const uint32_t slot = (ppuAddr + off) / kChrSlotSize;
        if (slot < m_chrMap.size()) {
            m_chrMap[slot] = (base + off) % memSize;
            m_chrInRam[slot] = ram;
        }
    }
}

uint8_t Board::undrivenCpu(uint16_t addr) const { return m_floatingBus ? static_cast<uint8_t>(addr >> 8) : kOpenBus; }

uint8_t Board::undrivenPpu(uint16_t addr) const { return m_floatingBus ? static_cast<uint8_t>(addr & 0xFF) : kOpenBus; }

uint8_t Board::cpuRead(uint16_t addr)
{
    if (addr >= kPrgStart)
        return m_prg->read(prgOffset(addr));
    uint8_t port = undrivenCpu(addr);
    // The board's own port comes before SRAM, so it can overlay part of the SRAM window.
    if (addr >= kRegisterStart && readPort(addr, port))
        return port;
    if (addr >= kSramStart && m_sram) {
        const int byte = sramRead(addr);
        return byte < 0 ? undrivenCpu(addr) : static_cast<uint8_t>(byte);
    }
    return undrivenCpu(addr);
}

void Board::cpuWrite(uint16_t addr, uint8_t value, bool flashStrobe)
{
    if (flashStrobe) {
        if (m_prg->isFlash() && inFlashWindow(addr))
            m_prg->write(prgOffset(addr), value);
        // Returns even when no chip took the byte, so a strobed write never reaches SRAM or a
        // register.
        return;
    }
    if (addr >= kPrgStart && m_prg->isFlash() && selfFlashWindow(addr)) {
        m_prg->write(prgOffset(addr), value);
        return;
    }
    if (addr < kRegisterStart)
        return;
    if (addr >= kPrgStart) {
        // Where the ROM holds 0x05, writing 0x07 latches 0x05.
        if (hasBusConflicts())
            value &= m_prg->read(prgOffset(addr));
    } else if (addr >= kSramStart && m_sram) {
        sramWrite(addr, value);
    }
    // Also reached after an SRAM write, so registers inside 0x6000-0x7FFF see the same byte.
    writeRegister(addr, value);
}

uint8_t Board::ppuRead(uint16_t addr)
{
    addr &= kPpuAddressMask;
    // Comes before the lookup, so a bank change made in this hook already applies to the current
    // access.
    ppuAccess(addr);
    if (addr >= kNametableStart) {
        const int byte = nametableRead(addr);
        return byte < 0 ? undrivenPpu(addr) : static_cast<uint8_t>(byte);
    }
    return chrMemory(addr).read(chrOffset(addr));
}

int64_t Board::prgChipOffset(uint16_t addr) const { return addr >= kPrgStart ? int64_t(prgOffset(addr)) : -1; }

// Does not call ppuAccess(), so asking for an offset cannot disturb a board that follows the PPU
// address lines.
int64_t Board::chrChipOffset(uint16_t addr) const
{
    addr &= kPpuAddressMask;
    return addr < kNametableStart ? int64_t(chrOffset(addr)) : -1;
}

void Board::ppuWrite(uint16_t addr, uint8_t value)
{
    addr &= kPpuAddressMask;
    ppuAccess(addr);
    if (addr < kNametableStart)
        chrMemory(addr).write(chrOffset(addr), value);
    else
        nametableWrite(addr, value);
}

// For 0x2400 vertical gives 1 and horizontal 0; for 0x2800 it is the other way round.
int Board::ciramA10(uint16_t ppuAddr) const
{
    switch (m_mirroring) {
    case Mirroring::Vertical:
    case Mirroring::FourScreen: return (ppuAddr >> 10) & 1;
    case Mirroring::Horizontal: return (ppuAddr >> 11) & 1;
    case Mirroring::SingleScreenLower: return 0;
    case Mirroring::SingleScreenUpper: return 1;
    }
    return 0;
}

} // namespace kd::vdev
