// kdriver-mapper: 111; boards: GTROM (Cheapocabra); dump: yes; sram: no; flash: no
//
// Mapper 111 (GTROM): a register at 0x5000 (and 0x7000) selects the 32 KiB
// PRG bank (bits 0-3), the CHR RAM page (bit 4) and the nametable page (bit
// 5); bits 6-7 drive LEDs. PRG is a 512 KiB flash chip, and games save into
// it: the PRG dump holds the saves. The board has no PRG RAM. CHR is 16 KiB
// of RAM.

import("latch");
board <- Latch({
    name = "GTROM",
    at = 0x5000,
    prg_bank = 0x8000,
    prg_max = 0x80000        // 16 banks: bits 0-3
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}
