// kdriver-mapper: 79; boards: NINA-03, NINA-06; dump: yes; sram: no; flash: no
//
// Mapper 79 (AVE NINA-03/06): a latch at 0x4100 (decoded on A15-A13 and
// A8) selects the 32 KiB PRG bank (bit 3) and the 8 KiB CHR bank (bits
// 0-2). It lies below the ROM, so no bus conflicts. A 16 KiB PRG is seen
// twice.

const LATCH = 0x4100;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x10000;   // 2 banks: bit 3
const CHR_BANK = 0x2000;
const CHR_MAX = 0x10000;   // 8 banks: bits 0-2

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "NINA-03/06: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    if (size == 0x4000) {
        cpu_read(d, 0xC000, size);
        return;
    }
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, LATCH, b << 3);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write(d, LATCH, b);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
