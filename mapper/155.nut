// kdriver-mapper: 155; boards: MMC1A boards (SKROM/SNROM wiring with the MMC1A); dump: yes; sram: yes; flash: no
//
// Mapper 155 is the MMC1 in its first revision, the MMC1A, whose PRG register
// bit 4 does not switch the PRG RAM off: the RAM answers always. Everything
// this script writes is what mapper 1's script writes (a script is one
// self-contained file), and its RAM-off writes are harmless on the MMC1A.
// The MMC1A's bypass of the fixed bank (PRG register bit 3 in 16 KiB modes)
// does not matter here: PRG is read in 32 KiB mode.
//
// Mapper 1 (MMC1). Registers load serially: five writes to 0x8000-0xFFFF,
// bit 0 of each, lowest bit first; the address of the fifth picks the
// register (0x8000 control, 0xA000 CHR bank 0, 0xC000 CHR bank 1, 0xE000 PRG
// bank). A write with bit 7 set empties the shift register and sets PRG
// mode 3, so the script resets once and then loads whole registers only.
//
// PRG is read in 32 KiB mode (control 0x00: PRG mode 0, 8 KiB CHR mode),
// PRG register bits 1-3 the 32 KiB bank. That is also right on SEROM,
// SHROM and SH1ROM, whose 32 KiB PRG takes A14 from the CPU, not from the
// MMC1: bank 0 in 32 KiB mode is exactly what those boards always show. On
// SUROM and SXROM (512 KiB) bit 4 of CHR bank 0 picks the 256 KiB half.
// PRG register bit 4 = 1 keeps the PRG RAM off (MMC1B and later) while the
// dump runs.
//
// PRG RAM: 8 KiB at 0x6000, enabled by PRG register bit 4 = 0 and, on
// SNROM, CHR bank 0 bit 4 = 0. SOROM has 16 KiB in two 8 KiB pages, the
// page number in CHR bank 0 bit 3 (`xSxxC` in the MMC1 documentation; page
// 1 is the chip with the battery); SXROM 32 KiB in four pages, the page
// number in bits 3-2 (`PSSxC`, bit 2 the low bit). The save holds page p at
// offset p * 8 KiB, as emulators lay these saves out.
// After the job both enables are set to off again.

const PRG_WINDOW = 0x8000;
const PRG_HALF = 0x40000;
const PRG_MAX = 0x80000;
const CHR_BANK = 0x2000;
const CHR_MAX = 0x20000;   // 8 KiB mode: bits 1-4 of CHR bank 0
const RAM_PAGE = 0x2000;
const RAM_MAX = 0x8000;    // SXROM

const CONTROL_DUMP = 0x00;   // PRG 32 KiB mode, CHR 8 KiB mode
const CONTROL_RAM = 0x0C;    // PRG mode 3, CHR 8 KiB mode
const PRG_RAM_OFF = 0x10;    // PRG register bit 4; CHR bank 0 bit 4 on SNROM

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "MMC1: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// One register load, five pairs in one batch, lowest bit first.
function load(d, addr, v)
{
    cpu_write(d, addr, v, addr, v >> 1, addr, v >> 2, addr, v >> 3, addr, v >> 4);
}

// Empties the shift register (whatever an earlier job left in it) and loads
// the control register, in one batch.
function start(d, control)
{
    local c = control;
    cpu_write(d, 0x8000, 0x80, 0x8000, c, 0x8000, c >> 1, 0x8000, c >> 2, 0x8000, c >> 3,
                 0x8000, c >> 4);
}

function cpu_dump(d, size, crc)
{
    if (size != 0x4000)
        check_size("PRG", size, PRG_WINDOW, PRG_MAX);
    start(d, CONTROL_DUMP);
    if (size == 0x4000) {   // one 16 KiB chip, seen twice
        load(d, 0xE000, PRG_RAM_OFF);
        cpu_read(d, 0x8000, size);
        return;
    }
    for (local b = 0; b < size / PRG_WINDOW; b++) {
        if (size > PRG_HALF && b % 8 == 0)
            load(d, 0xA000, (b / 8) << 4);
        load(d, 0xE000, PRG_RAM_OFF | ((b % 8) << 1));
        cpu_read(d, 0x8000, PRG_WINDOW);
    }
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    start(d, CONTROL_DUMP);
    for (local b = 0; b < size / CHR_BANK; b++) {
        load(d, 0xA000, b << 1);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// Sizes up to 8 KiB are one page; 16 KiB (SOROM) and 32 KiB (SXROM) are
// read or written page by page.
function ram_dump(d, size, size2)
{
    if (size <= 0 || (size > RAM_PAGE && size != 0x4000 && size != RAM_MAX))
        throw "MMC1: SRAM size " + size + " is not 1 to " + RAM_PAGE + ", 16384 (SOROM) or 32768 (SXROM) bytes";
    start(d, CONTROL_RAM);
    load(d, 0xE000, 0);
    local pages = size > RAM_PAGE ? size / RAM_PAGE : 1;
    for (local p = 0; p < pages; p++) {
        // SOROM: page in bit 3; SXROM: page in bits 3-2. Bit 4 = 0 for SNROM.
        load(d, 0xA000, pages == 2 ? p << 3 : p << 2);
        ram_read_write(d, 0x6000, size > RAM_PAGE ? RAM_PAGE : size);
    }
    load(d, 0xE000, PRG_RAM_OFF);
    load(d, 0xA000, PRG_RAM_OFF);
}
