// kdriver-mapper: 66; boards: GNROM, MHROM (GxROM); dump: yes; sram: no; flash: no
//
// Mapper 66 (GxROM): a write to 0x8000-0xFFFF selects the 32 KiB PRG bank
// (bits 4-5) and the 8 KiB CHR bank (bits 0-1).
//
// Bus conflicts: the latch sees the written value ANDed with the ROM byte
// at the written address. cpu_write_safe writes each value where the 32 KiB
// bank mapped at that moment holds a byte with all its 1 bits (and fails
// the dump when it holds none): after a PRG read that bank is known, so
// only switches without a read just before read ROM for it.

const PRG_BANK = 0x8000;
const PRG_MAX = 0x20000;   // 4 banks: bits 4-5
const CHR_BANK = 0x2000;
const CHR_MAX = 0x8000;    // 4 banks: bits 0-1

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "GxROM: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// The CHR bank the latch selects, when this job's writes have set it; -1
// when unknown (power-on leaves the latch undefined).
chr_selected <- -1;

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write_safe(d, 0x8000, 0xFFFF, b << 4);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    // Every PRG switch wrote CHR bits 0: ppu_dump needs no switch for bank 0.
    chr_selected = 0;
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        if (b != chr_selected)
            cpu_write_safe(d, 0x8000, 0xFFFF, b);
        chr_selected = b;
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
