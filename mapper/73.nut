// kdriver-mapper: 73; boards: Konami VRC3; dump: yes; sram: yes; flash: no
//
// Mapper 73 (Konami VRC3): 0xF000 (bits 0-2) is the 16 KiB PRG bank at
// 0x8000; the last bank is fixed at 0xC000; 0x8000-0xDFFF are the IRQ
// registers, left alone. CHR is RAM: nothing to dump there. 8 KiB of PRG
// RAM at 0x6000, always enabled.

import("common");
const NAME = "VRC3";

const PRG_BANK = 0x4000;
const PRG_MAX = 0x20000;   // 3 bank bits
const RAM_MAX = 0x2000;

// The second to last bank is read with the fixed last one, 32 KiB at once.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BANK, PRG_MAX, 2 * PRG_BANK);
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks - 2; b++) {
        cpu_write(d, 0xF000, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_write(d, 0xF000, banks - 2);
    cpu_read(d, 0x8000, 2 * PRG_BANK);
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
function ram_dump(d, size, size2)
{
    check_ram_size(NAME, size, RAM_MAX);
    ram_read_write(d, 0x6000, size);
}
