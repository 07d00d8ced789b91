// kdriver-mapper: 70; boards: Bandai 74161/7432; dump: yes; sram: no; flash: no
//
// Mapper 70 (Bandai 74161/7432 without mirroring control): a write to
// 0x8000-0xFFFF selects the 16 KiB PRG bank at 0x8000 (bits 4-7) and the
// 8 KiB CHR bank (bits 0-3); the last 16 KiB is fixed at 0xC000.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "Bandai 70",
    conflicts = true,
    prg_bank = 0x4000,
    prg_max = 0x40000,       // 16 banks: bits 4-7
    prg_shift = 4,
    join = true,
    chr_bank = 0x2000,
    chr_max = 0x20000        // 16 banks: bits 0-3
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
