// Lookup rules of the cartridge catalogue, on the built-in tables and on
// small hand-made ones, and the row parser's handling of damaged input.
#include "catalogue/catalogue.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kd::catalogue;

namespace {

// What learn does with a row: the user's file with the row added, written
// whole (the program writes it through jobs/outputfile.h).
bool appendUserRecord(const CartridgeRecord& row)
{
    // The steps short-circuit: no folder is made when userRecordsWith refuses the row, and no file
    // is opened when the folder cannot be made. The folder has to be created because the temporary
    // data home starts out empty.
    QByteArray content;
    if (!userRecordsWith(row, content) || !QDir().mkpath(QFileInfo(userRecordsPath()).absolutePath()))
        return false;
    // Truncating loses nothing, because content already holds the earlier rows as well as the new
    // one. A short write counts as failure.
    QFile file(userRecordsPath());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

constexpr std::uint32_t kKeyOfErasedBank = 0xB4293435; // CRC-32 of 8 KiB of 0xFF

// A result that a lookup must leave alone on a miss: nothing in it is empty,
// so any write shows.
CartridgeInfo sentinelInfo()
{
    // The number fields are nonzero too. If a miss returned the caller's prgSize, for example, the
    // test would see 0xCCCC (52428) instead of 0.
    CartridgeInfo info;
    info.title = QStringLiteral("untouched");
    info.date = QStringLiteral("untouched");
    info.publisher = QStringLiteral("untouched");
    info.localTitle = QStringLiteral("untouched");
    info.mirroring = 0x5A;
    info.prgCrc = 0xCCCCCCCC;
    info.prgSize = 0xCCCC;
    info.chrCrc = 0xCCCCCCCC;
    info.chrSize = 0xCCCC;
    info.mapper = 0x5A;
    info.saveMemory = QStringLiteral("untouched");
    return info;
}

// Compares with a fresh sentinel field by field, so a field added to CartridgeInfo has to be added
// both here and in sentinelInfo, or a write to it on a miss goes unnoticed.
bool isSentinel(const CartridgeInfo& info)
{
    const CartridgeInfo s = sentinelInfo();
    return info.title == s.title && info.date == s.date && info.publisher == s.publisher
           && info.localTitle == s.localTitle && info.mirroring == s.mirroring && info.prgCrc == s.prgCrc
           && info.prgSize == s.prgSize && info.chrCrc == s.chrCrc && info.chrSize == s.chrSize
           && info.mapper == s.mapper && info.saveMemory == s.saveMemory;
}

// A prgSize of 0 also clears the CHR CRC and size, which gives a row for a board without ROM. With
// any other size the CHR part is the same in each row, so tests tell rows apart by title, PRG and
// mapper. The battery field keeps its default, which userRows expects to be written as 0.
CartridgeRecord record(const char* title, std::uint32_t key, std::uint32_t prgCrc, std::uint32_t prgSize,
                       std::int32_t mirroring, std::int32_t mapper)
{
    CartridgeRecord r;
    r.title = QString::fromLatin1(title);
    r.key = key;
    r.prgCrc = prgCrc;
    r.prgSize = prgSize;
    r.chrCrc = prgSize ? 0xC0C0C0C0 : 0;
    r.chrSize = prgSize ? 8192 : 0;
    r.mirroring = mirroring;
    r.mapper = mapper;
    return r;
}

// The English title is fixed and differs from the record titles, so a lookup that took its title
// from the details would show. The localTitle argument tells which details row was joined. prgKib
// stays 32 whatever the record's size is, so a join in these tests rests on the PRG CRC and not on
// matching sizes.
CartridgeDetails detailsRow(const char* localTitle, std::uint32_t prgCrc, std::int32_t mirroring, std::int32_t mapper)
{
    CartridgeDetails d;
    d.englishTitle = QStringLiteral("English");
    d.date = QStringLiteral("1987/?/?");
    d.publisher = QStringLiteral("Publisher");
    d.localTitle = QString::fromUtf8(localTitle);
    d.mirroring = mirroring;
    d.prgCrc = prgCrc;
    d.prgKib = 32;
    d.mapper = mapper;
    d.saveMemory = QStringLiteral("SRAM 8KB");
    return d;
}

// Column order matters to the cases below, which damage single fields by text replacement. The
// mapper comes last, so a row cut near its end loses the mapper first. kRow2 has a zero CHR CRC
// and size, which is valid for a board without CHR ROM.
const char kRecordHeader[] = "title\tmirroring\tbattery\tprg_crc\tprg_size\tchr_crc\tchr_size\tkey\tmapper\n";
const char kRow1[] = "One (Japan)\t1\t0\tCCCC0001\t32768\tCCCC0002\t8192\tCCCC0003\t0\n";
const char kRow2[] = "Two (USA)\t0\t1\tCCCC0011\t131072\t00000000\t0\tCCCC0013\t1\n";
const char kRow3[] = "Three (Europe)\t4\t0\tCCCC0021\t65536\tCCCC0022\t32768\tCCCC0023\t4\n";

} // namespace

// Qt Test runs the private slots in the order declared, initTestCase first, and feeds a test from
// the slot of the same name ending in _data. userRows stands last because it writes rows to the
// user's file; the tests before it run while that file does not exist.
class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void builtInRows_data();
    void builtInRows();
    void firstOfSeveralRowsWins();
    void licensedReleaseAndItsBoard_data();
    void licensedReleaseAndItsBoard();
    void missLeavesResultUntouched_data();
    void missLeavesResultUntouched();
    void lookupRules_data();
    void lookupRules();
    void recordWithoutPrgIsNotFound();
    void recordByPrgCrc();

