// kdriver-mapper: 23; boards: Konami VRC2b, VRC4e, VRC4f; dump: yes; sram: no; flash: no
//
// Mapper 23 (Konami VRC2b, VRC4e, VRC4f). Registers come in groups of four
// per 4 KiB (0x8000, 0x9000, ... 0xE000); the two address lines that pick
// one of the four differ by board: A0/A1 on VRC2b and VRC4f, A2/A3 on
// VRC4e. This script sets both lines of a pair (register 1 at +0x5,
// register 2 at +0xA, register 3 at +0xF), which every one of them decodes
// alike. 0x8000 and 0xA000 are the 8 KiB PRG banks at 0x8000 and 0xA000
// (register 2 of 0x9000 = 0: VRC4's PRG swap mode off; VRC2 takes it as
// mirroring); the last two banks are fixed at 0xC000. 0xB000-0xE000 hold
// eight 1 KiB CHR banks, two registers each (low nibble, then the high
// bits). The catalogue's cartridges of this mapper have no battery RAM.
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
const CHR_MAX = 0x80000;   // VRC4: 9 bank bits (VRC2: 8)
const R1 = 0x5;
const R2 = 0xA;
const R3 = 0xF;

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "VRC2/VRC4: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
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
