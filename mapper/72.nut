// kdriver-mapper: 72; boards: Jaleco JF-17; dump: yes; sram: no; flash: no
//
// Mapper 72 (Jaleco JF-17): a write to 0x8000-0xFFFF goes to a latch whose
// bit 7 clocks the PRG bank register and bit 6 the CHR bank register; each
// takes the low four bits when its clock bit goes from 0 to 1, so every
// switch is two writes in one batch: the value with the clock bit clear,
// then set. The latched 16 KiB PRG bank is at 0x8000, the last bank is fixed
// at 0xC000; the CHR bank is 8 KiB. Bits 4-5 drive the speech
// chip (kept 0). No RAM.
//
// Bus conflicts: the latch sees the written value ANDed with the ROM byte
// at the written address. cpu_write_safe writes each value where the fixed
// bank (0xC000-0xFFFF) holds a byte with all its 1 bits, and fails the dump
// when it holds none; the bank is declared with cpu_fixed, so its bytes
// are read once for the whole dump.

const SAFE_FIRST = 0xC000;
const SAFE_LAST = 0xFFFF;
const PRG_BANK = 0x4000;
const PRG_MAX = 0x40000;   // 16 banks: bits 0-3
const CHR_BANK = 0x2000;
const CHR_MAX = 0x20000;   // 16 banks: bits 0-3
const PRG_CLOCK = 0x80;
const CHR_CLOCK = 0x40;

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Jaleco JF-17: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function load(d, clock, bank)
{
    cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, bank);
    cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, clock | bank);
}

function ppu_dump(d, size, crc)
{
    cpu_fixed(d, SAFE_FIRST, SAFE_LAST);
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        load(d, CHR_CLOCK, b);
        ppu_read(d, 0x0000, CHR_BANK);
    }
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
        load(d, PRG_CLOCK, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    load(d, PRG_CLOCK, banks - 2);
    cpu_read(d, 0x8000, 2 * PRG_BANK);
}
