// kdriver-mapper: 121; boards: Kasheng A9711, A9713; dump: yes; sram: no; flash: no
//
// Mapper 121 (Kasheng): an MMC3 with five PRG bank bits. The CHR chip's A18
// follows the pattern-table half that holds the 2 KiB banks (R0/R1): with
// 512 KiB CHR those come from the upper 256 KiB and the 1 KiB banks (R2-R5)
// from the lower. The protection registers at 0x5000 and 0x8003 are left
// alone (0x8003 is no bank data register here).

import("mmc3");
board <- Mmc3({
    name = "Kasheng 121",
    prg_max = 0x40000,   // 32 banks: 5 bank bits
    chr_max = 0x80000    // 8 bank bits, and A18 from the half
});

const CHR_BANK = 0x0400;
const CHR_HALF = 0x100;     // 1 KiB banks below this come from the 1 KiB half

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

// 4 KiB per read at 0x0000: the lower 256 KiB through R2-R5 with the
// halves swapped (bit 7), the upper through R0/R1 without.
function ppu_dump(d, size, crc)
{
    check_size(board.name, "CHR", size, 4 * CHR_BANK, board.chr_max);
    for (local k = 0; k < size / CHR_BANK; k += 4) {
        if (k < CHR_HALF)
            cpu_write(d, 0x8000, 0x82, 0x8001, k, 0x8000, 0x83, 0x8001, k + 1,
                         0x8000, 0x84, 0x8001, k + 2, 0x8000, 0x85, 0x8001, k + 3);
        else
            cpu_write(d, 0x8000, 0x00, 0x8001, k & 0xFF, 0x8000, 0x01, 0x8001, (k + 2) & 0xFF);
        ppu_read(d, 0x0000, 4 * CHR_BANK);
    }
}
