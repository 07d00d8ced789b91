// kdriver-mapper: 21; boards: Konami VRC4a, VRC4c; dump: yes; sram: yes; flash: no
//
// Mapper 21 (Konami VRC4a, VRC4c). Registers come in groups of four per
// 4 KiB (0x8000, 0x9000, ... 0xE000); the two address lines that pick one
// of the four differ by board: A1 (register bit 0) and A2 (bit 1) on
// VRC4a, A6 and A7 on VRC4c. This script sets both lines of a pair
// (register 1 at +0x42, register 2 at +0x84, register 3 at +0xC6), which
// both boards decode alike, so one script serves both without telling them
// apart. 0x8000 and 0xA000 are the 8 KiB PRG banks at 0x8000 and 0xA000;
// the last two banks are fixed at 0xC000. 0xB000-0xE000 hold eight 1 KiB
// CHR banks, two registers each (low nibble, then the high bits). Register
// 2 of 0x9000 is the control: bit 1 PRG swap mode (kept 0), bit 0 PRG RAM
// enable (8 KiB at 0x6000, battery-backed on some VRC4a boards).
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
const CHR_MAX = 0x80000;   // 9 bank bits
const RAM_MAX = 0x2000;
const R1 = 0x42;
const R2 = 0x84;
const R3 = 0xC6;

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "VRC4a/c: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// Two 8 KiB banks per switch; the last two are always at 0xC000-0xFFFF.
function cpu_dump(d, size, crc)
{
    check_size("PRG", size, 2 * PRG_BANK, PRG_MAX);
    cpu_write(d, 0x9000 + R2, 0);
    for (local b = 0; b < size / PRG_BANK - 2; b += 2) {
        cpu_write(d, 0x8000, b, 0xA000, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_read(d, 0xC000, 2 * PRG_BANK);
}

// Four 1 KiB banks, k to k + 3, from the register group at a: two CHR
// banks per group.
function chr_banks(d, a, k)
{
    cpu_write(d, a, k, a + R1, k >> 4, a + R2, k + 1, a + R3, (k + 1) >> 4,
                 a + 0x1000, k + 2, a + 0x1000 + R1, (k + 2) >> 4,
                 a + 0x1000 + R2, k + 3, a + 0x1000 + R3, (k + 3) >> 4);
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        chr_banks(d, 0xB000, k);
        chr_banks(d, 0xD000, k + 4);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is disabled again afterwards, as at power-on.
function ram_dump(d, size, size2)
{
    if (size <= 0 || size > RAM_MAX)
        throw "VRC4a/c: SRAM size " + size + " is not 1 to " + RAM_MAX + " bytes";
    cpu_write(d, 0x9000 + R2, 0x01);
    ram_read_write(d, 0x6000, size);
    cpu_write(d, 0x9000 + R2, 0x00);
}