    void parseRecordRows_data();
    void parseRecordRows();
    void parseDetailsRows();
    void parseEveryTruncation();
    void userRows();

private:
    // As a member it outlives the test functions, and its destructor removes the folder with the
    // rows userRows wrote.
    QTemporaryDir m_dataHome;
};

void TestCatalogue::initTestCase()
{
    // The user's rows live in the per-user data folder: a temporary one here.
    QVERIFY(m_dataHome.isValid());
    // Has to be set before anything asks for the user's rows, or the tests would read and write
    // the real data folder. userRows checks that the path really follows this variable.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    // The lookups that pass no tables of their own depend on this load.
    QVERIFY(loadCatalogue());
    // userRows later compares the file's whole content and counts its rows, so it needs to start
    // from none.
    QVERIFY(userRecords().rows.empty());
}

// Cartridges whose catalogue entries are known facts: a result from a
// record with details, one whose details replace mirroring, a board without
// CHR ROM, mirroring and mapper both replaced, a record without details,
// and the homebrew demo cartridge.
void TestCatalogue::builtInRows_data()
{
    // The column types must match both the values streamed below and the types in QFETCH, which is
    // why the unsigned values carry a u suffix. Plain string literals are taken as UTF-8 and
    // become QString.
    QTest::addColumn<uint>("key");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("mirroring");
    QTest::addColumn<uint>("prgCrc");
    QTest::addColumn<uint>("prgSize");
    QTest::addColumn<uint>("chrCrc");
    QTest::addColumn<uint>("chrSize");
    QTest::addColumn<int>("mapper");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("publisher");
    QTest::addColumn<QString>("localTitle");
    QTest::addColumn<QString>("saveMemory");

    // The save memory text "-" is a value of its own: it must come back as a non-null string,
    // unlike the absent texts of the rows without details.
    QTest::newRow("Donkey Kong") << 0xA121D339u << "Donkey Kong (Japan)" << 1 << 0x06D1A012u << 16384u << 0xA21D7C2Eu
                                 << 8192u << 0 << "1983/7/15"
                                 << "任天堂"
                                 << "ドンキーコング [V1.0]"
                                 << "-";
    QTest::newRow("A Ressha de Ikou: details mirroring AUTO")
        << 0xB5DB1447u << "A Ressha de Ikou (Japan)" << kMirrorAuto << 0x30CA59C8u << 131072u << 0xDDA12121u << 16384u
        << 1 << "1991/8/21"
        << "ポニーキャニオン"
        << "A列車で行こう"
        << "SRAM 8KB";
    // A board without CHR ROM has zero for both the CHR CRC and the CHR size, and is still found,
    // since only the PRG size decides whether a record counts.
    QTest::newRow("Dragon Quest IV: no CHR ROM")
        << 0x689842E4u << "Dragon Quest IV - Michibikareshi Monotachi (Japan) (Rev 1)" << kMirrorAuto << 0x0794F2A5u
        << 524288u << 0u << 0u << 1 << "1990/2/11"
        << "エニックス"
        << "ドラゴンクエストIV 導かれし者たち [V1.1]"
        << "SRAM 8KB";
    QTest::newRow("Famicom Jump II: mapper 153 and mirroring 1 replaced")
        << 0x303F9B9Bu << "Famicom Jump II - Saikyou no 7 Nin (Japan)" << kMirrorVertical << 0x3F15D20Du << 524288u
        << 0u << 0u << 153 << "1991/12/2"
        << "バンダイ"
        << "ファミコンジャンプⅡ 最強の７人"
        << "SRAM 8KB";
    // The default QString() is null, where "" would give an empty but non-null string and fail the
    // isNull comparisons in builtInRows.
    QTest::newRow("Tetris: no details") << 0x3991BD5Du << "Tetris (USA)" << kMirrorHorizontal << 0x943DFBBEu << 32768u
                                        << 0x251AF21Cu << 16384u << 1 << QString() << QString() << QString()
                                        << QString();
    QTest::newRow("homebrew demo cartridge")
        << 0x43F40470u << "Concentration Room (World) (Homebrew)" << kMirrorVertical << 0x467F99E5u << 16384u
        << 0x81A094F2u << 8192u << 0 << QString() << QString() << QString() << QString();
}

