// kdriver-mapper: 150; boards: Sachen SA-015, 74LS374N; dump: yes; sram: no; flash: no
//
// Mapper 150 (Sachen SA-015 / 74LS374N): eight 3-bit registers, selected
// by a write to 0x4100 and loaded by a write to 0x4101. Register 5 is the
// 32 KiB PRG bank; the 8 KiB CHR bank is register 2 bit 0 (its bit 3),
// register 4 bit 0 (its bit 2) and register 6 bits 0-1 (its bits 1-0).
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

const SELECT = 0x4100;
const DATA = 0x4101;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x40000;   // 8 banks: register 5
const CHR_BANK = 0x2000;
const CHR_MAX = 0x20000;   // 16 banks: registers 2, 4 and 6

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "SA-015: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, SELECT, 5, DATA, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write(d, SELECT, 2, DATA, b >> 3, SELECT, 4, DATA, (b >> 2) & 1, SELECT, 6, DATA, b & 3);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
