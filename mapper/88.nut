// kdriver-mapper: 88; boards: Namco 3433, Namco 3443; dump: yes; sram: no; flash: no
//
// Mapper 88 (Namco 3433/3443): a Namco 118 whose CHR A16 is PPU A12, so the 2 KiB
// pages of R0/R1 (0x0000-0x0FFF) reach the first 64 KiB of CHR and the
// 1 KiB pages of R2-R5 (0x1000-0x1FFF) the second 64 KiB. 0x8000
// selects R0-R7 (bits 0-2), 0x8001 loads it; R6/R7 are the 8 KiB PRG
// banks at 0x8000/0xA000, the last two banks are fixed at 0xC000. No PRG
// RAM.

import("mmc3");
board <- Mmc3({
    name = "Namco 3433/3443",
    prg_max = 0x20000,   // R6/R7 carry 4 bank bits
    chr_max = 0x20000,   // two halves of 6 bank bits
    chr_halves = true
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
