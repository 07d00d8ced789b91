// kdriver-mapper: 64; boards: Tengen RAMBO-1; dump: yes; sram: no; flash: no
//
// Mapper 64 (Tengen RAMBO-1). 0x8000 selects a bank register (bits 0-3:
// R0-R9 and RF; bit 5 1 KiB CHR mode; bit 6 PRG mode; bit 7 CHR A12
// inversion), 0x8001 loads it. PRG mode 0: R6, R7, RF are the 8 KiB banks
// at 0x8000, 0xA000, 0xC000, the last bank fixed at 0xE000. CHR with bit 5
// clear: R0/R1 2 KiB banks (even 1 KiB numbers) at 0x0000/0x0800, R2-R5
// 1 KiB banks at 0x1000-0x1C00. No PRG RAM.

import("mmc3");
// RF, not the MMC3's fixed bank, shows the second to last bank at 0xC000.
board <- Mmc3({
    name = "RAMBO-1",
    before_fixed = function(d, banks) { ::cpu_write(d, 0x8000, 15, 0x8001, banks - 2); }
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
