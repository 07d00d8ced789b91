// The payload cipher: published Blowfish vectors, the initial tables against
// pi itself, and OpenSSL's Blowfish as an independent reference.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "device/cipher.h"
#include "device/dumper.h"

#include <QtTest>

#include <openssl/blowfish.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

using namespace kd::device;

namespace {

using Block = std::array<uint8_t, 8>;

Block blockFromHex(const char* hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    Block b{};
    std::memcpy(b.data(), bytes.constData(), 8);
    return b;
}

// The payload stores each 4-byte half little-endian, the published notation
// big-endian: converting between them reverses each half.
Block reverseHalves(const Block& b) { return {b[3], b[2], b[1], b[0], b[7], b[6], b[5], b[4]}; }

uint32_t bigEndian(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Fixed-point number: limb 0 is the integer part, limbs 1.. the fraction,
// most significant first.
using Fixed = std::vector<uint32_t>;

bool isZero(const Fixed& x)
{
    for (uint32_t limb : x)
        if (limb != 0)
            return false;
    return true;
}

void divide(Fixed& x, uint32_t d)
{
    uint64_t rest = 0;
    for (uint32_t& limb : x) {
        const uint64_t current = (rest << 32) | limb;
        limb = static_cast<uint32_t>(current / d);
        rest = current % d;
    }
}

void multiply(Fixed& x, uint32_t m)
{
    uint64_t carry = 0;
    for (size_t i = x.size(); i-- > 0;) {
        const uint64_t current = uint64_t(x[i]) * m + carry;
        x[i] = static_cast<uint32_t>(current);
        carry = current >> 32;
    }
}

void addTo(Fixed& x, const Fixed& y, bool subtract)
{
    int64_t carry = 0;
    for (size_t i = x.size(); i-- > 0;) {
        const int64_t current = int64_t(x[i]) + (subtract ? -int64_t(y[i]) : int64_t(y[i])) + carry;
        x[i] = static_cast<uint32_t>(current);
        carry = current >> 32; // -1, 0 or 1
    }
}

// arctan(1/x) as a fixed-point number of `limbs` limbs.
Fixed arctanInverse(uint32_t x, size_t limbs)
{
    Fixed sum(limbs, 0), power(limbs, 0);
    power[0] = 1;
    divide(power, x); // 1/x^(2k+1), k = 0
    for (uint32_t k = 0; !isZero(power); ++k) {
        Fixed term = power;
        divide(term, 2 * k + 1);
        addTo(sum, term, k % 2 == 1);
        divide(power, x * x);
    }
    return sum;
}

} // namespace

class TestCipher : public QObject {
    Q_OBJECT
    // The test program's dumper.
    kd::device::Dumper dumper;
    kd::device::PayloadCipher m_cipher;

private slots:
    void startsUnkeyed();
    void publishedVectors_data();
    void publishedVectors();
    void initialTablesArePi();
    void matchesOpenSsl();
    void payloadBlocks();
    void rekeyingStartsFromInitialTables();
};

// Before any key the state is all zero: every round function yields 0 and the
// halves only trade places.
void TestCipher::startsUnkeyed()
{
    uint32_t left = 0x01234567, right = 0x89ABCDEF;
    m_cipher.encipherBlock(left, right);
    QCOMPARE(left, 0x89ABCDEFu);
    QCOMPARE(right, 0x01234567u);
}

void TestCipher::publishedVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    const char* rows[][3] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    };
    for (const auto& row : rows)
        QTest::addRow("%s/%s", row[0], row[1]) << QByteArray(row[0]) << QByteArray(row[1]) << QByteArray(row[2]);
}

void TestCipher::publishedVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    const Block k = blockFromHex(key.constData());
    const Block p = blockFromHex(plain.constData());
    const Block c = blockFromHex(cipher.constData());
    m_cipher.setPayloadKey(k.data(), 8);

    // The block function on halves as published.
    uint32_t left = bigEndian(p.data()), right = bigEndian(p.data() + 4);
    m_cipher.encipherBlock(left, right);
    QCOMPARE(left, bigEndian(c.data()));
    QCOMPARE(right, bigEndian(c.data() + 4));

    // The payload bytes are the same text with each half reversed.
    Block payload = reverseHalves(p);
    m_cipher.encipherPayload(payload.data(), 8);
    QCOMPARE(payload, reverseHalves(c));
}

