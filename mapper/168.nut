// kdriver-mapper: 168; boards: Racermate; dump: yes; sram: no; flash: no
//
// Mapper 168 (Racermate Challenge II): a write to 0xB000 selects the 16 KiB
// PRG bank at 0x8000 (bits 6-7) and the 4 KiB CHR RAM page at PPU 0x1000
// (bits 0-3); the last 16 KiB is fixed at 0xC000. The saves live in the
// battery-backed 64 KiB CHR RAM, which no SRAM job can reach: those jobs
// read the CPU bus only. There is no PRG RAM, hence no ram_dump.

import("latch");
board <- Latch({
    name = "Racermate",
    at = 0xB000,
    prg_bank = 0x4000,
    prg_max = 0x10000,       // 4 banks: bits 6-7
    prg_shift = 6
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}
