// kdriver-mapper: 240; boards: Jingke, Waixing 32 KiB latch boards with PRG RAM; dump: yes; sram: yes; flash: no
//
// Mapper 240: a write to 0x4020-0x5FFF (below the ROM: no bus conflicts)
// selects the 32 KiB PRG bank (bits 4-7) and the 8 KiB CHR bank (bits
// 0-3). 8 KiB of battery RAM at 0x6000, always enabled.

const REG = 0x5000;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x80000;   // 16 banks: bits 4-7
const CHR_BANK = 0x2000;
const CHR_MAX = 0x20000;   // 16 banks: bits 0-3
const RAM_MAX = 0x2000;

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Mapper 240: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, REG, b << 4);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write(d, REG, b);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
function ram_dump(d, size, size2)
{
    if (size <= 0 || size > RAM_MAX)
        throw "Mapper 240: SRAM size " + size + " is not 1 to " + RAM_MAX + " bytes";
    ram_read_write(d, 0x6000, size);
}
