// kdriver-mapper: 34; boards: BNROM, NINA-001; dump: yes; sram: no; flash: no
//
// Mapper 34 covers two boards. BNROM (CHR RAM): a write to 0x8000-0xFFFF
// selects the 32 KiB PRG bank, with bus conflicts. AVE NINA-001 (CHR ROM):
// registers in its PRG RAM, 0x7FFD the 32 KiB PRG bank, 0x7FFE and 0x7FFF
// the 4 KiB CHR banks at PPU 0x0000 and 0x1000. Each PRG bank switch writes
// both: BNROM has nothing at 0x7FFD and NINA-001 nothing at 0x8000. Only
// NINA-001 has CHR ROM, so only it gets a ppu_dump call.
//
// Bus conflicts on BNROM: its switches go through cpu_write_safe, the
// NINA-001 register write rides in the same batch.

import("latch");
board <- Latch({
    name = "BNROM/NINA-001",
    conflicts = true,
    prg_bank = 0x8000,
    prg_max = 0x800000,      // BNROM: 256 banks, all 8 latch bits
    prg_also = 0x7FFD,
    chr_bank = 0x1000,
    chr_max = 0x10000,       // NINA-001: 16 banks of 4 KiB
    chr_at = 0x7FFE
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
