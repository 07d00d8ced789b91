// kdriver-mapper: 186; boards: Fukutake Shoten Study Box (BIOS); dump: yes; sram: no; flash: no
//
// Mapper 186 (the Study Box base unit's BIOS): 0x4201 bits 0-3 select the
// 16 KiB PRG bank at 0x8000; 0xC000-0xFFFF is fixed to bank 0. 0x4200
// pages the unit's 32 KiB of work RAM at 0x6000, which has no battery: no
// save to read. CHR is RAM: nothing to dump there. The tape, printer and
// touch pad ports at 0x4202-0x43FF are left alone.

const PRG_BANK = 0x4000;
const PRG_MAX = 0x40000;   // 16 banks: bits 0-3

// Bank 0 where the board fixes it, then banks 1 to n-1 through 0x8000.
function cpu_dump(d, size, crc)
{
    if (size <= 0 || size % PRG_BANK != 0 || size > PRG_MAX)
        throw "Study Box: PRG size " + size + " is not a multiple of " + PRG_BANK + " up to " + PRG_MAX;
    cpu_read(d, 0xC000, PRG_BANK);
    for (local b = 1; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x4201, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}
