// kdriver-mapper: 152; boards: Bandai 74161/7432 with one-screen mirroring; dump: yes; sram: no; flash: no
//
// Mapper 152 (Bandai): a write to 0x8000-0xFFFF selects the 16 KiB PRG bank
// at 0x8000 (bits 4-6), the 8 KiB CHR bank (bits 0-3) and the one-screen
// page (bit 7); the last 16 KiB is fixed at 0xC000.
//
// Bus conflicts: the latch sees the written value ANDed with the ROM byte
// at the written address. cpu_write_safe writes each value where the fixed
// bank holds a byte with all its 1 bits (and fails the dump when it holds
// none); the fixed bank is declared with cpu_fixed, so its bytes are read
// once for the whole dump.

const FIXED = 0xC000;
const PRG_BANK = 0x4000;
const PRG_MAX = 0x20000;   // 8 banks: bits 4-6
const CHR_BANK = 0x2000;
const CHR_MAX = 0x20000;   // 16 banks: bits 0-3

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Bandai 152: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    cpu_fixed(d, FIXED, 0xFFFF);
    for (local b = 0; b < size / PRG_BANK - 1; b++) {
        cpu_write_safe(d, FIXED, 0xFFFF, b << 4);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_read(d, FIXED, PRG_BANK);   // the fixed last bank
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    cpu_fixed(d, FIXED, 0xFFFF);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write_safe(d, FIXED, 0xFFFF, b);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
