// kdriver-mapper: 7; boards: ANROM, AMROM, AOROM (AxROM); dump: yes; sram: no; flash: no
//
// Mapper 7 (AxROM): a write to 0x8000-0xFFFF selects the 32 KiB PRG bank
// (bits 0-2) and the single-screen nametable (bit 4). CHR is 8 KiB of RAM.
//
// Bus conflicts on AOROM and AMROM, none on ANROM: the same safe writes
// serve all three.

import("latch");
board <- Latch({
    name = "AxROM",
    conflicts = true,
    prg_bank = 0x8000,
    prg_max = 0x40000        // 8 banks: 3 latch bits
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}
