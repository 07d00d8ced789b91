// kdriver-mapper: 11; boards: Color Dreams; dump: yes; sram: no; flash: no
//
// Mapper 11 (Color Dreams): a write to 0x8000-0xFFFF selects the 32 KiB
// PRG bank (bits 0-1) and the 8 KiB CHR bank (bits 4-7).
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "Color Dreams",
    conflicts = true,
    prg_bank = 0x8000,
    prg_max = 0x20000,       // 4 banks: bits 0-1
    chr_bank = 0x2000,
    chr_max = 0x20000,       // 16 banks: bits 4-7
    chr_shift = 4
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
