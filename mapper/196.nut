// kdriver-mapper: 196; boards: pirate MMC3 boards with moved A0; dump: yes; sram: no; flash: no
//
// Mapper 196: an MMC3 whose A0 input sees CPU A1-A3 (or, on some boards, a
// similar mix of the low address lines) instead of A0: 0x8000 selects,
// 0x800C carries bank data whichever way a board mixes them. A register at
// 0x6000-0x7FFF would replace the PRG banking with one 32 KiB bank; it is
// not written, so the MMC3 banks: R6 at 0x8000, R7 at 0xA000, R0/R1 2 KiB
// CHR at 0x0000/0x0800, R2-R5 1 KiB CHR at 0x1000-0x1C00.

const PRG_BANK = 0x2000;
const PRG_MAX = 0x80000;    // R6/R7 carry 6 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;    // R0-R5 carry 8 bank bits
const DATA = 0x800C;        // the MMC3's bank data register

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Mapper 196: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// Two 8 KiB banks per switch: R6 at 0x8000 and R7 at 0xA000 (PRG mode 0).
// The last two banks are always at 0xC000-0xFFFF.
function cpu_dump(d, size, crc)
{
    check_size("PRG", size, 2 * PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK - 2; b += 2) {
        cpu_write(d, 0x8000, 6, DATA, b, 0x8000, 7, DATA, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_read(d, 0xC000, 2 * PRG_BANK);
}

// 8 KiB per read: R0/R1 and R2-R5 take 12 writes, more than one call carries.
function ppu_dump(d, size, crc)
{
    check_size("CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        cpu_write(d, 0x8000, 0, DATA, k & 0xFF, 0x8000, 1, DATA, (k + 2) & 0xFF);
        cpu_write(d, 0x8000, 2, DATA, (k + 4) & 0xFF, 0x8000, 3, DATA, (k + 5) & 0xFF,
                     0x8000, 4, DATA, (k + 6) & 0xFF, 0x8000, 5, DATA, (k + 7) & 0xFF);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}
