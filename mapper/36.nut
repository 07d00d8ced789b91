// kdriver-mapper: 36; boards: TXC 01-22000; dump: yes; sram: no; flash: no
//
// Mapper 36 (TXC 01-22000 boards): a latch at 0x4200 selects the 8 KiB CHR
// bank (bits 0-3). The PRG bank comes from the TXC chip at 0x4100-0x4103:
// 0x4103 = 0 load mode, 0x4101 = 0 no inversion, 0x4102 the staged value,
// a write to 0x4100 loads it, and a write to 0x8000-0xFFFF copies it to the
// chip's output, whose bits 0-1 are the 32 KiB PRG bank. That last write's
// data is not used; it is 0, which no bus conflict can change.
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

const CHR_REG = 0x4200;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x20000;   // 4 banks: output bits 0-1
const CHR_BANK = 0x2000;
const CHR_MAX = 0x20000;   // 16 banks: bits 0-3

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "TXC 01-22000: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x4103, 0, 0x4101, 0, 0x4102, b, 0x4100, 0, 0x8000, 0);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write(d, CHR_REG, b);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
