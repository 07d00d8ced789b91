// kdriver-mapper: 232; boards: Camerica BF9096 (Quattro); dump: yes; sram: no; flash: no
//
// Mapper 232 (Camerica Quattro): a write to 0x8000-0xBFFF selects the
// 64 KiB block (bits 3-4), a write to 0xC000-0xFFFF the 16 KiB page of the
// block at 0x8000 (bits 0-1); 0xC000 shows the block's last page. No bus
// conflicts. CHR is 8 KiB of RAM. PRG comes in whole blocks.

import("common");
const NAME = "Quattro";

const BLOCK_REG = 0x8000;
const PAGE_REG = 0xC000;
const PRG_BANK = 0x4000;
const PRG_BLOCK = 0x10000;
const PRG_MAX = 0x40000;   // 4 blocks of 4 pages

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BLOCK, PRG_MAX);
    for (local block = 0; block < size / PRG_BLOCK; block++) {
        for (local page = 0; page < 3; page++) {
            cpu_write(d, BLOCK_REG, block << 3, PAGE_REG, page);
            cpu_read(d, 0x8000, PRG_BANK);
        }
        cpu_read(d, 0xC000, PRG_BANK);   // the block's last page, fixed there
    }
}