void TestCatalogue::builtInRows()
{
    QFETCH(uint, key);
    QFETCH(uint, prgSize);

    CartridgeInfo info;
    // The return value doubles as the found flag: the PRG size on a hit, 0 on a miss. The same
    // size must also arrive in info.prgSize, checked below.
    QCOMPARE(findCartridge(key, info), std::uint32_t(prgSize));
    QTEST(info.title, "title");
    QTEST(int(info.mirroring), "mirroring");
    QTEST(uint(info.prgCrc), "prgCrc");
    QCOMPARE(uint(info.prgSize), prgSize);
    QTEST(uint(info.chrCrc), "chrCrc");
    QTEST(uint(info.chrSize), "chrSize");
    QTEST(int(info.mapper), "mapper");
    // Absent texts stay null, not merely empty.
    QFETCH(QString, date);
    QFETCH(QString, publisher);
    QFETCH(QString, localTitle);
    QFETCH(QString, saveMemory);
    // Nullness is compared separately because QString's == treats a null and an empty string as
    // equal, so the value comparisons below could not tell them apart.
    QCOMPARE(info.date.isNull(), date.isNull());
    QCOMPARE(info.publisher.isNull(), publisher.isNull());
    QCOMPARE(info.localTitle.isNull(), localTitle.isNull());
    QCOMPARE(info.saveMemory.isNull(), saveMemory.isNull());
    QCOMPARE(info.date, date);
    QCOMPARE(info.publisher, publisher);
    QCOMPARE(info.localTitle, localTitle);
    QCOMPARE(info.saveMemory, saveMemory);
}

void TestCatalogue::firstOfSeveralRowsWins()
{
    // All three Action 52 revisions share their last 8 KiB; only the first
    // row in table order is ever returned.
    constexpr std::uint32_t kSharedKey = 0xBFE16979;
    // Counts the rows first, each match adding 1, so that the test cannot pass merely because the
    // table no longer holds duplicates of this key.
    int rows = 0;
    for (const CartridgeRecord& r : records())
        rows += r.key == kSharedKey;
    QCOMPARE(rows, 3);

    CartridgeInfo info;
    QCOMPARE(findCartridge(kSharedKey, info), std::uint32_t(1572864));
    QCOMPARE(info.title, QStringLiteral("Action 52 (USA) (Unl)"));
    QCOMPARE(info.prgCrc, std::uint32_t(0x626AE6D6));
    QCOMPARE(info.chrSize, std::uint32_t(524288));
    QCOMPARE(info.mapper, 228);
    // A null local title shows that no details row was joined, so the mapper above is the record's
    // own.
    QVERIFY(info.localTitle.isNull());
}

