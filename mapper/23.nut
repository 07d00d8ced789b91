// kdriver-mapper: 23; boards: Konami VRC2b, VRC4e, VRC4f; dump: yes; sram: no; flash: no
//
// Mapper 23 (Konami VRC2b, VRC4e, VRC4f); the banking is in
// mapper/lib/vrc24.nut. The two address lines that pick a register of a
// group differ by board: A0/A1 on VRC2b and VRC4f, A2/A3 on VRC4e. This
// script sets both lines of a pair (register 1 at +0x5, register 2 at +0xA,
// register 3 at +0xF), which every one of them decodes alike. The
// catalogue's cartridges of this mapper have no battery RAM.

// The banking is the VRC2/VRC4 family's (mapper/lib/vrc24.nut).
import("vrc24");
board <- Vrc24({
    name = "VRC2/VRC4",
    r1 = 0x5,
    r2 = 0xA,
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
