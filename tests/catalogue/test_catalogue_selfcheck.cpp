// Walks every row of the built-in catalogue and checks it against the form
// the lookup and the settings panel rely on. Every faulty row is listed, not
// just the first, so a bad data regeneration shows all of its damage at once.
#include "catalogue/catalogue.h"
#include "runner/identify.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

using namespace kd::catalogue;
using namespace kd::runner;

namespace {

constexpr std::uint32_t kPrgUnit = 16 * 1024; // iNES counts PRG in 16 KiB
constexpr std::uint32_t kChrUnit = 8 * 1024;  // and CHR in 8 KiB
constexpr int kMaxDate = 10;
constexpr int kMaxPublisher = 16;
constexpr int kMaxLocalTitle = 42;
constexpr int kMaxSaveMemory = 9;

bool hasControlCharacter(const QString& text)
{
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter)
            return true;
    }
    return false;
}

bool isAscii(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() > 0x7E)
            return false;
    }
    return true;
}

class Faults {
public:
    void check(bool good, const QString& where, const char* what)
    {
        if (!good)
            m_list << where + QLatin1String(": ") + QLatin1String(what);
    }
    bool none() const { return m_list.isEmpty(); }
    QString report() const { return m_list.mid(0, 50).join(QLatin1Char('\n')); }

private:
    QStringList m_list;
};

void checkText(Faults& f, const QString& where, const QString& text, const char* what)
{
    f.check(!text.isEmpty(), where, what);
    f.check(!hasControlCharacter(text), where, what);
}