// Keys that pirate multicarts share with a licensed cartridge (they copy
// whole games): the lookup names the licensed release with its own mapper
// and sizes. Then boards that the cartridge database files under the
// general mapper of their family, where the details carry the specific one
// that makes an emulator run the dump.
void TestCatalogue::licensedReleaseAndItsBoard_data()
{
    QTest::addColumn<uint>("key");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("mapper");
    QTest::addColumn<uint>("prgSize");
    QTest::addColumn<uint>("chrSize");

    // The rows down to Gekitotsu Yonku Battle concern keys shared with pirate cartridges: the
    // title is the telling column there. In the rows after it the mapper is, and the row name
    // gives the expected mapper first and the general one second.
    QTest::newRow("Circus Charlie, not a 32-in-1 pirate")
        << 0xA9366B8Bu << "Circus Charlie (Japan)" << 0 << 16384u << 8192u;
    QTest::newRow("Tiny Toon Adventures, not Pikachu")
        << 0x815A3F99u << "Tiny Toon Adventures (USA)" << 4 << 131072u << 131072u;
    QTest::newRow("Super Mario Bros. 3, not S. M. Bros. 1988")
        << 0x2A2A4ADAu << "Super Mario Bros. 3 (Japan) (Rev 1)" << 4 << 262144u << 131072u;
    QTest::newRow("Jackal, not Forcity") << 0xFBD0C978u << "Jackal (USA)" << 2 << 131072u << 0u;
    QTest::newRow("ASO, not a 110-in-1") << 0x3636F632u << "ASO - Armored Scrum Object (Japan) (En)" << 3 << 32768u
                                         << 32768u;
    QTest::newRow("Mahjong, not a 24-in-1") << 0xC477CDC3u << "Mahjong (Japan) (Rev 1)" << 0 << 16384u << 8192u;
    QTest::newRow("Gekitotsu Yonku Battle, not 106 Games")
        << 0xA41194FEu << "Gekitotsu Yonku Battle (Japan)" << 2 << 131072u << 0u;
    QTest::newRow("Namco 340: 210, not 19") << 0xB2FF5972u << "Famista '94 (Japan)" << 210 << 131072u << 131072u;
    QTest::newRow("TKSROM: 118, not 4") << 0x9892C9CEu << "Ys III - Wanderers from Ys (Japan)" << 118 << 262144u
                                        << 131072u;
    // The same key as in builtInRows, here for the board rule alone.
    QTest::newRow("LZ93D50 with SRAM: 153, not 16")
        << 0x303F9B9Bu << "Famicom Jump II - Saikyou no 7 Nin (Japan)" << 153 << 524288u << 0u;
    QTest::newRow("MMC1A: 155, not 1") << 0xA7AA571Fu << "Money Game, The (Japan)" << 155 << 131072u << 32768u;
}

void TestCatalogue::licensedReleaseAndItsBoard()
{
    QFETCH(uint, key);
    QFETCH(uint, prgSize);
    CartridgeInfo info;
    QCOMPARE(uint(findCartridge(key, info)), prgSize);
    QTEST(info.title, "title");
    QTEST(int(info.mapper), "mapper");
    QTEST(uint(info.chrSize), "chrSize");
}

void TestCatalogue::missLeavesResultUntouched_data()
{
    QTest::addColumn<uint>("key");
    // These keys must stay absent from the built-in tables: a row with PRG ROM under one of them
    // would turn the miss into a hit and fail the test.
    QTest::newRow("erased bank (no cartridge)") << kKeyOfErasedBank;
    QTest::newRow("zero") << 0u;
    QTest::newRow("unknown") << 0x00000001u;
}

void TestCatalogue::missLeavesResultUntouched()
{
    QFETCH(uint, key);
    // Even a caller that left values in the result gets 0, not its own
    // PRG size back.
    CartridgeInfo info = sentinelInfo();
    QCOMPARE(findCartridge(key, info), std::uint32_t(0));
    QVERIFY(isSentinel(info));

    // A default-constructed result has to stay null as well, so that a caller can tell a miss by
    // its title too.
    CartridgeInfo empty;
    QCOMPARE(findCartridge(key, empty), std::uint32_t(0));
    QVERIFY(empty.title.isNull());
}

