// kdriver-mapper: 148; boards: Sachen SA-0037, Tengen 800008; dump: yes; sram: no; flash: no
//
// Mapper 148 (Sachen SA-0037, Tengen 800008): a write to 0x8000-0xFFFF
// selects the 32 KiB PRG bank (bit 3) and the 8 KiB CHR bank (bits 0-2).
//
// Bus conflicts: the latch sees the written value ANDed with the ROM byte
// at the written address. cpu_write_safe writes each value where the 32 KiB
// bank mapped at that moment holds a byte with all its 1 bits (and fails
// the dump when it holds none): after a PRG read that bank is known, so
// only switches without a read just before read ROM for it.

const PRG_BANK = 0x8000;
const PRG_MAX = 0x10000;   // 2 banks: bit 3
const CHR_BANK = 0x2000;
const CHR_MAX = 0x10000;   // 8 banks: bits 0-2

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "SA-0037: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write_safe(d, 0x8000, 0xFFFF, b << 3);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write_safe(d, 0x8000, 0xFFFF, b);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
