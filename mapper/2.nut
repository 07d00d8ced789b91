// kdriver-mapper: 2; boards: UNROM, UOROM, UxROM; dump: yes; sram: no; flash: no
//
// Mapper 2 (UxROM): a write to 0x8000-0xFFFF selects the 16 KiB bank at
// 0x8000; the last bank is fixed at 0xC000. CHR is 8 KiB of RAM.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "UxROM",
    conflicts = true,
    prg_bank = 0x4000,
    prg_max = 0x400000,      // 256 banks: 8 latch bits
    join = true
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}
