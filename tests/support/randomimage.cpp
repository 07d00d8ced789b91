/*
 * Builds reproducible NES cartridge images in memory. The header is written field by field,
 * zero-filled to its full length, and then followed by seeded random content.
 */
#include "randomimage.h"

#include <QRandomGenerator>

namespace kd::testsupport {

namespace {
constexpr int kHeaderSize = 16;
constexpr int kTrainerSize = 512;
constexpr int kPrgUnit = 16384;
constexpr int kChrUnit = 8192;
constexpr char kTrainerBit = 0x04;
// The trainer's own seed, so that it is not the PRG's first bytes again.
constexpr quint32 kTrainerSalt = 0x7A5B3C1Du;
} // namespace

// Takes one generator draw per byte and keeps its low 8 bits.
QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = char(random.generate() & 0xFF);
    return bytes;
}

QByteArray randomInesImage(int mapper, int prgUnits, int chrUnits, quint32 seed, bool trainer)
{
    QByteArray image("NES\x1a", 4);
    image.append(char(prgUnits)).append(char(chrUnits));
    // Mapper 66 (0x42) puts 0x20 here, or 0x24 with a trainer, and 0x40 in the next byte.
    image.append(char(((mapper & 0x0F) << 4) | (trainer ? kTrainerBit : 0)));
    image.append(char(mapper & 0xF0));
    image.append(QByteArray(kHeaderSize - image.size(), '\0'));
    if (trainer)
        image.append(randomBytes(kTrainerSize, seed ^ kTrainerSalt));
    // Uses the unsalted seed, so PRG and CHR stay the same with or without a trainer.
    return image + randomBytes(prgUnits * kPrgUnit + chrUnits * kChrUnit, seed);
}

} // namespace kd::testsupport
