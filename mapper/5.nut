// kdriver-mapper: 5; boards: ExROM (MMC5): EKROM, ELROM, ETROM, EWROM; dump: yes; sram: yes; flash: no
//
// Mapper 5 (MMC5). 0x5100 is the PRG mode (3: four 8 KiB banks from
// 0x5114-0x5117, bit 7 of each set for ROM), 0x5101 the CHR mode (0: one
// 8 KiB bank from 0x5127), 0x5130 the CHR bank bits 8-9 joined to each
// later CHR register write. PRG RAM: 0x5113 picks the 8 KiB page at
// 0x6000, and writes pass only while 0x5102 = 2 and 0x5103 = 1. With 8x8
// sprites, which a dumper never changes, 0x5120-0x5127 serve every PPU read.

import("common");
const NAME = "MMC5";

const PRG_BANK = 0x2000;
const PRG_MAX = 0x100000;  // 7 bank bits
const CHR_BANK = 0x2000;
const CHR_MAX = 0x100000;  // CHR A19 is the chip's last CHR line
const RAM_PAGE = 0x2000;
const RAM_MAX = 0x8000;
const ROM = 0x80;

// Two 8 KiB banks per switch: 0x5114 at 0x8000 and 0x5115 at 0xA000.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    local banks = size / PRG_BANK;
    // All four 8 KiB banks in one batch: 32 KiB per batch (0x5117 always
    // maps ROM; its bit 7 is ignored).
    for (local b = 0; b < banks; b += 4) {
        if (b + 4 <= banks) {
            cpu_write(d, 0x5100, 3, 0x5114, ROM | b, 0x5115, ROM | (b + 1),
                         0x5116, ROM | (b + 2), 0x5117, ROM | (b + 3));
            cpu_read(d, 0x8000, 4 * PRG_BANK);
        } else {
            cpu_write(d, 0x5100, 3, 0x5114, ROM | b, 0x5115, ROM | (b + 1));
            cpu_read(d, 0x8000, 2 * PRG_BANK);
        }
    }
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, CHR_BANK, CHR_MAX);
    // The CHR mode goes with the first bank: one batch per 8 KiB.
    for (local b = 0; b < size / CHR_BANK; b++) {
        if (b == 0)
            cpu_write(d, 0x5101, 0, 0x5130, 0, 0x5127, b);
        else
            cpu_write(d, 0x5127, b);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// EKROM has one 8 KiB chip (page 0), EWROM one 32 KiB chip (pages 0-3) and
// ETROM two 8 KiB chips, the second one selected by page bit 2 (page 4).
// The write keys are taken back afterwards, as at power-on.
function ram_dump(d, size, size2)
{
    check_ram_size(NAME, size, RAM_MAX);
    local pages = size == 2 * RAM_PAGE ? [0, 4] : [0, 1, 2, 3];
    cpu_write(d, 0x5102, 2, 0x5103, 1);
    for (local done = 0, i = 0; done < size; done += RAM_PAGE, i++) {
        cpu_write(d, 0x5113, pages[i]);
        ram_read_write(d, 0x6000, size - done < RAM_PAGE ? size - done : RAM_PAGE);
    }
    cpu_write(d, 0x5102, 0, 0x5103, 0);
}
