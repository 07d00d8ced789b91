// kdriver-mapper: 118; boards: TKSROM, TLSROM (MMC3 TxSROM); dump: yes; sram: yes; flash: no
//
// Mapper 118 (MMC3 on TxSROM boards): an MMC3 whose CHR bank bit 7 drives
// the nametable line instead of CHR A17, so CHR stops at 128 KiB. 0x8000
// selects a bank register (bits 0-2: R0-R7; bit 6 PRG mode; bit 7 CHR
// A12 inversion), 0x8001 loads it. PRG: R6/R7 are the 8 KiB banks at
// 0x8000/0xA000 in mode 0, the last two banks fixed at 0xC000. CHR: R0/R1
// 2 KiB banks (even 1 KiB numbers) at 0x0000/0x0800, R2-R5 1 KiB banks at
// 0x1000-0x1C00. 0xA001 bit 7 enables the 8 KiB PRG RAM at 0x6000 (battery
// on TKSROM), bit 6 protects it against writes; it starts disabled.

const PRG_BANK = 0x2000;
const PRG_MAX = 0x80000;   // R6/R7 carry 6 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x20000;   // R0-R5 carry 7 CHR bank bits
const RAM_MAX = 0x2000;

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "TxSROM: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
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

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is disabled again afterwards, as at power-on.
function ram_dump(d, size, size2)
{
    if (size <= 0 || size > RAM_MAX)
        throw "TxSROM: SRAM size " + size + " is not 1 to " + RAM_MAX + " bytes";
    cpu_write(d, 0xA001, 0x80);
    ram_read_write(d, 0x6000, size);
    cpu_write(d, 0xA001, 0x00);
}
