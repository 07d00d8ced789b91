// kdriver-mapper: 86; boards: Jaleco JF-13; dump: yes; sram: no; flash: no
//
// Mapper 86 (Jaleco JF-13): a write to 0x6000-0x6FFF selects the 32 KiB
// PRG bank (bits 4-5) and the 8 KiB CHR bank (bits 0-1, and bit 6 as the
// bank's bit 2); 0x7000-0x7FFF drives the speech chip and is left alone.
// Below the ROM, so no bus conflicts; no RAM.

import("latch");
board <- Latch({
    name = "Jaleco JF-13",
    at = 0x6000,
    prg_bank = 0x8000,
    prg_max = 0x20000,       // 4 banks: bits 4-5
    prg_shift = 4,
    chr_bank = 0x2000,
    chr_max = 0x10000,       // 8 banks: bits 0-1 and 6
    chr_value = function(b) { return ((b & 4) << 4) | (b & 3); }
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
