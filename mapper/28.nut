// kdriver-mapper: 28; boards: Action 53; dump: yes; sram: no; flash: no
//
// Mapper 28 (Action 53): a write to 0x5000-0x5FFF selects a register (0x00
// CHR, 0x01 inner PRG bank, 0x80 mode, 0x81 outer PRG bank), a write to
// 0x8000-0xFFFF loads it. Mode 0x00 is 32 KiB PRG banking with a 32 KiB
// game size, so the outer register alone picks the 32 KiB bank. The CPLD
// has no bus conflicts. CHR is 32 KiB of RAM.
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

const SELECT = 0x5000;
const DATA = 0x8000;
const MODE_32K = 0x00;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x800000;  // 256 banks: 8 outer bank bits

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Action 53: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, SELECT, 0x80, DATA, MODE_32K, SELECT, 0x81, DATA, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}