// The initial tables are the fraction of pi, 32 bits a word. Computed here
// with Machin's formula pi = 16 atan(1/5) - 4 atan(1/239) in fixed point.
void TestCipher::initialTablesArePi()
{
    const size_t guard = 3;
    const size_t limbs = 1 + kCipherTableWords + guard;
    Fixed pi = arctanInverse(5, limbs);
    multiply(pi, 4);
    addTo(pi, arctanInverse(239, limbs), true);
    multiply(pi, 4);
    QCOMPARE(pi[0], 3u);
    const uint32_t* tables = initialCipherTables();
    for (uint32_t i = 0; i < kCipherTableWords; ++i)
        if (tables[i] != pi[1 + i])
            QFAIL(qPrintable(QStringLiteral("word %1: 0x%2, pi has 0x%3")
                                 .arg(i)
                                 .arg(tables[i], 8, 16, QChar('0'))
                                 .arg(pi[1 + i], 8, 16, QChar('0'))));
}

// Random keys of every length the schedule allows and random blocks.
void TestCipher::matchesOpenSsl()
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 300; ++round) {
        // Mostly the 8-byte keys in use, some of other lengths for the cycling.
        const int keyLength = round % 4 == 0 ? 1 + round % 56 : 8;
        std::vector<uint8_t> key(keyLength);
        for (uint8_t& b : key)
            b = static_cast<uint8_t>(byte(random));
        BF_KEY reference;
        BF_set_key(&reference, keyLength, key.data());
        m_cipher.setPayloadKey(key.data(), static_cast<uint32_t>(keyLength));
        for (int n = 0; n < 4; ++n) {
            Block plain;
            for (uint8_t& b : plain)
                b = static_cast<uint8_t>(byte(random));
            Block ours = plain;
            m_cipher.encipherPayload(ours.data(), 8);
            const Block in = reverseHalves(plain);
            Block out{};
            BF_ecb_encrypt(in.data(), out.data(), &reference, BF_ENCRYPT);
            if (ours != reverseHalves(out))
                QFAIL(qPrintable(QStringLiteral("round %1 block %2").arg(round).arg(n)));
        }
    }
}

// Whole blocks, ECB: the count is length/8 rounded up, each block on its own.
void TestCipher::payloadBlocks()
{
    const Block key = blockFromHex("0123456789ABCDEF");
    m_cipher.setPayloadKey(key.data(), 8);

    Block one;
    one.fill(0xCC);
    m_cipher.encipherPayload(one.data(), 8);
    Block plainOne;
    plainOne.fill(0xCC);
    QVERIFY(one != plainOne);

    // 9 bytes: two blocks; identical plain blocks give identical cipher blocks.
    std::vector<uint8_t> data(24, 0xCC);
    m_cipher.encipherPayload(data.data(), 9);
    QVERIFY(std::equal(one.begin(), one.end(), data.begin()));
    QVERIFY(std::equal(one.begin(), one.end(), data.begin() + 8));
    QVERIFY(std::all_of(data.begin() + 16, data.end(), [](uint8_t b) { return b == 0xCC; }));

    // Length 0 touches nothing.
    std::vector<uint8_t> untouched(8, 0xCC);
    m_cipher.encipherPayload(untouched.data(), 0);
    QCOMPARE(untouched, std::vector<uint8_t>(8, 0xCC));
}

// Each key starts from the initial tables, not from the previous state.
void TestCipher::rekeyingStartsFromInitialTables()
{
    const Block a = blockFromHex("7CA110454A1A6E57");
    const Block b = blockFromHex("0000000000000000");
    const Block plain = blockFromHex("CCCCCCCC01234567");

    m_cipher.setPayloadKey(a.data(), 8);
    Block first = plain;
    m_cipher.encipherPayload(first.data(), 8);

    m_cipher.setPayloadKey(b.data(), 8);
    m_cipher.setPayloadKey(a.data(), 8);
    Block again = plain;
    m_cipher.encipherPayload(again.data(), 8);
    QCOMPARE(again, first);
}

QTEST_GUILESS_MAIN(TestCipher)
#include "test_cipher.moc"
