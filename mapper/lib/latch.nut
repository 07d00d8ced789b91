// Library latch: discrete-logic boards whose banks one latch selects
// (UxROM, CNROM, AxROM, BNROM, GxROM, Color Dreams and their kind). A board
// is described by a table: where the latch is, which bits of it select the
// PRG and the CHR bank, the bank sizes, the fixed bank and whether the latch
// sees bus conflicts. A script loads the library with import("latch"):
//
//     import("latch");
//     board <- Latch({name = "UxROM", conflicts = true, prg_bank = 0x4000, prg_max = 0x400000, join = true});
//     function cpu_dump(d, size, crc) { board.cpu_dump(d, size); }
//
// The description (all but name have defaults):
//   name        starts the error messages
//   at          the latch's address (0x8000): where a switch writes on a
//               board without bus conflicts
//   conflicts   the latch sits on the data bus while the ROM drives it, so a
//               write stores the value ANDed with the ROM byte: every switch
//               goes through cpu_write_safe, at an address of the fixed
//               16 KiB bank (the board's ROM where PRG never switches, the
//               32 KiB bank mapped at the time otherwise); a range that
//               never switches is declared with cpu_fixed, so its bytes are
//               read once for the whole job
//   by_address  the latch takes its value from the address lines: a switch
//               writes 0 at at | value, the data does not matter
//   prg_bank    0x8000 (one 32 KiB bank switched), 0x4000 (one 16 KiB bank
//               switched, the other fixed) or 0 (PRG never switches: 16 KiB,
//               seen twice, or 32 KiB)
//   prg_max, prg_min  the PRG sizes the latch reaches (prg_min: the
//               smallest, when it is more than one bank)
//   prg_shift   how far up the latch takes the PRG bank number (0), or
//   prg_value   a function (bank) giving the latch value, for bits that are
//               not in one run
//   prg_also    a second register that takes the same PRG value in the same
//               batch (0: none)
//   prg_strobe, chr_strobe  a clock bit: each switch writes the value, then
//               the value with the bit set (the bank loads on its rising edge)
//   fixed_at    16 KiB boards: where the fixed bank shows (0xC000 or
//               0x8000); the switched one is at the other half
//   fixed_first the fixed bank is the first of the PRG, not the last
//   join        16 KiB boards: a switched bank just below the fixed one (or
//               above the fixed first bank) is read with it, 32 KiB at once
//   prg16       32 KiB boards: a 16 KiB PRG is one chip, seen twice, read
//               at 0xC000 without a switch
//   chr_bank, chr_max, chr_shift, chr_value  as for PRG; chr_bank 0: no CHR
//               to switch
//   chr_at      a CHR register of its own, below the ROM, written with
//               cpu_write (0: the latch)
//   chr_follows_prg  every PRG value leaves the CHR bits 0, so after a PRG
//               switch CHR bank 0 is selected and needs no switch of its own
//   ram_max     a save in the 8 KiB at 0x6000, always enabled (0: none)
//
// The same description is what programming such a board needs: the bank
// register's address, the value of each bank and where the fixed bank is.

import("common");

class Latch {
    name = null;
    at = 0x8000;
    conflicts = false;
    by_address = false;
    prg_bank = 0;
    prg_max = 0;
    prg_min = 0;
    prg_shift = 0;
    prg_value = null;
    prg_also = 0;
    prg_strobe = 0;
    fixed_at = 0xC000;
    fixed_first = false;
    join = false;
    prg16 = false;
    chr_bank = 0;
    chr_max = 0;
    chr_shift = 0;
    chr_value = null;
    chr_at = 0;
    chr_strobe = 0;
    chr_follows_prg = false;
    ram_max = 0;
    // What a switch writes at when bus conflicts decide (see conflicts).
    safe_first = 0x8000;
    safe_last = 0xFFFF;
    // The CHR bank this job's writes selected; -1 when not known.
    chr_now = -1;

