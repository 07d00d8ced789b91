// kdriver-mapper: 186; boards: Fukutake Shoten Study Box (BIOS); dump: yes; sram: no; flash: no
//
// Mapper 186 (the Study Box base unit's BIOS): 0x4201 bits 0-3 select the
// 16 KiB PRG bank at 0x8000; 0xC000-0xFFFF is fixed to bank 0. 0x4200
// pages the unit's 32 KiB of work RAM at 0x6000, which has no battery: no
// save to read. CHR is RAM: nothing to dump there. The tape, printer and
// touch pad ports at 0x4202-0x43FF are left alone.

import("latch");
board <- Latch({
    name = "Study Box",
    at = 0x4201,
    prg_bank = 0x4000,
    prg_max = 0x40000,       // 16 banks: bits 0-3
    fixed_first = true
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}
