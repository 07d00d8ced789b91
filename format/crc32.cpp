#include "format/crc32.h"

#include <array>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KD_CRC32_CLMUL 1
#include <immintrin.h>
#endif

namespace kd::format {
namespace {

constexpr uint32_t kPolynomial = 0xEDB88320u;
// Eight bytes per step where there is no carry-less multiply.
constexpr int kSlices = 8;

using Tables = std::array<std::array<uint32_t, 256>, kSlices>;

constexpr Tables makeTables()
{
    Tables t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? (c >> 1) ^ kPolynomial : c >> 1;
        t[0][i] = c;
    }
    // t[k][i]: the CRC of byte i followed by k zero bytes.
    for (int k = 1; k < kSlices; ++k)
        for (uint32_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
    return t;
}

constexpr Tables kTables = makeTables();
static_assert(kTables[0][1] == 0x77073096u, "CRC-32 table entry 1 of the reflected polynomial");
static_assert(kTables[0][255] == 0x2D02EF8Du, "CRC-32 table entry 255 of the reflected polynomial");

// The running register (no initial value, no final complement) after data.
uint32_t updateTables(uint32_t crc, const uint8_t* data, uint32_t length)
{
    uint32_t i = 0;
    // Bytes are combined explicitly (no word loads), so the result does not
    // depend on the host's byte order or on the data's alignment.
    for (; i + kSlices <= length; i += kSlices) {
        const uint8_t* p = data + i;
        const uint32_t low = crc ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        crc = kTables[7][low & 0xFFu] ^ kTables[6][(low >> 8) & 0xFFu] ^ kTables[5][(low >> 16) & 0xFFu]
              ^ kTables[4][low >> 24] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^ kTables[0][p[7]];
    }
    for (; i < length; ++i)
        crc = (crc >> 8) ^ kTables[0][(crc ^ data[i]) & 0xFFu];
    return crc;
}

#ifdef KD_CRC32_CLMUL
// Folding with carry-less multiplies, 64 bytes per step, then a Barrett
// reduction to 32 bits: a dump's checksums are taken over up to megabytes
// at the end of every job, which at eight bytes per step was a visible share
// of a whole dump on a fast device. The constants are powers of x modulo
// the polynomial, bit-reflected (x^(4*128+32), x^(4*128-32) for four blocks
// apart, x^(128+32), x^(128-32) for one, x^64 for 64 to 32 bits), then the
// reflected polynomial and its Barrett quotient floor(x^64 / P).
constexpr uint64_t kFold4Low = 0x154442BD4u, kFold4High = 0x1C6E41596u;
constexpr uint64_t kFold1Low = 0x1751997D0u, kFold1High = 0x0CCAA009Eu;
constexpr uint64_t kFold64 = 0x163CD6124u;
constexpr uint64_t kReflectedPoly = 0x1DB710641u, kBarrett = 0x1F7011641u;
// The folding needs at least four blocks of 16 bytes.
constexpr uint32_t kBlock = 16;
constexpr uint32_t kFoldMinimum = 4 * kBlock;

__attribute__((target("pclmul,sse2"))) inline __m128i fold(__m128i x, __m128i k)
{
    return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11));
}

__attribute__((target("pclmul,sse2"))) inline __m128i load(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// length: a multiple of kBlock, at least kFoldMinimum.
__attribute__((target("pclmul,sse2"))) uint32_t updateClmul(uint32_t crc, const uint8_t* p, uint32_t length)
{
    __m128i x0 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x1 = load(p + 16), x2 = load(p + 32), x3 = load(p + 48);
    p += kFoldMinimum;
    length -= kFoldMinimum;
    const __m128i k4 = _mm_set_epi64x(static_cast<long long>(kFold4High), static_cast<long long>(kFold4Low));
    for (; length >= kFoldMinimum; length -= kFoldMinimum, p += kFoldMinimum) {
        x0 = _mm_xor_si128(fold(x0, k4), load(p));
        x1 = _mm_xor_si128(fold(x1, k4), load(p + 16));
        x2 = _mm_xor_si128(fold(x2, k4), load(p + 32));
        x3 = _mm_xor_si128(fold(x3, k4), load(p + 48));
    }
    const __m128i k1 = _mm_set_epi64x(static_cast<long long>(kFold1High), static_cast<long long>(kFold1Low));
    __m128i x = _mm_xor_si128(fold(x0, k1), x1);
    x = _mm_xor_si128(fold(x, k1), x2);
    x = _mm_xor_si128(fold(x, k1), x3);
    for (; length >= kBlock; length -= kBlock, p += kBlock)
        x = _mm_xor_si128(fold(x, k1), load(p));

    // 128 to 64 bits, 64 to 32, then the Barrett reduction.
    const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);
    x = _mm_xor_si128(_mm_clmulepi64_si128(x, k1, 0x10), _mm_srli_si128(x, 8));
    const __m128i k64 = _mm_set_epi64x(0, static_cast<long long>(kFold64));
    x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, mask32), k64, 0x00), _mm_srli_si128(x, 4));
    const __m128i barrett = _mm_set_epi64x(static_cast<long long>(kBarrett), static_cast<long long>(kReflectedPoly));
    __m128i t = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(x, mask32), barrett, 0x10), mask32);
    t = _mm_clmulepi64_si128(t, barrett, 0x00);
    x = _mm_xor_si128(x, t);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(x, 4)));
}

bool hasClmul()
{
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
    return has;
}
#endif

} // namespace

uint32_t crc32Portable(const uint8_t* data, uint32_t length) { return ~updateTables(0xFFFFFFFFu, data, length); }

uint32_t crc32(const uint8_t* data, uint32_t length) { return crc32Update(0, data, length); }

// A finished CRC is the running register complemented, so the register
// carries on from ~crc (all ones for no bytes before).
uint32_t crc32Update(uint32_t crc, const uint8_t* data, uint32_t length)
{
#ifdef KD_CRC32_CLMUL
    if (length >= kFoldMinimum && hasClmul()) {
        const uint32_t folded = length - length % kBlock;
        const uint32_t running = updateClmul(~crc, data, folded);
        return ~updateTables(running, data + folded, length - folded);
    }
#endif
    return ~updateTables(~crc, data, length);
}

QString crc32Text(uint32_t crc) { return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')); }

} // namespace kd::format
