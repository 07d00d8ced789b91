// kdriver-mapper: 177; boards: Hengedianzi; dump: yes; sram: yes; flash: no
//
// Mapper 177 (Hengedianzi): a write to 0x8000-0xFFFF selects the 32 KiB PRG
// bank (bits 0-4) and the mirroring (bit 5); no bus conflicts. 8 KiB
// battery-backed PRG RAM at 0x6000, CHR is 8 KiB of RAM.

const PRG_BANK = 0x8000;
const PRG_MAX = 0x100000;  // 32 banks: bits 0-4
const RAM_MAX = 0x2000;

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Mapper 177: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x8000, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is always enabled.
function ram_dump(d, size, size2)
{
    if (size <= 0 || size > RAM_MAX)
        throw "Mapper 177: SRAM size " + size + " is not 1 to " + RAM_MAX + " bytes";
    ram_read_write(d, 0x6000, size);
}