QByteArray sourceTable(const char* name)
{
    QFile file(QStringLiteral(KD_SOURCE_DIR "/data/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every field of a row, so that two rows compare equal exactly when each
// field does, and a difference shows both rows.
QString rowText(const CartridgeRecord& r) { return QString::fromUtf8(recordLine(r)); }

QString rowText(const CartridgeDetails& d)
{
    return QStringList{d.englishTitle,
                       d.date,
                       d.publisher,
                       d.localTitle,
                       QString::number(d.mirroring),
                       QString::number(d.prgCrc, 16),
                       QString::number(d.prgKib),
                       QString::number(d.chrCrc, 16),
                       QString::number(d.chrKib),
                       QString::number(d.mapper),
                       d.saveMemory}
        .join(QLatin1Char('\t'));
}

QString rowText(const CartridgeNes2& n)
{
    QStringList fields;
    for (std::uint32_t crc : {n.key, n.prgCrc, n.chrCrc})
        fields << QString::number(crc, 16);
    for (std::int32_t v : {n.mapper, n.submapper, n.prgRam, n.prgNvram, n.chrRam, n.chrNvram})
        fields << QString::number(v);
    return fields.join(QLatin1Char('\t'));
}

// The compiled rows against the same files parsed as the user's rows are.
template <typename Row>
void compareRows(Faults& f, const char* table, const std::vector<Row>& compiled, const std::vector<Row>& parsed)
{
    const QString name = QLatin1String(table);
    f.check(compiled.size() == parsed.size(), name, "compiled rows and the file's differ in number");
    for (std::size_t i = 0; i < std::min(compiled.size(), parsed.size()); ++i) {
        const QString a = rowText(compiled[i]);
        const QString b = rowText(parsed[i]);
        f.check(a == b, QStringLiteral("%1 row %2: compiled \"%3\", file \"%4\"").arg(name).arg(i).arg(a, b),
                "differs");
    }
}

} // namespace

class TestCatalogueSelfCheck : public QObject {
    Q_OBJECT

private slots:
    void loadsWholeTables();
    void compiledRowsAreTheFiles();
    void recordRows();
    void detailsRows();
    void joinedRowsAgree();
    void licensedRowsLeadTheirKey();
    void batteryRowsPresetTheirSave();
    void nes2RowsDescribeRecordRows();
};

void TestCatalogueSelfCheck::loadsWholeTables()
{
    QVERIFY(loadCatalogue());
    QVERIFY(loadCatalogue()); // a second call keeps the same tables
    QVERIFY2(records().size() >= 5000, qPrintable(QString::number(records().size())));
    QVERIFY2(details().size() >= 1100, qPrintable(QString::number(details().size())));
}

// The build compiles data/*.tsv into the program's rows; parsed here as
// the program parses the user's rows, every file is whole (no row skipped)
// and holds exactly the program's rows, in their order.
void TestCatalogueSelfCheck::compiledRowsAreTheFiles()
{
    const QByteArray recordsFile = sourceTable("records.tsv");
    const QByteArray homebrewFile = sourceTable("homebrew.tsv");
    const QByteArray detailsFile = sourceTable("details.tsv");
    const QByteArray nes2File = sourceTable("nes2.tsv");
    QVERIFY(!recordsFile.isEmpty() && !homebrewFile.isEmpty() && !detailsFile.isEmpty() && !nes2File.isEmpty());

    std::vector<CartridgeRecord> parsedRecords;
    std::vector<CartridgeDetails> parsedDetails;
    std::vector<CartridgeNes2> parsedNes2;
    QCOMPARE(parseRecords(recordsFile, parsedRecords), 0);
    // Homebrew rows follow the public ones.
    QCOMPARE(parseRecords(homebrewFile, parsedRecords), 0);
    QCOMPARE(parseDetails(detailsFile, parsedDetails), 0);
    QCOMPARE(parseNes2(nes2File, parsedNes2), 0);

    Faults f;
    compareRows(f, "records", records(), parsedRecords);
    compareRows(f, "details", details(), parsedDetails);
    compareRows(f, "nes2", nes2Facts(), parsedNes2);
    QVERIFY2(f.none(), qPrintable(f.report()));
}

void TestCatalogueSelfCheck::recordRows()
{
    Faults f;
    const auto& rows = records();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CartridgeRecord& r = rows[i];
        const QString where = QStringLiteral("record %1 \"%2\"").arg(i).arg(r.title);
        checkText(f, where, r.title, "title");
        f.check(isAscii(r.title), where, "title not ASCII");
        f.check(r.mirroring == kMirrorVertical || r.mirroring == kMirrorHorizontal || r.mirroring == kMirrorFourScreen,
                where, "mirroring code");
        f.check(r.battery == 0 || r.battery == 1, where, "battery flag");
        f.check(r.prgSize % kPrgUnit == 0, where, "PRG size not in 16 KiB units");
        f.check(r.chrSize % kChrUnit == 0, where, "CHR size not in 8 KiB units");
        f.check((r.prgCrc == 0) == (r.prgSize == 0), where, "PRG CRC 0 without size 0");
        f.check((r.chrCrc == 0) == (r.chrSize == 0), where, "CHR CRC 0 without size 0");
        f.check(r.key != 0, where, "key 0");
        f.check(r.mapper >= 0 && r.mapper <= 255, where, "mapper out of range");
    }
    QVERIFY2(f.none(), qPrintable(f.report()));
}

void TestCatalogueSelfCheck::detailsRows()
{
    // "1983/7/15", "1986/6/??", "19??/??/??": no leading zeros.
    const QRegularExpression date(
        QStringLiteral(R"(^19[0-9?]{2}/(?:[1-9]|1[0-2]|\?\?)/(?:[1-9]|[12][0-9]|3[01]|\?\?)$)"));
    const QRegularExpression versionTag(QStringLiteral(R"( \[V\d+\.\d+\]$)"));
    const QRegularExpression saveMemory(QStringLiteral(R"(^(?:-|SRAM \d+KB|EEP \dKb|\?KB|\?\?)$)"));

    Faults f;
    const auto& rows = details();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CartridgeDetails& d = rows[i];
        const QString where = QStringLiteral("details %1 \"%2\"").arg(i).arg(d.englishTitle);
        checkText(f, where, d.englishTitle, "English title");
        checkText(f, where, d.date, "date");
        checkText(f, where, d.publisher, "publisher");
        checkText(f, where, d.localTitle, "local title");
        checkText(f, where, d.saveMemory, "save memory");
        f.check(d.date.size() <= kMaxDate && date.match(d.date).hasMatch(), where, "date form");
        f.check(d.publisher.size() <= kMaxPublisher, where, "publisher too long");
        QString local = d.localTitle;
        local.remove(versionTag);
        f.check(!local.isEmpty() && local.size() <= kMaxLocalTitle, where, "local title length");
        f.check(d.saveMemory.size() <= kMaxSaveMemory && saveMemory.match(d.saveMemory).hasMatch(), where,
                "save memory form");
        f.check(d.mirroring == kMirrorVertical || d.mirroring == kMirrorHorizontal || d.mirroring == kMirrorAuto
                    || d.mirroring == kMirrorFourScreen,
                where, "mirroring code");
        // Details describe chips, and a few boards carry an 8 KiB PRG chip
        // (mirrored into the 16 KiB window), so whole 8 KiB here.
        f.check(d.prgCrc != 0 && d.prgKib > 0 && d.prgKib % 8 == 0, where, "PRG");
        f.check(d.chrKib >= 0 && d.chrKib % 8 == 0, where, "CHR size not in 8 KiB units");
        f.check((d.chrCrc == 0) == (d.chrKib == 0), where, "CHR CRC 0 without size 0");
        f.check(d.mapper >= 0 && d.mapper <= 255, where, "mapper out of range");
    }
    QVERIFY2(f.none(), qPrintable(f.report()));
}

