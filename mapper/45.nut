// kdriver-mapper: 45; boards: GA23C multicarts; dump: yes; sram: no; flash: no
//
// Mapper 45 (GA23C multicarts): an MMC3 behind four outer registers loaded
// in turn by writes to 0x6000, the first write after reset going to the
// first: CHR OR (low byte), PRG OR (8 KiB units), CHR OR bits 8-11 (high
// nibble) with the CHR AND mask (low nibble, 0x0F lets all eight bits
// pass), PRG AND mask inverted (0 lets all six bits pass; bit 6 would lock
// the registers). A bank is (MMC3 bank AND mask) OR outer. Every load here
// writes all four, so the next load starts at the first again.

const PRG_BANK = 0x2000;
const PRG_BLOCK = 0x80000;  // what the MMC3's six bits reach
const PRG_MAX = 0x200000;   // PRG OR: 8 bits of 8 KiB
const CHR_BANK = 0x0400;
const CHR_BLOCK = 0x40000;  // what the MMC3's eight bits reach
const CHR_MAX = 0x400000;   // CHR OR bits 8-11

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "GA23C: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function outer(d, chrOr, prgOr)
{
    cpu_write(d, 0x6000, chrOr & 0xFF, 0x6000, prgOr, 0x6000, ((chrOr >> 8) << 4) | 0x0F, 0x6000, 0x00);
}

// Two 8 KiB banks per switch: R6 at 0x8000 and R7 at 0xA000 (PRG mode 0).
function cpu_dump(d, size, crc)
{
    check_size("PRG", size, 2 * PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b += 2) {
        local inner = b % (PRG_BLOCK / PRG_BANK);
        if (inner == 0)
            outer(d, 0, b);
        cpu_write(d, 0x8000, 6, 0x8001, inner, 0x8000, 7, 0x8001, inner + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
}

// 8 KiB per read: R0/R1 and R2-R5 take 12 writes, more than one call carries.
function ppu_dump(d, size, crc)
{
    check_size("CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        local inner = k % (CHR_BLOCK / CHR_BANK);
        if (inner == 0)
            outer(d, k, 0);
        cpu_write(d, 0x8000, 0, 0x8001, inner, 0x8000, 1, 0x8001, inner + 2);
        cpu_write(d, 0x8000, 2, 0x8001, inner + 4, 0x8000, 3, 0x8001, inner + 5,
                     0x8000, 4, 0x8001, inner + 6, 0x8000, 5, 0x8001, inner + 7);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}
