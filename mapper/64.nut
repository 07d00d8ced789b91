// kdriver-mapper: 64; boards: Tengen RAMBO-1; dump: yes; sram: no; flash: no
//
// Mapper 64 (Tengen RAMBO-1). 0x8000 selects a bank register (bits 0-3:
// R0-R9 and RF; bit 5 1 KiB CHR mode; bit 6 PRG mode; bit 7 CHR A12
// inversion), 0x8001 loads it. PRG mode 0: R6, R7, RF are the 8 KiB banks
// at 0x8000, 0xA000, 0xC000, the last bank fixed at 0xE000. CHR with bit 5
// clear: R0/R1 2 KiB banks (even 1 KiB numbers) at 0x0000/0x0800, R2-R5
// 1 KiB banks at 0x1000-0x1C00. No PRG RAM.

const PRG_BANK = 0x2000;
const PRG_MAX = 0x80000;   // 6 PRG address lines above the bank
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // 8 bank bits

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "RAMBO-1: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// Two 8 KiB banks per switch: R6 at 0x8000 and R7 at 0xA000 (PRG mode 0).
// The last bank is always at 0xE000; the one before it goes to 0xC000.
function cpu_dump(d, size, crc)
{
    check_size("PRG", size, 2 * PRG_BANK, PRG_MAX);
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks - 2; b += 2) {
        cpu_write(d, 0x8000, 6, 0x8001, b, 0x8000, 7, 0x8001, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_write(d, 0x8000, 15, 0x8001, banks - 2);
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
