// kdriver-mapper: 165; boards: pirate MMC3 boards with a CHR latch; dump: yes; sram: yes; flash: no
//
// Mapper 165: PRG as the MMC3 (R6 at 0x8000, R7 at 0xA000). CHR in 4 KiB
// halves, each chosen by a latch that PPU reads of tiles 0xFD/0xFE flip:
// 0x0000 shows R0 or R1, 0x1000 R2 or R4, each in 1 KiB units (4 KiB bank
// = value >> 2). The dump sets both registers of a latch to the same bank,
// so its own reads flipping the latch change nothing. PRG RAM at 0x6000
// follows the MMC3's 0xA001 (bit 7 enables).

import("mmc3");
board <- Mmc3({name = "Mapper 165"});

const CHR_BANK = 0x1000;
const CHR_MAX = 0x40000;    // 64 x 4 KiB

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    check_size(board.name, "CHR", size, 2 * CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b += 2) {
        local lo = b << 2, hi = (b + 1) << 2;
        cpu_write(d, 0x8000, 0, 0x8001, lo, 0x8000, 1, 0x8001, lo,
                     0x8000, 2, 0x8001, hi, 0x8000, 4, 0x8001, hi);
        ppu_read(d, 0x0000, 2 * CHR_BANK);
    }
}

function ram_dump(d, size, size2)
{
    board.ram_dump(d, size);
}
