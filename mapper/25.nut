// kdriver-mapper: 25; boards: Konami VRC4b, VRC4d, VRC2c; dump: yes; sram: yes; flash: no
//
// Mapper 25 (Konami VRC4b, VRC4d, VRC2c); the banking is in
// mapper/lib/vrc24.nut. The two address lines that pick a register of a
// group differ by board: A1 (register bit 0) and A0 (bit 1) on VRC4b and
// VRC2c, A3 and A2 on VRC4d. This script sets both lines of a pair
// (register 1 at +0xA, register 2 at +0x5, register 3 at +0xF), which every
// one of them decodes alike.

// The banking is the VRC2/VRC4 family's (mapper/lib/vrc24.nut).
import("vrc24");
board <- Vrc24({
    name = "VRC2/VRC4",
    r1 = 0xA,
    r2 = 0x5,
    r3 = 0xF,
    chr_max = 0x80000       // VRC4: 9 bank bits (VRC2: 8)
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
