// kdriver-mapper: 34; boards: BNROM, NINA-001; dump: yes; sram: no; flash: no
//
// Mapper 34 covers two boards. BNROM (CHR RAM): a write to 0x8000-0xFFFF
// selects the 32 KiB PRG bank, with bus conflicts. AVE NINA-001 (CHR ROM):
// registers in its PRG RAM, 0x7FFD the 32 KiB PRG bank, 0x7FFE and 0x7FFF
// the 4 KiB CHR banks at PPU 0x0000 and 0x1000. Each PRG bank switch writes
// both: BNROM has nothing at 0x7FFD and NINA-001 nothing at 0x8000. Only
// NINA-001 has CHR ROM, so only it gets a ppu_dump call.
//
// Bus conflicts (BNROM): the latch sees the written value ANDed with the
// ROM byte at the written address. cpu_write_safe writes each bank number
// where the 32 KiB bank mapped at that moment holds a byte with all its 1
// bits (and fails the dump when it holds none); the NINA-001 register write
// rides in the same batch. After a PRG read that bank is known, so only the
// first switch reads ROM for it.

const NINA_PRG = 0x7FFD;
const NINA_CHR0 = 0x7FFE;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x800000;  // BNROM: 256 banks, all 8 latch bits
const CHR_BANK = 0x1000;
const CHR_MAX = 0x10000;   // NINA-001: 16 banks of 4 KiB

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "BNROM/NINA-001: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write_safe(d, 0x8000, 0xFFFF, b, NINA_PRG, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write(d, NINA_CHR0, b);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
