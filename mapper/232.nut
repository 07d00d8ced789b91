// kdriver-mapper: 232; boards: Camerica BF9096 (Quattro); dump: yes; sram: no; flash: no
//
// Mapper 232 (Camerica Quattro): a write to 0x8000-0xBFFF selects the
// 64 KiB block (bits 3-4), a write to 0xC000-0xFFFF the 16 KiB page of the
// block at 0x8000 (bits 0-1); 0xC000 shows the block's last page. No bus
// conflicts. CHR is 8 KiB of RAM. PRG comes in whole blocks.
//
// How the shipped scripts are written (mapper/README.md has the details):
//  - d is the job's handle; pass it unchanged as the first argument of
//    every native.
//  - Sizes arrive in bytes. Reads and flash calls take or fill the job's
//    buffer at its cursor, in call order: visit each bank once, lowest
//    first, and cover the whole size, no more.
//  - One read or flash call moves at most 0x4000 bytes here (lengths are
//    taken modulo 65536, so never ask for 0x10000 in one call).
//  - cpu_write, ppu_write and cpu_write_flash take up to 8 address/value
//    pairs and send them as one batch; group the writes of one bank switch.
//  - A size the board cannot have is an error (throw): a half-read image
//    must not look like a good one.

const BLOCK_REG = 0x8000;
const PAGE_REG = 0xC000;
const PRG_BANK = 0x4000;
const PRG_BLOCK = 0x10000;
const PRG_MAX = 0x40000;   // 4 blocks of 4 pages

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Quattro: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BLOCK, PRG_MAX);
    for (local block = 0; block < size / PRG_BLOCK; block++) {
        for (local page = 0; page < 3; page++) {
            cpu_write(d, BLOCK_REG, block << 3, PAGE_REG, page);
            cpu_read(d, 0x8000, PRG_BANK);
        }
        cpu_read(d, 0xC000, PRG_BANK);   // the block's last page, fixed there
    }
}
