// kdriver-mapper: 139; boards: Sachen 8259C; dump: yes; sram: no; flash: no
//
// Mapper 139 (Sachen 8259C): an index register at 0x4100 and a data
// register at 0x4101. R5 bits 0-2 are the 32 KiB PRG bank; R4 bits 0-2 the
// high CHR bank bits, R0-R3 the low bits of the four 2 KiB CHR slots, and
// R7 bit 0 makes every slot use R0. The 8259C puts PPU A11 and A12 on the
// chip's two lowest bank lines, so with R7 bit 0 set one value of R4/R0
// shows 8 KiB: one call per 8 KiB of CHR. No RAM.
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
const PRG_MAX = 0x40000;    // 8 banks: R5 bits 0-2
const CHR_BANK = 0x2000;
const CHR_MAX = 0x80000;    // 64 x 8 KiB: R4 and R0, 3 bits each

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Sachen 8259C: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x4100, 5, 0x4101, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    cpu_write(d, 0x4100, 7, 0x4101, 1);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write(d, 0x4100, 4, 0x4101, b >> 3, 0x4100, 0, 0x4101, b & 7);
        ppu_read(d, 0x0000, CHR_BANK);
    }
    cpu_write(d, 0x4100, 7, 0x4101, 0);
}
