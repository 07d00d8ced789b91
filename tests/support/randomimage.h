#pragma once
// Test cartridges of random content: nothing in them is placed for a
// script's benefit, and the same seed gives the same bytes on every run.

#include <QByteArray>

namespace kd::testsupport {

// size random bytes, the same for the same seed.
QByteArray randomBytes(int size, quint32 seed);

// An iNES image (the 16-byte header as emulators read it) of random PRG and
// CHR: the mapper number split over bytes 6 and 7, PRG in 16 KiB units, CHR
// in 8 KiB units, and, with trainer, byte 6 bit 2 set and 512 random
// trainer bytes between the header and the PRG.
QByteArray randomInesImage(int mapper, int prgUnits, int chrUnits, quint32 seed, bool trainer = false);

} // namespace kd::testsupport