void TestCatalogueSelfCheck::joinedRowsAgree()
{
    // The join is by PRG CRC alone, so a details row must describe the same
    // PRG ROM as every record it joins: equal size. Every details row is
    // also the first with its PRG CRC, or the join could never reach it.
    std::map<std::uint32_t, const CartridgeDetails*> first;
    int repeated = 0;
    for (const CartridgeDetails& d : details()) {
        if (!first.emplace(d.prgCrc, &d).second)
            ++repeated;
    }
    QCOMPARE(repeated, 0);

    Faults f;
    int joined = 0;
    for (const CartridgeRecord& r : records()) {
        const auto it = first.find(r.prgCrc);
        if (it == first.end())
            continue;
        ++joined;
        f.check(std::uint32_t(it->second->prgKib) * 1024 == r.prgSize, r.title, "PRG size differs");
    }
    QVERIFY2(f.none(), qPrintable(f.report()));
    QVERIFY(joined >= 1000);
}

void TestCatalogueSelfCheck::licensedRowsLeadTheirKey()
{
    // Pirate multicarts, hacks and prototypes share keys with the licensed
    // cartridge they copy, and the lookup returns the first row of a key:
    // in every key group no licensed row may sit behind a tagged one.
    static const QRegularExpression tagged(
        QStringLiteral(R"(\((?:Aftermarket|Homebrew|Unl|Proto(?: \d+)?|Beta(?: \d+)?|Sample|Pirate)\))"));
    std::map<std::uint32_t, QString> firstTagged; // per key, the first tagged row met
    Faults f;
    for (const CartridgeRecord& r : records()) {
        const bool isTagged = tagged.match(r.title).hasMatch();
        const auto it = firstTagged.find(r.key);
        if (isTagged) {
            if (it == firstTagged.end())
                firstTagged.emplace(r.key, r.title);
            continue;
        }
        if (it != firstTagged.end())
            f.check(false, r.title + QStringLiteral(" behind ") + it->second, "licensed row after a tagged one");
    }
    QVERIFY2(f.none(), qPrintable(f.report()));
}

// Every NES 2.0 row names a record row (key, checksums and mapper), and its
// RAM sizes are ones an NES 2.0 header can hold: 0 or 64 << 1..15 bytes.
void TestCatalogueSelfCheck::nes2RowsDescribeRecordRows()
{
    std::set<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::int32_t>> rows;
    for (const CartridgeRecord& r : records())
        rows.emplace(r.key, r.prgCrc, r.chrCrc, r.mapper);
    const auto headerSize = [](std::int32_t bytes) {
        for (int shift = 1; shift <= 15; ++shift)
            if (bytes == (64 << shift))
                return true;
        return bytes == 0;
    };
    Faults f;
    for (const CartridgeNes2& n : nes2Facts()) {
        const QString where = QString::number(n.key, 16);
        f.check(rows.count({n.key, n.prgCrc, n.chrCrc, n.mapper}) == 1, where, "no record row");
        f.check(n.submapper >= 0 && n.submapper <= 15, where, "submapper out of range");
        for (std::int32_t bytes : {n.prgRam, n.prgNvram, n.chrRam, n.chrNvram})
            f.check(headerSize(bytes), where, "RAM size no header holds");
    }
    QVERIFY(!nes2Facts().empty());
    QVERIFY2(f.none(), qPrintable(f.report()));
}

