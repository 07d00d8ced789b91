// kdriver-mapper: 21; boards: Konami VRC4a, VRC4c; dump: yes; sram: yes; flash: no
//
// Mapper 21 (Konami VRC4a, VRC4c); the banking is in mapper/lib/vrc24.nut.
// The two address lines that pick a register of a group differ by board:
// A1 (register bit 0) and A2 (bit 1) on VRC4a, A6 and A7 on VRC4c. This
// script sets both lines of a pair (register 1 at +0x42, register 2 at
// +0x84, register 3 at +0xC6), which both boards decode alike, so one script
// serves both without telling them apart. PRG RAM: 8 KiB at 0x6000,
// battery-backed on some VRC4a boards.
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

// The banking is the VRC2/VRC4 family's (mapper/lib/vrc24.nut).
import("vrc24");
board <- Vrc24({
    name = "VRC4a/c",
    r1 = 0x42,
    r2 = 0x84,
    r3 = 0xC6,
    chr_max = 0x80000       // 9 bank bits
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}

function ram_dump(d, size, size2)
{
    board.ram_dump(d, size);
}
