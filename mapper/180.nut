// kdriver-mapper: 180; boards: UNROM with 74HC08 (Crazy Climber); dump: yes; sram: no; flash: no
//
// Mapper 180: a write to 0x8000-0xFFFF selects the 16 KiB PRG bank at
// 0xC000 (bits 0-2); the first bank is fixed at 0x8000. CHR is RAM: nothing
// to dump there. No PRG RAM.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "Mapper 180",
    conflicts = true,
    prg_bank = 0x4000,
    prg_max = 0x20000,       // 8 banks: bits 0-2
    fixed_at = 0x8000,
    fixed_first = true,
    join = true
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}
