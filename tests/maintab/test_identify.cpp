// Identification without a device: the lines each outcome logs, the settings
// a recognised cartridge presets (the RAM size rule included), and what the
// catalogue says about a dump's checksums.
#include "runner/identify.h"

#include <QtTest>

using namespace kd::catalogue;
using namespace kd::runner;

namespace {

constexpr std::uint32_t kDonkeyKong = 0xA121D339;
constexpr std::uint32_t kAResshaDeIkou = 0xB5DB1447;
constexpr std::uint32_t kAction52 = 0xBFE16979;          // no details row, 1536 KiB PRG
constexpr std::uint32_t kDragonQuestIV = 0x689842E4;     // no CHR ROM
constexpr std::uint32_t kAokiOokami = 0xEAF75A39;        // "SRAM 32KB"
constexpr std::uint32_t kFamilyBasic = 0x16D18291;       // "SRAM 2KB"
constexpr std::uint32_t kDragonBallZGaiden = 0xB44A606F; // "EEP 2Kb"

// The leading CR LF belongs to the first logged string. QCOMPARE on the lists is exact, so
// dropping the line break breaks each row of knownLines.
const QString kHeader = QStringLiteral("\r\n--Cartridge information--");

} // namespace

class TestIdentify : public QObject {
    Q_OBJECT
private slots:
    void knownLines_data();
    void knownLines();
    void missLines_data();
    void missLines();
    void failureLines_data();
    void failureLines();
    void preset_data();
    void preset();
    void ramPreset_data();
    void ramPreset();
    void dumpMatch_data();
    void dumpMatch();
};

void TestIdentify::knownLines_data()
{
    QTest::addColumn<quint32>("key");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("with details") << quint32(kDonkeyKong)
                                  << QStringList{kHeader,
                                                 "Title: Donkey Kong (Japan)",
                                                 QString::fromUtf8("Description: ドンキーコング [V1.0]"),
                                                 QString::fromUtf8("Publisher: 任天堂"),
                                                 "Year: 1983/7/15",
                                                 "PRG Size: 16KB",
                                                 "CHR Size: 8KB",
                                                 "Save: none"};
    // 1536 KiB of PRG and no details: only the record's lines.
    QTest::newRow("without details") << quint32(kAction52)
                                     << QStringList{kHeader, "Title: Action 52 (USA) (Unl)", "PRG Size: 1536KB",
                                                    "CHR Size: 512KB", "Save: none"};
    // A battery record without details: the 8 KiB battery RAM.
    QTest::newRow("battery, no details") << quint32(0xCB38F7E3)
                                         << QStringList{kHeader, "Title: Legend of Zelda, The (USA)", "PRG Size: 128KB",
                                                        "CHR Size: 0KB", "Save: battery-backed RAM, 8192 bytes"};
    QTest::newRow("no CHR ROM") << quint32(kDragonQuestIV)
                                << QStringList{
                                       kHeader,
                                       "Title: Dragon Quest IV - Michibikareshi Monotachi (Japan) (Rev 1)",
                                       QString::fromUtf8("Description: ドラゴンクエストIV 導かれし者たち [V1.1]"),
                                       QString::fromUtf8("Publisher: エニックス"),
                                       "Year: 1990/2/11",
                                       "PRG Size: 512KB",
                                       "CHR Size: 0KB",
                                       "Save: battery-backed RAM, 8192 bytes"};
}

void TestIdentify::knownLines()
{
    QFETCH(quint32, key);
    QFETCH(QStringList, lines);
    const IdentifyResult result = identifyKey(key);
    // The outcome is compared first because a failed QCOMPARE leaves the slot at once: a wrong
    // lookup is then reported as such and not as a difference in the lines.
    QCOMPARE(result.outcome, IdentifyResult::Known);
    QCOMPARE(identifyMessages(result), lines);
    QVERIFY(identifyEndsWithSeparator(result));
}

void TestIdentify::missLines_data()
{
    QTest::addColumn<quint32>("key");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("erased bank") << quint32(kBlankWindowKey) << int(IdentifyResult::Blank)
                                 << QStringList{"Find black Cartridge.",
                                                "Also maybe it's broken or not insert a cartrigde."};
    const QStringList unknown = {"Cartridge information is not in built-in database.", "Try manual-setting and dump."};
    QTest::newRow("unknown key") << quint32(0xDEADBEEF) << int(IdentifyResult::Unknown)
                                 << unknown + QStringList{"Debug information: deadbeef"};
    // Eight digits, as lookup shows and takes a key.
    QTest::newRow("leading zeros kept") << quint32(0x000ABCDE) << int(IdentifyResult::Unknown)
                                        << unknown + QStringList{"Debug information: 000abcde"};
}

