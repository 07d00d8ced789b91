// kdriver-mapper: 227; boards: 1200-in-1 and similar multicarts; dump: yes; sram: yes; flash: no
//
// Mapper 227: any write to 0x8000-0xFFFF latches its CPU address; the data
// is ignored. A0 32 KiB banking, A1 mirroring, A6-A2 the 16 KiB bank's bits
// 0-4 and A8 its bit 5, A7 NROM mode, A9 the UNROM mode's last bank. CHR
// is 8 KiB of RAM; the SRAM at 0x6000 is always enabled.

import("latch");
board <- Latch({
    name = "Mapper 227",
    by_address = true,
    prg_bank = 0x8000,
    prg_max = 0x100000,      // 64 x 16 KiB: 6 bank bits
    // A7 NROM mode, A0 32 KiB banking, the pair of 16 KiB bank 2b
    prg_value = function(b) { local bank = 2 * b; return 0x81 | ((bank & 0x1F) << 2) | ((bank >> 5) << 8); },
    ram_max = 0x2000
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ram_dump(d, size, size2)
{
    board.ram_dump(d, size);
}
