// The line check over a dump's bytes: a data line stuck at a level, an
// address line the cartridge does not see, and what must not be taken for
// either (random ROMs, a smaller ROM seen twice, a blank area, lines no
// range spans).
#include "randomimage.h"
#include "report/linecheck.h"

#include <QtTest>

#include <functional>

using kd::report::DumpWarning;
using kd::report::ReadSpan;
using kd::report::RomArea;
using kd::testsupport::randomBytes;

namespace {

// What a cartridge gives through its contacts: each byte of the area read
// at `address` + i of its span as the ROM holds it at `seen(address + i)`,
// bank base and all.
using Seen = std::function<uint32_t(uint32_t)>;

// An area read in spans of `span` bytes at bus address `window` (its
// banks one after another through the same window), with the ROM's bytes
// as a board that sees the address through `seen` gives them.
QByteArray readThrough(const QByteArray& rom, RomArea area, uint32_t window, uint32_t span, const Seen& seen,
                       std::vector<ReadSpan>& spans)
{
    QByteArray out(rom.size(), '\0');
    for (uint32_t at = 0; at < uint32_t(rom.size()); at += span) {
        for (uint32_t i = 0; i < span; ++i) {
            const uint32_t address = window + i;
            out[int(at + i)] = rom[int(at + (seen(address) - window))];
        }
        spans.push_back(ReadSpan{area, window, span, at});
    }
    return out;
}

const Seen kClean = [](uint32_t a) { return a; };

Seen ignoring(int line)
{
    return [line](uint32_t a) { return a & ~(1u << line); };
}

QByteArray masked(QByteArray bytes, uint8_t clear, uint8_t set)
{
    for (char& c : bytes)
        c = char((uint8_t(c) & ~clear) | set);
    return bytes;
}

DumpWarning finding(DumpWarning::Kind kind, RomArea area, int line, int level = 0)
{
    DumpWarning w;
    w.kind = kind;
    w.area = area;
    w.line = line;
    w.level = level;
    return w;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<DumpWarning>)
Q_DECLARE_METATYPE(ReadSpan)

class TestLineCheck : public QObject {
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<QByteArray>("prg");
        QTest::addColumn<QByteArray>("chr");
        QTest::addColumn<QVector<ReadSpan>>("spans");
        QTest::addColumn<std::vector<DumpWarning>>("expected");
        const auto D = DumpWarning::DataLineStuck;
        const auto A = DumpWarning::AddressLineIgnored;
        const auto P = RomArea::Prg;
        const auto C = RomArea::Chr;
        const auto row = [](const char* name, const QByteArray& prg, const QByteArray& chr,
                            const std::vector<ReadSpan>& spans, const std::vector<DumpWarning>& expected) {
            QTest::newRow(name) << prg << chr << QVector<ReadSpan>(spans.begin(), spans.end()) << expected;
        };
        const QByteArray rom = randomBytes(64 * 1024, 1);
        const QByteArray tiles = randomBytes(32 * 1024, 2);
        std::vector<ReadSpan> s;

        // Clean dumps: PRG in 16 KiB banks at 0x8000, CHR in 8 KiB banks.
        std::vector<ReadSpan> clean;
        const QByteArray prg = readThrough(rom, P, 0x8000, 0x4000, kClean, clean);
        const QByteArray chr = readThrough(tiles, C, 0x0000, 0x2000, kClean, clean);
        row("random, clean", prg, chr, clean, {});
        row("CPU D3 reads 0", masked(prg, 0x08, 0), chr, clean, {finding(D, P, 3, 0)});
        row("PPU D6 reads 1", prg, masked(chr, 0, 0x40), clean, {finding(D, C, 6, 1)});
        row("two lines of one bus", masked(prg, 0x81, 0x00), chr, clean, {finding(D, P, 0, 0), finding(D, P, 7, 0)});
        row("an area of one value is no line's doing", QByteArray(64 * 1024, char(0xFF)), chr, clean, {});
        row("below 4 KiB nothing is judged", masked(rom.left(2048), 0x08, 0), QByteArray(), clean, {});

        // Address lines, seen through the board's window as a dirty contact
        // gives them.
        s.clear();
        QByteArray a13 = readThrough(rom, P, 0x8000, 0x4000, ignoring(13), s);
        readThrough(tiles, C, 0x0000, 0x2000, kClean, s);
        row("CPU A13 ignored", a13, chr, s, {finding(A, P, 13)});
        s.clear();
        readThrough(rom, P, 0x8000, 0x4000, kClean, s);
        const QByteArray a3 = readThrough(tiles, C, 0x0000, 0x2000, ignoring(3), s);
        row("PPU A3 ignored: both planes of every tile alike", prg, a3, s, {finding(A, C, 3)});
        s.clear();
        const QByteArray a0 = readThrough(rom, P, 0x8000, 0x2000, ignoring(0), s);
        readThrough(tiles, C, 0x0000, 0x2000, kClean, s);
        row("CPU A0 ignored, 8 KiB banks", a0, chr, s, {finding(A, P, 0)});
        s.clear();
        readThrough(rom, P, 0x8000, 0x4000, kClean, s);
        const QByteArray a10 = readThrough(tiles, C, 0x0000, 0x0400, ignoring(10), s);
        row("PPU A10 outside every 1 KiB range: not judged", prg, a10, s, {});
        // A 16 KiB ROM seen twice in a 32 KiB window: A14 is the repeat's,
        // which the size check names.
        s.clear();
        const QByteArray twice = rom.left(0x4000) + rom.left(0x4000);
        s.push_back(ReadSpan{P, 0x8000, 0x8000, 0});
        row("16 KiB seen twice", twice, QByteArray(), s, {});
        // One bank whose pattern tables are alike, the others not.
        QByteArray sameTables = tiles;
        sameTables.replace(0x1000, 0x1000, tiles.mid(0, 0x1000));
        row("one bank with both pattern tables alike", prg, sameTables, clean, {});
    }
    void lines()
    {
        QFETCH(QByteArray, prg);
        QFETCH(QByteArray, chr);
        QFETCH(QVector<ReadSpan>, spans);
        QFETCH(std::vector<DumpWarning>, expected);
        const auto bytes = [](const QByteArray& b) {
            return b.isEmpty() ? nullptr : reinterpret_cast<const uint8_t*>(b.constData());
        };
        const std::vector<DumpWarning> got = kd::report::checkLines(bytes(prg), prg.size(), bytes(chr), chr.size(),
                                                                    std::vector<ReadSpan>(spans.begin(), spans.end()));
        QStringList texts;
        for (const DumpWarning& w : got)
            texts << kd::report::dumpWarningText(w);
        QVERIFY2(got == expected, qPrintable(texts.join('\n')));
    }

    // The lines' words as the log and the report show them.
    void texts()
    {
        QCOMPARE(kd::report::dumpWarningText(finding(DumpWarning::DataLineStuck, RomArea::Prg, 3, 0)),
                 QStringLiteral("CPU data line D3 reads 0 in every byte: a dirty contact or a broken line. Clean the "
                                "contacts and dump again."));
        QCOMPARE(kd::report::dumpWarningText(finding(DumpWarning::AddressLineIgnored, RomArea::Chr, 10)),
                 QStringLiteral("PPU address line A10 makes no difference: in every bank the two halves it selects "
                                "read the same, as when the line does not reach the cartridge (a dirty contact or a "
                                "broken line). Clean the contacts and dump again."));
    }
};

QTEST_APPLESS_MAIN(TestLineCheck)
#include "test_linecheck.moc"
