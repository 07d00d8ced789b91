// kdriver-mapper: 86; boards: Jaleco JF-13; dump: yes; sram: no; flash: no
//
// Mapper 86 (Jaleco JF-13): a write to 0x6000-0x6FFF selects the 32 KiB
// PRG bank (bits 4-5) and the 8 KiB CHR bank (bits 0-1, and bit 6 as the
// bank's bit 2); 0x7000-0x7FFF drives the speech chip and is left alone.
// Below the ROM, so no bus conflicts; no RAM.

const REG = 0x6000;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x20000;   // 4 banks: bits 4-5
const CHR_BANK = 0x2000;
const CHR_MAX = 0x10000;   // 8 banks: bits 0-1 and 6

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Jaleco JF-13: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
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
        cpu_write(d, REG, ((b & 4) << 4) | (b & 3));
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
