// kdriver-mapper: 226; boards: 76-in-1, 42-in-1 and similar multicarts; dump: yes; sram: no; flash: no
//
// Mapper 226: two registers in 0x8000-0xFFFF chosen by A0. Even: bits 0-4
// the 16 KiB bank's bits 0-4, bit 5 16 KiB banking (0: the 32 KiB pair),
// bit 6 mirroring, bit 7 bank bit 5. Odd: bit 0 bank bit 6, bit 1 CHR RAM
// write protect. CHR is 8 KiB of RAM.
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

const PRG_BANK = 0x8000;
const PRG_MAX = 0x200000;   // 128 x 16 KiB: 7 bank bits

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Mapper 226: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        local bank = 2 * b;
        cpu_write(d, 0x8001, (bank >> 6) & 1, 0x8000, (bank & 0x1F) | (((bank >> 5) & 1) << 7));
        cpu_read(d, 0x8000, PRG_BANK);
    }
}
