// kdriver-mapper: 189; boards: TXC 01-22018-400 and kin; dump: yes; sram: no; flash: no
//
// Mapper 189 (TXC): an MMC3 whose CHR banking is kept and whose PRG is one
// 32 KiB bank from a register at 0x4120-0x7FFF (the value's two nibbles
// ORed together). CHR: R0/R1 are 2 KiB banks at 0x0000/0x0800, R2-R5 1 KiB
// banks at 0x1000-0x1C00.

const PRG_BANK = 0x8000;
const PRG_MAX = 0x80000;    // 16 banks: 4 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;    // R0-R5 carry 8 bank bits

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "TXC 189: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x4120, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

// 8 KiB per read: R0/R1 and R2-R5 take 12 writes, more than one call carries.
function ppu_dump(d, size, crc)
{
    check_size("CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        cpu_write(d, 0x8000, 0, 0x8001, k & 0xFF, 0x8000, 1, 0x8001, (k + 2) & 0xFF);
        cpu_write(d, 0x8000, 2, 0x8001, (k + 4) & 0xFF, 0x8000, 3, 0x8001, (k + 5) & 0xFF,
                     0x8000, 4, 0x8001, (k + 6) & 0xFF, 0x8000, 5, 0x8001, (k + 7) & 0xFF);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}
