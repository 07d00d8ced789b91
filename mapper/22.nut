// kdriver-mapper: 22; boards: Konami VRC2a; dump: yes; sram: no; flash: no
//
// Mapper 22 (Konami VRC2a); the banking is in mapper/lib/vrc24.nut.
// Registers picked by A1 (register bit 0) and A0 (bit 1). The board leaves
// the chip's CHR A10 output unconnected and wires its A11 and up to the
// ROM's A10 and up: a page shows 1 KiB bank (register >> 1), so bank k is
// written as 2k. No PRG RAM on the catalogue's cartridges.

// The banking is the VRC2/VRC4 family's (mapper/lib/vrc24.nut).
import("vrc24");
board <- Vrc24({
    name = "VRC2a",
    r1 = 0x2,
    r2 = 0x1,
    r3 = 0x3,
    chr_max = 0x20000,      // 8 register bits, the lowest unconnected
    chr_shift = 1
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
