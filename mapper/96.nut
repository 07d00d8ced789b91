// kdriver-mapper: 96; boards: Bandai Oeka Kids; dump: yes; sram: no; flash: no
//
// Mapper 96 (Bandai Oeka Kids): a write to 0x8000-0xFFFF selects the
// 32 KiB PRG bank (bits 0-1) and the outer half of the 32 KiB CHR RAM (bit
// 2). CHR is RAM: nothing to dump there. No PRG RAM.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "Oeka Kids",
    conflicts = true,
    prg_bank = 0x8000,
    prg_max = 0x20000        // 4 banks: bits 0-1
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}
