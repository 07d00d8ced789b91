// kdriver-mapper: 178; boards: Waixing and Nanjing educational boards; dump: yes; sram: yes; flash: no
//
// Mapper 178: registers at 0x4800-0x4803. 0x4800 bit 1 UNROM mode, bit 2
// its option, bit 0 mirroring; 0x4801 bits 0-2 the inner 16 KiB bank;
// 0x4802 the outer bank in 128 KiB units; 0x4803 the PRG RAM bank on boards
// with 32 KiB of work RAM. With 0x4800 = 0 the board shows one 32 KiB bank:
// 16 KiB bank outer * 8 + inner, its low bit ignored. CHR is 8 KiB of RAM;
// the SRAM at 0x6000 is always enabled.

import("common");
const NAME = "Waixing 178";

const PRG_BANK = 0x8000;
const PRG_MAX = 0x2000000;  // 256 x 128 KiB: 8 outer bank bits
const RAM_BANK = 0x2000;
const RAM_MAX = 0x8000;     // four 8 KiB banks through 0x4803

// NROM-256 mode (0x4800 = 0): the 32 KiB pair of 16 KiB bank 2b.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        local bank = 2 * b;
        cpu_write(d, 0x4800, 0, 0x4802, bank >> 3, 0x4801, bank & 7);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is always enabled; boards with 32 KiB bank it through 0x4803.
function ram_dump(d, size, size2)
{
    check_ram_size(NAME, size, RAM_MAX);
    for (local done = 0; done < size; done += RAM_BANK) {
        cpu_write(d, 0x4803, done / RAM_BANK);
        ram_read_write(d, 0x6000, size - done < RAM_BANK ? size - done : RAM_BANK);
    }
    cpu_write(d, 0x4803, 0);
}
