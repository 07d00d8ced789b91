// kdriver-mapper: 26; boards: Konami VRC6b; dump: yes; sram: yes; flash: no
//
// Mapper 26 (Konami VRC6b): registers picked by A1 (register bit 0) and A0
// (bit 1), so registers 1 and 2 trade addresses; the banking is in
// mapper/lib/vrc6.nut. The catalogue's VRC6b cartridges keep their save in
// 8 KiB of battery RAM at 0x6000.

// The banking is the VRC6's (mapper/lib/vrc6.nut).
import("vrc6");
board <- Vrc6({name = "VRC6b", r1 = 2, r2 = 1});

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
