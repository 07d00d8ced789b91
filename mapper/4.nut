// kdriver-mapper: 4; boards: TxROM (MMC3), TKROM, HKROM (MMC6), MMC3 flash board; dump: yes; sram: yes; flash: yes
//
// Mapper 4 (MMC3). 0x8000 selects a bank register (bits 0-2: R0-R7; bit 6:
// PRG mode; bit 7: CHR A12 inversion), 0x8001 loads it. PRG: 8 KiB banks,
// R6 at 0x8000 and R7 at 0xA000 in mode 0, the last two banks fixed at
// 0xC000 and 0xE000. CHR: R0/R1 are 2 KiB banks (even 1 KiB numbers) at
// 0x0000/0x0800, R2-R5 1 KiB banks at 0x1000-0x1C00; inversion swaps the
// halves. 0xA001 bit 7 enables the 8 KiB PRG RAM at 0x6000, bit 6 protects
// it against writes; it starts disabled.
//
// MMC6 (HKROM: StarTropics, Zoda's Revenge) banks the same way but has 1 KiB
// of RAM inside the chip at 0x7000-0x73FF (mirrored up to 0x7FFF), enabled
// by 0x8000 bit 5; 0xA001 then enables each 512-byte half for reading (bits
// 7 and 5, upper and lower) and writing (bits 6 and 4). Nothing on the bus
// tells the two chips apart safely, so the RAM size chooses: 1 KiB means an
// MMC6, and its save is those 1024 bytes in address order, the size and
// layout emulators keep for HKROM games. Every bank switch here writes
// 0x8000 with bit 5 clear, which keeps an MMC6's RAM off during dumps.
//
// The MMC3 flash board carries 512 KiB PRG and CHR flash chips on the full
// chip address; the chips decode command addresses on A14-A0. PRG: the
// fixed bank at 0xC000 (second to last) puts chip 0x5555 at CPU 0xD555 and
// R7 = 1 puts 0x2AAA at 0xAAAA, so data is programmed through R6 at 0x8000.
// CHR: with inversion on, R4 = 0x15 puts chip 0x5555 at PPU 0x0955 and
// R5 = 0x0A puts 0x2AAA at 0x0EAA; data goes through R0/R1 at 0x1000-0x1FFF.
// An image smaller than the chip keeps its banks at their own numbers, and
// its last two PRG banks also go into the chip's last two, which the MMC3
// fixes at 0xC000-0xFFFF: that is where the console and cpu_dump look.

const PRG_BANK = 0x2000;
const PRG_MAX = 0x80000;   // R6/R7 carry 6 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // R0-R5 carry 8 bank bits
const RAM_MAX = 0x2000;
const MMC6_RAM = 0x400;

const CHR_UNLOCK1 = 0x0955;
const CHR_UNLOCK2 = 0x0EAA;

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "MMC3: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// Two 8 KiB banks per switch: R6 at 0x8000 and R7 at 0xA000 (PRG mode 0).
// The last two banks are always at 0xC000-0xFFFF.
function cpu_dump(d, size, crc)
{
    check_size("PRG", size, 2 * PRG_BANK, PRG_MAX);
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks - 2; b += 2) {
        cpu_write(d, 0x8000, 6, 0x8001, b, 0x8000, 7, 0x8001, b + 1);
        // The last switch sits beside the two fixed banks: one 32 KiB read.
        if (b + 4 == banks) {
            cpu_read(d, 0x8000, 4 * PRG_BANK);
            return;
        }
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_read(d, 0xC000, 2 * PRG_BANK);
}

