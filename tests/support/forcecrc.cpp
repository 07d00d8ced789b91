#include "forcecrc.h"

#include <array>

namespace kd::testsupport {
namespace {

// Bitwise, so that the patch does not lean on the program's own table.
quint32 crc32Of(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= uint8_t(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

// CRC-32 is affine over GF(2): each of the 32 patch bits flips a fixed set
// of CRC bits, so the patch is the solution of a 32x32 linear system,
// found by Gaussian elimination.
void forceCrc32(QByteArray& data, int at, quint32 crc)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = 0;
    const quint32 base = crc32Of(data);
    // change[bit]: a combination of patch bits (mask[bit]) whose CRC change
    // has its highest set bit at `bit`.
    std::array<quint32, 32> change{}, mask{};
    std::array<bool, 32> used{};
    for (int j = 0; j < 32; ++j) {
        data[at + j / 8] = char(1 << (j % 8));
        quint32 v = crc32Of(data) ^ base;
        data[at + j / 8] = 0;
        quint32 m = 1u << j;
        for (int bit = 31; bit >= 0 && v != 0; --bit) {
            if (!(v >> bit & 1))
                continue;
            if (!used[bit]) {
                used[bit] = true;
                change[bit] = v;
                mask[bit] = m;
                break;
            }
            v ^= change[bit];
            m ^= mask[bit];
        }
    }
    quint32 want = crc ^ base;
    quint32 patch = 0;
    for (int bit = 31; bit >= 0; --bit) {
        if ((want >> bit & 1) && used[bit]) {
            want ^= change[bit];
            patch ^= mask[bit];
        }
    }
    for (int i = 0; i < 4; ++i)
        data[at + i] = char(patch >> (8 * i));
}

} // namespace kd::testsupport
