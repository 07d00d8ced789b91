// kdriver-mapper: 89; boards: Sunsoft-3 (Sunsoft-2 chip); dump: yes; sram: no; flash: no
//
// Mapper 89 (Sunsoft-2 chip on the Sunsoft-3 board): a write to
// 0x8000-0xFFFF selects the 16 KiB PRG bank at 0x8000 (bits 4-6), the 8 KiB
// CHR bank (bits 0-2, bit 7 as its bit 3) and the one-screen page (bit 3,
// kept 0); the last 16 KiB is fixed at 0xC000. No RAM.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "Sunsoft-3",
    conflicts = true,
    prg_bank = 0x4000,
    prg_max = 0x20000,       // 8 banks: bits 4-6
    prg_shift = 4,
    join = true,
    chr_bank = 0x2000,
    chr_max = 0x20000,       // 16 banks: bits 0-2 and 7
    chr_value = function(b) { return (b & 7) | ((b & 8) << 4); }
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