// 8 KiB per read: R0/R1 and R2-R5 take 12 writes, more than one call carries.
function ppu_dump(d, size, crc)
{
    check_size("CHR", size, 8 * CHR_BANK, CHR_MAX);
    local banks = size / CHR_BANK;
    local k = 0;
    // Two 8 KiB windows take twelve register loads, 24 pairs: three full
    // batches, each followed by one read of what it completed, in order.
    // 0x8000 bit 7 (CHR A12 inversion) moves R0/R1 to 0x1000 and R2-R5 to
    // 0x0000, so the second batch's four registers show contiguous 6 KiB:
    //   1: R0-R3 plain                0x0000-0x17FF  banks k..k+5
    //   2: R4, R5, R0, R1 inverted    0x0800-0x1FFF  banks k+6..k+11
    //   3: R2-R5 inverted             0x0000-0x0FFF  banks k+12..k+15
    for (; k + 16 <= banks; k += 16) {
        cpu_write(d, 0x8000, 0, 0x8001, k, 0x8000, 1, 0x8001, k + 2,
                     0x8000, 2, 0x8001, k + 4, 0x8000, 3, 0x8001, k + 5);
        ppu_read(d, 0x0000, 6 * CHR_BANK);
        cpu_write(d, 0x8000, 0x84, 0x8001, k + 6, 0x8000, 0x85, 0x8001, k + 7,
                     0x8000, 0x80, 0x8001, k + 8, 0x8000, 0x81, 0x8001, k + 10);
        ppu_read(d, 0x0800, 6 * CHR_BANK);
        cpu_write(d, 0x8000, 0x82, 0x8001, k + 12, 0x8000, 0x83, 0x8001, k + 13,
                     0x8000, 0x84, 0x8001, k + 14, 0x8000, 0x85, 0x8001, k + 15);
        ppu_read(d, 0x0000, 4 * CHR_BANK);
    }
    // An odd 8 KiB window (8 KiB of CHR in all): two batches.
    if (k < banks) {
        cpu_write(d, 0x8000, 0, 0x8001, k, 0x8000, 1, 0x8001, k + 2);
        cpu_write(d, 0x8000, 2, 0x8001, k + 4, 0x8000, 3, 0x8001, k + 5,
                     0x8000, 4, 0x8001, k + 6, 0x8000, 5, 0x8001, k + 7);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}

function ram_dump(d, size, size2)
{
    if (size <= 0 || size > RAM_MAX)
        throw "MMC3: SRAM size " + size + " is not 1 to " + RAM_MAX + " bytes";
    if (size == MMC6_RAM) {
        // MMC6: the RAM on, both halves readable and writable; afterwards
        // the halves off, then the RAM.
        cpu_write(d, 0x8000, 0x20, 0xA001, 0xF0);
        ram_read_write(d, 0x7000, size);
        cpu_write(d, 0xA001, 0x00, 0x8000, 0x00);
        return;
    }
    cpu_write(d, 0xA001, 0x80);
    ram_read_write(d, 0x6000, size);
    cpu_write(d, 0xA001, 0x00);
}

function prg_unlock_banks(d)
{
    cpu_write(d, 0x8000, 7, 0x8001, 1);
}

function chr_unlock_banks(d)
{
    cpu_write(d, 0x8000, 0x84, 0x8001, 0x15, 0x8000, 0x85, 0x8001, 0x0A);
}

// JEDEC chip erase: unlock, 0x80, unlock, 0x10. The program polls the chip
// until it reads 0xFF.
function cpu_erase(d, size, size2)
{
    prg_unlock_banks(d);
    cpu_write_flash(d, 0xD555, 0xAA, 0xAAAA, 0x55, 0xD555, 0x80,
                       0xD555, 0xAA, 0xAAAA, 0x55, 0xD555, 0x10);
}

function ppu_erase(d, size, size2)
{
    chr_unlock_banks(d);
    ppu_write(d, CHR_UNLOCK1, 0xAA, CHR_UNLOCK2, 0x55, CHR_UNLOCK1, 0x80,
                 CHR_UNLOCK1, 0xAA, CHR_UNLOCK2, 0x55, CHR_UNLOCK1, 0x10);
}

// Asked before anything is erased: the sizes this board can be flashed with.
function flash_check(prg, chr)
{
    check_size("PRG", prg, 2 * PRG_BANK, PRG_MAX);
    if (chr != 0)
        check_size("CHR", chr, 4 * CHR_BANK, CHR_MAX);
}
// The image's last 16 KiB go into the fixed banks, the chip's last two,
// where the console looks for them; the others through R6.
function cpu_flash(d, size, size2)
{
    check_size("PRG", size, 2 * PRG_BANK, PRG_MAX);
    prg_unlock_banks(d);
    flash_configure(d, 0xD555, 0xAAAA, 0, 0);
    for (local b = 0; b < size / PRG_BANK - 2; b++) {
        cpu_write(d, 0x8000, 6, 0x8001, b);
        prg_flash(d, 0x8000, PRG_BANK);
    }
    prg_flash(d, 0xC000, 2 * PRG_BANK);
}

// 4 KiB per request through R0/R1 at 0x1000-0x1FFF (inversion on).
function ppu_flash(d, size, size2)
{
    check_size("CHR", size, 4 * CHR_BANK, CHR_MAX);
    chr_unlock_banks(d);
    flash_configure(d, CHR_UNLOCK1, CHR_UNLOCK2, 0, 0);
    for (local k = 0; k < size / CHR_BANK; k += 4) {
        cpu_write(d, 0x8000, 0x80, 0x8001, k, 0x8000, 0x81, 0x8001, k + 2);
        chr_flash(d, 0x1000, 4 * CHR_BANK);
    }
}
