// kdriver-mapper: 196; boards: pirate MMC3 boards with moved A0; dump: yes; sram: no; flash: no
//
// Mapper 196: an MMC3 whose A0 input sees CPU A1-A3 (or, on some boards, a
// similar mix of the low address lines) instead of A0: 0x8000 selects,
// 0x800C carries bank data whichever way a board mixes them. A register at
// 0x6000-0x7FFF would replace the PRG banking with one 32 KiB bank; it is
// not written, so the MMC3 banks: R6 at 0x8000, R7 at 0xA000, R0/R1 2 KiB
// CHR at 0x0000/0x0800, R2-R5 1 KiB CHR at 0x1000-0x1C00.

import("mmc3");
board <- Mmc3({name = "Mapper 196", data = 0x800C});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
