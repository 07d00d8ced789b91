// kdriver-mapper: 24; boards: Konami VRC6a; dump: yes; sram: yes; flash: no
//
// Mapper 24 (Konami VRC6a): registers picked by A0 (register bit 0) and A1
// (bit 1); the banking is in mapper/lib/vrc6.nut. No battery RAM on the
// catalogue's VRC6a cartridges; the RAM job still works on a board with RAM.

// The banking is the VRC6's (mapper/lib/vrc6.nut).
import("vrc6");
board <- Vrc6({name = "VRC6a", r1 = 1, r2 = 2});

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
