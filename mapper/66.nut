// kdriver-mapper: 66; boards: GNROM, MHROM (GxROM); dump: yes; sram: no; flash: no
//
// Mapper 66 (GxROM): a write to 0x8000-0xFFFF selects the 32 KiB PRG bank
// (bits 4-5) and the 8 KiB CHR bank (bits 0-1).
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).
// Every PRG switch writes CHR bits 0: CHR bank 0 then needs no switch.

import("latch");
board <- Latch({
    name = "GxROM",
    conflicts = true,
    prg_bank = 0x8000,
    prg_max = 0x20000,       // 4 banks: bits 4-5
    prg_shift = 4,
    chr_bank = 0x2000,
    chr_max = 0x8000,        // 4 banks: bits 0-1
    chr_follows_prg = true
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
