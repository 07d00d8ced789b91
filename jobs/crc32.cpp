#include "jobs/crc32.h"

#include <array>

namespace kd::jobs {
namespace {

constexpr uint32_t kPolynomial = 0xEDB88320u;
// Eight bytes per step: a dump's checksums are taken over up to megabytes
// at the end of every job, and a byte at a time was a visible share of a
// whole dump on a fast device.
constexpr int kSlices = 8;

using Tables = std::array<std::array<uint32_t, 256>, kSlices>;

constexpr Tables makeTables() {
  Tables t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? (c >> 1) ^ kPolynomial : c >> 1;
    t[0][i] = c;
  }
  // t[k][i]: the CRC of byte i followed by k zero bytes.
  for (int k = 1; k < kSlices; ++k)
    for (uint32_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
  return t;
}

constexpr Tables kTables = makeTables();
static_assert(kTables[0][1] == 0x77073096u, "CRC-32 table entry 1 of the reflected polynomial");
static_assert(kTables[0][255] == 0x2D02EF8Du, "CRC-32 table entry 255 of the reflected polynomial");

}  // namespace

uint32_t crc32(const uint8_t* data, uint32_t length) {
  uint32_t crc = 0xFFFFFFFFu;
  uint32_t i = 0;
  // Bytes are combined explicitly (no word loads), so the result does not
  // depend on the host's byte order or on the data's alignment.
  for (; i + kSlices <= length; i += kSlices) {
    const uint8_t* p = data + i;
    const uint32_t low = crc ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    crc = kTables[7][low & 0xFFu] ^ kTables[6][(low >> 8) & 0xFFu] ^ kTables[5][(low >> 16) & 0xFFu] ^
          kTables[4][low >> 24] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^ kTables[0][p[7]];
  }
  for (; i < length; ++i) crc = (crc >> 8) ^ kTables[0][(crc ^ data[i]) & 0xFFu];
  return ~crc;
}

}  // namespace kd::jobs
