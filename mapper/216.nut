// kdriver-mapper: 216; boards: RCM Bonza, Magic Jewelry II; dump: yes; sram: no; flash: no
//
// Mapper 216: a write anywhere in 0x8000-0xFFFF latches its address: A0
// the 32 KiB PRG bank, A1-A3 the 8 KiB CHR bank; the data is ignored, so
// the ROM under the write does not matter. No RAM.

const PRG_BANK = 0x8000;
const PRG_MAX = 0x10000;   // 2 banks: A0
const CHR_BANK = 0x2000;
const CHR_MAX = 0x10000;   // 8 banks: A1-A3

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Mapper 216: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    if (size == 0x4000) {  // one 16 KiB chip, seen twice
        cpu_read(d, 0xC000, size);
        return;
    }
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x8000 | b, 0);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write(d, 0x8000 | (b << 1), 0);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
