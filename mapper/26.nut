// kdriver-mapper: 26; boards: Konami VRC6b; dump: yes; sram: yes; flash: no
//
// Mapper 26 (Konami VRC6b): registers picked by A1 (register bit 0) and A0
// (bit 1), so registers 1 and 2 trade addresses; the banking is in
// mapper/lib/vrc6.nut. The catalogue's VRC6b cartridges keep their save in
// 8 KiB of battery RAM at 0x6000.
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
board <- Vrc6({name = "VRC6b", r1 = 2, r2 = 1});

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
