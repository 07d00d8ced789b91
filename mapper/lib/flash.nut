// Library flash: the JEDEC flash chip in one socket of a flash board (PRG
// on the CPU bus, CHR on the PPU bus), reached through the board's own
// banking: the software ID read before anything is erased, the chip erase,
// and the image programmed as a console reads it. A script describes each
// socket and hands its flash entry points to it:
//
//     import("flash");
//     prg_chip <- FlashSocket({
//         name = "NROM PRG",
//         unit = 0x8000, reach = 0x8000,
//         at = function(d, chip) { return 0x8000 | chip; },
//         prepare = function(d) { ::flash_configure(d, 0xD555, 0xAAAA, 0, 0); },
//         program = function(d, chip, from, length) { ::prg_flash_at(d, 0x8000 + chip, length, from); }
//     });
//     function cpu_flash_id(d, prg, chr) { return prg_chip.identify(d); }
//     function cpu_erase(d, size, size2) { prg_chip.erase(d); }
//     function cpu_flash(d, size, size2) { prg_chip.program_image(d, size); }
//
// The description:
//   name     starts the messages
//   chr      true: the socket is on the PPU bus (commands with ppu_write,
//            reads with ppu_peek); else the CPU bus (cpu_write_flash,
//            cpu_peek)
//   unit     the bytes one program call covers: the board's bank window
//   reach    the bytes of a chip the board's address lines reach
//   lines    the chip address lines the board presents freely in a
//            command cycle, as a mask (default A14-A0). A part whose
//            commands are compared on more lines (device/flashchips.h)
//            cannot be programmed here, and identify refuses it.
//   at(d, chip)  switches what the board must switch for chip address
//            `chip` (a command address, 0x5555 or 0x2AAA, or the ID's 0)
//            and returns the bus address where that chip byte shows
//   prepare(d)   (optional) once before programming: flash_configure and
//            any mode the board programs in
//   program(d, chip, from, length)  programs length bytes of the image
//            from its byte `from` into chip bytes chip..chip+length-1,
//            all in one bank window (prg_flash_at or chr_flash_at)
//
// The layout rule: the image is repeated through all of the chip the board
// reaches, chip byte c holding image byte c modulo the image's size, so
// every bank number the board can select shows the bank a mask ROM of the
// image's size would (its upper address lines unconnected), and the banks a
// board fixes (the chip's last) hold the image's last banks. Programming
// goes up from chip address 0, so a fixed bank at the top of the chip is
// programmed last. An image whose size is not a power of two has no such
// repetition; check refuses it.

import("common");

class FlashSocket {
    name = null;
    chr = false;
    unit = 0x8000;
    reach = 0x80000;
    lines = 0x7FFF;
    at = null;
    prepare = null;
    program = null;
    // What flash_part told of the chip that answered; null before identify.
    part = null;
    // The bytes program_image programs: all of the chip the board reaches.
    // A board's program() knows its last bank by it.
    span = 0;

    constructor(socket)
    {
        foreach (key, value in socket)
            this[key] = value;
    }

    function write(d, addr, value)
    {
        if (chr)
            ::ppu_write(d, addr, value);
        else
            ::cpu_write_flash(d, addr, value);
    }

    function read(d, addr)
    {
        return chr ? ::ppu_peek(d, addr) : ::cpu_peek(d, addr);
    }

    // Command cycles, each [chip address, value], in order, each where
    // at() brings it.
    function command(d, cycles)
    {
        foreach (c in cycles)
            write(d, at(d, c[0]), c[1]);
    }

    // The sizes an image may have in this socket: a power of two the board
    // reaches (the layout rule repeats the image through the chip).
    function check(what, size)
    {
        if (size <= 0 || (size & (size - 1)) != 0)
            throw name + ": " + what + " size " + size + " is not a power of two, so the image cannot repeat through the chip as the board's banks see it";
        if (size > reach)
            throw name + ": " + what + " size " + size + " is more than the " + reach + " bytes the board reaches";
    }

    // The software ID: the maker's and the part's codes at chip address 0
    // and 1, read between the JEDEC ID command and the reset that ends it.
    // Returns manufacturer * 256 + device, or -1 when nothing answered: the
    // two bytes read the same in and out of the command, as a mask ROM, an
    // EPROM or a chip without its write line reads. A chip that stays in ID
    // mode, or one the board cannot program (lines), raises an error.
    // Nothing here erases or programs.
    function identify(d)
    {
        local zero = at(d, 0);
        local before = [read(d, zero), read(d, zero + 1)];
        command(d, [[0x5555, 0xAA], [0x2AAA, 0x55], [0x5555, 0x90]]);
        zero = at(d, 0);
        local codes = [read(d, zero), read(d, zero + 1)];
        // The reset: one cycle at any address.
        write(d, zero, 0xF0);
        local after = [read(d, zero), read(d, zero + 1)];
        if (after[0] != before[0] || after[1] != before[1])
            throw name + ": the chip did not leave its ID mode (address 0 reads " + after[0] + " and " + after[1] + ", before it read " + before[0] + " and " + before[1] + ")";
        if (codes[0] == before[0] && codes[1] == before[1])
            return -1;
        part = ::flash_part(d, codes[0], codes[1]);
        if (part != null && (part.commands & ~lines) != 0)
            throw name + ": the board cannot program a " + part.name + " here: its commands need address lines this socket does not drive";
        return codes[0] * 256 + codes[1];
    }

    // The JEDEC chip erase. The program polls the chip until it reads 0xFF.
    function erase(d)
    {
        command(d, [[0x5555, 0xAA], [0x2AAA, 0x55], [0x5555, 0x80], [0x5555, 0xAA], [0x2AAA, 0x55], [0x5555, 0x10]]);
    }

    // The image's size bytes into the chip by the layout rule.
    function program_image(d, size)
    {
        local chip = part != null ? part.size : size;
        span = chip < reach ? chip : reach;
        if (size > span)
            throw name + ": the image's " + size + " bytes do not fit the " + span + " bytes of the chip the board reaches";
        if (prepare != null)
            prepare(d);
        local step = unit < size ? unit : size;
        for (local c = 0; c < span; c += step)
            program(d, c, c % size, step);
    }
}