void TestCatalogueSelfCheck::batteryRowsPresetTheirSave()
{
    // Every row whose record says battery, looked up as Info looks it up
    // (joined with its details row and its NES 2.0 row), presets a RAM size
    // the panel offers: the details' size where it states one the list has,
    // 8 KiB without a details row, and on boards whose script gives the
    // save's size (ram_size) that size when the list has it. A details row
    // saying "-" means the save is where the details do not look: the NES
    // 2.0 row's size, or the mapper chip's own RAM.
    static const QRegularExpression stated(QStringLiteral("^SRAM (\\d+)KB$"));
    Faults f;
    for (const CartridgeRecord& r : records()) {
        if (r.battery != 1 || r.prgSize == 0)
            continue;
        CartridgeInfo info;
        findCartridge(r.key, info, std::vector<CartridgeRecord>{r}, details());
        if (const CartridgeNes2* nes2 = findNes2(r.key, r.prgCrc, r.chrCrc))
            info.prgNvram = nes2->prgNvram;
        const SavePreset p = savePreset(info);
        const QString text = info.saveMemory.trimmed();
        if (!info.saveMemory.isNull() && text.startsWith(QLatin1Char('-'))) {
            f.check(p.ramSize != 0 && findChoice(kRamSizeList, p.ramSize) != nullptr, r.title,
                    "battery the details do not list presets no RAM size of the list");
            if (info.prgNvram > 0)
                f.check(p.saveBytes == info.prgNvram, r.title, "save is not the NES 2.0 row's size");
            else
                f.check(p.kind == SavePreset::ChipRam && p.saveBytes == 128, r.title,
                        "no NES 2.0 size, and not the mapper chip's 128 bytes");
            continue;
        }
        f.check(p.kind != SavePreset::None, r.title, "battery row presets no save");
        f.check(p.ramSize != 0 && findChoice(kRamSizeList, p.ramSize) != nullptr, r.title,
                "preset RAM size is not in the RAM list");
        const int script = shippedScriptRamSize(info.mapper, p.ramSize);
        f.check(p.saveBytes == (script > 0 ? script : p.ramSize), r.title, "save size is not the script's");
        const QRegularExpressionMatch m = stated.match(text);
        const int statedBytes = m.hasMatch() ? m.captured(1).toInt() * 1024 : 0;
        if (findChoice(kRamSizeList, script) != nullptr && script != p.ramSize)
            f.check(false, r.title, "the script's size is in the list but not preset");
        else if (statedBytes != 0 && findChoice(kRamSizeList, statedBytes) != nullptr && script == statedBytes)
            f.check(p.ramSize == statedBytes, r.title, "stated SRAM size not preset as it is");
        else if (info.saveMemory.isNull() && script == 8192)
            f.check(p.ramSize == 8192, r.title, "battery row without details does not preset 8K");
    }
    QVERIFY2(f.none(), qPrintable(f.report()));

    // The two cartridges every reader of the settings knows.
    CartridgeInfo donkeyKong, aRessha;
    QVERIFY(findCartridge(0xA121D339, donkeyKong) != 0);
    QCOMPARE(savePreset(donkeyKong).ramSize, 0);
    QVERIFY(findCartridge(0xB5DB1447, aRessha) != 0);
    QCOMPARE(savePreset(aRessha).ramSize, 8192);
}

QTEST_GUILESS_MAIN(TestCatalogueSelfCheck)
#include "test_catalogue_selfcheck.moc"
