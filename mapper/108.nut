// kdriver-mapper: 108; boards: Whirlwind Manu and DH-08 disk conversions; dump: yes; sram: no; flash: no
//
// Mapper 108 (disk-to-cartridge conversions): the last 32 KiB of PRG fixed
// at 0x8000 and an 8 KiB PRG page at 0x6000, selected by bits 0-3 of a
// register that the boards decode in different parts of 0x8000-0xFFFF
// (0x8000-0x8FFF, 0xE000-0xFFFF or 0xF000-0xFFFF); on boards with CHR ROM
// the same bits select the 8 KiB CHR bank. Every bank switch writes both
// 0x8000 and 0xF000, which reaches all of them. The pages below the last
// 32 KiB are read at 0x6000, the last 32 KiB where it is fixed.
//
// How the shipped scripts are written (mapper/README.md has the details):
//  - d is the job's handle; pass it unchanged as the first argument of
//    every native.
//  - Sizes arrive in bytes. Reads and flash calls take or fill the job's
//    buffer at its cursor, in call order: visit each bank once, lowest
//    first, and cover the whole size, no more.
//  - One read or flash call moves at most 0x8000 bytes here (lengths are
//    taken modulo 65536, so never ask for 0x10000 in one call).
//  - cpu_write, ppu_write and cpu_write_flash take up to 8 address/value
//    pairs and send them as one batch; group the writes of one bank switch.
//  - A size the board cannot have is an error (throw): a half-read image
//    must not look like a good one.

const PRG_BANK = 0x2000;
const PRG_FIXED = 0x8000;
const PRG_MAX = 0x20000;   // 16 pages: bits 0-3
const CHR_BANK = 0x2000;
const CHR_MAX = 0x20000;   // 16 banks: bits 0-3

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Mapper 108: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function select_bank(d, bank)
{
    cpu_write(d, 0x8000, bank, 0xF000, bank);
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_FIXED, PRG_MAX);
    for (local b = 0; b < (size - PRG_FIXED) / PRG_BANK; b++) {
        select_bank(d, b);
        cpu_read(d, 0x6000, PRG_BANK);
    }
    cpu_read(d, 0x8000, PRG_FIXED);   // the last 32 KiB, fixed there
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        select_bank(d, b);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