void TestIdentify::missLines()
{
    QFETCH(quint32, key);
    QFETCH(int, outcome);
    QFETCH(QStringList, lines);
    const IdentifyResult result = identifyKey(key);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(identifyMessages(result), lines);
    QVERIFY(identifyEndsWithSeparator(result));
}

void TestIdentify::failureLines_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("line");
    QTest::newRow("no dumper") << int(IdentifyResult::NoDumper) << "Can not open DE Vedada.";
    QTest::newRow("init") << int(IdentifyResult::InitError) << "Initialize device error.";
    QTest::newRow("read") << int(IdentifyResult::ReadError) << "Read cartridge error.";
    QTest::newRow("unstable") << int(IdentifyResult::Unstable) << "The cassette is unstable, try to re-plug.";
}

void TestIdentify::failureLines()
{
    QFETCH(int, outcome);
    QFETCH(QString, line);
    // No key lookup is involved here: the result is built by hand with nothing but its outcome
    // set, so the message has to follow from the outcome alone.
    IdentifyResult result;
    result.outcome = IdentifyResult::Outcome(outcome);
    QCOMPARE(identifyMessages(result), QStringList{line});
    // Failures are the outcomes without a closing separator; known, blank and unknown cartridges
    // all get one.
    QVERIFY(!identifyEndsWithSeparator(result));
}

void TestIdentify::preset_data()
{
    QTest::addColumn<quint32>("key");
    QTest::addColumn<int>("mapper");
    QTest::addColumn<int>("prgSize");
    QTest::addColumn<int>("chrSize");
    QTest::addColumn<int>("mirroring");
    QTest::addColumn<quint32>("prgCrc");
    QTest::addColumn<int>("ramSize");
    QTest::newRow("no save memory") << quint32(kDonkeyKong) << 0 << 16384 << 8192 << 1 << quint32(0x06D1A012) << 0;
    // Mirroring and mapper come from the details row where there is one.
    QTest::newRow("SRAM 8KB") << quint32(kAResshaDeIkou) << 1 << 131072 << 16384 << 3 << quint32(0x30CA59C8) << 8192;
    // A 32 KiB save preset to 8 KiB would be read a quarter at a time.
    QTest::newRow("SRAM 32KB") << quint32(kAokiOokami) << 5 << 524288 << 262144 << 3 << quint32(0xF4120E58) << 32768;
    QTest::newRow("SRAM 2KB") << quint32(kFamilyBasic) << 0 << 32768 << 8192 << 0 << quint32(0xF9DEF527) << 2048;
    QTest::newRow("EEP 2Kb") << quint32(kDragonBallZGaiden) << 16 << 262144 << 262144 << 3 << quint32(0x2E991109)
                             << 256; // the 24C02, as the script's ram_size gives
    // A battery the details do not list: the mapper chip's own RAM (Namco 163,
    // Taito X1-005), 128 bytes whatever the script is asked.
    QTest::newRow("in the Namco 163") << quint32(0x56D4B406) << 19 << 131072 << 131072 << 3 << quint32(0x3296FF7A)
                                      << 128;
    QTest::newRow("in the X1-005") << quint32(0xF359EA0A) << 80 << 131072 << 131072 << 3 << quint32(0x17627D4B) << 128;
    // Namco 175's 2 KiB chip, which its details count as the 8 KiB window.
    QTest::newRow("the Namco 175's chip")
        << quint32(0xEF347500) << 210 << 524288 << 131072 << 0 << quint32(0xB62A7B71) << 2048;
    // A battery record without a details row: 8 KiB.
    QTest::newRow("battery, no details") << quint32(0xCB38F7E3) << 1 << 131072 << 0 << 1 << quint32(0x3FE272FB) << 8192;
    // The PRG size is passed on even though no list row has it.
    QTest::newRow("no details") << quint32(kAction52) << 228 << 1572864 << 524288 << 1 << quint32(0x626AE6D6) << 0;
}

