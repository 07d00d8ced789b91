// kdriver-mapper: 211; boards: J.Y. Company; dump: yes; sram: no; flash: no
//
// Mapper 211 (J.Y. Company ASIC), its banking only, which
// mapper/lib/jycompany.nut has. Mapper 211 is this chip with ROM
// nametables enabled by the game; they play no part in the 8 KiB PRG /
// 8 KiB CHR layout the library dumps through, so it dumps like mapper 90.

// The banking is the J.Y. Company ASIC's (mapper/lib/jycompany.nut).
import("jycompany");
board <- JyCompany("J.Y. Company");

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
