// kdriver-mapper: 32; boards: Irem G-101; dump: yes; sram: no; flash: no
//
// Mapper 32 (Irem G-101). 0x8000 and 0xA000 (bits 0-4) are the 8 KiB PRG
// banks at 0x8000 and 0xA000 while 0x9000 bit 1 (PRG mode) is 0; the last
// two banks are fixed at 0xC000. 0xB000-0xB007 are the eight 1 KiB CHR
// banks. No PRG RAM.
//
// How the shipped scripts are written (mapper/README.md has the details):
//  - d is the job's handle; pass it unchanged as the first argument of
//    every native.
//  - Sizes arrive in bytes. Reads and flash calls take or fill the job's
//    buffer at its cursor, in call order: visit each bank once, lowest
//    first, and cover the whole size, no more.
//  - One read or flash call moves at most 0x4000 bytes here (lengths are
//    taken modulo 65536, so never ask for 0x10000 in one call).
//  - cpu_write, ppu_write and cpu_write_flash take up to 8 address/value
//    pairs and send them as one batch; group the writes of one bank switch.
//  - A size the board cannot have is an error (throw): a half-read image
//    must not look like a good one.

const PRG_BANK = 0x2000;
const PRG_MAX = 0x40000;   // 5 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // 8 bank bits

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Irem G-101: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// Two 8 KiB banks per switch; the last two are always at 0xC000-0xFFFF.
function cpu_dump(d, size, crc)
{
    check_size("PRG", size, 2 * PRG_BANK, PRG_MAX);
    cpu_write(d, 0x9000, 0);
    for (local b = 0; b < size / PRG_BANK - 2; b += 2) {
        cpu_write(d, 0x8000, b, 0xA000, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_read(d, 0xC000, 2 * PRG_BANK);
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        cpu_write(d, 0xB000, k, 0xB001, k + 1, 0xB002, k + 2, 0xB003, k + 3,
                     0xB004, k + 4, 0xB005, k + 5, 0xB006, k + 6, 0xB007, k + 7);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}
