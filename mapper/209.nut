// kdriver-mapper: 209; boards: J.Y. Company; dump: yes; sram: no; flash: no
//
// Mapper 209 (J.Y. Company ASIC), its banking only. 0xD000 is the mode:
// bits 0-1 the PRG layout (2: four 8 KiB banks, PRG 0-2 from 0x8000-0x8002
// and the last bank at 0xE000), bits 3-4 the CHR layout (0: one 8 KiB bank
// from CHR 0), bit 7 PRG at 0x6000 (kept 0). CHR bank registers take their
// low byte at 0x9000-0x9007 and their high byte at 0xA000-0xA007. The
// multiplier, IRQ and nametable registers play no part in a dump.
//
// Mapper 209 is this chip with its CHR latch (4 KiB CHR mode, 0xD003
// bit 7) and ROM nametables enabled by the game; mapper 211 with ROM
// nametables. Neither feature acts in the 8 KiB PRG / 8 KiB CHR layout
// this script dumps through, so it dumps like mapper 90.
//
// How the shipped scripts are written (mapper/README.md has the details):
//  - d is the job's handle; pass it unchanged as the first argument of
//    every native.
//  - Sizes arrive in bytes. Reads and flash calls take or fill the job's
//    buffer at its cursor, in call order: visit each bank once, lowest
//    first, and cover the whole size, no more.
//  - One read or flash call moves at most 0x2000 bytes here (lengths are
//    taken modulo 65536, so never ask for 0x10000 in one call).
//  - cpu_write, ppu_write and cpu_write_flash take up to 8 address/value
//    pairs and send them as one batch; group the writes of one bank switch.
//  - A size the board cannot have is an error (throw): a half-read image
//    must not look like a good one.

const PRG_BANK = 0x2000;
const PRG_MAX = 0x100000;   // 128 banks: 7 bank bits
const CHR_BANK = 0x2000;
const CHR_MAX = 0x200000;   // 256 x 8 KiB from the low byte
const MODE_8K = 0x02;       // 0xD000: 8 KiB PRG banks, one 8 KiB CHR bank

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "J.Y. Company: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    cpu_write(d, 0xD000, MODE_8K);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x8000, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    cpu_write(d, 0xD000, MODE_8K);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write(d, 0x9000, b & 0xFF, 0xA000, b >> 8);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
