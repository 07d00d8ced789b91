// The checksums of a dump's areas: the published test vectors, the same
// digests as Qt's hashes on seeded random data fed whole and in uneven
// pieces, and the four areas of a dump hashed as they come. Built twice on
// Linux, against libcrypto's hashes and against Qt's (the Windows build's),
// so both give the same digests.
#include "format/crc32.h"
#include "report/digests.h"
#include "report/digestthread.h"

#include <QCryptographicHash>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <random>

using namespace kd::report;

namespace {

// The pointer looks into the array's own buffer, so it holds only while that array lives
// unchanged. A literal as in bytes("abc") becomes a temporary QByteArray that lasts to the end of
// the statement, long enough for one update call.
const std::uint8_t* bytes(const QByteArray& a) { return reinterpret_cast<const std::uint8_t*>(a.constData()); }

// The standard fixes the output of mt19937, so a size and a seed give the same bytes on every
// platform and a failing row can be repeated. Each byte is the low 8 bits of one draw.
QByteArray noise(int size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray out(size, '\0');
    for (char& c : out)
        c = char(random());
    return out;
}

// What the digests of data must be, from Qt's one-call hashes and the
// table form of the CRC.
Digests expected(const QByteArray& data)
{
    // Digests are compared as text, so the case of the letters counts: toHex gives lower case.
    const auto hex = [&data](QCryptographicHash::Algorithm a) {
        return QString::fromLatin1(QCryptographicHash::hash(data, a).toHex());
    };
    Digests d;
    d.crc32 = kd::format::crc32Portable(bytes(data), std::uint32_t(data.size()));
    d.md5 = hex(QCryptographicHash::Md5);
    d.sha1 = hex(QCryptographicHash::Sha1);
    d.sha256 = hex(QCryptographicHash::Sha256);
    return d;
}

// Piece sizes that split data across the hashes' 64-byte blocks and the
// digester's own pieces.
const std::size_t kPieces[] = {1, 63, 64, 65, 17000};

// Goes round kPieces until the data is used up. One round is 17193 bytes, so 100003 bytes take
// five rounds, then 1, 63, 64 and 65, and a last piece cut to 13845. The 1 and 63 together fill a
// block, the 64 is a whole one and the 65 leaves a byte over. Empty data reaches finish without a
// single update.
Digests inPieces(const QByteArray& data)
{
    Digester d;
    std::size_t done = 0;
    for (std::size_t i = 0; done < std::size_t(data.size()); ++i) {
        const std::size_t n = std::min(kPieces[i % std::size(kPieces)], std::size_t(data.size()) - done);
        d.update(bytes(data) + done, n);
        done += n;
    }
    return d.finish();
}

// A failing QCOMPARE returns from this helper only: the test is marked as failed, but its caller
// goes on to the next line.
void compareDigests(const Digests& got, const Digests& want)
{
    // Compared in base 16 so that a failure prints the CRC the way the tables here write it.
    QCOMPARE(QString::number(got.crc32, 16), QString::number(want.crc32, 16));
    QCOMPARE(got.md5, want.md5);
    QCOMPARE(got.sha1, want.sha1);
    QCOMPARE(got.sha256, want.sha256);
}

} // namespace

class TestDigests : public QObject {
    Q_OBJECT

private slots:
    void knownVectors_data();
    void knownVectors();
    void sameAsQt_data();
    void sameAsQt();
    void dumpAreas_data();
    void dumpAreas();
    void prgAfterChrRefused();
    void threadRefusesPrgAfterChr();
    void copyGoesOnAlone();
    void finishedHashTakesNoMore();
};

void TestDigests::knownVectors_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("crc32");
    QTest::addColumn<QString>("md5");
    QTest::addColumn<QString>("sha1");
    QTest::addColumn<QString>("sha256");
    QTest::newRow("empty") << QByteArray() << "0"
                           << "d41d8cd98f00b204e9800998ecf8427e"
                           << "da39a3ee5e6b4b0d3255bfef95601890afd80709"
                           << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    QTest::newRow("abc") << QByteArray("abc") << "352441c2"
                         << "900150983cd24fb0d6963f7d28e17f72"
                         << "a9993e364706816aba3e25717850c26c9cd0d89d"
                         << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    // 448 bits: the padding needs a block of its own.
    QTest::newRow("two blocks") << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq") << "171a3f5f"
                                << "8215ef0796a20bcaaae116d3876c664a"
                                << "84983e441c3bd26ebaae4aa1f95129e5e54670f1"
                                << "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1";
    QTest::newRow("CRC check string") << QByteArray("123456789") << "cbf43926"
                                      << "25f9e794323b453885f5181f1b624d0b"
                                      << "f7c3bc1d808e04732adf679965ccc34ca7ae3441"
                                      << "15e2b0d3c33891ebb0f1ef609ec419420c20e320ce94c65fbc8c3312448eb225";
    // A million bytes is 61 pieces of 16 KiB and 576 bytes more, and exactly 15625 blocks of 64,
    // so the padding again fills a block of its own.
    QTest::newRow("a million a") << QByteArray(1000000, 'a') << "dc25bfbc"
                                 << "7707d6ae4e027c70eea2a935c2296f21"
                                 << "34aa973cd4c4daa4f61eeb2bdbad27316534016f"
                                 << "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";
}

