// Library common: the checks every script makes of the sizes a job gives it,
// each with its one wording. A script loads it with import("common") (the
// family libraries load it themselves) and names its board, which starts the
// message:
//
//     import("common");
//     check_size("UxROM", "PRG", size, 0x4000, 0x400000);
//     // "UxROM: PRG size 12288 is not a multiple of 16384 up to 4194304"
//
// A size the board cannot have is an error (throw): a half-read image must
// not look like a good one. The functions are slots of the root table, so a
// script that imports this library defines none of the same names.

// size: a multiple of unit, at most max, and above 0 or, when min is given,
// at least min.
function check_size(name, what, size, unit, max, min = 0)
{
    if (size > 0 && size >= min && size % unit == 0 && size <= max)
        return;
    local from = min > 0 ? " from " + min : "";
    throw name + ": " + what + " size " + size + " is not a multiple of " + unit + from + " up to " + max;
}

// A save of 1 to max bytes.
function check_ram_size(name, size, max)
{
    if (size <= 0 || size > max)
        throw name + ": SRAM size " + size + " is not 1 to " + max + " bytes";
}

// Where a PRG that no register banks is read: one 16 KiB chip at 0xC000
// (it shows at 0x8000 and again at 0xC000, where the console finds its
// vectors), 32 KiB at 0x8000.
function fixed_prg_at(name, size)
{
    if (size == 0x4000)
        return 0xC000;
    if (size == 0x8000)
        return 0x8000;
    throw name + ": PRG must be 16 or 32 KiB, not " + size + " bytes";
}
