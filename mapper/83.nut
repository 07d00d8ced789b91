// kdriver-mapper: 83; boards: Cony, Yoko; dump: yes; sram: no; flash: no
//
// Mapper 83 (Cony/Yoko). 0x8000 is the 16 KiB PRG bank (bits 0-3, outer
// bits 4-5), 0x8100 the mode: with bits 3-4 = 0 the bank shows at 0x8000
// (and bank 15 of its outer bank at 0xC000). CHR banks at 0x8310-0x8317:
// eight 1 KiB banks (256 KiB), or on boards with 512 KiB CHR four 2 KiB
// banks from 0x8310, 0x8311, 0x8316 and 0x8317. The IRQ, dip switch and
// scratch RAM play no part in a dump.

import("common");
const NAME = "Cony";

const PRG_BANK = 0x4000;
const PRG_MAX = 0x100000;   // 64 banks: 6 bank bits
const CHR_BANK = 0x2000;
const CHR_MAX = 0x80000;    // 256 x 2 KiB
const CHR_1K_MAX = 0x40000; // 256 x 1 KiB

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BANK, PRG_MAX);
    cpu_write(d, 0x8100, 0x00);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x8000, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        if (size > CHR_1K_MAX) {
            local k = 4 * b;
            cpu_write(d, 0x8310, k, 0x8311, k + 1, 0x8316, k + 2, 0x8317, k + 3);
        } else {
            local k = 8 * b;
            cpu_write(d, 0x8310, k, 0x8311, k + 1, 0x8312, k + 2, 0x8313, k + 3,
                         0x8314, k + 4, 0x8315, k + 5, 0x8316, k + 6, 0x8317, k + 7);
        }
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
