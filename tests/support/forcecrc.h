#pragma once

#include <QByteArray>

namespace kd::testsupport {

// Sets the 4 bytes of data at `at` so that the CRC-32 (zlib's) of the whole
// becomes crc: the way tests make a cartridge whose identification window
// has a given key, or whose PRG or CHR matches a catalogue entry.
void forceCrc32(QByteArray& data, int at, quint32 crc);

} // namespace kd::testsupport
