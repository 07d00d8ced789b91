// Library mmc1: the banking of Nintendo's MMC1 (mappers 1, 105, 155). A
// script loads it with import("mmc1") and names its board:
//
//     import("mmc1");
//     board <- Mmc1({name = "MMC1"});
//     function cpu_dump(d, size, crc) { board.cpu_dump(d, size); }
//
// Registers load serially: five writes to 0x8000-0xFFFF, bit 0 of each,
// lowest bit first; the address of the fifth picks the register (0x8000
// control, 0xA000 CHR bank 0, 0xC000 CHR bank 1, 0xE000 PRG bank). A write
// with bit 7 set empties the shift register and sets PRG mode 3, so a job
// resets once and then loads whole registers only.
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
// offset p * 8 KiB, as emulators lay these saves out. After the job both
// enables are set to off again.
//
// The parameters: name starts the error messages; reload (default false)
// loads the control register at every start, even when this job's start
// loaded the same value already (mapper 155's script has always sent it so).

import("common");

class Mmc1 {
    name = null;
    reload = false;
    prg_window = 0x8000;
    prg_half = 0x40000;   // what one CHR bank 0 bit 4 value shows
    prg_max = 0x80000;
    chr_bank = 0x2000;
    chr_max = 0x20000;    // 8 KiB mode: bits 1-4 of CHR bank 0
    ram_page = 0x2000;
    ram_max = 0x8000;     // SXROM
    control_dump = 0x00;  // PRG 32 KiB mode, CHR 8 KiB mode
    control_ram = 0x0C;   // PRG mode 3, CHR 8 KiB mode
    prg_ram_off = 0x10;   // PRG register bit 4; CHR bank 0 bit 4 on SNROM
    // The control value this job's start loaded; -1 before it did.
    loaded = -1;

    constructor(board)
    {
        foreach (key, value in board)
            this[key] = value;
    }

    // One register load, five pairs in one batch, lowest bit first.
    function load(d, addr, v)
    {
        ::cpu_write(d, addr, v, addr, v >> 1, addr, v >> 2, addr, v >> 3, addr, v >> 4);
    }

    // Empties the shift register (whatever an earlier job left in it) and
    // loads the control register, in one batch. Once it has, every write of
    // the job is a whole five-write load, so the shift register stays empty
    // and a second start with the same control (ppu_dump after cpu_dump)
    // sends nothing.
    function start(d, control)
    {
        if (control == loaded && !reload)
            return;
        local c = control;
        ::cpu_write(d, 0x8000, 0x80, 0x8000, c, 0x8000, c >> 1, 0x8000, c >> 2, 0x8000, c >> 3,
                       0x8000, c >> 4);
        loaded = control;
    }

    function cpu_dump(d, size)
    {
        if (size != 0x4000)
            ::check_size(name, "PRG", size, prg_window, prg_max);
        start(d, control_dump);
        if (size == 0x4000) {   // one 16 KiB chip, seen twice
            load(d, 0xE000, prg_ram_off);
            ::cpu_read(d, 0x8000, size);
            return;
        }
        for (local b = 0; b < size / prg_window; b++) {
            if (size > prg_half && b % 8 == 0)
                load(d, 0xA000, (b / 8) << 4);
            load(d, 0xE000, prg_ram_off | ((b % 8) << 1));
            ::cpu_read(d, 0x8000, prg_window);
        }
    }

    function ppu_dump(d, size)
    {
        ::check_size(name, "CHR", size, chr_bank, chr_max);
        start(d, control_dump);
        for (local b = 0; b < size / chr_bank; b++) {
            load(d, 0xA000, b << 1);
            ::ppu_read(d, 0x0000, chr_bank);
        }
    }

    // Serves both SRAM jobs: ram_read_write reads in one, writes in the
    // other. Sizes up to 8 KiB are one page; 16 KiB (SOROM) and 32 KiB
    // (SXROM) are read or written page by page.
    function ram_dump(d, size)
    {
        if (size <= 0 || (size > ram_page && size != 0x4000 && size != ram_max))
            throw name + ": SRAM size " + size + " is not 1 to " + ram_page + ", 16384 (SOROM) or 32768 (SXROM) bytes";
        start(d, control_ram);
        load(d, 0xE000, 0);
        local pages = size > ram_page ? size / ram_page : 1;
        for (local p = 0; p < pages; p++) {
            // SOROM: page in bit 3; SXROM: page in bits 3-2. Bit 4 = 0 for SNROM.
            load(d, 0xA000, pages == 2 ? p << 3 : p << 2);
            ::ram_read_write(d, 0x6000, size > ram_page ? ram_page : size);
        }
        load(d, 0xE000, prg_ram_off);
        load(d, 0xA000, prg_ram_off);
    }
}
