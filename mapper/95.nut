// kdriver-mapper: 95; boards: Namco 3425; dump: yes; sram: no; flash: no
//
// Mapper 95 (Namco 3425): a Namco 118 whose R0/R1 bit 5 drives the
// nametable A10 instead of CHR A15, so CHR is 32 KiB with five bank bits.
// 0x8000 selects R0-R7 (bits 0-2), 0x8001 loads it; R0/R1 2 KiB CHR pages
// at 0x0000/0x0800, R2-R5 1 KiB pages at 0x1000-0x1C00, R6/R7 the 8 KiB PRG
// banks at 0x8000/0xA000; the last two banks are fixed at 0xC000. No PRG
// RAM.

import("mmc3");
board <- Mmc3({
    name = "Namco 3425",
    prg_max = 0x20000,   // R6/R7 carry 4 bank bits
    chr_max = 0x8000     // five bank bits; bit 5 of R0/R1 is the nametable
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