void TestIdentify::preset()
{
    QFETCH(quint32, key);
    QFETCH(int, mapper);
    QFETCH(int, prgSize);
    QFETCH(int, chrSize);
    QFETCH(int, mirroring);
    QFETCH(quint32, prgCrc);
    QFETCH(int, ramSize);
    const IdentifyResult result = identifyKey(key);
    // The preset is built from result.info, so the lookup must have succeeded before its fields
    // mean anything.
    QCOMPARE(result.outcome, IdentifyResult::Known);
    const IdentifyPreset p = identifyPreset(result.info);
    QCOMPARE(p.mapper, mapper);
    QCOMPARE(p.prgSize, prgSize);
    QCOMPARE(p.chrSize, chrSize);
    QCOMPARE(p.mirroring, mirroring);
    QCOMPARE(p.prgCrc, prgCrc);
    QCOMPARE(p.ramSize, ramSize);
}

namespace {

// What the fake mapper script answers: kNoRamSize for a script without
// ram_size (the RAM size itself), else this size for any RAM size.
constexpr int kNoRamSize = 0;
int g_scriptAnswer = kNoRamSize;
int fakeScript(int, int ramSize) { return g_scriptAnswer == kNoRamSize ? ramSize : g_scriptAnswer; }

} // namespace

// The preset rule: the details text decides, else the record's battery
// flag, the NES 2.0 row where the details do not know the chip; then the
// mapper's ram_size (here a fake one) may give the size.
void TestIdentify::ramPreset_data()
{
    QTest::addColumn<QString>("saveMemory"); // null: no details row
    QTest::addColumn<int>("battery");
    QTest::addColumn<int>("nvram");  // the NES 2.0 row's PRG-NVRAM, -1 no row
    QTest::addColumn<int>("script"); // the fake ram_size's answer, kNoRamSize none
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("ramSize");
    QTest::addColumn<int>("saveBytes");
    const int none = SavePreset::None, ram = SavePreset::BatteryRam, eeprom = SavePreset::Eeprom,
              chip = SavePreset::ChipRam;
    QTest::newRow("no details, no battery") << QString() << 0 << -1 << kNoRamSize << none << 0 << 0;
    QTest::newRow("no details, battery") << QString() << 1 << -1 << kNoRamSize << ram << 8192 << 8192;
    QTest::newRow("dash") << "-" << 0 << -1 << kNoRamSize << none << 0 << 0;
    QTest::newRow("dash first") << "-?" << 0 << -1 << kNoRamSize << none << 0 << 0;
    QTest::newRow("dash without a battery, an NES 2.0 size") << "-" << 0 << 128 << kNoRamSize << none << 0 << 0;
    // A battery the details do not list: in the mapper chip.
    QTest::newRow("dash and a battery: the chip's RAM (Namco 163)") << "-" << 1 << 0 << 128 << chip << 128 << 128;
    QTest::newRow("dash and a battery, no NES 2.0 row") << "-" << 1 << -1 << 128 << chip << 128 << 128;
    QTest::newRow("dash and a battery, NES 2.0 128 (X1-005)") << "-" << 1 << 128 << 128 << chip << 128 << 128;
    QTest::newRow("dash and a battery, NES 2.0 8 KiB") << "-" << 1 << 8192 << kNoRamSize << ram << 8192 << 8192;
    // A chip smaller than the window the details give.
    QTest::newRow("SRAM 8KB, NES 2.0 2 KiB (Namco 175)") << "SRAM 8KB" << 1 << 2048 << 2048 << ram << 2048 << 2048;
    QTest::newRow("SRAM 8KB, NES 2.0 32 KiB") << "SRAM 8KB" << 1 << 32768 << kNoRamSize << ram << 8192 << 8192;
    QTest::newRow("SRAM 8KB, NES 2.0 2 KiB, no battery")
        << "SRAM 8KB" << 0 << 2048 << kNoRamSize << ram << 8192 << 8192;
    QTest::newRow("SRAM 8KB") << "SRAM 8KB" << 1 << -1 << kNoRamSize << ram << 8192 << 8192;
    QTest::newRow("SRAM 8KB without the battery flag") << "SRAM 8KB" << 0 << -1 << kNoRamSize << ram << 8192 << 8192;
    QTest::newRow("SRAM 16KB") << "SRAM 16KB" << 1 << -1 << kNoRamSize << ram << 16384 << 16384;
    QTest::newRow("SRAM 32KB") << "SRAM 32KB" << 1 << -1 << kNoRamSize << ram << 32768 << 32768;
    QTest::newRow("SRAM 1KB") << "SRAM 1KB" << 1 << -1 << kNoRamSize << ram << 1024 << 1024;
    QTest::newRow("SRAM 2KB, the list's 2K") << "SRAM 2KB" << 1 << -1 << kNoRamSize << ram << 2048 << 2048;
    QTest::newRow("SRAM 4KB") << "SRAM 4KB" << 1 << -1 << kNoRamSize << ram << 8192 << 8192;
    QTest::newRow("SRAM 64KB, not in the list") << "SRAM 64KB" << 1 << -1 << kNoRamSize << ram << 8192 << 8192;
    QTest::newRow("unknown size") << "?KB" << 1 << -1 << kNoRamSize << ram << 8192 << 8192;
    QTest::newRow("unknown") << "??" << 1 << -1 << kNoRamSize << ram << 8192 << 8192;
    QTest::newRow("EEPROM 2Kb, the script's 256") << "EEP 2Kb" << 1 << -1 << 256 << eeprom << 256 << 256;
    QTest::newRow("EEPROM 1Kb, the script's 128") << "EEP 1Kb" << 1 << -1 << 128 << eeprom << 128 << 128;
    QTest::newRow("EEPROM without a script") << "EEP 2Kb" << 1 << -1 << kNoRamSize << eeprom << 8192 << 8192;
    QTest::newRow("no details, an EEPROM board's script") << QString() << 1 << -1 << 256 << eeprom << 256 << 256;
    // A save the RAM list has no row for keeps the RAM size.
    QTest::newRow("PRG RAM and the chip's RAM") << "SRAM 8KB" << 1 << -1 << 8320 << ram << 8192 << 8320;
    QTest::newRow("a script that fails") << "SRAM 8KB" << 1 << -1 << -1 << ram << 8192 << 8192;
}

