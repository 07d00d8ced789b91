// kdriver-mapper: 70; boards: Bandai 74161/7432; dump: yes; sram: no; flash: no
//
// Mapper 70 (Bandai 74161/7432 without mirroring control): a write to
// 0x8000-0xFFFF selects the 16 KiB PRG bank at 0x8000 (bits 4-7) and the
// 8 KiB CHR bank (bits 0-3); the last 16 KiB is fixed at 0xC000.
//
// Bus conflicts: the latch sees the written value ANDed with the ROM byte
// at the written address. cpu_write_safe writes each value where the fixed
// bank (0xC000-0xFFFF) holds a byte with all its 1 bits, and fails the dump
// when it holds none; the bank is declared with cpu_fixed, so its bytes
// are read once for the whole dump.

const SAFE_FIRST = 0xC000;
const SAFE_LAST = 0xFFFF;
const PRG_BANK = 0x4000;
const PRG_MAX = 0x40000;   // 16 banks: bits 4-7
const CHR_BANK = 0x2000;
const CHR_MAX = 0x20000;   // 16 banks: bits 0-3

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Bandai 70: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// The second to last bank is read with the fixed last one, 32 KiB at once.
function cpu_dump(d, size, crc)
{
    cpu_fixed(d, SAFE_FIRST, SAFE_LAST);
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    local banks = size / PRG_BANK;
    if (banks == 1) {
        cpu_read(d, 0xC000, PRG_BANK);
        return;
    }
    for (local b = 0; b < banks - 2; b++) {
        cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, b << 4);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, (banks - 2) << 4);
    cpu_read(d, 0x8000, 2 * PRG_BANK);
}

function ppu_dump(d, size, crc)
{
    cpu_fixed(d, SAFE_FIRST, SAFE_LAST);
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, b);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
