// kdriver-mapper: 152; boards: Bandai 74161/7432 with one-screen mirroring; dump: yes; sram: no; flash: no
//
// Mapper 152 (Bandai): a write to 0x8000-0xFFFF selects the 16 KiB PRG bank
// at 0x8000 (bits 4-6), the 8 KiB CHR bank (bits 0-3) and the one-screen
// page (bit 7); the last 16 KiB is fixed at 0xC000.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "Bandai 152",
    conflicts = true,
    prg_bank = 0x4000,
    prg_max = 0x20000,       // 8 banks: bits 4-6
    prg_shift = 4,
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
