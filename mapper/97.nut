// kdriver-mapper: 97; boards: Irem TAM-S1 (Kaiketsu Yanchamaru); dump: yes; sram: no; flash: no
//
// Mapper 97 (Irem TAM-S1): a write to 0x8000-0xFFFF selects the 16 KiB PRG
// bank at 0xC000 (bits 0-4) and the mirroring (bit 7); the last bank is
// fixed at 0x8000, the other way round from UxROM. CHR is RAM: nothing to
// dump there. No PRG RAM.
//
// Bus conflicts: whether the ROM drives the bus during the latch write is
// not documented, so the script writes as on a board that does.

import("latch");
board <- Latch({
    name = "Mapper 97",
    conflicts = true,
    prg_bank = 0x4000,
    prg_min = 0x8000,
    prg_max = 0x80000,       // 32 banks: bits 0-4
    fixed_at = 0x8000
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}
