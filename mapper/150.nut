// kdriver-mapper: 150; boards: Sachen SA-015, 74LS374N; dump: yes; sram: no; flash: no
//
// Mapper 150 (Sachen SA-015 / 74LS374N): eight 3-bit registers, selected
// by a write to 0x4100 and loaded by a write to 0x4101. Register 5 is the
// 32 KiB PRG bank; the 8 KiB CHR bank is register 2 bit 0 (its bit 3),
// register 4 bit 0 (its bit 2) and register 6 bits 0-1 (its bits 1-0).

import("common");
const NAME = "SA-015";

const SELECT = 0x4100;
const DATA = 0x4101;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x40000;   // 8 banks: register 5
const CHR_BANK = 0x2000;
const CHR_MAX = 0x20000;   // 16 banks: registers 2, 4 and 6

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, SELECT, 5, DATA, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write(d, SELECT, 2, DATA, b >> 3, SELECT, 4, DATA, (b >> 2) & 1, SELECT, 6, DATA, b & 3);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
