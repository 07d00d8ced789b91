// kdriver-mapper: 139; boards: Sachen 8259C; dump: yes; sram: no; flash: no
//
// Mapper 139 (Sachen 8259C): an index register at 0x4100 and a data
// register at 0x4101. R5 bits 0-2 are the 32 KiB PRG bank; R4 bits 0-2 the
// high CHR bank bits, R0-R3 the low bits of the four 2 KiB CHR slots, and
// R7 bit 0 makes every slot use R0. The 8259C puts PPU A11 and A12 on the
// chip's two lowest bank lines, so with R7 bit 0 set one value of R4/R0
// shows 8 KiB: one call per 8 KiB of CHR. No RAM.

import("common");
const NAME = "Sachen 8259C";

const PRG_BANK = 0x8000;
const PRG_MAX = 0x40000;    // 8 banks: R5 bits 0-2
const CHR_BANK = 0x2000;
const CHR_MAX = 0x80000;    // 64 x 8 KiB: R4 and R0, 3 bits each

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x4100, 5, 0x4101, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, CHR_BANK, CHR_MAX);
    cpu_write(d, 0x4100, 7, 0x4101, 1);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write(d, 0x4100, 4, 0x4101, b >> 3, 0x4100, 0, 0x4101, b & 7);
        ppu_read(d, 0x0000, CHR_BANK);
    }
    cpu_write(d, 0x4100, 7, 0x4101, 0);
}
