// kdriver-mapper: 69; boards: Sunsoft FME-7, 5A, 5B (JLROM, JSROM); dump: yes; sram: yes; flash: no
//
// Mapper 69 (Sunsoft FME-7, 5A, 5B). A write to 0x8000 picks a command
// (bits 0-3), a write to 0xA000 is its parameter. Commands 0-7: the eight
// 1 KiB CHR banks; 8: the 0x6000 window (bit 7 RAM enable, bit 6 RAM
// instead of ROM); 9, A, B: the 8 KiB PRG banks at 0x8000, 0xA000, 0xC000.
// The last PRG bank is fixed at 0xE000. Boards with CHR RAM have no CHR to
// dump.

import("common");
const NAME = "FME-7";

const PRG_BANK = 0x2000;
const PRG_MAX = 0x80000;   // 6 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // 8 bank bits
const RAM_MAX = 0x2000;
const RAM_ON = 0xC0;       // command 8: RAM, enabled

// Two 8 KiB banks per switch: commands 9 and A.
// The last bank is always at 0xE000; the one before it goes to 0xC000.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks - 2; b += 2) {
        cpu_write(d, 0x8000, 9, 0xA000, b, 0x8000, 10, 0xA000, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_write(d, 0x8000, 11, 0xA000, banks - 2);
    cpu_read(d, 0xC000, 2 * PRG_BANK);
}

// 8 KiB per read: commands 0-7 take 16 writes, two calls.
function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        cpu_write(d, 0x8000, 0, 0xA000, k, 0x8000, 1, 0xA000, k + 1,
                     0x8000, 2, 0xA000, k + 2, 0x8000, 3, 0xA000, k + 3);
        cpu_write(d, 0x8000, 4, 0xA000, k + 4, 0x8000, 5, 0xA000, k + 5,
                     0x8000, 6, 0xA000, k + 6, 0x8000, 7, 0xA000, k + 7);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is disabled again afterwards, as at power-on.
function ram_dump(d, size, size2)
{
    check_ram_size(NAME, size, RAM_MAX);
    cpu_write(d, 0x8000, 8, 0xA000, RAM_ON);
    ram_read_write(d, 0x6000, size);
    cpu_write(d, 0x8000, 8, 0xA000, 0x00);
}
