// Library mmc3: the banking of Nintendo's MMC3 and of the chips and boards
// that bank like it (the Namco 108 family, Tengen's RAMBO-1, the pirate and
// multicart MMC3 boards). A script loads it with import("mmc3") and says how
// its board differs:
//
//     import("mmc3");
//     board <- Mmc3({name = "TxSROM", chr_max = 0x20000});
//     function cpu_dump(d, size, crc) { board.cpu_dump(d, size); }
//
// 0x8000 selects a bank register (bits 0-2: R0-R7; bit 6: PRG mode, kept 0;
// bit 7: CHR A12 inversion), the data register (0x8001) loads it. PRG: R6
// and R7 are the 8 KiB banks at 0x8000 and 0xA000, the last two banks fixed
// at 0xC000 and 0xE000. CHR: R0/R1 are 2 KiB banks (even 1 KiB numbers) at
// 0x0000/0x0800, R2-R5 1 KiB banks at 0x1000-0x1C00; inversion swaps the
// halves. 0xA001 bit 7 enables the 8 KiB PRG RAM at 0x6000, bit 6 protects
// it against writes; it starts disabled. The Namco 108 family has no mode
// bits and no RAM: the same writes bank it.
//
// The parameters (all but name have defaults):
//   name      starts the error messages
//   prg_max   the largest PRG (0x80000: R6/R7 carry 6 bank bits)
//   chr_max   the largest CHR (0x40000: R0-R5 carry 8 bank bits)
//   data      the data register's address (0x8001; boards that move the
//             chip's A0 decode it elsewhere)
//   chr_outer a register that takes CHR bank bits 8 and up, written in the
//             batch that loads R0/R1 (0: none)
//   join      read the last switch of a PRG window with the two fixed banks
//             beside it, 32 KiB at once (false: 16 KiB per read)
//   chr_16k   CHR 16 KiB per three batches, through the A12 inversion
//             (false: 8 KiB per two batches, without it)
//   chr_halves CHR A16 is PPU A12 (Namco 3433, 3453): the first 64 KiB
//             through R0/R1, the second through R2-R5
//   before_fixed a function (d, banks) called before the fixed banks are
//             read, for boards that bank those too (RAMBO-1)
//   ram_max   the largest save (0x2000)

import("common");

class Mmc3 {
    name = null;
    prg_bank = 0x2000;
    prg_max = 0x80000;
    chr_bank = 0x0400;
    chr_max = 0x40000;
    ram_max = 0x2000;
    data = 0x8001;
    chr_outer = 0;
    join = false;
    chr_16k = false;
    chr_halves = false;
    before_fixed = null;

    constructor(board)
    {
        foreach (key, value in board)
            this[key] = value;
    }

    function check_prg(size)
    {
        ::check_size(name, "PRG", size, 2 * prg_bank, prg_max);
    }

    // PRG banks b and b + 1 at 0x8000-0xBFFF.
    function prg_switch(d, b)
    {
        ::cpu_write(d, 0x8000, 6, data, b, 0x8000, 7, data, b + 1);
    }

    // `count` 8 KiB banks whose MMC3 numbers start at 0: two per switch
    // through R6/R7, the last two where the MMC3 fixes them, 0xC000-0xFFFF.
    function prg_window(d, count)
    {
        for (local b = 0; b < count - 2; b += 2) {
            prg_switch(d, b);
            // The last switch sits beside the two fixed banks: one 32 KiB read.
            if (join && b + 4 == count) {
                ::cpu_read(d, 0x8000, 4 * prg_bank);
                return;
            }
            ::cpu_read(d, 0x8000, 2 * prg_bank);
        }
        if (before_fixed != null)
            before_fixed(d, count);
        ::cpu_read(d, 0xC000, 2 * prg_bank);
    }

    function cpu_dump(d, size)
    {
        check_prg(size);
        prg_window(d, size / prg_bank);
    }

    // 1 KiB banks k to k + 7 at 0x0000-0x1FFF: R0/R1 and R2-R5 take 12
    // writes, more than one call carries.
    function chr_switch(d, k)
    {
        if (chr_outer != 0)
            ::cpu_write(d, chr_outer, k >> 8, 0x8000, 0, data, k & 0xFF, 0x8000, 1, data, (k + 2) & 0xFF);
        else
            ::cpu_write(d, 0x8000, 0, data, k & 0xFF, 0x8000, 1, data, (k + 2) & 0xFF);
        ::cpu_write(d, 0x8000, 2, data, (k + 4) & 0xFF, 0x8000, 3, data, (k + 5) & 0xFF,
                       0x8000, 4, data, (k + 6) & 0xFF, 0x8000, 5, data, (k + 7) & 0xFF);
    }

