// kdriver-mapper: 206; boards: Namco 108/109/118, Tengen MIMIC-1 (DxROM); dump: yes; sram: no; flash: no
//
// Mapper 206 (Namco 108 family, DxROM): 0x8000 selects a bank register
// (bits 0-2: R0-R7), 0x8001 loads it. R6/R7 are the 8 KiB PRG banks at
// 0x8000/0xA000, the last two banks are fixed at 0xC000; R0/R1 are 2 KiB
// CHR banks (even 1 KiB numbers) at 0x0000/0x0800, R2-R5 1 KiB banks at
// 0x1000-0x1C00. Four PRG and six CHR bank bits; no PRG RAM.

import("mmc3");
board <- Mmc3({
    name = "Namco 108",
    prg_max = 0x20000,   // R6/R7 carry 4 bank bits
    chr_max = 0x10000    // R0-R5 carry 6 bank bits
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