// The rules on a small table, where every row is known.
void TestCatalogue::lookupRules_data()
{
    // The keys refer to the small tables in lookupRules, so the two functions have to be changed
    // together. A null localTitle means that no details row is expected to join.
    QTest::addColumn<uint>("key");
    QTest::addColumn<uint>("result");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("mirroring");
    QTest::addColumn<int>("mapper");
    QTest::addColumn<QString>("localTitle");

    // "Second" has the same key but differs in PRG size, title, mirroring and mapper, so picking
    // the wrong row shows in four columns.
    QTest::newRow("first of two with one key") << 0xCC000001u << 32768u << "First" << 1 << 2 << QString();
    QTest::newRow("details replace mirroring and mapper")
        << 0xCC000002u << 131072u << "Joined" << kMirrorAuto << 4 << "最初";
    // Both details rows with PRG CRC 0xCC0000C1 would fit. The first gives vertical mirroring and
    // mapper 1, the second horizontal and mapper 2.
    QTest::newRow("first of two details rows with one PRG CRC")
        << 0xCC000003u << 65536u << "Shared PRG" << kMirrorVertical << 1 << "共有";
    QTest::newRow("details may say horizontal where the record says four-screen")
        << 0xCC000004u << 16384u << "Four" << kMirrorHorizontal << 0 << "四";
}

void TestCatalogue::lookupRules()
{
    const std::vector<CartridgeRecord> recs = {
        record("First", 0xCC000001, 0xCC0000A1, 32768, 1, 2),
        record("Second", 0xCC000001, 0xCC0000A2, 65536, 0, 3),
        record("Joined", 0xCC000002, 0xCC0000B1, 131072, 1, 1),
        record("Shared PRG", 0xCC000003, 0xCC0000C1, 65536, 1, 0),
        record("Four", 0xCC000004, 0xCC0000D1, 16384, kMirrorFourScreen, 0),
    };
    const std::vector<CartridgeDetails> dets = {
        detailsRow("最初", 0xCC0000B1, kMirrorAuto, 4),
        detailsRow("共有", 0xCC0000C1, kMirrorVertical, 1),
        detailsRow("二番目", 0xCC0000C1, kMirrorHorizontal, 2),
        detailsRow("四", 0xCC0000D1, kMirrorHorizontal, 0),
    };

    QFETCH(uint, key);
    CartridgeInfo info;
    // For key 0xCC000002 the lookup finds the record "Joined", takes its PRG CRC 0xCC0000B1 to the
    // details row "最初", and so replaces mirroring 1 by AUTO and mapper 1 by 4. The result stays
    // the record's 131072 bytes, although the details say 32 KiB.
    QTEST(uint(findCartridge(key, info, recs, dets)), "result");
    QTEST(info.title, "title");
    QTEST(int(info.mirroring), "mirroring");
    QTEST(int(info.mapper), "mapper");
    QFETCH(QString, localTitle);
    QCOMPARE(info.localTitle, localTitle);
    // detailsRow fills these three texts for each row, so they must be null exactly when the local
    // title is: a join brings the whole set or nothing.
    QCOMPARE(info.date.isNull(), localTitle.isNull());
    QCOMPARE(info.publisher.isNull(), localTitle.isNull());
    QCOMPARE(info.saveMemory.isNull(), localTitle.isNull());
}

void TestCatalogue::recordWithoutPrgIsNotFound()
{
    // The first row with the key has no PRG ROM: the key counts as unknown,
    // although a later row with the same key has one.
    const std::vector<CartridgeRecord> recs = {
        record("Blank", 0xCC000009, 0, 0, 1, 0),
        record("Later", 0xCC000009, 0xCC0000E1, 32768, 1, 0),
    };
    // The details row carries PRG CRC 0, the same as the "Blank" record. If the lookup joined
    // before rejecting a record without PRG ROM, the mapper would become 7 and the local title
    // would be set, which the checks below would catch.
    const std::vector<CartridgeDetails> dets = {detailsRow("無", 0, kMirrorAuto, 7)};
    CartridgeInfo info;
    QCOMPARE(findCartridge(0xCC000009, info, recs, dets), std::uint32_t(0));
    QVERIFY(info.localTitle.isNull());
    QCOMPARE(info.mapper, 0);
}

