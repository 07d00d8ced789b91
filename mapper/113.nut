// kdriver-mapper: 113; boards: HES NTD-8 (NINA-03/06 variant); dump: yes; sram: no; flash: no
//
// Mapper 113 (HES): a write to 0x4100 (decoded on A14 and A8, below the
// ROM: no bus conflicts) selects the 32 KiB PRG bank (bits 3-5), the 8 KiB
// CHR bank (bits 0-2, bit 6 as its bit 3) and the mirroring (bit 7, kept
// 0). No RAM.

const REG = 0x4100;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x40000;   // 8 banks: bits 3-5
const CHR_BANK = 0x2000;
const CHR_MAX = 0x20000;   // 16 banks: bits 0-2 and 6

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "HES: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, REG, b << 3);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write(d, REG, (b & 7) | ((b & 8) << 3));
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
