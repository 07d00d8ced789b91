// kdriver-mapper: 18; boards: Jaleco SS88006; dump: yes; sram: yes; flash: no
//
// Mapper 18 (Jaleco SS88006). Registers decode on A15-A12 and A1-A0 and
// take a bank number in two writes, low nibble first: 0x8000/0x8001 the
// 8 KiB PRG bank at 0x8000, 0x8002/0x8003 the one at 0xA000, 0x9000/0x9001
// the one at 0xC000; the last bank is fixed at 0xE000. 0xA000-0xD003 hold
// the eight 1 KiB CHR banks, two registers each (0xA000/0xA001 bank 0,
// 0xA002/0xA003 bank 1, 0xB000 bank 2, ...). 0x9002: bit 0 enables the PRG
// RAM at 0x6000, bit 1 lets it be written.

import("common");
const NAME = "SS88006";

const PRG_BANK = 0x2000;
const PRG_MAX = 0x80000;   // 6 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // 8 bank bits
const RAM_MAX = 0x2000;

// Two 8 KiB banks per switch. The last bank is always at 0xE000; the one
// before it goes to 0xC000.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks - 2; b += 2) {
        cpu_write(d, 0x8000, b, 0x8001, b >> 4, 0x8002, b + 1, 0x8003, (b + 1) >> 4);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_write(d, 0x9000, banks - 2, 0x9001, (banks - 2) >> 4);
    cpu_read(d, 0xC000, 2 * PRG_BANK);
}

// Four 1 KiB banks, k to k + 3, from the registers at a and a + 0x1000.
function chr_banks(d, a, k)
{
    cpu_write(d, a, k, a + 1, k >> 4, a + 2, k + 1, a + 3, (k + 1) >> 4,
                 a + 0x1000, k + 2, a + 0x1001, (k + 2) >> 4,
                 a + 0x1002, k + 3, a + 0x1003, (k + 3) >> 4);
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        chr_banks(d, 0xA000, k);
        chr_banks(d, 0xC000, k + 4);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is disabled again afterwards, as at power-on.
function ram_dump(d, size, size2)
{
    check_ram_size(NAME, size, RAM_MAX);
    cpu_write(d, 0x9002, 0x03);
    ram_read_write(d, 0x6000, size);
    cpu_write(d, 0x9002, 0x00);
}