void TestCatalogue::recordByPrgCrc()
{
    // Searches by the CRC of the whole PRG ROM, not by the lookup key. The two differ for this
    // cartridge, so the key check below shows that the right field was matched.
    const CartridgeRecord* dk = findRecordByPrgCrc(0x06D1A012);
    // QVERIFY returns from the test on a null pointer, so the lines below may dereference it.
    QVERIFY(dk);
    QCOMPARE(dk->title, QStringLiteral("Donkey Kong (Japan)"));
    QCOMPARE(dk->key, std::uint32_t(0xA121D339));
    QVERIFY(!findRecordByPrgCrc(0));
    QVERIFY(!findRecordByPrgCrc(kKeyOfErasedBank));
}

void TestCatalogue::parseRecordRows_data()
{
    QTest::addColumn<QByteArray>("tsv");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("skipped");

    const QByteArray header(kRecordHeader);
    const QByteArray good = header + kRow1 + kRow2 + kRow3;
    QTest::newRow("header and rows") << good << 3 << 0;
    QTest::newRow("no header") << QByteArray(kRow1) + kRow2 << 2 << 0;
    QTest::newRow("header only") << header << 0 << 0;
    QTest::newRow("empty") << QByteArray() << 0 << 0;
    // The carriage return must not become part of the last column, or the mapper would fail to
    // parse as a number.
    QTest::newRow("CRLF") << QByteArray(good).replace("\n", "\r\n") << 3 << 0;
    // Blank lines, with or without a carriage return, count neither as rows nor as skipped.
    QTest::newRow("blank lines") << header + "\n\r\n" + kRow1 + "\n\n" + kRow2 << 2 << 0;
    // sizeof counts the terminating NUL, so this drops the last three characters, the tab, the 1
    // and the line feed, and leaves eight columns.
    QTest::newRow("last line cut short") << header + kRow1 + QByteArray(kRow2).left(int(sizeof kRow2) - 4) << 1 << 1;
    // Nine complete columns, yet skipped: without the line feed nothing proves that the last
    // number is whole. A mapper 153 cut to 15 would otherwise pass as a valid row.
    QTest::newRow("last line without line feed") << header + kRow1 + QByteArray(kRow2).chopped(1) << 1 << 1;
    QTest::newRow("missing column") << header + "Short\t1\t0\tCCCC0001\t32768\tCCCC0002\t8192\tCCCC0003\n" + kRow1 << 1
                                    << 1;
    // The damaged first row must not stop the parser: kRow2 is the row that survives.
    QTest::newRow("extra column") << header + QByteArray(kRow1).replace("\n", "\tx\n") + kRow2 << 1 << 1;
    QTest::newRow("bad number") << header + QByteArray(kRow1).replace("32768", "32k") << 0 << 1;
    QTest::newRow("bad CRC") << header + QByteArray(kRow1).replace("CCCC0001", "CCCCXX01") << 0 << 1;
    QTest::newRow("empty title") << header + QByteArray(kRow1).replace("One (Japan)", "") << 0 << 1;
    // The explicit length 3 keeps the NUL inside the array; a plain C string would end at the O.
    QTest::newRow("NUL in title") << header + QByteArray(kRow1).replace("One", QByteArray("O\0e", 3)) << 0 << 1;
    QTest::newRow("escape in title") << header + QByteArray(kRow1).replace("One", "O\x1bne") << 0 << 1;
    // Only a header on the first line is recognised; a second one counts as a damaged row.
    QTest::newRow("header twice") << header + header + kRow1 << 1 << 1;
    // Ten bytes with a NUL among them, hence the explicit length. They form two lines, and both
    // are counted as skipped.
    QTest::newRow("binary noise") << QByteArray("\xff\xfe\t\t\x00\x01\n\x80\t\n", 10) << 0 << 2;
}

