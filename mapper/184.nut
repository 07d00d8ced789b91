// kdriver-mapper: 184; boards: Sunsoft-1; dump: yes; sram: no; flash: no
//
// Mapper 184 (Sunsoft-1): 16 KiB (seen twice) or 32 KiB of fixed PRG. A
// write to 0x6000-0x7FFF selects two 4 KiB CHR banks: bits 0-2 the bank at
// 0x0000, bits 4-6 the bank at 0x1000, whose highest bank line the board
// holds high: 0x1000 shows banks 4-7 only. On a 16 KiB chip that line is
// not connected, so both halves reach every bank and one write shows 8 KiB;
// on 32 KiB the first four banks go through 0x0000 one at a time and the
// last four two at a time. No RAM: the register takes the window.

import("latch");
board <- Latch({
    name = "Sunsoft-1",
    at = 0x6000
});

const CHR_BANK = 0x1000;
const CHR_MAX = 0x8000;    // 8 banks at 0x0000: bits 0-2

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    check_size(board.name, "CHR", size, 2 * CHR_BANK, CHR_MAX);
    local banks = size / CHR_BANK;
    local b = 0;
    // Banks the upper half cannot show, one 4 KiB read each.
    for (; b < banks && b < 4 && banks > 4; b++) {
        board.write(d, b);
        ppu_read(d, 0x0000, CHR_BANK);
    }
    for (; b < banks; b += 2) {
        board.write(d, ((b + 1) << 4) | b);
        ppu_read(d, 0x0000, 2 * CHR_BANK);
    }
}
