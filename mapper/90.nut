// kdriver-mapper: 90; boards: J.Y. Company; dump: yes; sram: no; flash: no
//
// Mapper 90 (J.Y. Company ASIC), its banking only, which
// mapper/lib/jycompany.nut has.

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
