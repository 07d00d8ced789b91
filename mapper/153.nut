// kdriver-mapper: 153; boards: Bandai LZ93D50 with 8 KiB WRAM; dump: yes; sram: yes; flash: no
//
// Mapper 153 (Bandai LZ93D50 with battery WRAM; Famicom Jump II).
// 0x8000-0x8003 bit 0 is the 256 KiB outer PRG bank (written alike to all
// four, as the board needs), 0x8008 bits 0-3 the 16 KiB inner bank at
// 0x8000; 0xC000 shows the outer bank's last inner bank. One call of five
// pairs switches both. CHR is RAM: nothing to dump there. 0x800D bit 5
// enables the 8 KiB of WRAM at 0x6000, the save.

import("common");
const NAME = "Bandai 153";

const PRG_BANK = 0x4000;
const OUTER = 0x40000;
const PRG_MAX = 0x80000;   // two outer banks of 16 inner banks
const RAM_MAX = 0x2000;
const RAM_ENABLE = 0x20;

function select(d, outer, inner)
{
    cpu_write(d, 0x8000, outer, 0x8001, outer, 0x8002, outer, 0x8003, outer, 0x8008, inner);
}

// Each outer bank's last two inner banks are read together, 32 KiB at once.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BANK, PRG_MAX, 2 * PRG_BANK);
    if (size > OUTER && size != PRG_MAX)
        throw "Bandai 153: PRG size " + size + " is neither up to 256 KiB nor 512 KiB";
    local per = size < OUTER ? size / PRG_BANK : 16;
    for (local outer = 0; outer * OUTER < size; outer++) {
        for (local b = 0; b < per - 2; b++) {
            select(d, outer, b);
            cpu_read(d, 0x8000, PRG_BANK);
        }
        select(d, outer, per - 2);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The WRAM is disabled again afterwards, as at power-on.
function ram_dump(d, size, size2)
{
    check_ram_size(NAME, size, RAM_MAX);
    cpu_write(d, 0x800D, RAM_ENABLE);
    ram_read_write(d, 0x6000, size);
    cpu_write(d, 0x800D, 0x00);
}
