// kdriver-mapper: 140; boards: Jaleco JF-11, JF-14; dump: yes; sram: no; flash: no
//
// Mapper 140 (Jaleco JF-11, JF-14): a write to 0x6000-0x7FFF selects the
// 32 KiB PRG bank (bits 4-5) and the 8 KiB CHR bank (bits 0-3). Below the
// ROM, so no bus conflicts; the register takes the RAM window (no RAM).

const REG = 0x6000;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x20000;   // 4 banks: bits 4-5
const CHR_BANK = 0x2000;
const CHR_MAX = 0x20000;   // 16 banks: bits 0-3

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Jaleco JF-11: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    if (size == 0x4000) {   // one 16 KiB chip, seen twice
        cpu_read(d, 0xC000, size);
        return;
    }
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, REG, b << 4);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write(d, REG, b);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
