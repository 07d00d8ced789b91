// kdriver-mapper: 36; boards: TXC 01-22000; dump: yes; sram: no; flash: no
//
// Mapper 36 (TXC 01-22000 boards): a latch at 0x4200 selects the 8 KiB CHR
// bank (bits 0-3). The PRG bank comes from the TXC chip at 0x4100-0x4103:
// 0x4103 = 0 load mode, 0x4101 = 0 no inversion, 0x4102 the staged value,
// a write to 0x4100 loads it, and a write to 0x8000-0xFFFF copies it to the
// chip's output, whose bits 0-1 are the 32 KiB PRG bank. That last write's
// data is not used; it is 0, which no bus conflict can change.

import("common");
const NAME = "TXC 01-22000";

const CHR_REG = 0x4200;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x20000;   // 4 banks: output bits 0-1
const CHR_BANK = 0x2000;
const CHR_MAX = 0x20000;   // 16 banks: bits 0-3

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x4103, 0, 0x4101, 0, 0x4102, b, 0x4100, 0, 0x8000, 0);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write(d, CHR_REG, b);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
