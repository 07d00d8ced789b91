// kdriver-mapper: 242; boards: Waixing and other Chinese RPG boards; dump: yes; sram: yes; flash: no
//
// Mapper 242: an address latch. A write to 0x8000-0xFFFF takes the 32 KiB
// PRG bank from address bits 2-6 and ignores the data, so bus conflicts do
// not matter. 8 KiB PRG RAM at 0x6000 (battery-backed on most), CHR is
// 8 KiB of RAM. A 640 KiB board is a 512 KiB and a 128 KiB chip, banks
// 0-15 and 16-19.

const PRG_BANK = 0x8000;
const PRG_MAX = 0x100000;  // 32 banks: address bits 2-6
const RAM_MAX = 0x2000;

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Mapper 242: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x8000 | (b << 2), 0);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is always enabled.
function ram_dump(d, size, size2)
{
    if (size <= 0 || size > RAM_MAX)
        throw "Mapper 242: SRAM size " + size + " is not 1 to " + RAM_MAX + " bytes";
    ram_read_write(d, 0x6000, size);
}
