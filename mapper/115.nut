// kdriver-mapper: 115; boards: Kasheng SFC-02B and kin; dump: yes; sram: no; flash: no
//
// Mapper 115 (Kasheng): an MMC3 with two registers at 0x6000/0x6001. 0x6000
// bit 7 would override the MMC3's PRG banks and stays 0; 0x6001 bit 0 is
// CHR A18 for every 1 KiB bank. PRG: R6 at 0x8000, R7 at 0xA000. CHR: R0/R1
// 2 KiB banks at 0x0000/0x0800, R2-R5 1 KiB banks at 0x1000-0x1C00.

const PRG_BANK = 0x2000;
const PRG_MAX = 0x80000;    // R6/R7 carry 6 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x80000;    // 8 bank bits and A18

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Kasheng 115: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// Two 8 KiB banks per switch: R6 at 0x8000 and R7 at 0xA000 (PRG mode 0).
// The last two banks are always at 0xC000-0xFFFF.
function cpu_dump(d, size, crc)
{
    check_size("PRG", size, 2 * PRG_BANK, PRG_MAX);
    cpu_write(d, 0x6000, 0x00);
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
        cpu_write(d, 0x6001, k >> 8, 0x8000, 0, 0x8001, k & 0xFF, 0x8000, 1, 0x8001, (k + 2) & 0xFF);
        cpu_write(d, 0x8000, 2, 0x8001, (k + 4) & 0xFF, 0x8000, 3, 0x8001, (k + 5) & 0xFF,
                     0x8000, 4, 0x8001, (k + 6) & 0xFF, 0x8000, 5, 0x8001, (k + 7) & 0xFF);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}