void TestCatalogue::parseRecordRows()
{
    QFETCH(QByteArray, tsv);
    std::vector<CartridgeRecord> out;
    // QTEST evaluates the call once, and that call also fills out, so this line has to come before
    // the row count is checked.
    QTEST(parseRecords(tsv, out), "skipped");
    QTEST(int(out.size()), "rows");
    if (!out.empty()) {
        // Whatever survives is a whole, correctly read row.
        const CartridgeRecord& r = out.front();
        QVERIFY(r.title == QLatin1String("One (Japan)") || r.title == QLatin1String("Two (USA)"));
        // The "extra column" case leaves "Two (USA)" in front, so the values of kRow1 are compared
        // only when that row survived.
        if (r.title == QLatin1String("One (Japan)")) {
            QCOMPARE(r.prgCrc, std::uint32_t(0xCCCC0001));
            QCOMPARE(r.prgSize, std::uint32_t(32768));
            QCOMPARE(r.chrCrc, std::uint32_t(0xCCCC0002));
            QCOMPARE(r.chrSize, std::uint32_t(8192));
            QCOMPARE(r.key, std::uint32_t(0xCCCC0003));
            QCOMPARE(r.mirroring, 1);
        }
    }
}

void TestCatalogue::parseDetailsRows()
{
    // The lines end in CRLF and the Japanese texts are UTF-8 bytes. "Broken" has all eleven
    // columns but an empty publisher, and "Short" has only two columns; both must be counted as
    // skipped.
    const QByteArray tsv = "english_title\tdate\tpublisher\tlocal_title\tmirroring\tprg_crc\tprg_kib\tchr_crc\t"
                           "chr_kib\tmapper\tsave_memory\r\n"
                           "Kage \t1986/4/18\t\xe3\x82\xbf\xe3\x82\xa4\xe3\x83\x88\xe3\x83\xbc\t"
                           "\xe5\xbd\xb1\xe3\x81\xae\xe4\xbc\x9d\xe8\xaa\xac [V1.1]\t3\tCCCC00F1\t128\t"
                           "CCCC00F2\t64\t4\tSRAM 8KB\r\n"
                           "Broken\t1986/4/18\t\t\xe5\xbd\xb1\t3\tCCCC00F1\t128\tCCCC00F2\t64\t4\t-\r\n"
                           "Short\t1986/4/18\n";
    std::vector<CartridgeDetails> out;
    QCOMPARE(parseDetails(tsv, out), 2);
    QCOMPARE(int(out.size()), 1);
    const CartridgeDetails& d = out.front();
    // The trailing space must survive: the parser keeps texts as they stand and does not trim
    // them.
    QCOMPARE(d.englishTitle, QStringLiteral("Kage "));
    QCOMPARE(d.date, QStringLiteral("1986/4/18"));
    QCOMPARE(d.publisher, QStringLiteral("タイトー"));
    QCOMPARE(d.localTitle, QStringLiteral("影の伝説 [V1.1]"));
    QCOMPARE(d.mirroring, kMirrorAuto);
    QCOMPARE(d.prgCrc, std::uint32_t(0xCCCC00F1));
    // Details give sizes in KiB, where records give bytes.
    QCOMPARE(d.prgKib, 128);
    QCOMPARE(d.chrCrc, std::uint32_t(0xCCCC00F2));
    QCOMPARE(d.chrKib, 64);
    QCOMPARE(d.mapper, 4);
    // The last column sits right before the CRLF, so this also shows that the carriage return was
    // removed.
    QCOMPARE(d.saveMemory, QStringLiteral("SRAM 8KB"));
}

void TestCatalogue::parseEveryTruncation()
{
    // A table cut at any byte yields a prefix of its rows, never a row with
    // a shortened value, and at most the one cut row is counted.
    const QByteArray full = QByteArray(kRecordHeader) + kRow1 + kRow2 + kRow3;
    std::vector<CartridgeRecord> all;
    QCOMPARE(parseRecords(full, all), 0);
    QCOMPARE(int(all.size()), 3);

    // The upper bound is inclusive, so the uncut table is tried as well. A cut just after kRow1's
    // line feed gives one row and none skipped; one byte less gives no row and one skipped.
    for (int n = 0; n <= full.size(); ++n) {
        std::vector<CartridgeRecord> out;
        const int skipped = parseRecords(full.left(n), out);
        QVERIFY2(skipped <= 1, qPrintable(QString::number(n)));
        // Must come before the loop, which indexes all with the positions of out.
        QVERIFY(out.size() <= all.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Comparing by position shows that the result is a prefix of the full table. The title
            // is the first column, the key and mapper the last two.
            QCOMPARE(out[i].title, all[i].title);
            QCOMPARE(out[i].mapper, all[i].mapper);
            QCOMPARE(out[i].key, all[i].key);
        }
    }
}

