// CRC-32 as in IEEE 802.3: reflected polynomial 0xEDB88320, initial value all
// ones, final complement. The catalogue's keys and the logged dump checksums
// are this CRC.
#pragma once

#include <QString>

#include <cstdint>

namespace kd::format {

// Uses the processor's carry-less multiply where it has one (x86-64 with
// PCLMULQDQ), else crc32Portable.
uint32_t crc32(const uint8_t* data, uint32_t length);

// The CRC of some earlier bytes, whose CRC is crc, followed by data: so
// crc32Update(crc32(a), b) is the CRC of a then b, and crc32Update(0, ...)
// is crc32. For checksums taken as the bytes arrive.
uint32_t crc32Update(uint32_t crc, const uint8_t* data, uint32_t length);

// The same CRC from tables, on any host.
uint32_t crc32Portable(const uint8_t* data, uint32_t length);

// How every CRC-32 is shown (a dump's checksums, a key): eight lower-case
// hex digits, leading zeros kept, no prefix, as databases list them and
// lookup takes them: "06d1a012".
QString crc32Text(uint32_t crc);

} // namespace kd::format
