// kdriver-mapper: 141; boards: Sachen 8259A; dump: yes; sram: no; flash: no
//
// Mapper 141 (Sachen 8259A): registers through an index at 0x4100 and data
// at 0x4101. R5 bits 0-2: 32 KiB PRG bank. R0-R3: low 3 bits of the 2 KiB
// CHR banks at 0x0000/0x0800/0x1000/0x1800, R4 bits 0-2 their shared high
// bits, R7 bit 0 gives every slot R0. The chip puts PPU A11 on the lowest
// CHR bank line, so R0 = R1 = n shows the 4 KiB bank n (with R4 = n >> 3)
// at 0x0000 and R2 = R3 likewise at 0x1000.

import("common");
const NAME = "Sachen 8259A";

const PRG_BANK = 0x8000;
const PRG_MAX = 0x40000;    // 8 banks: R5 bits 0-2
const CHR_BANK = 0x2000;
const CHR_MAX = 0x40000;    // 64 x 4 KiB: R4 and Rn, 3 bits each

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x4100, 5, 0x4101, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

// 4 KiB banks 2b and 2b + 1 share their high bits.
function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        local lo = (2 * b) & 7, hi = (2 * b + 1) & 7;
        cpu_write(d, 0x4100, 7, 0x4101, 0, 0x4100, 4, 0x4101, b >> 2);
        cpu_write(d, 0x4100, 0, 0x4101, lo, 0x4100, 1, 0x4101, lo,
                     0x4100, 2, 0x4101, hi, 0x4100, 3, 0x4101, hi);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