    constructor(board)
    {
        foreach (key, value in board)
            this[key] = value;
        if (prg_bank == 0x4000) {
            safe_first = fixed_at;
            safe_last = fixed_at + 0x3FFF;
        }
    }

    function prg_of(b)
    {
        return prg_value != null ? prg_value(b) : b << prg_shift;
    }

    function chr_of(b)
    {
        return chr_value != null ? chr_value(b) : b << chr_shift;
    }

    // One write of value to the latch, and of the same value to `also`
    // (when not 0) in the same batch.
    function write(d, value, also = 0)
    {
        if (by_address)
            ::cpu_write(d, at | value, 0);
        else if (conflicts && also != 0)
            ::cpu_write_safe(d, safe_first, safe_last, value, also, value);
        else if (conflicts)
            ::cpu_write_safe(d, safe_first, safe_last, value);
        else if (also != 0)
            ::cpu_write(d, at, value, also, value);
        else
            ::cpu_write(d, at, value);
    }

    // Declares the ROM that no switch changes (see conflicts).
    function fix(d)
    {
        if (conflicts && prg_bank != 0x8000)
            ::cpu_fixed(d, safe_first, safe_last);
    }

    function switch_prg(d, b)
    {
        local v = prg_of(b);
        if (prg_strobe != 0) {
            write(d, v);
            write(d, prg_strobe | v);
        } else {
            write(d, v, prg_also);
        }
        chr_now = chr_follows_prg ? 0 : -1;
    }

    function switch_chr(d, b)
    {
        local v = chr_of(b);
        if (chr_at != 0) {
            ::cpu_write(d, chr_at, v);
        } else if (chr_strobe != 0) {
            write(d, v);
            write(d, chr_strobe | v);
        } else {
            write(d, v);
        }
        chr_now = b;
    }

    function check_prg(size)
    {
        ::check_size(name, "PRG", size, prg_bank, prg_max, prg_min);
    }

    function cpu_dump(d, size)
    {
        if (prg_bank == 0) {
            ::cpu_read(d, ::fixed_prg_at(name, size), size);
            return;
        }
        if (prg16 && size == 0x4000) {
            ::cpu_read(d, 0xC000, size);
            return;
        }
        check_prg(size);
        fix(d);
        local banks = size / prg_bank;
        if (prg_bank == 0x4000) {
            dump_prg16(d, banks);
            return;
        }
        for (local b = 0; b < banks; b++) {
            switch_prg(d, b);
            ::cpu_read(d, 0x8000, prg_bank);
        }
    }

    // 16 KiB banks in order, the fixed one where the board fixes it. A
    // switched bank and the fixed bank beside it are one 32 KiB read when
    // the switched one is the lower (join).
    function dump_prg16(d, banks)
    {
        local fixed = fixed_first ? 0 : banks - 1;
        local window = fixed_at == 0xC000 ? 0x8000 : 0xC000;
        for (local b = 0; b < banks; b++) {
            if (join && b + 1 < banks && ((b + 1 == fixed && fixed_at == 0xC000) || (b == fixed && fixed_at == 0x8000))) {
                switch_prg(d, b == fixed ? b + 1 : b);
                ::cpu_read(d, 0x8000, 2 * prg_bank);
                b++;
            } else if (b == fixed) {
                ::cpu_read(d, fixed_at, prg_bank);
            } else {
                switch_prg(d, b);
                ::cpu_read(d, window, prg_bank);
            }
        }
    }

    function ppu_dump(d, size)
    {
        ::check_size(name, "CHR", size, chr_bank, chr_max);
        fix(d);
        for (local b = 0; b < size / chr_bank; b++) {
            if (b != chr_now)
                switch_chr(d, b);
            ::ppu_read(d, 0x0000, chr_bank);
        }
    }

    // Serves both SRAM jobs: ram_read_write reads in one, writes in the
    // other.
    function ram_dump(d, size)
    {
        ::check_ram_size(name, size, ram_max);
        ::ram_read_write(d, 0x6000, size);
    }
}
