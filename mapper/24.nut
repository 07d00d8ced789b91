// kdriver-mapper: 24; boards: Konami VRC6a; dump: yes; sram: yes; flash: no
//
// Mapper 24 (Konami VRC6a): registers picked by A0 (register bit 0) and A1
// (bit 1); the banking is in mapper/lib/vrc6.nut. No battery RAM on the
// catalogue's VRC6a cartridges; the RAM job still works on a board with RAM.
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

// The banking is the VRC6's (mapper/lib/vrc6.nut).
import("vrc6");
board <- Vrc6({name = "VRC6a", r1 = 1, r2 = 2});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}

function ram_dump(d, size, size2)
{
    board.ram_dump(d, size);
}
