#!/usr/bin/env python3
"""Print a catalogue record row for a free homebrew iNES image.

The row has the columns of data/records.tsv, with every fact computed from
the image itself, so a cartridge we ship with the demo is recognised without
being in the public name lists:

    homebrew_row.py croom.nes "Concentration Room (World) (Homebrew)"

Only boards whose last 8 KiB of PRG sit fixed at CPU 0xE000 after power-up
are accepted (NROM, UxROM, CNROM, MMC1/MMC3 power-up state), since the
identification key is the CRC-32 of what the cartridge shows there.
"""

import sys
import zlib

HEADER = 16
PRG_UNIT = 16 * 1024
CHR_UNIT = 8 * 1024
KEY_WINDOW = 8 * 1024      # CPU 0xE000-0xFFFF

# Mappers that power up with the last PRG bank at 0xE000.
FIXED_LAST_BANK = {0, 1, 2, 3, 4}


def row_for(image, title):
    if len(image) < HEADER or image[:4] != b"NES\x1a":
        raise ValueError("not an iNES image")
    hdr = image[:HEADER]
    if hdr[6] & 0x04:
        raise ValueError("trainer images are not supported")
    mapper = (hdr[6] >> 4) | (hdr[7] & 0xF0)
    if mapper not in FIXED_LAST_BANK:
        raise ValueError("mapper %d does not fix the last bank at 0xE000" % mapper)
    prg_size, chr_size = hdr[4] * PRG_UNIT, hdr[5] * CHR_UNIT
    if prg_size == 0 or len(image) < HEADER + prg_size + chr_size:
        raise ValueError("image shorter than its header says")
    prg = image[HEADER:HEADER + prg_size]
    chr_ = image[HEADER + prg_size:HEADER + prg_size + chr_size]
    mirroring = 4 if hdr[6] & 0x08 else (0 if hdr[6] & 0x01 else 1)
    battery = 1 if hdr[6] & 0x02 else 0
    key = zlib.crc32(prg[-KEY_WINDOW:])
    chr_crc = zlib.crc32(chr_) if chr_size else 0
    if not title.isascii() or "\t" in title or not title.strip():
        raise ValueError("title must be non-empty ASCII without tabs")
    return "\t".join([title, str(mirroring), str(battery), "%08X" % zlib.crc32(prg),
                      str(prg_size), "%08X" % chr_crc, str(chr_size), "%08X" % key,
                      str(mapper)])


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[0], "rb") as f:
        image = f.read()
    try:
        print(row_for(image, argv[1]))
    except ValueError as e:
        print("%s: %s" % (argv[0], e), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
