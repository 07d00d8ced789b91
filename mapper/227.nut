// kdriver-mapper: 227; boards: 1200-in-1 and similar multicarts; dump: yes; sram: yes; flash: no
//
// Mapper 227: any write to 0x8000-0xFFFF latches its CPU address; the data
// is ignored. A0 32 KiB banking, A1 mirroring, A6-A2 the 16 KiB bank's bits
// 0-4 and A8 its bit 5, A7 NROM mode, A9 the UNROM mode's last bank. CHR
// is 8 KiB of RAM; the SRAM at 0x6000 is always enabled.

const PRG_BANK = 0x8000;
const PRG_MAX = 0x100000;   // 64 x 16 KiB: 6 bank bits
const RAM_MAX = 0x2000;
const NROM_32K = 0x8081;    // A7 NROM mode, A0 32 KiB banking

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Mapper 227: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        local bank = 2 * b;
        cpu_write(d, NROM_32K | ((bank & 0x1F) << 2) | ((bank >> 5) << 8), 0);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is always enabled on these boards.
function ram_dump(d, size, size2)
{
    if (size <= 0 || size > RAM_MAX)
        throw "Mapper 227: SRAM size " + size + " is not 1 to " + RAM_MAX + " bytes";
    ram_read_write(d, 0x6000, size);
}