void TestDigests::knownVectors()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, crc32);
    QFETCH(QString, md5);
    QFETCH(QString, sha1);
    QFETCH(QString, sha256);
    Digests want;
    // The column holds hex text without a prefix, hence the base of 16.
    want.crc32 = crc32.toUInt(nullptr, 16);
    want.md5 = md5;
    want.sha1 = sha1;
    want.sha256 = sha256;
    // The same vector goes through the one-call form and through uneven updates, so a fault in
    // carrying a partly filled block shows in the second line alone.
    compareDigests(digestsOf(bytes(data), data.size()), want);
    compareDigests(inPieces(data), want);
}

void TestDigests::sameAsQt_data()
{
    QTest::addColumn<int>("size");
    // Around the 64-byte blocks, the padding's 56-byte limit, the
    // digester's 16 KiB pieces, and a dump's size.
    for (int size : {0, 1, 55, 56, 64, 65, 16383, 16384, 16385, 100003, 768 * 1024})
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void TestDigests::sameAsQt()
{
    QFETCH(int, size);
    // The seed follows from the size, so each row has its own data and gives the same data on each
    // run.
    const QByteArray data = noise(size, unsigned(size) + 1);
    compareDigests(digestsOf(bytes(data), data.size()), expected(data));
    compareDigests(inPieces(data), expected(data));
}

void TestDigests::dumpAreas_data()
{
    QTest::addColumn<int>("prgSize");
    QTest::addColumn<int>("chrSize");
    // A row with onThread set needs a bank above 0: the thread branch steps by bank, and a step of
    // 0 would never end its loop.
    QTest::addColumn<int>("bank");      // bytes per call, 0: each area in one call
    QTest::addColumn<bool>("onThread"); // the banks handed to a DumpDigestThread
    QTest::newRow("NROM") << 16384 << 8192 << 0 << false;
    QTest::newRow("NROM in 1 KiB banks") << 16384 << 8192 << 1024 << false;
    // With no CHR the chr loop runs zero times, and the CHR digests must be those of empty data.
    QTest::newRow("CHR RAM") << 262144 << 0 << 16384 << false;
    QTest::newRow("MMC3 in 8 KiB banks") << 524288 << 262144 << 8192 << false;
    // Neither area is a multiple of the bank: PRG takes nine calls of 4099 bytes and one of 3110,
    // CHR three of 4099 and one of 48.
    QTest::newRow("odd sizes in odd banks") << 40001 << 12345 << 4099 << false;
    QTest::newRow("NROM on a thread") << 16384 << 8192 << 1024 << true;
    QTest::newRow("CHR RAM on a thread") << 262144 << 0 << 16384 << true;
    QTest::newRow("MMC3 on a thread, 6 KiB ranges") << 524288 << 262144 << 6144 << true;
    QTest::newRow("odd sizes on a thread") << 40001 << 12345 << 4099 << true;
}

void TestDigests::dumpAreas()
{
    QFETCH(int, prgSize);
    QFETCH(int, chrSize);
    QFETCH(int, bank);
    QFETCH(bool, onThread);
    // The same 16 bytes serve all rows, whatever their sizes. Here they matter only as the start
    // of the file area.
    const QByteArray header = QByteArray::fromHex("4e45531a20200040000000000000000c");
    // PRG and CHR get different seeds, so digests of swapped areas could not match.
    const QByteArray prg = noise(prgSize, 11);
    const QByteArray chr = noise(chrSize, 12);
    const QByteArray image = header + prg + chr;

    DumpDigests got;
    if (onThread) {
        // The thread keeps the block: the caller's copy may go first.
        auto block = std::make_unique<QByteArray>(image);
        // A copied QByteArray shares its buffer with image. Detaching gives the block a buffer of
        // its own, which the reset below really frees; without it, image would keep the bytes
        // alive even for a thread that held a bare pointer.
        block->detach();
        DumpDigestThread d(*block, std::size_t(header.size()));
        block.reset();
        // The thread takes offsets into the whole image, header included. For NROM the first PRG
        // range starts at 16 and the first CHR range at 16 + 16384 = 16400.
        const std::size_t prgStart = std::size_t(header.size());
        for (int i = 0; i < prgSize; i += bank)
            d.prg(prgStart + std::size_t(i), std::size_t(std::min(bank, prgSize - i)));
        for (int i = 0; i < chrSize; i += bank)
            d.chr(prgStart + std::size_t(prgSize + i), std::size_t(std::min(bank, chrSize - i)));
        const std::optional<DumpDigests> digests = d.wait();
        QVERIFY(digests);
        got = *digests;
        const std::optional<DumpDigests> again = d.wait(); // asked again: the same
        QVERIFY(again);
        compareDigests(again->file, got.file);
    } else if (bank == 0) {
        got = dumpDigestsOf(bytes(image), header.size(), prgSize, chrSize);
    } else {
        // The header goes in at construction and the areas come from separate arrays, so this path
        // needs no joined image. PRG has to be finished before the first CHR call.
        DumpDigester d(bytes(header), std::size_t(header.size()));
        for (int i = 0; i < prgSize; i += bank)
            QVERIFY(d.prg(bytes(prg) + i, std::size_t(std::min(bank, prgSize - i))));
        for (int i = 0; i < chrSize; i += bank)
            d.chr(bytes(chr) + i, std::size_t(std::min(bank, chrSize - i)));
        got = d.finish();
    }
    // The ROM digests cover PRG then CHR without the header, the file digests the header as well.
    compareDigests(got.prg, expected(prg));
    compareDigests(got.chr, expected(chr));
    compareDigests(got.rom, expected(prg + chr));
    compareDigests(got.file, expected(image));
}

void TestDigests::prgAfterChrRefused()
{
    const QByteArray header(16, char(0xCC));
    const QByteArray prg = noise(20000, 21);
    const QByteArray chr = noise(9000, 22);
    DumpDigester d(bytes(header), std::size_t(header.size()));
    QVERIFY(d.prg(bytes(prg), std::size_t(prg.size())));
    d.chr(bytes(chr), std::size_t(chr.size()));
    // The refused bytes must leave no trace: the digests below are still those of the 20000 PRG
    // and 9000 CHR bytes taken before.
    QVERIFY(!d.prg(bytes(prg), 100));
    const DumpDigests got = d.finish();
    compareDigests(got.prg, expected(prg));
    compareDigests(got.rom, expected(prg + chr));
    compareDigests(got.file, expected(header + prg + chr));
}

// On a thread: PRG once CHR has begun leaves no digests to trust, and a
// thread dropped with ranges still to hash ends without them.
void TestDigests::threadRefusesPrgAfterChr()
{
    const QByteArray header(16, char(0xCC));
    const QByteArray prg = noise(20000, 21);
    const QByteArray chr = noise(9000, 22);
    const QByteArray image = header + prg + chr;
    {
        // The inner scope destroys this thread before the next one starts.
        DumpDigestThread d(image, std::size_t(header.size()));
        d.prg(16, std::size_t(prg.size()));
        d.chr(16 + std::size_t(prg.size()), std::size_t(chr.size()));
        // The call itself reports nothing here; the refusal comes out as an empty result from
        // wait.
        d.prg(16, 100);
        QVERIFY(!d.wait());
    }
    // Some 1.2 MB are queued and wait is never called, so the destructor has to end the thread by
    // itself. The image is declared first and thus outlives it.
    DumpDigestThread dropped(image, std::size_t(header.size()));
    for (int i = 0; i < 64; ++i)
        dropped.prg(16, std::size_t(prg.size()));
}

void TestDigests::copyGoesOnAlone()
{
    Hash a(HashAlgorithm::Sha256);
    Hash b(HashAlgorithm::Sha256);
    a.update(bytes("abc"), 3);
    // Where hashes cannot be copied, copyTo must say so by returning false, and the rest of the
    // test does not apply.
    if (!Hash::canCopy()) {
        QVERIFY(!a.copyTo(b));
        return;
    }
    // From here both hashes have taken "abc". Each then gets other data, which shows that they
    // share no state.
    QVERIFY(a.copyTo(b));
    a.update(bytes("def"), 3);
    b.update(bytes("xyz"), 3);
    QCOMPARE(a.finish(), QCryptographicHash::hash("abcdef", QCryptographicHash::Sha256));
    QCOMPARE(b.finish(), QCryptographicHash::hash("abcxyz", QCryptographicHash::Sha256));

    // A copy into a hash of another algorithm becomes this one's.
    Hash md5(HashAlgorithm::Md5);
    // It starts as SHA-1, but after the copy it must give the MD5 of "abc".
    Hash sha1(HashAlgorithm::Sha1);
    md5.update(bytes("abc"), 3);
    QVERIFY(md5.copyTo(sha1));
    QCOMPARE(sha1.finish(), QCryptographicHash::hash("abc", QCryptographicHash::Md5));
}

void TestDigests::finishedHashTakesNoMore()
{
    Hash h(HashAlgorithm::Md5);
    h.update(bytes("abc"), 3);
    QCOMPARE(h.finish(), QCryptographicHash::hash("abc", QCryptographicHash::Md5));
    // After finish an update is ignored, and a second finish gives an empty array, not a digest of
    // "abcdef" or of nothing.
    h.update(bytes("def"), 3);
    QCOMPARE(h.finish(), QByteArray());
    // Moving keeps the finished state: the new object must not start afresh and return the digest
    // of empty data.
    Hash moved(std::move(h));
    QCOMPARE(moved.finish(), QByteArray());
}

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include below is
// there because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDigests)
#include "test_digests.moc"
