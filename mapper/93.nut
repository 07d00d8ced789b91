// kdriver-mapper: 93; boards: Sunsoft-3R (Sunsoft-2 chip); dump: yes; sram: no; flash: no
//
// Mapper 93 (Sunsoft-2 chip on the Sunsoft-3R board): a write to
// 0x8000-0xFFFF selects the 16 KiB PRG bank at 0x8000 (bits 4-6); bit 0
// enables the CHR RAM and is kept set; the last 16 KiB is fixed at 0xC000.
// CHR is RAM: nothing to dump there. No PRG RAM.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "Sunsoft-3R",
    conflicts = true,
    prg_bank = 0x4000,
    prg_max = 0x20000,       // 8 banks: bits 4-6
    prg_value = function(b) { return (b << 4) | 1; },
    join = true
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}