    // `size` bytes of CHR from 1 KiB bank `first` on (MMC3 numbers), 8 KiB
    // per read.
    function chr_window(d, size, first = 0)
    {
        for (local k = first; k < first + size / chr_bank; k += 8) {
            chr_switch(d, k);
            ::ppu_read(d, 0x0000, 8 * chr_bank);
        }
    }

    // Two 8 KiB windows take twelve register loads, 24 pairs: three full
    // batches, each followed by one read of what it completed, in order.
    // 0x8000 bit 7 (CHR A12 inversion) moves R0/R1 to 0x1000 and R2-R5 to
    // 0x0000, so the second batch's four registers show contiguous 6 KiB:
    //   1: R0-R3 plain                0x0000-0x17FF  banks k..k+5
    //   2: R4, R5, R0, R1 inverted    0x0800-0x1FFF  banks k+6..k+11
    //   3: R2-R5 inverted             0x0000-0x0FFF  banks k+12..k+15
    // An odd 8 KiB window (8 KiB of CHR in all) takes the two batches of
    // chr_switch.
    function chr_window_16k(d, size)
    {
        local banks = size / chr_bank;
        local k = 0;
        for (; k + 16 <= banks; k += 16) {
            ::cpu_write(d, 0x8000, 0, data, k, 0x8000, 1, data, k + 2,
                           0x8000, 2, data, k + 4, 0x8000, 3, data, k + 5);
            ::ppu_read(d, 0x0000, 6 * chr_bank);
            ::cpu_write(d, 0x8000, 0x84, data, k + 6, 0x8000, 0x85, data, k + 7,
                           0x8000, 0x80, data, k + 8, 0x8000, 0x81, data, k + 10);
            ::ppu_read(d, 0x0800, 6 * chr_bank);
            ::cpu_write(d, 0x8000, 0x82, data, k + 12, 0x8000, 0x83, data, k + 13,
                           0x8000, 0x84, data, k + 14, 0x8000, 0x85, data, k + 15);
            ::ppu_read(d, 0x0000, 4 * chr_bank);
        }
        if (k < banks)
            chr_window(d, (banks - k) * chr_bank, k);
    }

    // CHR A16 from PPU A12: 0x0000-0x0FFF (R0/R1) shows the first 64 KiB,
    // 0x1000-0x1FFF (R2-R5) the second, 4 KiB per switch. A smaller chip
    // has no A16, so R0/R1 reach all of it.
    function chr_by_halves(d, size)
    {
        local low = size < chr_max ? size : chr_max / 2;
        for (local k = 0; k < low / chr_bank; k += 4) {
            ::cpu_write(d, 0x8000, 0, data, k, 0x8000, 1, data, k + 2);
            ::ppu_read(d, 0x0000, 4 * chr_bank);
        }
        for (local k = 0; k < (size - low) / chr_bank; k += 4) {
            ::cpu_write(d, 0x8000, 2, data, k, 0x8000, 3, data, k + 1,
                           0x8000, 4, data, k + 2, 0x8000, 5, data, k + 3);
            ::ppu_read(d, 0x1000, 4 * chr_bank);
        }
    }

    function ppu_dump(d, size)
    {
        ::check_size(name, "CHR", size, (chr_halves ? 4 : 8) * chr_bank, chr_max);
        if (chr_16k)
            chr_window_16k(d, size);
        else if (chr_halves)
            chr_by_halves(d, size);
        else
            chr_window(d, size);
    }

    // Writes value at 0x6000 with RAM writes allowed, then locks the RAM
    // again, in one batch: multicarts that hold an outer register in the PRG
    // RAM range (mappers 37, 47) are reached so, as far as the MMC3 knows.
    function ram_register(d, value)
    {
        ::cpu_write(d, 0xA001, 0x80, 0x6000, value, 0xA001, 0x00);
    }

    // Serves both SRAM jobs: ram_read_write reads in one, writes in the
    // other. The RAM is disabled again afterwards, as at power-on, so that
    // nothing written to the cartridge by accident reaches the save.
    function ram_dump(d, size)
    {
        ::check_ram_size(name, size, ram_max);
        ::cpu_write(d, 0xA001, 0x80);
        ::ram_read_write(d, 0x6000, size);
        ::cpu_write(d, 0xA001, 0x00);
    }
}
