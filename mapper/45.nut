// kdriver-mapper: 45; boards: GA23C multicarts; dump: yes; sram: no; flash: no
//
// Mapper 45 (GA23C multicarts): an MMC3 behind four outer registers loaded
// in turn by writes to 0x6000, the first write after reset going to the
// first: CHR OR (low byte), PRG OR (8 KiB units), CHR OR bits 8-11 (high
// nibble) with the CHR AND mask (low nibble, 0x0F lets all eight bits
// pass), PRG AND mask inverted (0 lets all six bits pass; bit 6 would lock
// the registers). A bank is (MMC3 bank AND mask) OR outer. Every load here
// writes all four, so the next load starts at the first again.

import("mmc3");
board <- Mmc3({
    name = "GA23C",
    prg_max = 0x200000,   // PRG OR: 8 bits of 8 KiB
    chr_max = 0x400000    // CHR OR bits 8-11
});

const PRG_BLOCK = 0x80000;  // what the MMC3's six bits reach
const CHR_BLOCK = 0x40000;  // what the MMC3's eight bits reach

function outer(d, chrOr, prgOr)
{
    cpu_write(d, 0x6000, chrOr & 0xFF, 0x6000, prgOr, 0x6000, ((chrOr >> 8) << 4) | 0x0F, 0x6000, 0x00);
}

// Two 8 KiB banks per switch: R6 at 0x8000 and R7 at 0xA000 (PRG mode 0).
function cpu_dump(d, size, crc)
{
    board.check_prg(size);
    for (local b = 0; b < size / board.prg_bank; b += 2) {
        local inner = b % (PRG_BLOCK / board.prg_bank);
        if (inner == 0)
            outer(d, 0, b);
        board.prg_switch(d, inner);
        cpu_read(d, 0x8000, 2 * board.prg_bank);
    }
}

// 8 KiB per read, each block of CHR through the MMC3's eight bits.
function ppu_dump(d, size, crc)
{
    check_size(board.name, "CHR", size, 8 * board.chr_bank, board.chr_max);
    for (local k = 0; k < size / board.chr_bank; k += 8) {
        local inner = k % (CHR_BLOCK / board.chr_bank);
        if (inner == 0)
            outer(d, k, 0);
        board.chr_switch(d, inner);
        ppu_read(d, 0x0000, 8 * board.chr_bank);
    }
}