// Rows the user adds: written in the built-in format, found after the
// built-in rows (which win for their keys), damaged lines skipped and counted.
void TestCatalogue::userRows()
{
    const QString path = userRecordsPath();
    // A mismatch ends the test here, before appendUserRecord could write to a file outside the
    // temporary folder.
    QCOMPARE(path, m_dataHome.path() + QStringLiteral("/kdriver/records.tsv"));

    CartridgeRecord mine = record("Mine (Japan)", 0xCC0000F1, 0xCC0000F2, 32768, kMirrorVertical, 4);
    mine.battery = 1;
    QVERIFY(appendUserRecord(mine));
    // A row for a key the built-in rows have: never returned.
    QVERIFY(appendUserRecord(record("Not Donkey Kong", 0xA121D339, 0xCC0000F3, 16384, 1, 0)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Fixes the file format byte by byte: CRCs as eight upper-case hex digits, sizes in decimal,
    // one header on top. The first row is still there after the second append, because
    // userRecordsWith returns the whole file.
    QCOMPARE(file.readAll(), QByteArray("title\tmirroring\tbattery\tprg_crc\tprg_size\tchr_crc\tchr_size\tkey\tmapper\n"
                                        "Mine (Japan)\t0\t1\tCC0000F2\t32768\tC0C0C0C0\t8192\tCC0000F1\t4\n"
                                        "Not Donkey Kong\t1\t0\tCC0000F3\t16384\tC0C0C0C0\t8192\tA121D339\t0\n"));
    file.close();

    CartridgeInfo info;
    // No loadCatalogue call comes in between: a row written while the program runs must be found
    // by the next lookup.
    QCOMPARE(findCartridge(0xCC0000F1, info), std::uint32_t(32768));
    QCOMPARE(info.title, QStringLiteral("Mine (Japan)"));
    QCOMPARE(info.mapper, 4);
    QCOMPARE(info.mirroring, kMirrorVertical);
    CartridgeInfo dk;
    QCOMPARE(findCartridge(0xA121D339, dk), std::uint32_t(16384));
    // The title is what tells the rows apart here, since the user's row for this key has the same
    // PRG size of 16384.
    QCOMPARE(dk.title, QStringLiteral("Donkey Kong (Japan)"));
    QString title;
    QVERIFY(hasKey(0xCC0000F1, title));
    QCOMPARE(title, QStringLiteral("Mine (Japan)"));
    QVERIFY(!hasKey(0xCC0000F9, title));
    QCOMPARE(userRecords().skipped, 0);

    // Damage: a line of noise and a row cut short. The good rows stay.
    QVERIFY(file.open(QIODevice::Append));
    // The noise ends in a line feed and makes one bad line; the second piece stops in the middle
    // of its PRG CRC with no line feed and makes the other.
    file.write("\x01\xfe noise\nCut\t1\t0\tCC");
    // Closing flushes the buffered bytes, so that userRecords sees them when it reads the file.
    file.close();
    const UserRecords damaged = userRecords();
    QCOMPARE(damaged.skipped, 2);
    QCOMPARE(int(damaged.rows.size()), 2);
    // Appending after a cut row starts a line of its own.
    QVERIFY(appendUserRecord(record("After", 0xCC0000F5, 0xCC0000F6, 16384, 1, 0)));
    CartridgeInfo after;
    // Had the new row been joined to the cut one, its columns would be wrong and this key would
    // not be found.
    QCOMPARE(findCartridge(0xCC0000F5, after), std::uint32_t(16384));
    // Still two: an append leaves the damaged lines in the file and adds none.
    QCOMPARE(userRecords().skipped, 2);
}

// This main creates no application object, so the code under test here has to work without a
// QCoreApplication.
QTEST_APPLESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
