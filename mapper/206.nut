// kdriver-mapper: 206; boards: Namco 108/109/118, Tengen MIMIC-1 (DxROM); dump: yes; sram: no; flash: no
//
// Mapper 206 (Namco 108 family, DxROM): 0x8000 selects a bank register
// (bits 0-2: R0-R7), 0x8001 loads it. R6/R7 are the 8 KiB PRG banks at
// 0x8000/0xA000, the last two banks are fixed at 0xC000; R0/R1 are 2 KiB
// CHR banks (even 1 KiB numbers) at 0x0000/0x0800, R2-R5 1 KiB banks at
// 0x1000-0x1C00. Four PRG and six CHR bank bits; no PRG RAM.

const PRG_BANK = 0x2000;
const PRG_MAX = 0x20000;   // R6/R7 carry 4 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x10000;   // R0-R5 carry 6 bank bits

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Namco 108: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// Two 8 KiB banks per switch: R6 at 0x8000 and R7 at 0xA000.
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
