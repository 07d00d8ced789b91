// kdriver-mapper: 1; boards: SxROM (MMC1), SEROM, SNROM, SKROM, SUROM; dump: yes; sram: yes; flash: no
//
// Mapper 1 (MMC1). Registers load serially: five writes to 0x8000-0xFFFF,
// bit 0 of each, lowest bit first; the address of the fifth picks the
// register (0x8000 control, 0xA000 CHR bank 0, 0xC000 CHR bank 1, 0xE000 PRG
// bank). A write with bit 7 set empties the shift register. Control 0x0C:
// PRG mode 3 (16 KiB at 0x8000, last bank of the half at 0xC000) and 8 KiB
// CHR mode. PRG register bit 4 = 0 enables the 8 KiB PRG RAM at 0x6000; on
// SUROM (512 KiB) bit 4 of CHR bank 0 picks the 256 KiB half of PRG.
//
// How the shipped scripts are written (mapper/README.md has the details):
//  - d is the job's handle; pass it unchanged as the first argument of
//    every native.
//  - Sizes arrive in bytes. Reads and flash calls take or fill the job's
//    buffer at its cursor, in call order: visit each bank once, lowest
//    first, and cover the whole size, no more.
//  - One read or flash call moves at most 0x8000 bytes here (lengths are
//    taken modulo 65536, so never ask for 0x10000 in one call).
//  - cpu_write, ppu_write and cpu_write_flash take up to 8 address/value
//    pairs and send them as one batch; group the writes of one bank switch.
//  - A size the board cannot have is an error (throw): a half-read image
//    must not look like a good one.

const PRG_BANK = 0x4000;
const PRG_HALF = 0x40000;
const PRG_MAX = 0x80000;
const CHR_BANK = 0x2000;
const CHR_MAX = 0x20000;   // 8 KiB mode: bits 1-4 of CHR bank 0
const RAM_MAX = 0x2000;

const CONTROL = 0x0C;
const CONTROL_32K = 0x00;  // PRG mode 0: 32 KiB at 0x8000, PRG bit 0 ignored

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "MMC1: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// One register load in one batch: a reset write first, so that a shift left
// half-full by anything before cannot shift the value.
// Five serial writes alone: the shift register is empty after a load, and a
// reset write would also set PRG mode 3.
function mmc1_load(d, addr, value)
{
    cpu_write(d, addr, value, addr, value >> 1, addr, value >> 2, addr, value >> 3, addr, value >> 4);
}

function mmc1_write(d, addr, value)
{
    cpu_write(d, addr, 0x80, addr, value, addr, value >> 1, addr, value >> 2,
                 addr, value >> 3, addr, value >> 4);
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    if (size % (2 * PRG_BANK) == 0) {
        // 32 KiB mode: one batch per 32 KiB. The mode takes a batch of its
        // own: with a bank's load it would be eleven pairs. The bank loads
        // go without the reset write, which would set PRG mode 3 again.
        mmc1_write(d, 0x8000, CONTROL_32K);
        for (local b = 0; b < size / (2 * PRG_BANK); b++) {
            if (size > PRG_HALF && b % 8 == 0)
                mmc1_load(d, 0xA000, (b / 8) << 4);
            mmc1_load(d, 0xE000, (2 * b) % 16);
            cpu_read(d, 0x8000, 2 * PRG_BANK);
        }
        return;
    }
    mmc1_write(d, 0x8000, CONTROL);
    for (local b = 0; b < size / PRG_BANK; b++) {
        if (size > PRG_HALF && b % 16 == 0)
            mmc1_write(d, 0xA000, (b / 16) << 4);
        mmc1_write(d, 0xE000, b % 16);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    mmc1_write(d, 0x8000, CONTROL);
    for (local b = 0; b < size / CHR_BANK; b++) {
        mmc1_write(d, 0xA000, b * 2);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// CHR bank 0 = 0 keeps SNROM's RAM enable line low; PRG bit 4 = 0 enables
// the RAM in the chip.
function ram_dump(d, size, size2)
{
    if (size <= 0 || size > RAM_MAX)
        throw "MMC1: SRAM size " + size + " is not 1 to " + RAM_MAX + " bytes";
    mmc1_write(d, 0x8000, CONTROL);
    mmc1_write(d, 0xA000, 0);
    mmc1_write(d, 0xE000, 0);
    ram_read_write(d, 0x6000, size);
}
