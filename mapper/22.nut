// kdriver-mapper: 22; boards: Konami VRC2a; dump: yes; sram: no; flash: no
//
// Mapper 22 (Konami VRC2a). Registers come in groups of four per 4 KiB
// (0x8000, 0x9000, ... 0xE000), picked by A1 (register bit 0) and A0 (bit
// 1). 0x8000 and 0xA000 are the 8 KiB PRG banks at 0x8000 and 0xA000; the
// last two banks are fixed at 0xC000. 0xB000-0xE000 hold eight 1 KiB CHR
// banks, two registers each (low nibble, then the high bits). The board
// leaves the chip's CHR A10 output unconnected and wires its A11 and up to
// the ROM's A10 and up: a page shows 1 KiB bank (register >> 1), so bank k
// is written as 2k. No PRG RAM on the catalogue's cartridges.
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
const CHR_MAX = 0x20000;   // 8 register bits, the lowest unconnected
const R1 = 0x2;
const R2 = 0x1;
const R3 = 0x3;

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "VRC2a: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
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
    local r0 = k << 1, r1 = (k + 1) << 1, r2 = (k + 2) << 1, r3 = (k + 3) << 1;
    cpu_write(d, a, r0, a + R1, r0 >> 4, a + R2, r1, a + R3, r1 >> 4,
                 a + 0x1000, r2, a + 0x1000 + R1, r2 >> 4,
                 a + 0x1000 + R2, r3, a + 0x1000 + R3, r3 >> 4);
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
