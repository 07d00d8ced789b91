// kdriver-mapper: 119; boards: TQROM (MMC3 with CHR ROM and CHR RAM); dump: yes; sram: no; flash: no
//
// Mapper 119 (TQROM): an MMC3 with 64 KiB of CHR ROM and 8 KiB of CHR RAM;
// bit 6 of a CHR bank number picks the RAM, so the ROM's banks are 0-63
// with bit 6 clear. 0x8000 selects R0-R7 (bits 0-2; PRG mode and CHR
// inversion kept 0), 0x8001 loads it: R6/R7 the 8 KiB PRG banks at
// 0x8000/0xA000, the last two fixed at 0xC000; R0/R1 2 KiB CHR pages at
// 0x0000/0x0800, R2-R5 1 KiB pages at 0x1000-0x1C00. No PRG RAM.

const PRG_BANK = 0x2000;
const PRG_MAX = 0x80000;   // R6/R7 carry 6 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x10000;   // 6 bank bits; bit 6 is the RAM

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "TQROM: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// Two 8 KiB banks per switch: R6 at 0x8000 and R7 at 0xA000 (PRG mode 0).
// The last two banks are always at 0xC000-0xFFFF.
function cpu_dump(d, size, crc)
{
    check_size("PRG", size, 2 * PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK - 2; b += 2) {
        cpu_write(d, 0x8000, 6, 0x8001, b, 0x8000, 7, 0x8001, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_read(d, 0xC000, 2 * PRG_BANK);
}

// 8 KiB per read: R0/R1 and R2-R5 take 12 writes, more than one call carries.
function ppu_dump(d, size, crc)
{
    check_size("CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        cpu_write(d, 0x8000, 0, 0x8001, k, 0x8000, 1, 0x8001, k + 2);
        cpu_write(d, 0x8000, 2, 0x8001, k + 4, 0x8000, 3, 0x8001, k + 5,
                     0x8000, 4, 0x8001, k + 6, 0x8000, 5, 0x8001, k + 7);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}
