// kdriver-mapper: 89; boards: Sunsoft-3 (Sunsoft-2 chip); dump: yes; sram: no; flash: no
//
// Mapper 89 (Sunsoft-2 chip on the Sunsoft-3 board): a write to
// 0x8000-0xFFFF selects the 16 KiB PRG bank at 0x8000 (bits 4-6), the 8 KiB
// CHR bank (bits 0-2, bit 7 as its bit 3) and the one-screen page (bit 3,
// kept 0); the last 16 KiB is fixed at 0xC000. No RAM.
//
// Bus conflicts: the latch sees the written value ANDed with the ROM byte
// at the written address. cpu_write_safe writes each value where the fixed
// bank (0xC000-0xFFFF) holds a byte with all its 1 bits, and fails the dump
// when it holds none; the bank is declared with cpu_fixed, so its bytes
// are read once for the whole dump.

const SAFE_FIRST = 0xC000;
const SAFE_LAST = 0xFFFF;
const PRG_BANK = 0x4000;
const PRG_MAX = 0x20000;   // 8 banks: bits 4-6
const CHR_BANK = 0x2000;
const CHR_MAX = 0x20000;   // 16 banks: bits 0-2 and 7

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Sunsoft-3: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function prg_value(b) { return b << 4; }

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
        cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, prg_value(b));
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, prg_value(banks - 2));
    cpu_read(d, 0x8000, 2 * PRG_BANK);
}

function chr_value(b) { return (b & 7) | ((b & 8) << 4); }

function ppu_dump(d, size, crc)
{
    cpu_fixed(d, SAFE_FIRST, SAFE_LAST);
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, chr_value(b));
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
