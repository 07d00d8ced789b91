// kdriver-mapper: 21; boards: Konami VRC4a, VRC4c; dump: yes; sram: yes; flash: no
//
// Mapper 21 (Konami VRC4a, VRC4c); the banking is in mapper/lib/vrc24.nut.
// The two address lines that pick a register of a group differ by board:
// A1 (register bit 0) and A2 (bit 1) on VRC4a, A6 and A7 on VRC4c. This
// script sets both lines of a pair (register 1 at +0x42, register 2 at
// +0x84, register 3 at +0xC6), which both boards decode alike, so one script
// serves both without telling them apart. PRG RAM: 8 KiB at 0x6000,
// battery-backed on some VRC4a boards.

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
