// kdriver-mapper: 87; boards: Jaleco JF-05 to JF-11, Konami and Taito 74139/74 boards; dump: yes; sram: no; flash: no
//
// Mapper 87: 16 KiB (seen twice) or 32 KiB of fixed PRG; a write to
// 0x6000-0x7FFF selects the 8 KiB CHR bank with its two bits crossed: data
// bit 1 is the bank's bit 0 and data bit 0 its bit 1. Below the ROM, so no
// bus conflicts.

import("latch");
board <- Latch({
    name = "Mapper 87",
    at = 0x6000,
    chr_bank = 0x2000,
    chr_max = 0x8000,        // 4 banks: 2 bits
    chr_value = function(b) { return ((b & 1) << 1) | (b >> 1); }
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