void TestIdentify::ramPreset()
{
    QFETCH(QString, saveMemory);
    QFETCH(int, battery);
    QFETCH(int, nvram);
    QFETCH(int, script);
    QFETCH(int, kind);
    QFETCH(int, ramSize);
    QFETCH(int, saveBytes);
    CartridgeInfo info;
    info.saveMemory = saveMemory;
    info.battery = battery;
    info.prgNvram = nvram;
    g_scriptAnswer = script;
    const SavePreset p = savePreset(info, fakeScript);
    QCOMPARE(int(p.kind), kind);
    QCOMPARE(p.ramSize, ramSize);
    QCOMPARE(p.saveBytes, saveBytes);
}

void TestIdentify::dumpMatch_data()
{
    QTest::addColumn<quint32>("prgCrc");
    QTest::addColumn<quint32>("chrCrc");
    QTest::addColumn<QString>("line");
    QTest::newRow("both") << quint32(0x06D1A012) << quint32(0xA21D7C2E)
                          << "Catalogue match: Donkey Kong (Japan) (PRG and CHR match).";
    // The PRG CRC alone selects the row, so the title is still named when the CHR differs, and
    // only the ending of the line changes.
    QTest::newRow("CHR differs") << quint32(0x06D1A012) << quint32(0xCCCCCCCC)
                                 << "Catalogue match: Donkey Kong (Japan) (PRG matches, CHR differs).";
    // A board without CHR ROM dumps an empty CHR, whose CRC is 0 like the row's.
    QTest::newRow("no CHR ROM") << quint32(0x0794F2A5) << quint32(0)
                                << "Catalogue match: Dragon Quest IV - Michibikareshi Monotachi "
                                   "(Japan) (Rev 1) (PRG and CHR match).";
    const QString none = QStringLiteral("No catalogue entry has this PRG CRC: a bad dump, or a "
                                        "cartridge not in the catalogue.");
    // The CHR CRC of 0 equals that of the Dragon Quest IV row above, but a CHR match without a PRG
    // match must not name a cartridge.
    QTest::newRow("unknown") << quint32(0xCCCCCCCC) << quint32(0) << none;
    // Rows without PRG ROM carry CRC 0; an empty dump must not match them.
    QTest::newRow("zero") << quint32(0) << quint32(0) << none;
}

void TestIdentify::dumpMatch()
{
    QFETCH(quint32, prgCrc);
    QFETCH(quint32, chrCrc);
    QFETCH(QString, line);
    QCOMPARE(dumpMatchLine(prgCrc, chrCrc), line);
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestIdentify)
#include "test_identify.moc"
