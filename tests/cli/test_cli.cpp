// kdriver-cli against the virtual dumper: every command end to end, its exit
// status and its key lines, bad options, help, and Ctrl-C during an erase
// wait. Expected texts go through the same .qm files as the program, so "the
// same lines as the window" is what is checked.
//
// The commands run in this process as main() runs them once the arguments
// have parsed (runOn, runHere), on the virtual dumper in the test's process.
// A few run the program itself on the mounted virtual dumper, for what only
// a process shows: usage errors and help, the exit statuses of Info, the
// locale's translation, the dumpers the environment names, Ctrl-C.
#include "catalogue/catalogue.h"
#include "cli/cliargs.h"
#include "cli/commands.h"
#include "cli/terminal.h"
#include "device/dumper.h"
#include "device/link.h"
#include "device/packets.h"
#include "forcecrc.h"
#include "format/crc32.h"
#include "format/ines.h"
#include "inprocess.h"
#include "inprocessdumper.h"
#include "jobs/famicomthread.h"
#include "randomimage.h"
#include "report/dumppictures.h"
#include "runawayscript.h"
#include "runner/identify.h"
#include "runner/jobrequest.h"
#include "smalldisk.h"
#include "testfiles.h"
#include "virtualdumper.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/stat.h>

using kd::testsupport::forceCrc32;
using kd::testsupport::InProcessDumper;
using kd::testsupport::randomBytes;
using kd::testsupport::randomInesImage;
using kd::testsupport::SmallDisk;
using kd::testsupport::VirtualDumper;

namespace {

constexpr int kRunTimeoutMs = 120000;
constexpr int kWindow = 8192; // the identification window, CPU 0xE000-0xFFFF
constexpr int kPrgBank = 16384;
constexpr int kChrBank = 8192;

// A cartridge the catalogue knows: "Donkey Kong (Japan)", NROM, horizontal.
constexpr quint32 kDonkeyKongKey = 0xA121D339;
constexpr quint32 kDonkeyKongPrgCrc = 0x06D1A012;
constexpr quint32 kDonkeyKongChrCrc = 0xA21D7C2E;

const QString kProgram = QStringLiteral(KD_RUNTIME_DIR "/kdriver-cli");

quint32 crcOf(const QByteArray& bytes)
{
    return FamicomThread::computeCrc32(reinterpret_cast<const uint8_t*>(bytes.constData()), uint32_t(bytes.size()));
}

// One 16 KiB PRG bank (NROM-128 shows it at 0x8000 and 0xC000, so its last
// 8 KiB is the identification window) and one 8 KiB CHR bank.
QByteArray nromImage(quint32 key)
{
    QByteArray prg = randomBytes(kPrgBank, key);
    QByteArray window = prg.right(kWindow);
    forceCrc32(window, kWindow - 4, key);
    prg.replace(kPrgBank - kWindow, kWindow, window);
    QByteArray image("NES\x1a\x01\x01", 6);
    image.append(10, '\0');
    return image + prg + randomBytes(kChrBank, key ^ 0x5A5A5A5Au);
}

// An MMC1 board with battery RAM (the header's mapper number only in its
// low nibble; the virtual board is named where it matters): 32 KiB of PRG
// and 8 KiB of CHR of random content.
QByteArray batteryBoard(quint32 seed, int mapper = 1)
{
    QByteArray image("NES\x1a\x02\x01", 6);
    image.append(char(((mapper & 0x0F) << 4) | 0x02));
    image.append(9, '\0');
    return image + randomBytes(2 * kPrgBank + kChrBank, seed);
}

// Key, whole-PRG CRC and CHR CRC of a catalogue row: the catalogue takes
// it for the real cartridge. The PRG CRC is forced in the first 8 KiB, so the
// window's key stays.
QByteArray catalogueImage(quint32 key, quint32 prgCrc, quint32 chrCrc, bool rightChr = true)
{
    QByteArray image = nromImage(key);
    QByteArray prg = image.mid(16, kPrgBank);
    forceCrc32(prg, kWindow - 4, prgCrc);
    QByteArray chr = image.mid(16 + kPrgBank, kChrBank);
    if (rightChr)
        forceCrc32(chr, kChrBank - 4, chrCrc);
    return image.left(16) + prg + chr;
}

QByteArray donkeyKongImage(bool rightChr = true)
{
    return catalogueImage(kDonkeyKongKey, kDonkeyKongPrgCrc, kDonkeyKongChrCrc, rightChr);
}

struct Run {
    int exit = -1;
    QStringList out; // stdout lines
    QString err;
};

// The per-user data folder of the program's runs (its own catalogue rows):
// a temporary folder, never the user's.
QString g_dataHome;

QProcessEnvironment environmentFor(const char* locale)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QLatin1String(locale));
    env.insert(QStringLiteral("LANG"), QLatin1String(locale));
    env.insert(QStringLiteral("XDG_DATA_HOME"), g_dataHome);
    return env;
}

Run finish(QProcess& p)
{
    Run r;
    if (!p.waitForFinished(kRunTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("(timed out)");
        return r;
    }
    r.exit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (!r.out.isEmpty() && r.out.last().isEmpty())
        r.out.removeLast();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The program itself, in a process of its own.
Run run(const QStringList& args, const char* locale = "C")
{
    QProcess p;
    p.setProcessEnvironment(environmentFor(locale));
    p.start(kProgram, args);
    return finish(p);
}

QStringList outputLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The command in this process, as main() runs it once the arguments have
// parsed: runCommand on a dumper reached through files and clock, the
// terminal's two streams captured (neither is a terminal, as in a pipe).
// eraseLimit: what main takes from KDRIVER_ERASE_LIMIT_MS. whileWaiting,
// when given, is called at each wait on clock with the output so far.
Run runCommandHere(const QStringList& args, kd::device::FileAccess& files, kd::device::Clock& clock,
                   const QByteArray& eraseLimit,
                   const std::function<void(const QString& out, const QString& err)>& whileWaiting)
{
    Run r;
    const kd::cli::ParseResult parsed = kd::cli::parseArguments(args);
    if (!parsed.ok || parsed.arguments.help) {
        r.err = QStringLiteral("(a usage error or help: main() answers those, so run the program)");
        return r;
    }
    kd::cli::Arguments arguments = parsed.arguments;
    arguments.eraseLimitMs = kd::runner::eraseLimitMs(eraseLimit);
    arguments.savesKept = kd::jobs::saveBackupsToKeep(qgetenv(kd::jobs::kSaveBackupsVariable));
    kd::device::Dumper dumper;
    dumper.useFiles(files);
    dumper.useClock(clock);
    qputenv("XDG_DATA_HOME", QFile::encodeName(g_dataHome));

    char* outText = nullptr;
    char* errText = nullptr;
    size_t outSize = 0, errSize = 0;
    FILE* out = open_memstream(&outText, &outSize);
    FILE* err = open_memstream(&errText, &errSize);
    if (whileWaiting) {
        static_cast<kd::testsupport::TestClock&>(clock).onWait([&]() {
            std::fflush(out);
            std::fflush(err);
            whileWaiting(QString::fromUtf8(outText, int(outSize)), QString::fromUtf8(errText, int(errSize)));
        });
    }
    {
        kd::cli::Terminal terminal(out, err, false, false);
        r.exit = kd::cli::runCommand(arguments, terminal, dumper);
    }
    if (whileWaiting)
        static_cast<kd::testsupport::TestClock&>(clock).onWait({});
    std::fclose(out);
    std::fclose(err);
    r.out = outputLines(QString::fromUtf8(outText, int(outSize)));
    r.err = QString::fromUtf8(errText, int(errSize));
    std::free(outText);
    std::free(errText);
    return r;
}

// The command with vd as the dumper plugged in.
Run runOn(InProcessDumper& vd, const QStringList& args, const QByteArray& eraseLimit = QByteArray(),
          const std::function<void(const QString&, const QString&)>& whileWaiting = {})
{
    return runCommandHere(args, vd.files(), vd.clock(), eraseLimit, whileWaiting);
}

// The command with no dumper plugged in.
Run runHere(const QStringList& args)
{
    kd::vdev::InProcessFiles none;
    kd::testsupport::TestClock clock;
    return runCommandHere(args, none, clock, QByteArray(), {});
}

QString describe(const Run& r)
{
    return QStringLiteral("exit %1\n--- stdout\n%2\n--- stderr\n%3").arg(r.exit).arg(r.out.join('\n'), r.err);
}

// The "NN%" lines of a run's stderr, in order.
QList<int> percentages(const QString& err)
{
    QList<int> list;
    static const QRegularExpression line(QStringLiteral("^(\\d+)%$"), QRegularExpression::MultilineOption);
    auto it = line.globalMatch(err);
    while (it.hasNext())
        list << it.next().captured(1).toInt();
    return list;
}

// A cartridge of a catalogue row: random content with the window (the last
// 8 KiB of PRG, which NROM, MMC1, MMC3, Bandai FCG and Namco 163 boards
// show at 0xE000 after power-on) forced to the row's key, then the first
// 8 KiB to the row's whole-PRG CRC and the CHR to its CHR CRC. header: the
// image's iNES header for the virtual dumper.
QByteArray catalogueCartridge(const QByteArray& header, int prgSize, int chrSize, quint32 key, quint32 prgCrc,
                              quint32 chrCrc, quint32 seed)
{
    QByteArray prg = randomBytes(prgSize, seed);
    QByteArray window = prg.right(kWindow);
    forceCrc32(window, kWindow - 4, key);
    prg.replace(prgSize - kWindow, kWindow, window);
    forceCrc32(prg, kWindow - 4, prgCrc);
    QByteArray chr = randomBytes(chrSize, seed + 1);
    if (chrSize > 0)
        forceCrc32(chr, chrSize - 4, chrCrc);
    return header + prg + chr;
}

// The output of a checksum program (sha1sum, md5sum) for a file: its digest.
QString digestByProgram(const QString& program, const QString& file)
{
    QProcess p;
    p.start(program, {file});
    if (!p.waitForFinished(kRunTimeoutMs))
        return QString();
    return QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
}

// Each area of a dumped file as a file of its own, hashed by the system's
// programs, against the report's checksums.
void compareChecksums(const QJsonObject& report, const QByteArray& dumped, int prgSize)
{
    const struct {
        const char* key;
        QByteArray bytes;
    } areas[] = {
        {"prg", dumped.mid(16, prgSize)}, {"chr", dumped.mid(16 + prgSize)}, {"rom", dumped.mid(16)}, {"file", dumped}};
    QTemporaryDir dir;
    for (const auto& area : areas) {
        const QString part = dir.filePath(QStringLiteral("part-%1.bin").arg(area.key));
        QVERIFY(writeFile(part, area.bytes));
        const QJsonObject sums = report["checksums"][QLatin1String(area.key)].toObject();
        QCOMPARE(sums["sha1"].toString(), digestByProgram(QStringLiteral("sha1sum"), part));
        QCOMPARE(sums["md5"].toString(), digestByProgram(QStringLiteral("md5sum"), part));
        QCOMPARE(sums["sha256"].toString(), digestByProgram(QStringLiteral("sha256sum"), part));
        QCOMPARE(sums["crc32"].toString(), QStringLiteral("%1").arg(crcOf(area.bytes), 8, 16, QLatin1Char('0')));
    }
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void usageErrors_data();
    void usageErrors();
    void helpPerCommand_data();
    void helpPerCommand();
    void lookup();
    void lookupNamesTheLicensedRelease_data();
    void lookupNamesTheLicensedRelease();
    void verify_data();
    void verify();
    void info_data();
    void info();
    void infoInTheLocaleLanguage();
    void dumpKnownCartridge();
    void dumpUnknownCartridge();
    void severalDumpers_data();
    void severalDumpers();
    void dumpFailures();
    void dumpPictures();
    void dumpIntoNamesTheFile();
    void watchStackOfCartridges();
    void watchLatchBoard();
    void watchUnstableCartridge();
    void saveRam();
    void saveBackups();
    void fileNamesOfTheOtherKind_data();
    void fileNamesOfTheOtherKind();
    void batteryGameWithoutDetails();
    void saveRamNamco163_data();
    void saveRamNamco163();
    void smallBoardSaves_data();
    void smallBoardSaves();
    void chipSaveByKey_data();
    void chipSaveByKey();
    void pagedSaves_data();
    void pagedSaves();
    void eepromSaves_data();
    void eepromSaves();
    void eepromAbsent();
    void flashAndReadBack();
    void flashImageRefused();
    void flashChecksAndProof_data();
    void flashChecksAndProof();
    void interruptDuringEraseWait();
    void interruptRunawayScript();
    void watchEndsOnCtrlC();
    void learnThenInfo();
    void readmeExamples();
    void readmeShellSessions();
    void userFilesOnAFullOrMarkedDisk_data();
    void userFilesOnAFullOrMarkedDisk();
    void saveBackupOnAFullOrMarkedDisk_data();
    void saveBackupOnAFullOrMarkedDisk();
    void trainerIsNoPrg();
    void damagedUserRows();
    void nes2Headers_data();
    void nes2Headers();
    void reportFields();
    void reportChecksumsOfEveryRead_data();
    void reportChecksumsOfEveryRead();
    void dirtyContactNamed();
    void sizeWarnings_data();
    void sizeWarnings();

private:
    // Texts as the program shows them under LC_ALL=C (English file).
    QString runner(const char* text) const { return m_en.translate("JobRunner", text); }
    QString worker(const char* text) const { return m_en.translate("FamicomThread", text); }
    QString script(const char* text) const { return m_en.translate("QObject", text); }
    QString cli(const char* text) const { return m_en.translate("Cli", text); }
    // Starts either virtual dumper with the image (empty: none).
    template <typename Fixture>
    bool mount(Fixture& vd, const QByteArray& image, const kd::testsupport::DumperOptions& options = {});
    // Starts the image on board with save as its battery file at savePath.
    bool mountWithSave(InProcessDumper& vd, const QByteArray& image, const QString& board, const QByteArray& save,
                       const QString& savePath, bool latchesAnywhere = false);

    QTranslator m_en;
    QTranslator m_ja;
    QTemporaryDir m_dir;
};

void TestCli::initTestCase()
{
    QVERIFY2(QFileInfo(kProgram).isExecutable(), qPrintable(kProgram));
    QVERIFY(m_dir.isValid());
    g_dataHome = m_dir.filePath(QStringLiteral("data"));
    // Without the file the program shows its source texts, and so do these.
    m_en.load(QStringLiteral(KD_RUNTIME_DIR "/va3_en.qm"));
    QVERIFY(m_ja.load(QStringLiteral(KD_RUNTIME_DIR "/va3_jpn.qm")));
    // The commands run here speak as the program does under LC_ALL=C, and
    // name it as its reports do.
    QLocale::setDefault(QLocale::c());
    QCoreApplication::installTranslator(&m_en);
    QCoreApplication::setApplicationName(QFileInfo(kProgram).fileName());
}

bool TestCli::mountWithSave(InProcessDumper& vd, const QByteArray& image, const QString& board, const QByteArray& save,
                            const QString& savePath, bool latchesAnywhere)
{
    if (!writeFile(savePath, save))
        return false;
    InProcessDumper::Options options;
    options.board = board;
    options.sramFile = savePath;
    options.latchesAnywhere = latchesAnywhere;
    return mount(vd, image, options);
}

template <typename Fixture>
bool TestCli::mount(Fixture& vd, const QByteArray& image, const kd::testsupport::DumperOptions& options)
{
    const QString reason = Fixture::unavailableReason();
    if (!reason.isEmpty()) {
        QTest::qFail(qPrintable(reason), __FILE__, __LINE__);
        return false;
    }
    QString path;
    if (!image.isEmpty()) {
        static int count = 0;
        path = m_dir.filePath(QStringLiteral("cart%1.nes").arg(++count));
        if (!writeFile(path, image))
            return false;
    }
    if (vd.start(path, options).isEmpty()) {
        QTest::qFail(qPrintable(vd.errorString()), __FILE__, __LINE__);
        return false;
    }
    return true;
}

void TestCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");
    QTest::newRow("no command") << QStringList{} << "kdriver-cli --help";
    QTest::newRow("unknown command") << QStringList{"backup", "x.nes"} << "'backup'";
    QTest::newRow("unknown option") << QStringList{"dump", "--size", "16K", "x.nes"} << "--size";
    QTest::newRow("bad PRG size") << QStringList{"dump", "--prg", "100K", "x.nes"} << "--prg";
    QTest::newRow("bad mirroring") << QStringList{"dump", "--mirroring", "diagonal", "x.nes"} << "--mirroring";
    QTest::newRow("mapper out of range") << QStringList{"read-ram", "--mapper", "300", "x.sav"} << "--mapper";
    QTest::newRow("no RAM for read-ram") << QStringList{"read-ram", "--ram", "NONE", "x.sav"} << "--ram";
    QTest::newRow("mapper for flash") << QStringList{"flash", "--mapper", "1", "x.nes"} << "--mapper";
    QTest::newRow("missing file") << QStringList{"write-ram", "--ram", "8K"} << "FILE.sav";
    QTest::newRow("bad key") << QStringList{"lookup", "0xNOPE"} << "'0xNOPE'";
    QTest::newRow("bad key to learn") << QStringList{"learn", "--key", "0xNOPE", "x.nes"} << "--key";
    QTest::newRow("tab in a title") << QStringList{"learn", "--title", "A\tB", "x.nes"} << "--title";
    QTest::newRow("mapper for learn") << QStringList{"learn", "--mapper", "1", "x.nes"} << "--mapper";
}

// Exit 2, a message naming what is wrong and where to look, nothing on stdout
// and nothing done (no file written).
void TestCli::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    const Run r = run(args);
    QVERIFY2(r.exit == 2, qPrintable(describe(r)));
    QVERIFY2(r.err.contains(named), qPrintable(describe(r)));
    QVERIFY2(r.err.contains(QLatin1String("--help")), qPrintable(describe(r)));
    QVERIFY2(r.out.isEmpty(), qPrintable(describe(r)));
    QVERIFY(!QFile::exists(QStringLiteral("x.nes")));
}

void TestCli::helpPerCommand_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("usage");
    QTest::newRow("general") << QStringList{"--help"} << "Usage: kdriver-cli COMMAND";
    for (const char* c : {"info", "dump", "read-ram", "write-ram", "flash", "lookup", "verify", "learn"}) {
        const QString name = QLatin1String(c);
        QTest::newRow(c) << QStringList{name, "--help"} << "Usage: kdriver-cli " + name;
        QTest::newRow(qPrintable("help " + name)) << QStringList{"help", name} << "Usage: kdriver-cli " + name;
    }
}

void TestCli::helpPerCommand()
{
    QFETCH(QStringList, args);
    QFETCH(QString, usage);
    const Run r = run(args);
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QVERIFY2(!r.out.isEmpty() && r.out.first().startsWith(usage), qPrintable(describe(r)));
}

void TestCli::lookup()
{
    const Run hit = runHere({"lookup", "A121D339"});
    QVERIFY2(hit.exit == 0, qPrintable(describe(hit)));
    QVERIFY2(hit.out.contains(runner("Title: ") + "Donkey Kong (Japan)"), qPrintable(describe(hit)));
    QVERIFY2(hit.out.contains(runner("PRG Size: ") + "16" + runner("KB")), qPrintable(describe(hit)));
    QVERIFY2(hit.out.contains(cli("Mapper: %1").arg(0)), qPrintable(describe(hit)));
    QVERIFY2(hit.out.contains(cli("Mirroring: %1").arg("HORIZONTAL")), qPrintable(describe(hit)));

    const Run miss = runHere({"lookup", "0xb4293435"});
    QVERIFY2(miss.exit == 3, qPrintable(describe(miss)));
    QCOMPARE(miss.out, QStringList{cli("Cartridge information is not in built-in database.")});
}

// Keys that pirate multicarts share with licensed cartridges: lookup names
// the licensed release with its own mapper and sizes.
void TestCli::lookupNamesTheLicensedRelease_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("mapper");
    QTest::addColumn<int>("prgKb");
    QTest::addColumn<int>("chrKb");
    QTest::newRow("Circus Charlie") << "a9366b8b"
                                    << "Circus Charlie (Japan)" << 0 << 16 << 8;
    QTest::newRow("Tiny Toon Adventures") << "815a3f99"
                                          << "Tiny Toon Adventures (USA)" << 4 << 128 << 128;
    QTest::newRow("Super Mario Bros. 3") << "2a2a4ada"
                                         << "Super Mario Bros. 3 (Japan) (Rev 1)" << 4 << 256 << 128;
    QTest::newRow("Jackal") << "fbd0c978"
                            << "Jackal (USA)" << 2 << 128 << 0;
    QTest::newRow("ASO") << "3636f632"
                         << "ASO - Armored Scrum Object (Japan) (En)" << 3 << 32 << 32;
    QTest::newRow("Mahjong") << "c477cdc3"
                             << "Mahjong (Japan) (Rev 1)" << 0 << 16 << 8;
    QTest::newRow("Gekitotsu Yonku Battle") << "a41194fe"
                                            << "Gekitotsu Yonku Battle (Japan)" << 2 << 128 << 0;
}

void TestCli::lookupNamesTheLicensedRelease()
{
    QFETCH(QString, key);
    QFETCH(QString, title);
    QFETCH(int, mapper);
    QFETCH(int, prgKb);
    QFETCH(int, chrKb);
    const Run r = runHere({"lookup", key});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QVERIFY2(r.out.contains(runner("Title: ") + title), qPrintable(describe(r)));
    QVERIFY2(r.out.contains(cli("Mapper: %1").arg(mapper)), qPrintable(describe(r)));
    QVERIFY2(r.out.contains(runner("PRG Size: ") + QString::number(prgKb) + runner("KB")), qPrintable(describe(r)));
    QVERIFY2(r.out.contains(runner("CHR Size: ") + QString::number(chrKb) + runner("KB")), qPrintable(describe(r)));
}

void TestCli::verify_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("line");

    const QString both =
        m_en.translate("JobRunner", "Catalogue match: %1 (PRG and CHR match).").arg("Donkey Kong (Japan)");
    const QString prgOnly =
        m_en.translate("JobRunner", "Catalogue match: %1 (PRG matches, CHR differs).").arg("Donkey Kong (Japan)");
    const QString none =
        runner("No catalogue entry has this PRG CRC: a bad dump, or a cartridge not in the catalogue.");
    const QByteArray dk = donkeyKongImage();
    QByteArray longer = dk;
    longer[4] = 2; // declares 32 KiB of PRG it does not hold

    QTest::newRow("PRG and CHR match") << dk << 0 << both;
    QTest::newRow("CHR differs") << donkeyKongImage(false) << 1 << prgOnly;
    QTest::newRow("unknown PRG") << nromImage(0x1234) << 3 << none;
    QTest::newRow("10 bytes") << dk.left(10) << 1 << runner("ROM file length error.");
    QTest::newRow("no signature") << QByteArray(16, 'N') + dk.mid(16) << 1 << runner("ROM File format not suppor.");
    QTest::newRow("shorter than declared") << longer << 1 << runner("ROM file length error.");
}

void TestCli::verify()
{
    QFETCH(QByteArray, image);
    QFETCH(int, exit);
    QFETCH(QString, line);
    const QString path = m_dir.filePath(QStringLiteral("verify.nes"));
    QVERIFY(writeFile(path, image));
    const Run r = runHere({"verify", path});
    QVERIFY2(r.exit == exit, qPrintable(describe(r)));
    QVERIFY2(r.out.contains(line), qPrintable(describe(r)));
    if (exit != 1 || r.out.size() > 1) {
        const QByteArray prg = image.mid(16, kPrgBank);
        QVERIFY2(r.out.contains(cli("PRG CRC: 0x") + kd::format::crc32Text(crcOf(prg))), qPrintable(describe(r)));
        // The preservation checksums of PRG, CHR and the headerless ROM.
        const QByteArray chr = image.mid(16 + kPrgBank, kChrBank);
        const struct {
            const char* area;
            QByteArray bytes;
        } areas[] = {{"PRG %1: %2", prg}, {"CHR %1: %2", chr}, {"ROM %1: %2", prg + chr}};
        for (const auto& a : areas) {
            const QString format = cli(a.area);
            const QStringList want = {
                format.arg("CRC-32", QStringLiteral("%1").arg(crcOf(a.bytes), 8, 16, QLatin1Char('0'))),
                format.arg("MD5", QCryptographicHash::hash(a.bytes, QCryptographicHash::Md5).toHex()),
                format.arg("SHA-1", QCryptographicHash::hash(a.bytes, QCryptographicHash::Sha1).toHex()),
                format.arg("SHA-256", QCryptographicHash::hash(a.bytes, QCryptographicHash::Sha256).toHex()),
            };
            for (const QString& line : want)
                QVERIFY2(r.out.contains(line), qPrintable(line + "\n" + describe(r)));
        }
    }

    const Run missing = runHere({"verify", m_dir.filePath(QStringLiteral("absent.nes"))});
    QVERIFY2(missing.exit == 1, qPrintable(describe(missing)));
}

void TestCli::info_data()
{
    QTest::addColumn<QByteArray>("image"); // empty: empty slot
    QTest::addColumn<bool>("unplugged");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("in the catalogue")
        << donkeyKongImage() << false << 0
        << QStringList{runner("\r\n--Cartridge information--").replace("\r\n", "\n").split('\n')
                       + QStringList{runner("Title: ") + "Donkey Kong (Japan)",
                                     runner("Description: ") + QString::fromUtf8("ドンキーコング [V1.0]"),
                                     runner("Publisher: ") + QString::fromUtf8("任天堂"),
                                     runner("Year: ") + "1983/7/15", runner("PRG Size: ") + "16" + runner("KB"),
                                     runner("CHR Size: ") + "8" + runner("KB"), runner("Save: none")}};
    // The key with its eight digits, as lookup shows it.
    QTest::newRow("not in the catalogue")
        << nromImage(0x00C0FFEE) << false << 3
        << QStringList{runner("Cartridge information is not in built-in database."),
                       runner("Try manual-setting and dump."), runner("Debug information: ") + "00c0ffee"};
    QTest::newRow("empty slot") << QByteArray() << false << 3
                                << QStringList{runner("Find black Cartridge."),
                                               runner("Also maybe it's broken or not insert a cartrigde.")};
    QTest::newRow("unplugged") << nromImage(0x1234) << true << 1 << QStringList{runner("Can not open DE Vedada.")};
}

void TestCli::info()
{
    QFETCH(QByteArray, image);
    QFETCH(bool, unplugged);
    QFETCH(int, exit);
    QFETCH(QStringList, lines);
    VirtualDumper vd;
    QVERIFY(mount(vd, image));
    if (unplugged)
        QVERIFY(vd.setUnplugged(true));
    const Run r = run({"info"});
    QVERIFY2(r.exit == exit, qPrintable(describe(r)));
    // The same lines as the Info button, in the same order.
    QCOMPARE(r.out.join('\n').split('\n'), lines.join('\n').split('\n'));
}

// The locale picks the translation as in the window: Japanese here.
void TestCli::infoInTheLocaleLanguage()
{
    VirtualDumper vd;
    QVERIFY(mount(vd, donkeyKongImage()));
    const Run r = run({"info"}, "ja_JP.UTF-8");
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    const QString title = m_ja.translate("JobRunner", "Title: ");
    QVERIFY2(!title.isEmpty() && title != QLatin1String("Title: "), "no Japanese for \"Title: \"");
    QVERIFY2(r.out.contains(title + "Donkey Kong (Japan)"), qPrintable(describe(r)));
}

// No options: the settings come from the catalogue, the dump equals the
// cartridge, and the catalogue confirms the checksums afterwards.
void TestCli::dumpKnownCartridge()
{
    const QByteArray image = donkeyKongImage();
    InProcessDumper vd;
    QVERIFY(mount(vd, image));
    const QString target = m_dir.filePath(QStringLiteral("dk.nes"));
    const Run r = runOn(vd, {"dump", target});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QCOMPARE(readFile(target), image); // mapper 0, horizontal, no battery: header byte 6 is 0

    const QStringList expectedInOrder = {
        runner("Title: ") + "Donkey Kong (Japan)",
        cli("Settings: mapper %1, mirroring %2, PRG %3, CHR %4, RAM %5").arg(0).arg("HORIZONTAL", "16K", "8K", "NONE"),
        cli("Reading data from ROM to file:"),
        target,
        script("Start dump PRG..."),
        script("Dump CHR finish."),
        cli("PRG CRC: 0x") + kd::format::crc32Text(kDonkeyKongPrgCrc),
        cli("CHR CRC: 0x") + kd::format::crc32Text(kDonkeyKongChrCrc),
        m_en.translate("JobRunner", "Catalogue match: %1 (PRG and CHR match).").arg("Donkey Kong (Japan)"),
        cli(">Success!"),
    };
    int at = 0;
    for (const QString& want : expectedInOrder) {
        const int found = r.out.indexOf(want, at);
        QVERIFY2(found >= 0, qPrintable("missing or out of order: " + want + "\n" + describe(r)));
        at = found + 1;
    }
    QCOMPARE(r.out.last(), cli(">Success!"));
    // Bytes the catalogue vouches for are not checked for failing lines:
    // this image's PRG is one byte but for its forced checksums.
    for (const QString& line : r.out)
        QVERIFY2(!line.contains(QLatin1String(" data line ")) && !line.contains(QLatin1String(" address line ")),
                 qPrintable(describe(r)));
    // One start command for the whole command: the job takes the opening
    // of the identification before it as its own, and the catalogue vouches
    // for the dump read once.
    QCOMPARE(vd.stats().initBatches, qint64(1));
    // No byte read twice: the key file probed once (one sector), the window
    // read once by the identification, which the job takes as its own, and
    // every byte of the dump once.
    QCOMPARE(vd.stats().keyFileBytesRead, qint64(512));
    QCOMPARE(vd.stats().dumpBytesRead, qint64(kWindow + image.size() - 16));

    // Not a terminal: plain percentages, never backwards, ending at 100.
    const QList<int> progress = percentages(r.err);
    QVERIFY2(!progress.isEmpty() && progress.last() == 100, qPrintable(r.err));
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
}

// A USA battery game has no details row; its record's battery flag says
// that it keeps a save. lookup prints it, the dump presets RAM 8K and its
// header has the battery bit (the file as preservation databases list it).
void TestCli::batteryGameWithoutDetails()
{
    constexpr quint32 kZeldaKey = 0xCB38F7E3; // "Legend of Zelda, The (USA)"
    const QString saveLine =
        m_en.translate("JobRunner", "Save: %1, %2 bytes").arg(runner("battery-backed RAM")).arg(8192);
    const Run lookup = runHere({"lookup", QString::number(kZeldaKey, 16)});
    QVERIFY2(lookup.exit == 0, qPrintable(describe(lookup)));
    QVERIFY2(lookup.out.contains(runner("Title: ") + "Legend of Zelda, The (USA)"), qPrintable(describe(lookup)));
    QVERIFY2(lookup.out.contains(saveLine), qPrintable(describe(lookup)));

    // An MMC1 board (SNROM-like: 128 KiB PRG, CHR RAM, battery RAM) of random
    // bytes whose last 8 KiB, fixed at 0xE000 at power-on, has the key.
    quint32 x = kZeldaKey;
    QByteArray prg(8 * kPrgBank, '\0');
    for (char& c : prg) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 24);
    }
    QByteArray window = prg.right(kWindow);
    forceCrc32(window, kWindow - 4, kZeldaKey);
    prg.replace(prg.size() - kWindow, kWindow, window);
    const QByteArray header("NES\x1a\x08\x00\x12\x00\0\0\0\0\0\0\0\0", 16);
    InProcessDumper vd;
    QVERIFY(mount(vd, header + prg));
    const QString target = m_dir.filePath(QStringLiteral("zelda.nes"));
    const Run dump = runOn(vd, {"dump", target});
    QVERIFY2(dump.exit == 0, qPrintable(describe(dump)));
    QVERIFY2(dump.out.contains(cli("Settings: mapper %1, mirroring %2, PRG %3, CHR %4, RAM %5")
                                   .arg(1)
                                   .arg("HORIZONTAL", "128K", "NONE", "8K")),
             qPrintable(describe(dump)));
    const QByteArray file = readFile(target);
    QCOMPARE(file.left(16), header); // byte 6: mapper 1, battery
    QCOMPARE(file.mid(16), prg);
}

void TestCli::dumpUnknownCartridge()
{
    const QByteArray image = nromImage(0x1234);
    InProcessDumper vd;
    QVERIFY(mount(vd, image));
    const QString target = m_dir.filePath(QStringLiteral("unknown.nes"));

    // Nothing to go by: refused before any job, saying what to give.
    const Run refused = runOn(vd, {"dump", target});
    QVERIFY2(refused.exit == 1, qPrintable(describe(refused)));
    QVERIFY2(refused.err.contains("--mapper"), qPrintable(describe(refused)));
    QVERIFY(!QFile::exists(target));

    // With the mapper but not every size: refused before any job, naming
    // the sizes missing; nothing sent to the dumper, no file.
    const struct {
        QStringList options;
        const char* missing;
    } partial[] = {
        {{"--mapper", "0"}, "--prg, --chr, --ram"},
        {{"--mapper", "4", "--prg", "128K"}, "--chr, --ram"},
        {{"--mapper", "0", "--prg", "16K", "--chr", "8K"}, "--ram"},
        {{"--mapper", "0", "--ram", "NONE", "--chr", "8K", "--mirroring", "vertical"}, "--prg"},
    };
    for (const auto& c : partial) {
        const Run r = runOn(vd, QStringList{"dump"} + c.options + QStringList{target});
        QVERIFY2(r.exit == 1, qPrintable(describe(r)));
        QVERIFY2(r.err.contains(
                     cli("The cartridge is not in the catalogue: give %1 too; no size is guessed.").arg(c.missing)),
                 qPrintable(describe(r)));
        QVERIFY2(!r.out.contains(cli("Reading data from ROM to file:") + '\n' + target), qPrintable(describe(r)));
        QVERIFY(!QFile::exists(target));
    }

    // Options in place of the catalogue.
    const qint64 startsBefore = vd.stats().initBatches;
    const Run r = runOn(vd, {"dump", "--mapper", "0", "--ram", "NONE", "--prg", "16K", "--chr=8192", target});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QCOMPARE(readFile(target), image);
    // The job's opening and no other start command: the dump read twice
    // sees that the cartridge stayed in the slot from what it shows after
    // the last read.
    QCOMPARE(vd.stats().initBatches - startsBefore, qint64(1));
    QVERIFY2(
        r.out.contains(
            cli("Settings: mapper %1, mirroring %2, PRG %3, CHR %4, RAM %5").arg(0).arg("AUTO", "16K", "8K", "NONE")),
        qPrintable(describe(r)));
}

// Two dumpers plugged in: a command that uses one refuses to pick, and
// lists them; --volume picks, and a path with no dumper is said so.
void TestCli::severalDumpers_data()
{
    QTest::addColumn<QStringList>("args"); // FIRST, SECOND: the mount points; ELSEWHERE: no dumper; OUT: the file
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("line"); // a stderr line, "" for none
    QTest::addColumn<int>("dumped");   // whose cartridge the file holds: 1, 2, or 0 for no file
    const QStringList dump = {"dump", "--mapper", "0", "--prg", "16K", "--chr", "8K", "--ram", "NONE"};
    const QString choose = "%1 dumpers are plugged in; choose one with --volume:";
    QTest::newRow("dump, no --volume") << dump + QStringList{"OUT"} << 2 << choose << 0;
    QTest::newRow("info, no --volume") << QStringList{"info"} << 2 << choose << 0;
    QTest::newRow("read-ram, no --volume")
        << QStringList{"read-ram", "--mapper", "0", "--ram", "8K", "OUT"} << 2 << choose << 0;
    QTest::newRow("flash, no --volume") << QStringList{"flash", "OUT"} << 2 << choose << 0;
    QTest::newRow("dump, the first") << dump + QStringList{"--volume", "FIRST", "OUT"} << 0 << "" << 1;
    QTest::newRow("dump, the second") << dump + QStringList{"--volume=SECOND", "OUT"} << 0 << "" << 2;
    QTest::newRow("info, the second") << QStringList{"info", "--volume", "SECOND"} << 3 << "" << 0;
    QTest::newRow("no dumper there") << dump + QStringList{"--volume", "ELSEWHERE", "OUT"} << 1
                                     << "No dumper answers at %1: its K-DRIVER.DMP can not be read." << 0;
}

void TestCli::severalDumpers()
{
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QFETCH(QString, line);
    QFETCH(int, dumped);
    const QByteArray first = nromImage(0x1111);
    const QByteArray second = nromImage(0x2222);
    VirtualDumper one;
    VirtualDumper two;
    QVERIFY(mount(one, first));
    QVERIFY(mount(two, second));
    const QString out = m_dir.filePath(QStringLiteral("several.nes"));
    QFile::remove(out);
    const QString nowhere = m_dir.filePath(QStringLiteral("not-a-dumper"));
    QVERIFY(QDir().mkpath(nowhere));
    // The flash image, for the row that flashes: the first cartridge's.
    for (QString& a : args) {
        if (a == "OUT")
            a = args.first() == "flash" ? m_dir.filePath(QStringLiteral("several-in.nes")) : out;
        a.replace("FIRST", one.mountPoint()).replace("SECOND", two.mountPoint()).replace("ELSEWHERE", nowhere);
    }
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("several-in.nes")), first));
    QProcess p;
    QProcessEnvironment env = environmentFor("C");
    env.insert(QStringLiteral("KDRIVER_VOLUMES"), one.mountPoint() + ':' + two.mountPoint());
    p.setProcessEnvironment(env);
    p.start(kProgram, args);
    const Run r = finish(p);
    QVERIFY2(r.exit == exit, qPrintable(describe(r)));
    if (line.startsWith("%1 dumpers")) {
        QVERIFY2(r.err.contains(cli(qPrintable(line)).arg(2)), qPrintable(describe(r)));
        QVERIFY2(r.err.contains("  " + one.mountPoint()) && r.err.contains("  " + two.mountPoint()),
                 qPrintable(describe(r)));
        // Refused before anything reached either dumper.
        QCOMPARE(one.stats().batches, qint64(0));
        QCOMPARE(two.stats().batches, qint64(0));
    } else if (!line.isEmpty()) {
        QVERIFY2(r.err.contains(cli(qPrintable(line)).arg(nowhere)), qPrintable(describe(r)));
    }
    if (dumped == 0)
        QVERIFY(!QFile::exists(out));
    else
        QCOMPARE(readFile(out), dumped == 1 ? first : second);
}

void TestCli::dumpFailures()
{
    InProcessDumper vd;
    QVERIFY(mount(vd, nromImage(0x1234)));
    const QString target = m_dir.filePath(QStringLiteral("fail.nes"));
    const QStringList full = {"--prg", "16K", "--chr", "8K", "--ram", "NONE", "--mirroring", "vertical"};

    // No script for the mapper: the window's two lines, the path on its own.
    const Run noScript = runOn(vd, QStringList{"dump", "--mapper", "254", target} + full);
    QVERIFY2(noScript.exit == 1, qPrintable(describe(noScript)));
    const int at = noScript.out.indexOf(runner("Not exists script file :"));
    QVERIFY2(at >= 0 && at + 1 < noScript.out.size(), qPrintable(describe(noScript)));
    QVERIFY2(noScript.out[at + 1].endsWith("/mapper/254.nut"), qPrintable(describe(noScript)));

    // A target folder that does not exist: said before the job, which does
    // not start.
    const Run noFolder = runOn(vd, QStringList{"dump", "--mapper", "0", m_dir.filePath("no/such/dir.nes")} + full);
    QVERIFY2(noFolder.exit == 1, qPrintable(describe(noFolder)));
    QVERIFY2(noFolder.out.contains(worker("The folder %1 does not exist: the job did not start.")
                                       .arg(QDir::toNativeSeparators(m_dir.filePath("no/such")))),
             qPrintable(describe(noFolder)));
    QVERIFY2(!noFolder.out.contains(cli("Reading data from ROM to file:") + '\n' + m_dir.filePath("no/such/dir.nes")),
             qPrintable(describe(noFolder)));
    QVERIFY2(!noFolder.out.contains(script("Start dump PRG...")), qPrintable(describe(noFolder)));

    // The dumper gone: nothing started, nothing written; the lines end as a
    // failed job's, whether the job or the identification before it found
    // it gone.
    QVERIFY(vd.setUnplugged(true));
    const Run unplugged = runOn(vd, QStringList{"dump", "--mapper", "0", target} + full);
    QVERIFY2(unplugged.exit == 1, qPrintable(describe(unplugged)));
    QVERIFY2(unplugged.out.contains(runner("Can not open DE Vedada.")), qPrintable(describe(unplugged)));
    QCOMPARE(unplugged.out.last(), cli(">Operation failure."));
    const Run identifying = runOn(vd, {"dump", target});
    QVERIFY2(identifying.exit == 1, qPrintable(describe(identifying)));
    QCOMPARE(identifying.out, (QStringList{runner("Can not open DE Vedada."), cli(">Operation failure.")}));
    QVERIFY(!QFile::exists(target));
}

// The bank map and the CHR sheet of a dump, as PNG files: 32 KiB asked of
// an NROM-128 board, whose 16 KiB shows twice, so the map shows the repeat;
// a known tile comes out of the sheet pixel by pixel.
void TestCli::dumpPictures()
{
    // PRG: 8 KiB of one byte (what the map calls blank), then the
    // identification window (random, with a forced key). CHR: tile 1 with
    // known planes, the rest one byte.
    QByteArray prg(kPrgBank, char(0xCC));
    QByteArray window = randomBytes(kWindow, 0x1234);
    forceCrc32(window, kWindow - 4, 0x1234);
    prg.replace(kPrgBank - kWindow, kWindow, window);
    QByteArray image = QByteArray("NES\x1a\x01\x01", 6) + QByteArray(10, '\0') + prg + QByteArray(kChrBank, char(0x5A));
    const int chrStart = 16 + kPrgBank;
    const uint8_t plane0 = 0xCA, plane1 = 0xA6;
    for (int row = 0; row < 8; ++row) {
        image[chrStart + 16 + row] = char(plane0);
        image[chrStart + 16 + 8 + row] = char(plane1);
    }
    InProcessDumper vd;
    QVERIFY(mount(vd, image));
    const QString pictures = m_dir.filePath(QStringLiteral("pictures")); // created by the dump
    const QString target = m_dir.filePath(QStringLiteral("pictured.nes"));
    const Run r = runOn(vd, {"dump", "--mapper", "0", "--ram", "NONE", "--prg", "32K", "--chr", "8K", "--mirroring",
                             "vertical", "--pictures", pictures, target});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    const QString mapPath = pictures + QStringLiteral("/pictured-banks.png");
    const QString sheetPath = pictures + QStringLiteral("/pictured-chr.png");
    QVERIFY2(r.out.contains(cli("Bank map: %1").arg(mapPath)), qPrintable(describe(r)));
    QVERIFY2(r.out.contains(cli("CHR tiles: %1").arg(sheetPath)), qPrintable(describe(r)));

    // The map: PRG blank, unique, blank, a repeat of bank 1; CHR bank 0
    // (with tile 1) unique, banks 1-7 blank.
    using namespace kd::report;
    const QImage map(mapPath);
    const BankMapLayout layout(4, 8);
    QCOMPARE(map.size(), layout.size());
    const auto centre = [&](DumpBus area, int i) { return map.pixel(layout.cellRect(area, i).center()); };
    const auto corner = [&](DumpBus area, int i) { return map.pixel(layout.cellRect(area, i).topLeft()); };
    QCOMPARE(centre(DumpBus::Cpu, 0), kBlankBankColour);
    QVERIFY(centre(DumpBus::Cpu, 1) != kBlankBankColour);
    QCOMPARE(centre(DumpBus::Cpu, 2), kBlankBankColour);
    QCOMPARE(corner(DumpBus::Cpu, 3), centre(DumpBus::Cpu, 1));
    QCOMPARE(centre(DumpBus::Cpu, 3), kRepeatCentreColour);
    QVERIFY(centre(DumpBus::Ppu, 0) != kBlankBankColour);
    for (int i = 1; i < 8; ++i)
        QCOMPARE(centre(DumpBus::Ppu, i), kBlankBankColour);

    // The sheet: 8 KiB is two pattern tables side by side, four greys.
    const QImage sheet(sheetPath);
    QCOMPARE(sheet.size(), QSize(256, 128));
    for (int x = 0; x < 8; ++x) {
        const int bit = 7 - x;
        const int value = ((plane0 >> bit) & 1) | (((plane1 >> bit) & 1) << 1);
        for (int row = 0; row < 8; ++row)
            QCOMPARE(qGray(sheet.pixel(8 + x, row)), value * 0x55); // tile 1: second column
        const int fill = ((0x5A >> bit) & 1) * 3;                   // tile 2: 0x5A in both planes
        QCOMPARE(qGray(sheet.pixel(16 + x, 0)), fill * 0x55);
    }

    // A board with CHR RAM: a map, and a line instead of a sheet.
    InProcessDumper ram;
    vd.stop();
    QByteArray noChr = nromImage(0x5678).left(16 + kPrgBank);
    noChr[5] = 0;
    QVERIFY(mount(ram, noChr));
    const QString ramTarget = m_dir.filePath(QStringLiteral("chr-ram.nes"));
    const Run c = runOn(ram, {"dump", "--mapper", "0", "--ram", "NONE", "--prg", "16K", "--chr", "NONE", "--mirroring",
                              "vertical", "--pictures", pictures, ramTarget});
    QVERIFY2(c.exit == 0, qPrintable(describe(c)));
    QVERIFY2(c.out.contains(cli("No CHR ROM (the board has CHR RAM): no CHR tiles to draw.")), qPrintable(describe(c)));
    QCOMPARE(QImage(pictures + QStringLiteral("/chr-ram-banks.png")).size(), BankMapLayout(2, 0).size());
    QVERIFY(!QFile::exists(pictures + QStringLiteral("/chr-ram-chr.png")));
}

// --into names the file after the catalogue's title and never replaces a
// file: the same cartridge twice gets a numbered name; an unknown one is
// named by its key.
void TestCli::dumpIntoNamesTheFile()
{
    const QString into = m_dir.filePath(QStringLiteral("into"));
    QVERIFY(QDir().mkpath(into));
    const Run missing = runHere({"dump", "--into", m_dir.filePath(QStringLiteral("no-such-folder"))});
    QVERIFY2(missing.exit == 1, qPrintable(describe(missing)));

    const QByteArray image = donkeyKongImage();
    InProcessDumper vd;
    QVERIFY(mount(vd, image));
    for (const QString& name :
         {QStringLiteral("Donkey Kong (Japan).nes"), QStringLiteral("Donkey Kong (Japan) (2).nes")}) {
        const Run r = runOn(vd, {"dump", "--into", into});
        QVERIFY2(r.exit == 0, qPrintable(describe(r)));
        QVERIFY2(r.out.contains(into + QLatin1Char('/') + name), qPrintable(describe(r)));
        QCOMPARE(readFile(into + QLatin1Char('/') + name), image);
    }
    vd.stop();

    InProcessDumper unknown;
    const QByteArray other = nromImage(0x00abcdef);
    QVERIFY(mount(unknown, other));
    const Run r = runOn(unknown, {"dump", "--mapper", "0", "--ram", "NONE", "--prg", "16K", "--chr", "8K",
                                  "--mirroring", "horizontal", "--into", into});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QCOMPARE(readFile(into + QStringLiteral("/00abcdef.nes")), other);
}

// A stack of cartridges in one sitting: dumped one after another as they
// are swapped on the virtual dumper, each into a file named after it with
// its pictures and report beside it, an unknown one skipped, the same game twice after the slot was empty, and
// Ctrl-C ending the watch with the total.
void TestCli::watchStackOfCartridges()
{
    struct Cart {
        const char* title;
        quint32 key, prgCrc, chrCrc;
    };
    const Cart carts[] = {
        {"Chack'n Pop (Japan)", 0x9B47EF4F, 0x4BA78222, 0x59EAC78D},
        {"Hogan's Alley (World)", 0x0C10841F, 0x8963AE6E, 0x5DF42FC4},
        {"Circus Charlie (Japan)", 0xA9366B8B, 0x1497C75E, 0xF76C592A},
    };
    QStringList files;
    QList<QByteArray> images;
    for (const Cart& c : carts) {
        images << catalogueImage(c.key, c.prgCrc, c.chrCrc);
        files << m_dir.filePath(QStringLiteral("watch-%1.nes").arg(files.size()));
        QVERIFY(writeFile(files.last(), images.last()));
    }
    const QString unknown = m_dir.filePath(QStringLiteral("watch-unknown.nes"));
    QVERIFY(writeFile(unknown, nromImage(0x00001234)));
    const QString into = m_dir.filePath(QStringLiteral("stack"));
    QVERIFY(QDir().mkpath(into));

    InProcessDumper vd;
    QVERIFY(mount(vd, images[0]));
    const auto dumpedLine = [&](int n, int cart, const QString& name) {
        return cli("Cartridge %1: %2 dumped into %3.").arg(n).arg(QLatin1String(carts[cart].title), into + '/' + name);
    };
    const QString waitingForCartridge = cli("Waiting for a cartridge.");

    // The sitting, step by step: once the watch has said a text (on stderr,
    // so many times), the user swaps cartridges; in the end presses Ctrl-C.
    // The watch waits on the device's clock between its polls, so the steps
    // come at those waits and a poll's second takes no time.
    struct Step {
        QString text;
        bool onErr;
        int times;
        std::function<bool()> act;
    };
    const auto ctrlC = []() { return std::raise(SIGINT) == 0; };
    const QVector<Step> steps = {
        {dumpedLine(1, 0, "Chack'n Pop (Japan).nes"), false, 1, [&]() { return vd.takeOutCartridge(); }},
        {waitingForCartridge, true, 1, [&]() { return vd.insertCartridge(unknown); }},
        // Straight from one cartridge to the next.
        {cli("Cartridge %1: key %2 is not in the catalogue: skipped.").arg(2).arg("00001234"), false, 1,
         [&]() { return vd.insertCartridge(files[1]); }},
        {dumpedLine(3, 1, "Hogan's Alley (World).nes"), false, 1, [&]() { return vd.insertCartridge(files[2]); }},
        // The first game again, after the slot was empty: a second file.
        {dumpedLine(4, 2, "Circus Charlie (Japan).nes"), false, 1, [&]() { return vd.takeOutCartridge(); }},
        {waitingForCartridge, true, 2, [&]() { return vd.insertCartridge(files[0]); }},
        {dumpedLine(5, 0, "Chack'n Pop (Japan) (2).nes"), false, 1, ctrlC},
    };
    int next = 0;
    bool acted = true;
    QString stalled;
    // Generous: only guards against a watch that never sees the swap.
    const auto limit = vd.clock().now() + std::chrono::minutes(30);
    const Run r = runOn(vd, {"dump", "--watch", "--into", into, "--pictures", into}, QByteArray(),
                        [&](const QString& out, const QString& err) {
                            if (next == steps.size())
                                return;
                            const Step& step = steps[next];
                            if ((step.onErr ? err : out).count(step.text) >= step.times) {
                                ++next;
                                acted = step.act() && acted;
                            } else if (vd.clock().now() > limit) {
                                stalled = step.text;
                                next = steps.size();
                                acted = ctrlC() && acted;
                            }
                        });
    QVERIFY2(stalled.isEmpty(), qPrintable("waited in vain for: " + stalled + "\n" + describe(r)));
    QVERIFY(acted);
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QCOMPARE(r.out.last(), cli("Watch ended: %1 dumped, %2 skipped, %3 failed.").arg(4).arg(1).arg(0));

    const QStringList names{"Chack'n Pop (Japan)", "Hogan's Alley (World)", "Circus Charlie (Japan)",
                            "Chack'n Pop (Japan) (2)"};
    const int cartOf[] = {0, 1, 2, 0};
    QStringList dumps = QDir(into).entryList({"*.nes"}, QDir::Files, QDir::Name);
    QStringList expected;
    for (const QString& n : names)
        expected << n + ".nes";
    std::sort(expected.begin(), expected.end());
    QCOMPARE(dumps, expected);
    for (int i = 0; i < names.size(); ++i) {
        // The header follows the catalogue's mirroring; the ROM is the cartridge's.
        QCOMPARE(readFile(into + '/' + names[i] + ".nes").mid(16), images[cartOf[i]].mid(16));
        QVERIFY(QFile::exists(into + '/' + names[i] + "-banks.png"));
        QCOMPARE(QImage(into + '/' + names[i] + "-chr.png").size(), QSize(256, 128));
        // Each dump's report beside it, vouching for that file.
        const QJsonObject report = QJsonDocument::fromJson(readFile(into + '/' + names[i] + ".report.json")).object();
        const QString dump = into + '/' + names[i] + ".nes";
        QCOMPARE(report.value("file").toString(), QFileInfo(dump).absoluteFilePath());
        QCOMPARE(report.value("catalogue").toObject().value("title").toString(), QLatin1String(carts[cartOf[i]].title));
        QCOMPARE(report.value("checksums").toObject().value("file").toObject().value("sha1").toString(),
                 QString::fromLatin1(QCryptographicHash::hash(readFile(dump), QCryptographicHash::Sha1).toHex()));
    }
    QVERIFY(!QFile::exists(into + "/00001234.report.json"));
}

// A discrete board whose latch came up in another bank than the one its
// dump selects last: after the dump the window shows that last bank, and
// the watch takes it for the cartridge it just dumped (banks of its dump),
// not for a new one. The catalogue knows it from a row of the user's, keyed
// by the window it powered on with.
void TestCli::watchLatchBoard()
{
    constexpr int kBank = 0x8000;
    const QByteArray image = kd::testsupport::randomInesImage(7, 8, 0, 41); // AxROM, 128 KiB
    const QByteArray prg = image.mid(16, 4 * kBank);
    const auto windowKey = [&prg](int bank) {
        return FamicomThread::computeCrc32(
            reinterpret_cast<const uint8_t*>(prg.constData()) + bank * kBank + kBank - kWindow, kWindow);
    };
    // A seed whose power-on bank is not the last, which the dump selects last.
    InProcessDumper vd;
    quint32 key = windowKey(3);
    for (quint64 seed = 1; seed < 32 && key == windowKey(3); ++seed) {
        InProcessDumper::Options options;
        options.latchesAnywhere = true;
        options.seed = seed;
        QVERIFY(mount(vd, image, options));
        kd::device::Dumper probe;
        vd.attach(probe);
        key = kd::runner::identifyCartridge(probe, false).windowKey;
    }
    QVERIFY2(key != windowKey(3), "no seed powered the latch on elsewhere");

    g_dataHome = m_dir.filePath(QStringLiteral("latch-data"));
    const QString rowsFile = g_dataHome + QStringLiteral("/kdriver/records.tsv");
    QVERIFY(QDir().mkpath(QFileInfo(rowsFile).absolutePath()));
    const auto hex = [](quint32 v) { return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')); };
    QVERIFY(writeFile(rowsFile, ("title\tmirroring\tbattery\tprg_crc\tprg_size\tchr_crc\tchr_size\tkey\tmapper\n"
                                 "Latch Test\t0\t0\t"
                                 + hex(FamicomThread::computeCrc32(reinterpret_cast<const uint8_t*>(prg.constData()),
                                                                   uint32_t(prg.size())))
                                 + "\t131072\t00000000\t0\t" + hex(key) + "\t7\n")
                                    .toUtf8()));
    const QString into = m_dir.filePath(QStringLiteral("latch-stack"));
    QVERIFY(QDir().mkpath(into));

    // A few polls after the dump, the cartridge is taken out; then Ctrl-C.
    enum { Dumping, Polling, Waiting, Ended } phase = Dumping;
    kd::device::Clock::TimePoint dumpedAt{};
    bool acted = true;
    const auto limit = vd.clock().now() + std::chrono::minutes(30);
    const QString dumped = cli("Cartridge %1: %2 dumped into %3.").arg(1).arg("Latch Test", into + "/Latch Test.nes");
    const Run r =
        runOn(vd, {"dump", "--watch", "--into", into}, QByteArray(), [&](const QString& out, const QString& err) {
            const bool late = vd.clock().now() > limit;
            switch (phase) {
            case Dumping:
                if (out.contains(dumped)) {
                    dumpedAt = vd.clock().now();
                    phase = Polling;
                }
                break;
            case Polling:
                if (vd.clock().now() - dumpedAt >= std::chrono::seconds(5)) {
                    acted = vd.takeOutCartridge() && acted;
                    phase = Waiting;
                }
                break;
            case Waiting:
                if (err.contains(cli("Waiting for a cartridge."))) {
                    acted = std::raise(SIGINT) == 0 && acted;
                    phase = Ended;
                }
                break;
            case Ended: break;
            }
            if (late && phase != Ended) {
                phase = Ended;
                acted = std::raise(SIGINT) == 0 && false;
            }
        });
    g_dataHome = m_dir.filePath(QStringLiteral("data"));
    QVERIFY2(acted, qPrintable(describe(r)));
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QCOMPARE(r.out.last(), cli("Watch ended: %1 dumped, %2 skipped, %3 failed.").arg(1).arg(0).arg(0));
    QCOMPARE(readFile(into + "/Latch Test.nes").mid(16), image.mid(16));
}

// A cartridge that never reads the same twice: the watch says so once,
// instead of waiting in silence, and dumps nothing.
void TestCli::watchUnstableCartridge()
{
    InProcessDumper vd;
    QVERIFY(mount(vd, donkeyKongImage()));
    QVERIFY(vd.setFlaky(1.0));
    const QString told = cli("The cartridge in the slot does not read the same twice: it does not make good contact. "
                             "Clean its contacts and put it in again.");
    const QString into = m_dir.filePath(QStringLiteral("unstable-stack"));
    QVERIFY(QDir().mkpath(into));
    bool stopped = false;
    const auto limit = vd.clock().now() + std::chrono::minutes(30);
    const Run r = runOn(vd, {"dump", "--watch", "--into", into}, QByteArray(), [&](const QString&, const QString& err) {
        // Some polls after it was said, to see that it is said once.
        if (!stopped && (err.contains(told) && vd.clock().now() > limit - std::chrono::minutes(29)))
            stopped = std::raise(SIGINT) == 0;
        else if (!stopped && vd.clock().now() > limit)
            stopped = std::raise(SIGINT) == 0;
    });
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QVERIFY2(r.err.count(told) == 1, qPrintable(describe(r).left(3000)));
    QCOMPARE(r.out.last(), cli("Watch ended: %1 dumped, %2 skipped, %3 failed.").arg(0).arg(0).arg(0));
    QVERIFY(QDir(into).entryList(QDir::Files).isEmpty());
}

// Read the SRAM, write another pattern, read it back; and the RAM size check.
// Namco 163 (mapper 19) keeps a save in two places: the 8 KiB PRG RAM at
// 0x6000 and the chip's 128 bytes of sound RAM behind its address port.
// The .sav is laid out as emulators keep it: the PRG RAM, then the chip's
// 128 bytes (8,320 bytes, RAM size 8K or more), or the chip's RAM alone
// (128 bytes, RAM size 1K, for cartridges without PRG RAM). Both round-trip,
// and the board's own memories after unmount (its .sav: PRG RAM, then the
// sound RAM in port address order) hold what the file says.
void TestCli::saveRamNamco163_data()
{
    QTest::addColumn<QString>("ram");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("boardOffset"); // where the file's first byte sits in the board's memories
    QTest::newRow("PRG RAM and the chip's RAM") << "8K" << 8320 << 0;
    QTest::newRow("a larger RAM size asks the same") << "32K" << 8320 << 0;
    QTest::newRow("the chip's RAM alone") << "1K" << 128 << 8192;
}

void TestCli::saveRamNamco163()
{
    QFETCH(QString, ram);
    QFETCH(int, size);
    QFETCH(int, boardOffset);
    quint32 x = 0x163u + quint32(size);
    const auto random = [&x](QByteArray& bytes) {
        for (char& c : bytes) {
            x = x * 1103515245u + 12345u;
            c = char(x >> 24);
        }
    };
    QByteArray image("NES\x1a\x08\x10\x32\x10", 8); // 128 KiB PRG, 128 KiB CHR, mapper 19, battery
    image.append(8, '\0');
    QByteArray rom(8 * kPrgBank + 16 * kChrBank, '\0');
    random(rom);
    image.append(rom);
    QByteArray board(8320, '\0');
    random(board);
    const QString boardFile = m_dir.filePath(QStringLiteral("n163-board.sav"));
    InProcessDumper vd;
    QVERIFY(mountWithSave(vd, image, QStringLiteral("19"), board, boardFile));

    const QString out = m_dir.filePath(QStringLiteral("n163-out.sav"));
    const Run read = runOn(vd, {"read-ram", "--mapper", "19", "--ram", ram, out});
    QVERIFY2(read.exit == 0, qPrintable(describe(read)));
    QVERIFY2(read.out.contains(worker("The cartridge keeps a save of %1 bytes.").arg(size)),
             qPrintable(describe(read)));
    QCOMPARE(readFile(out), board.mid(boardOffset, size));

    QByteArray save(size, '\0');
    random(save);
    const QString in = m_dir.filePath(QStringLiteral("n163-in.sav"));
    QVERIFY(writeFile(in, save));
    const Run write = runOn(vd, {"write-ram", "--mapper", "19", "--ram", ram, in});
    QVERIFY2(write.exit == 0, qPrintable(describe(write)));
    const Run back = runOn(vd, {"read-ram", "--mapper", "19", "--ram", ram, out});
    QVERIFY2(back.exit == 0, qPrintable(describe(back)));
    QCOMPARE(readFile(out), save);

    QVERIFY2(vd.stop(), qPrintable(vd.errorString()));
    QByteArray expected = board;
    expected.replace(boardOffset, size, save);
    const QByteArray after = readFile(boardFile);
    QCOMPARE(after.left(8192), expected.left(8192)); // PRG RAM
    QCOMPARE(after.mid(8192), expected.mid(8192));   // the chip's RAM, port address 0 first
}

// Saves that are not the 8 KiB window, read and written whole in the layout
// emulators keep: the Namco 175's 2 KiB chip (which repeats in the window)
// or its 8 KiB, and the Taito X1-005's 128 bytes inside the chip, whatever
// RAM size the settings hold.
void TestCli::smallBoardSaves_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("mapper");
    QTest::addColumn<QString>("ram");
    QTest::addColumn<int>("chip");   // the board's RAM
    QTest::addColumn<int>("copies"); // of it in the .sav
    QTest::newRow("Namco 175, 2 KiB") << "namco175" << 210 << "2K" << 2048 << 1;
    QTest::newRow("Namco 175, 8 KiB") << "namco175-8k" << 210 << "8K" << 8192 << 1;
    QTest::newRow("Namco 175, 2 KiB as the 8 KiB window") << "namco175" << 210 << "8K" << 2048 << 4;
    QTest::newRow("Taito X1-005, RAM 8K in the settings") << "x1-005" << 80 << "8K" << 128 << 1;
    QTest::newRow("Taito X1-005 (207), RAM 1K in the settings") << "x1-005-nt" << 207 << "1K" << 128 << 1;
}

void TestCli::smallBoardSaves()
{
    QFETCH(QString, board);
    QFETCH(int, mapper);
    QFETCH(QString, ram);
    QFETCH(int, chip);
    QFETCH(int, copies);
    QByteArray image("NES\x1a\x08\x10", 6);
    image.append(char(((mapper & 0x0F) << 4) | 0x02)).append(char(mapper & 0xF0));
    image.append(8, '\0');
    image.append(randomBytes(8 * kPrgBank + 16 * kChrBank, 0x175 + uint32_t(chip)));
    const QByteArray onBoard = randomBytes(chip, 0x176 + uint32_t(chip));
    const QString boardFile = m_dir.filePath(QStringLiteral("small-board.sav"));
    InProcessDumper vd;
    QVERIFY(mountWithSave(vd, image, board, onBoard, boardFile));
    g_dataHome = m_dir.filePath(QStringLiteral("small-data"));
    const QStringList settings{"--mapper", QString::number(mapper), "--ram", ram};

    const QString out = m_dir.filePath(QStringLiteral("small-out.sav"));
    const Run read = runOn(vd, QStringList{"read-ram"} + settings + QStringList{out});
    QVERIFY2(read.exit == 0, qPrintable(describe(read)));
    QCOMPARE(readFile(out), onBoard.repeated(copies));

    const QByteArray save = randomBytes(chip, 0x177 + uint32_t(chip));
    const QString in = m_dir.filePath(QStringLiteral("small-in.sav"));
    QVERIFY(writeFile(in, save.repeated(copies)));
    const Run write = runOn(vd, QStringList{"write-ram"} + settings + QStringList{in});
    QVERIFY2(write.exit == 0, qPrintable(describe(write)));
    const Run back = runOn(vd, QStringList{"read-ram", "--no-backup"} + settings + QStringList{out});
    QVERIFY2(back.exit == 0, qPrintable(describe(back)));
    QCOMPARE(readFile(out), save.repeated(copies));
    QVERIFY2(vd.stop(), qPrintable(vd.errorString()));
    QCOMPARE(readFile(boardFile), save);
}

// A game that keeps its save inside the mapper chip, looked up by its key:
// Info names the save, and Read RAM and Write RAM need no RAM size.
void TestCli::chipSaveByKey_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<quint32>("key");
    QTest::addColumn<quint32>("prgCrc");
    QTest::addColumn<quint32>("chrCrc");
    QTest::addColumn<int>("boardSave"); // the board's .sav
    QTest::addColumn<int>("chipAt");    // where the chip's 128 bytes sit in it
    QTest::newRow("Battle Fleet, Namco 163")
        << QByteArray::fromHex("4E45531A08103210 0000000000000000") << quint32(0x56D4B406) << quint32(0x3296FF7A)
        << quint32(0x4C5E3B12) << 8320 << 8192;
    QTest::newRow("Taito Grand Prix, X1-005")
        << QByteArray::fromHex("4E45531A08100250 0000000000000000") << quint32(0xF359EA0A) << quint32(0x17627D4B)
        << quint32(0x505AA340) << 128 << 0;
}

void TestCli::chipSaveByKey()
{
    QFETCH(QByteArray, header);
    QFETCH(quint32, key);
    QFETCH(quint32, prgCrc);
    QFETCH(quint32, chrCrc);
    QFETCH(int, boardSave);
    QFETCH(int, chipAt);
    const QByteArray image = catalogueCartridge(header, 8 * kPrgBank, 16 * kChrBank, key, prgCrc, chrCrc, 0x163);
    const QByteArray onBoard = randomBytes(boardSave, key);
    const QString boardFile = m_dir.filePath(QStringLiteral("chip-board.sav"));
    InProcessDumper vd;
    QVERIFY(mountWithSave(vd, image, QString(), onBoard, boardFile));
    g_dataHome = m_dir.filePath(QStringLiteral("chip-data"));

    const QString out = m_dir.filePath(QStringLiteral("chip-out.sav"));
    const Run read = runOn(vd, {"read-ram", out});
    QVERIFY2(read.exit == 0, qPrintable(describe(read)));
    QVERIFY2(read.out.contains(runner("Save: %1, %2 bytes").arg(runner("RAM inside the mapper chip")).arg(128)),
             qPrintable(describe(read)));
    QCOMPARE(readFile(out), onBoard.mid(chipAt, 128));

    const QByteArray save = randomBytes(128, key + 1);
    const QString in = m_dir.filePath(QStringLiteral("chip-in.sav"));
    QVERIFY(writeFile(in, save));
    const Run write = runOn(vd, {"write-ram", in});
    QVERIFY2(write.exit == 0, qPrintable(describe(write)));
    QVERIFY2(vd.stop(), qPrintable(vd.errorString()));
    QByteArray expected = onBoard;
    expected.replace(chipAt, 128, save);
    QCOMPARE(readFile(boardFile), expected);
}

void TestCli::saveRam()
{
    // MMC1 (mapper 1) with a battery: 32 KiB PRG, 8 KiB CHR, SRAM enabled at
    // power-on.
    const QByteArray image = batteryBoard(0x5a01);
    QByteArray sram(8192, '\0');
    for (int i = 0; i < sram.size(); ++i)
        sram[i] = char(0xC3 ^ (i & 0xFF) ^ (i >> 8));
    const QString sramFile = m_dir.filePath(QStringLiteral("board.sav"));
    QVERIFY(writeFile(sramFile, sram));
    InProcessDumper::Options options;
    options.sramFile = sramFile;
    InProcessDumper vd;
    QVERIFY(mount(vd, image, options));

    const QString out = m_dir.filePath(QStringLiteral("out.sav"));
    const Run read = runOn(vd, {"read-ram", "--mapper", "1", "--ram", "8K", out});
    QVERIFY2(read.exit == 0, qPrintable(describe(read)));
    QVERIFY2(read.out.contains(cli("Reading save to file:")), qPrintable(describe(read)));
    QCOMPARE(readFile(out), sram);

    QByteArray other(8192, char(0xA5));
    other[0] = 0x11;
    other[8191] = 0x22;
    const QString in = m_dir.filePath(QStringLiteral("in.sav"));
    QVERIFY(writeFile(in, other + QByteArray(100, char(0xEE)))); // a longer file: its first 8 KiB
    const Run write = runOn(vd, {"write-ram", "--mapper=1", "--ram=8K", in});
    QVERIFY2(write.exit == 0, qPrintable(describe(write)));
    QVERIFY2(write.out.contains(cli("Writing save to cartridge from file:")), qPrintable(describe(write)));
    const Run back = runOn(vd, {"read-ram", "--mapper", "1", "--ram", "8192", out});
    QVERIFY2(back.exit == 0, qPrintable(describe(back)));
    QCOMPARE(readFile(out), other);

    // A save file shorter than the RAM: the worker refuses it.
    QVERIFY(writeFile(in, QByteArray(100, char(0xEE))));
    const Run shortFile = runOn(vd, {"write-ram", "--mapper", "1", "--ram", "8K", in});
    QVERIFY2(shortFile.exit == 1, qPrintable(describe(shortFile)));
    QVERIFY2(shortFile.out.contains(worker("Load file failed.")), qPrintable(describe(shortFile)));

    // An unknown cartridge with a mapper but no RAM size: the window's check.
    const Run noRam = runOn(vd, {"read-ram", "--mapper", "1", out});
    QVERIFY2(noRam.exit == 1, qPrintable(describe(noRam)));
    QVERIFY2(noRam.out.contains(cli("Please set ram size.")), qPrintable(describe(noRam)));
    QVERIFY2(noRam.err.contains("--ram"), qPrintable(describe(noRam)));
}

// The saves a job replaces are kept in the history, newest last: each Write
// RAM keeps the save the cartridge held before it, Read RAM the file it
// replaces; --no-backup keeps nothing, the same save twice is kept once, and
// only the newest KDRIVER_SAVE_BACKUPS stay.
void TestCli::saveBackups()
{
    const QByteArray image = batteryBoard(0x5a02);
    const QByteArray atStart = randomBytes(8192, 0x51);
    InProcessDumper vd;
    QVERIFY(mountWithSave(vd, image, QString(), atStart, m_dir.filePath("backups-board.sav")));
    g_dataHome = m_dir.filePath(QStringLiteral("backups-data"));
    QDir(g_dataHome).removeRecursively();
    const QStringList settings{"--mapper", "1", "--ram", "8K"};
    const auto saveFile = [&](const QByteArray& bytes, const QString& name) {
        const QString path = m_dir.filePath(name);
        return writeFile(path, bytes) ? path : QString();
    };
    const auto history = [&]() {
        const QDir saves(g_dataHome + "/kdriver/saves");
        const QStringList folders = saves.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QList<QByteArray> kept;
        if (folders.size() != 1)
            return kept;
        const QDir folder(saves.filePath(folders[0]));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
            kept << readFile(folder.filePath(name));
        return kept;
    };
    const QByteArray first = randomBytes(8192, 0x52);
    const QByteArray second = randomBytes(8192, 0x53);
    const QByteArray third = randomBytes(8192, 0x54);

    Run r = runOn(vd, QStringList{"write-ram"} + settings + QStringList{saveFile(first, "backups-1.sav")});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    r = runOn(vd, QStringList{"write-ram"} + settings + QStringList{saveFile(second, "backups-2.sav")});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QCOMPARE(history(), (QList<QByteArray>{atStart, first}));

    // Not kept when asked not to, nor when the cartridge holds the file
    // already.
    r = runOn(vd, QStringList{"write-ram", "--no-backup"} + settings + QStringList{saveFile(third, "backups-3.sav")});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    r = runOn(vd, QStringList{"write-ram"} + settings + QStringList{m_dir.filePath("backups-3.sav")});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QVERIFY2(r.out.contains(worker("The cartridge already holds this save: there is nothing to keep.")),
             qPrintable(describe(r)));
    QCOMPARE(history(), (QList<QByteArray>{atStart, first}));

    // Read RAM keeps the file it replaces, once.
    const QString out = saveFile(first, "backups-out.sav");
    r = runOn(vd, QStringList{"read-ram"} + settings + QStringList{out});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QCOMPARE(readFile(out), third);
    r = runOn(vd, QStringList{"read-ram"} + settings + QStringList{out});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QCOMPARE(history(), (QList<QByteArray>{atStart, first, first}));

    // The newest two are kept.
    qputenv(kd::jobs::kSaveBackupsVariable, "2");
    r = runOn(vd, QStringList{"write-ram"} + settings + QStringList{m_dir.filePath("backups-2.sav")});
    qunsetenv(kd::jobs::kSaveBackupsVariable);
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QCOMPARE(history(), (QList<QByteArray>{first, third}));
}

// A file named as the other kind's (a dump into a .sav, a Read RAM into a
// .nes, most often a typo that would replace a ROM dump with a save) is
// refused before the job unless --force says it is meant.
void TestCli::fileNamesOfTheOtherKind_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("what"); // the runner's line, "" when accepted
    const QString rom = "%1 has the extension of a ROM image (.nes), not of a save.";
    const QString save = "%1 has the extension of a save (.sav), not of a ROM image.";
    QTest::newRow("read-ram onto a .nes") << "read-ram"
                                          << "typo.nes" << false << rom;
    QTest::newRow("read-ram onto a .NES") << "read-ram"
                                          << "TYPO.NES" << false << rom;
    QTest::newRow("read-ram onto a .nes, forced") << "read-ram"
                                                  << "typo.nes" << true << QString();
    QTest::newRow("dump onto a .sav") << "dump"
                                      << "typo.sav" << false << save;
    QTest::newRow("dump onto a .sav, forced") << "dump"
                                              << "typo.sav" << true << QString();
    QTest::newRow("read-ram onto another name") << "read-ram"
                                                << "typo.bin" << false << QString();
}

void TestCli::fileNamesOfTheOtherKind()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(bool, force);
    QFETCH(QString, what);
    const QByteArray image = batteryBoard(0x5a03);
    InProcessDumper vd;
    QVERIFY(mountWithSave(vd, image, QString(), randomBytes(8192, 0x61), m_dir.filePath("kinds-board.sav")));
    g_dataHome = m_dir.filePath(QStringLiteral("kinds-data"));
    const QString file = m_dir.filePath(name);
    const QByteArray old = randomBytes(100, 0x62);
    QVERIFY(writeFile(file, old));
    QStringList args{command, "--mapper", "1",  "--ram",       "8K",   "--prg",
                     "32K",   "--chr",    "8K", "--mirroring", "auto", file};
    if (force)
        args.insert(1, "--force");
    const Run r = runOn(vd, args);
    if (what.isEmpty()) {
        QVERIFY2(r.exit == 0, qPrintable(describe(r)));
        QVERIFY(readFile(file) != old);
        return;
    }
    QVERIFY2(r.exit == 1, qPrintable(describe(r)));
    const QString line = m_en.translate("JobRunner", qPrintable(what)).arg(QDir::toNativeSeparators(file));
    QVERIFY2(r.out.contains(line), qPrintable(line + "\n" + describe(r)));
    QVERIFY2(r.out.contains(runner("The job did not start.")), qPrintable(describe(r)));
    QCOMPARE(r.out.last(), cli(">Operation failure."));
    QVERIFY2(r.err.contains(cli("Give --force to write the file all the same.")), qPrintable(describe(r)));
    QCOMPARE(readFile(file), old);
    QCOMPARE(vd.stats().batches, 0);
}

// Saves larger or smaller than the 8 KiB window, on the boards that have
// them: the .sav is the board's whole RAM in address order, read and written
// page by page (SOROM, SXROM) or at 0x7000 behind the MMC6's own enables.
void TestCli::pagedSaves_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("mapper");
    QTest::addColumn<QString>("ram");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("latches"); // plain latches come up anywhere, and the start command leaves them
    QTest::newRow("SOROM 16K") << "mmc1-sorom"
                               << "1"
                               << "16K" << 16384 << false;
    QTest::newRow("SXROM 32K") << "mmc1-sxrom"
                               << "1"
                               << "32K" << 32768 << false;
    QTest::newRow("MMC6 1K") << "mmc6"
                             << "4"
                             << "1K" << 1024 << false;
    QTest::newRow("MMC5 EKROM 8K") << "mmc5"
                                   << "5"
                                   << "8K" << 8192 << false;
    // Discrete boards with battery RAM beside their bank latch.
    QTest::newRow("mapper 241, latch anywhere") << "m241"
                                                << "241"
                                                << "8K" << 8192 << true;
    QTest::newRow("mapper 177, latch anywhere") << "m177"
                                                << "177"
                                                << "8K" << 8192 << true;
    QTest::newRow("mapper 29, latch anywhere") << "sealie29"
                                               << "29"
                                               << "8K" << 8192 << true;
}

void TestCli::pagedSaves()
{
    QFETCH(QString, board);
    QFETCH(QString, mapper);
    QFETCH(QString, ram);
    QFETCH(int, size);
    QFETCH(bool, latches);
    const QByteArray image = batteryBoard(0x5A10, mapper.toInt());
    // Every byte differs from its neighbours in each page, and pages differ.
    QByteArray sram(size, '\0');
    for (int i = 0; i < size; ++i)
        sram[i] = char((i * 7) ^ (i >> 8) ^ (i >> 13) * 0x35);
    const QString sramFile = m_dir.filePath(QStringLiteral("%1.sav").arg(board));
    InProcessDumper vd;
    QVERIFY(mountWithSave(vd, image, board, sram, sramFile, latches));

    const QString out = m_dir.filePath(QStringLiteral("paged-out.sav"));
    const Run read = runOn(vd, {"read-ram", "--mapper", mapper, "--ram", ram, out});
    QVERIFY2(read.exit == 0, qPrintable(describe(read)));
    QCOMPARE(readFile(out), sram);

    QByteArray other(size, '\0');
    for (int i = 0; i < size; ++i)
        other[i] = char(0xA5 ^ (i * 11) ^ (i >> 9));
    const QString in = m_dir.filePath(QStringLiteral("paged-in.sav"));
    QVERIFY(writeFile(in, other));
    const Run write = runOn(vd, {"write-ram", "--mapper", mapper, "--ram", ram, in});
    QVERIFY2(write.exit == 0, qPrintable(describe(write)));
    const Run back = runOn(vd, {"read-ram", "--mapper", mapper, "--ram", ram, out});
    QVERIFY2(back.exit == 0, qPrintable(describe(back)));
    QCOMPARE(readFile(out), other);
    // The board itself holds the new save where the layout says: file page
    // p is the RAM the board shows with page number p selected (the virtual
    // board's .sav keeps that page at p x 8 KiB).
    QVERIFY2(vd.stop(), qPrintable(vd.errorString()));
    const QByteArray after = readFile(sramFile);
    QCOMPARE(after.size(), other.size());
    constexpr int kPage = 8192;
    for (int p = 0; p * kPage < size; ++p)
        QVERIFY2(after.mid(p * kPage, kPage) == other.mid(p * kPage, kPage),
                 qPrintable(QStringLiteral("page %1").arg(p)));
}

// Saves in a serial EEPROM, clocked bit by bit through the mapper: the
// .sav is the chip's array whatever size the settings chose, and it
// round-trips through the chip.
void TestCli::eepromSaves_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("mapper");
    QTest::addColumn<int>("chrBanks");
    QTest::addColumn<int>("size");
    QTest::newRow("LZ93D50 24C02") << "bandai-lz93d50" << 16 << 1 << 256;
    QTest::newRow("LZ93D50 X24C01") << "bandai-24c01" << 159 << 1 << 128;
    QTest::newRow("Datach 24C02") << "datach" << 157 << 0 << 256;
}

void TestCli::eepromSaves()
{
    QFETCH(QString, board);
    QFETCH(int, mapper);
    QFETCH(int, chrBanks);
    QFETCH(int, size);
    quint32 x = 0xEE00u + quint32(mapper);
    const auto random = [&x](QByteArray& bytes) {
        for (char& c : bytes) {
            x = x * 1103515245u + 12345u;
            c = char(x >> 24);
        }
    };
    QByteArray image("NES\x1a\x02", 5);
    image.append(char(chrBanks));
    image.append(char(((mapper & 0x0F) << 4) | 0x02));
    image.append(char(mapper & 0xF0));
    image.append(8, '\0');
    QByteArray rom(2 * kPrgBank + chrBanks * kChrBank, '\0');
    random(rom);
    image.append(rom);
    QByteArray chip(size, '\0');
    random(chip);
    const QString chipFile = m_dir.filePath(QStringLiteral("%1-chip.sav").arg(board));
    InProcessDumper vd;
    QVERIFY(mountWithSave(vd, image, board, chip, chipFile));

    // The settings say 8K; the script knows the chip's size.
    const QString m = QString::number(mapper);
    const QString out = m_dir.filePath(QStringLiteral("eeprom-out.sav"));
    const Run read = runOn(vd, {"read-ram", "--mapper", m, "--ram", "8K", out});
    QVERIFY2(read.exit == 0, qPrintable(describe(read)));
    QCOMPARE(readFile(out), chip);

    QByteArray other(size, '\0');
    random(other);
    const QString in = m_dir.filePath(QStringLiteral("eeprom-in.sav"));
    QVERIFY(writeFile(in, other));
    // The write job reads the chip back itself; the chip's file shows it.
    const Run write = runOn(vd, {"write-ram", "--mapper", m, "--ram", "1K", in});
    QVERIFY2(write.exit == 0, qPrintable(describe(write)));

    // A save file shorter than the chip is refused before the chip is touched.
    QVERIFY(writeFile(in, other.left(size - 1)));
    const Run shortFile = runOn(vd, {"write-ram", "--mapper", m, "--ram", "8K", in});
    QVERIFY2(shortFile.exit == 1, qPrintable(describe(shortFile)));
    QVERIFY2(shortFile.out.contains(worker("Load file failed.")), qPrintable(describe(shortFile)));

    QVERIFY2(vd.stop(), qPrintable(vd.errorString()));
    QCOMPARE(readFile(chipFile), other);
}

// No chip answers (an empty slot reads 0xFF, so no acknowledge ever comes):
// neither job reports success, no save file is made, and the script's error
// is one line unless the debug mode asks for the interpreter's report.
void TestCli::eepromAbsent()
{
    QByteArray image("NES\x1a\x02\x01\x02\x10", 8);
    image.append(8, '\0');
    image.append(randomBytes(2 * kPrgBank + kChrBank, 0x5A20));
    InProcessDumper::Options options;
    options.board = QStringLiteral("bandai-lz93d50");
    options.faults = QStringList{QStringLiteral("no-cart")};
    InProcessDumper vd;
    QVERIFY(mount(vd, image, options));
    const QString out = m_dir.filePath(QStringLiteral("absent-out.sav"));
    QFile::remove(out);
    const Run read = runOn(vd, {"read-ram", "--mapper", "16", "--ram", "8K", out});
    QVERIFY2(read.exit == 1, qPrintable(describe(read)));
    // The device's fault is one line to the user; the interpreter's call
    // stack and locals only in the debug mode.
    static const QRegularExpression oneLine(
        QStringLiteral("^Script error: .*the EEPROM does not answer.* \\(eeprom24c0x\\.nut, line \\d+\\)$"));
    QVERIFY2(read.out.indexOf(oneLine) >= 0, qPrintable(describe(read)));
    QVERIFY2(!(read.out.join(QLatin1Char(10)) + read.err).contains(QLatin1String("CALLSTACK")),
             qPrintable(describe(read)));
    QVERIFY2(!QFile::exists(out), qPrintable(describe(read)));
    const Run debug = runOn(vd, {"read-ram", "--debug", "--mapper", "16", "--ram", "8K", out});
    QVERIFY2(debug.exit == 1, qPrintable(describe(debug)));
    QVERIFY2(debug.out.indexOf(oneLine) >= 0, qPrintable(describe(debug)));
    QVERIFY2(debug.out.contains(QLatin1String("CALLSTACK")) && debug.out.contains(QLatin1String("LOCALS")),
             qPrintable(describe(debug)));

    const QString in = m_dir.filePath(QStringLiteral("absent-in.sav"));
    QVERIFY(writeFile(in, QByteArray(256, char(0x5A))));
    // The write itself finds no chip at its first byte...
    const Run write = runOn(vd, {"write-ram", "--no-backup", "--mapper", "16", "--ram", "8K", in});
    QVERIFY2(write.exit == 1, qPrintable(describe(write)));
    QVERIFY2((write.out.join(QLatin1Char(10)) + write.err)
                 .contains(QLatin1String("the EEPROM does not answer at address 0")),
             qPrintable(describe(write)));
    // ...and a write that keeps the cartridge's save first finds none when it
    // reads it: nothing is written.
    const Run kept = runOn(vd, {"write-ram", "--mapper", "16", "--ram", "8K", in});
    QVERIFY2(kept.exit == 1, qPrintable(describe(kept)));
    QVERIFY2((kept.out.join(QLatin1Char(10)) + kept.err).contains(QLatin1String("the EEPROM does not answer")),
             qPrintable(describe(kept)));
    QVERIFY2(kept.out.contains(worker("The save on the cartridge could not be read, so it was not kept: nothing was "
                                      "written to the cartridge.")),
             qPrintable(describe(kept)));
}

void TestCli::flashAndReadBack()
{
    InProcessDumper::Options options;
    options.board = QStringLiteral("nrom-flash");
    InProcessDumper vd;
    QVERIFY(mount(vd, QByteArray(), options));
    const QByteArray image = donkeyKongImage();
    const QString source = m_dir.filePath(QStringLiteral("flash.nes"));
    QVERIFY(writeFile(source, image));

    const Run r = runOn(vd, {"flash", source});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QVERIFY2(r.out.contains(cli("Settings: mapper %1 (from the image)").arg(0)), qPrintable(describe(r)));
    QVERIFY2(r.out.contains(script("Erase PRG finish.")), qPrintable(describe(r)));
    QVERIFY2(r.out.contains(script("Flash CHR finish.")), qPrintable(describe(r)));
    QCOMPARE(r.out.last(), cli(">Success!"));
    const QList<int> progress = percentages(r.err);
    QVERIFY2(!progress.isEmpty() && progress.last() == 100, qPrintable(r.err));
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));

    // The cartridge now is the image, and the catalogue knows it.
    const QString back = m_dir.filePath(QStringLiteral("back.nes"));
    const Run dump = runOn(vd, {"dump", back});
    QVERIFY2(dump.exit == 0, qPrintable(describe(dump)));
    QCOMPARE(readFile(back), image);

    // An NES 2.0 dump flashes as the iNES one does: onto a blank board, and
    // the cartridge dumps back as the same image.
    const QString nes2 = m_dir.filePath(QStringLiteral("flash-nes2.nes"));
    const Run dumpNes2 = runOn(vd, {"dump", "--header", "nes2", nes2});
    QVERIFY2(dumpNes2.exit == 0, qPrintable(describe(dumpNes2)));
    QCOMPARE(readFile(nes2).mid(16), image.mid(16));
    InProcessDumper blank;
    QVERIFY(mount(blank, QByteArray(), options));
    const Run flashNes2 = runOn(blank, {"flash", nes2});
    QVERIFY2(flashNes2.exit == 0, qPrintable(describe(flashNes2)));
    const Run dumpAgain = runOn(blank, {"dump", back});
    QVERIFY2(dumpAgain.exit == 0, qPrintable(describe(dumpAgain)));
    QCOMPARE(readFile(back), image);
}

// The window's checks on the image, before the device is touched.
void TestCli::flashImageRefused()
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    const Case cases[] = {
        {"10 bytes", QByteArray("NES\x1a\x01\x01\0\0\0\0", 10), "ROM file length error."},
        {"no signature", QByteArray("NES\0", 4) + QByteArray(12, '\0') + QByteArray(kPrgBank, char(0xCC)),
         "ROM File format not suppor."},
    };
    for (const Case& c : cases) {
        const QString path = m_dir.filePath(QStringLiteral("refused.nes"));
        QVERIFY(writeFile(path, c.bytes));
        const Run r = runHere({"flash", path});
        QVERIFY2(r.exit == 1, qPrintable(QString::fromLatin1(c.name) + "\n" + describe(r)));
        QVERIFY2(r.out == QStringList{runner(c.message)}, qPrintable(QString::fromLatin1(c.name) + "\n" + describe(r)));
    }
    const Run missing = runHere({"flash", m_dir.filePath(QStringLiteral("absent.nes"))});
    QVERIFY2(missing.exit == 1 && missing.out == QStringList{runner("ROM file length error.")},
             qPrintable(describe(missing)));
}

// A flash job checks the image and the script before it erases anything,
// gives up on an erase that never ends, and reads every byte back. Each
// case: the exit status, the lines, the image file unchanged, and what the
// flash board holds afterwards (it starts with an earlier image).
void TestCli::flashChecksAndProof_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<int>("eraseLimitMs"); // KDRIVER_ERASE_LIMIT_MS, as main reads it; 0: not set
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QStringList>("lines"); // in this order; '*' matches any text
    QTest::addColumn<QString>("state");     // untouched, unprogrammed, written, wrong

    QTest::newRow("Color Dreams image: its script cannot flash")
        << randomInesImage(11, 2, 1, 21) << QStringList{} << 0 << 1
        << QStringList{worker("The mapper %1 script cannot flash a cartridge: it has no %2. Nothing was sent to the "
                              "cartridge.")
                           .arg(11)
                           .arg("cpu_flash_id, ppu_flash_id, cpu_erase, ppu_erase, cpu_flash, ppu_flash"),
                       cli(">Operation failure.")}
        << "untouched";
    QTest::newRow("384 KiB of PRG for a 32 KiB board")
        << randomInesImage(0, 24, 1, 22) << QStringList{} << 0 << 1
        << QStringList{worker("The mapper %1 script cannot flash this image: %2. Nothing was sent to the cartridge.")
                           .arg(0)
                           .arg("NROM: PRG must be 16 or 32 KiB, not 393216 bytes"),
                       cli(">Operation failure.")}
        << "untouched";
    QTest::newRow("no PRG") << randomInesImage(0, 0, 1, 23) << QStringList{} << 0 << 1
                            << QStringList{worker("The image has no PRG ROM: nothing to flash."),
                                           cli(">Operation failure.")}
                            << "untouched";
    QTest::newRow("erase never finishes")
        << randomInesImage(0, 2, 1, 24) << QStringList{"erase-hang"} << 2000 << 1
        << QStringList{script("Start erase PRG..."),
                       script("The cartridge is still erasing: waiting at most %1 seconds. Cancel stops the wait.")
                           .arg(2),
                       script("The cartridge did not finish erasing in %1 seconds: it is not a flash cartridge this "
                              "mapper's script can erase, or its chip is broken. Nothing was programmed.")
                           .arg(2),
                       cli(">Operation failure.")}
        << "unprogrammed";
    QTest::newRow("a chip that ignores some writes")
        << randomInesImage(0, 2, 1, 25) << QStringList{"flash-drop=0.002"} << 0 << 1
        << QStringList{script("Flash CHR finish."), script("CHR read back."),
                       worker("Flash verify failed: the cartridge does not read back the image."),
                       "* of 40960 bytes differ; the first is *", cli(">Operation failure.")}
        << "wrong";
    QTest::newRow("trainer skipped")
        << randomInesImage(0, 1, 1, 26, true) << QStringList{} << 0 << 0
        << QStringList{worker("The image's %1-byte trainer is not written: a cartridge has no place for it.").arg(512),
                       script("Start reading back PRG..."), script("CHR read back."), cli(">Success!")}
        << "written";
}

void TestCli::flashChecksAndProof()
{
    QFETCH(QByteArray, image);
    QFETCH(QStringList, faults);
    QFETCH(int, eraseLimitMs);
    QFETCH(int, exitStatus);
    QFETCH(QStringList, lines);
    QFETCH(QString, state);
    // The board the image names, as a flash board holding an earlier image.
    const int mapper = (uint8_t(image[7]) & 0xF0) | (uint8_t(image[6]) >> 4);
    const QByteArray before = randomInesImage(mapper, 2, 1, 20);
    InProcessDumper::Options options;
    options.flash = true;
    options.faults = faults;
    InProcessDumper vd;
    QVERIFY(mount(vd, before, options));
    const QString source = m_dir.filePath(QStringLiteral("checked.nes"));
    QVERIFY(writeFile(source, image));

    const Run r = runOn(vd, {"flash", source}, eraseLimitMs > 0 ? QByteArray::number(eraseLimitMs) : QByteArray());
    QVERIFY2(r.exit == exitStatus, qPrintable(describe(r)));
    int at = 0;
    for (const QString& want : lines) {
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(want));
        while (at < r.out.size() && !re.match(r.out[at]).hasMatch())
            ++at;
        QVERIFY2(at < r.out.size(), qPrintable("missing " + want + " in order in:\n" + describe(r)));
        ++at;
    }
    QCOMPARE(readFile(source), image);

    const QStringList batches = vd.recordedBatches();
    const auto sent = [&batches](const char* command) {
        for (const QString& b : batches)
            if (b.contains(QLatin1String(command)))
                return true;
        return false;
    };
    if (state == "untouched" || state == "unprogrammed")
        QVERIFY(!sent("prg_data") && !sent("chr_data"));
    if (state == "untouched")
        QVERIFY(!sent("key_request") && !sent("cpu_flash_write") && !sent("ppu_write"));
    if (state == "written" || state == "wrong" || (state == "untouched" && mapper == 0)) {
        // NROM: the PRG at CPU 0xC000 (16 KiB) or 0x8000, the CHR at PPU 0.
        const int prgSize = uint8_t(image[4]) * kPrgBank;
        const int prgAt = prgSize == kPrgBank ? 0xC000 : 0x8000;
        const QByteArray expected = state == "untouched" ? before.mid(16) : image.right(prgSize + kChrBank);
        const int prgShown = state == "untouched" ? 2 * kPrgBank : prgSize;
        kd::device::Dumper dumper;
        vd.attach(dumper);
        kd::device::DeviceLink link(dumper);
        QCOMPARE(link.open(0), kd::device::DeviceLink::Open::Ok);
        QByteArray cart(prgShown + kChrBank, '\0');
        uint8_t* bytes = reinterpret_cast<uint8_t*>(cart.data());
        QCOMPARE(dumper.deviceOps().readCpu(state == "untouched" ? 0x8000 : prgAt, bytes, prgShown),
                 uint32_t(prgShown));
        QCOMPARE(dumper.deviceOps().readPpu(0, bytes + prgShown, kChrBank), uint32_t(kChrBank));
        if (state == "wrong")
            QVERIFY(cart != expected);
        else
            QCOMPARE(cart, expected);
    }
    QVERIFY2(vd.stop(), qPrintable(vd.errorString()));
}

// Ctrl-C while the cartridge never finishes erasing: the job stops at the
// next poll, like Cancel, and fails without flashing.
void TestCli::interruptDuringEraseWait()
{
    VirtualDumper::Options options;
    options.board = QStringLiteral("nrom-flash");
    options.faults << QStringLiteral("erase-hang");
    VirtualDumper vd;
    QVERIFY(mount(vd, QByteArray(), options));
    const QString source = m_dir.filePath(QStringLiteral("hang.nes"));
    QVERIFY(writeFile(source, nromImage(0x1234)));

    QProcess p;
    p.setProcessEnvironment(environmentFor("C"));
    p.start(kProgram, {"flash", source});
    QVERIFY(p.waitForStarted());
    const QString waiting = script("Start erase PRG...");
    QByteArray seen;
    // Generous: only guards against a job that never reaches the erase.
    QTRY_VERIFY_WITH_TIMEOUT((seen += p.readAllStandardOutput(), seen.contains(waiting.toUtf8())), 60000);
    QVERIFY(::kill(pid_t(p.processId()), SIGINT) == 0);
    Run r = finish(p);
    r.out = QString::fromUtf8(seen).split('\n', Qt::SkipEmptyParts) + r.out;
    QVERIFY2(r.exit == 1, qPrintable(describe(r)));
    QCOMPARE(r.out.last(), cli(">Operation failure."));
    QVERIFY2(!r.out.contains(script("Erase PRG finish.")), qPrintable(describe(r)));
    QVERIFY2(!r.out.contains(script("Start flash PRG...")), qPrintable(describe(r)));
}

// Ctrl-C once ends a dump whose mapper script runs away: the program itself
// (a copy beside a mapper folder of its own, whose script for mapper 0 never
// ends) on the mounted dumper stops at the script's next line and fails.
void TestCli::interruptRunawayScript()
{
    VirtualDumper vd;
    QVERIFY(mount(vd, nromImage(0x1235)));
    const QString home = m_dir.filePath(QStringLiteral("runaway-program"));
    QVERIFY(QDir().mkpath(home + "/mapper"));
    const QString program = home + "/kdriver-cli";
    QFile::remove(program);
    QVERIFY(QFile::copy(kProgram, program));
    // Its translations too, found beside it as the program's are.
    for (const char* qm : {"va3_en.qm", "va3_chs.qm", "va3_jpn.qm"}) {
        QFile::remove(home + "/" + qm);
        QVERIFY(QFile::copy(QStringLiteral(KD_RUNTIME_DIR "/") + qm, home + "/" + qm));
    }
    QVERIFY(writeFile(home + "/mapper/0.nut", kd::testsupport::kRunawayDumpScript));
    const QString out = m_dir.filePath(QStringLiteral("runaway.nes"));
    QFile::remove(out);
    QProcess p;
    p.setProcessEnvironment(environmentFor("C"));
    p.start(program,
            {"dump", "--mapper", "0", "--prg", "16K", "--chr", "8K", "--ram", "NONE", "--mirroring", "auto", out});
    QVERIFY(p.waitForStarted());
    QByteArray seen;
    // Generous: only guards against a job that never reaches the script.
    QTRY_VERIFY_WITH_TIMEOUT((seen += p.readAllStandardOutput(), seen.contains("looping")), 60000);
    QVERIFY(::kill(pid_t(p.processId()), SIGINT) == 0);
    Run r = finish(p);
    r.out = QString::fromUtf8(seen).split('\n', Qt::SkipEmptyParts) + r.out;
    QVERIFY2(r.exit == 1, qPrintable(describe(r)));
    QVERIFY2(r.out.contains(runner("Cancelling: the job stops at the next line of its mapper script.")),
             qPrintable(describe(r)));
    QVERIFY2(r.out.contains(script("Cancelled: the mapper script was stopped in %1.").arg("cpu_dump")),
             qPrintable(describe(r)));
    QCOMPARE(r.out.last(), cli(">Operation failure."));
    QVERIFY(!QFile::exists(out));
}

// The watch of the program itself, on the system's clock: between its polls
// of an empty slot it sleeps, and Ctrl-C ends it at once with the total.
void TestCli::watchEndsOnCtrlC()
{
    VirtualDumper vd;
    QVERIFY(mount(vd, QByteArray()));
    const QString into = m_dir.filePath(QStringLiteral("watch-nothing"));
    QVERIFY(QDir().mkpath(into));
    QProcess p;
    p.setProcessEnvironment(environmentFor("C"));
    p.start(kProgram, {"dump", "--watch", "--into", into});
    QVERIFY(p.waitForStarted());
    const QByteArray waiting = cli("Waiting for a cartridge.").toUtf8();
    QByteArray err;
    // Generous: only guards against a watch that never polls.
    QTRY_VERIFY_WITH_TIMEOUT((err += p.readAllStandardError(), err.contains(waiting)), 60000);
    QVERIFY(::kill(pid_t(p.processId()), SIGINT) == 0);
    Run r = finish(p);
    r.err = QString::fromUtf8(err) + r.err;
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QCOMPARE(r.out.last(), cli("Watch ended: %1 dumped, %2 skipped, %3 failed.").arg(0).arg(0).arg(0));
    QVERIFY(QDir(into).entryList(QDir::Files).isEmpty());
}

// A cartridge the catalogue does not know: dumped with options, learnt from
// its dump, then named by Info like a catalogue cartridge; the row carries
// the title given and the dump's sizes, mapper, mirroring and checksums.
void TestCli::learnThenInfo()
{
    g_dataHome = m_dir.filePath(QStringLiteral("learn-data"));
    const QString rowsFile = g_dataHome + QStringLiteral("/kdriver/records.tsv");
    constexpr quint32 kKey = 0x00BEEF01;
    const QByteArray image = nromImage(kKey);
    InProcessDumper vd;
    QVERIFY(mount(vd, image));
    const QString dump = m_dir.filePath(QStringLiteral("learn.nes"));
    const Run dumped = runOn(
        vd, {"dump", "--mapper", "0", "--ram", "NONE", "--prg", "16K", "--chr", "8K", "--mirroring", "vertical", dump});
    QVERIFY2(dumped.exit == 0, qPrintable(describe(dumped)));

    // Nothing learnt yet: Info does not know it.
    const Run before = runOn(vd, {"info"});
    QVERIFY2(before.exit == 3, qPrintable(describe(before)));

    const Run learnt = runOn(vd, {"learn", "--title", "My Own Cart (Japan)", dump});
    QVERIFY2(learnt.exit == 0, qPrintable(describe(learnt)));
    QVERIFY2(learnt.out.contains(runner("Title: ") + "My Own Cart (Japan)"), qPrintable(describe(learnt)));
    const QByteArray prg = image.mid(16, kPrgBank);
    const QByteArray chr = image.mid(16 + kPrgBank, kChrBank);
    const auto hex = [](quint32 crc) { return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper(); };
    const QString row = QStringLiteral("My Own Cart (Japan)\t0\t0\t%1\t16384\t%2\t8192\t00BEEF01\t0")
                            .arg(hex(crcOf(prg)), hex(crcOf(chr)));
    const QStringList lines = QString::fromUtf8(readFile(rowsFile)).split('\n');
    QVERIFY2(lines.size() == 3 && lines[0].startsWith("title\tmirroring") && lines[1] == row && lines[2].isEmpty(),
             qPrintable(lines.join('\n')));

    // Info and a dump without options now know the cartridge.
    const Run info = runOn(vd, {"info"});
    QVERIFY2(info.exit == 0, qPrintable(describe(info)));
    QVERIFY2(info.out.contains(runner("Title: ") + "My Own Cart (Japan)"), qPrintable(describe(info)));
    const QString again = m_dir.filePath(QStringLiteral("learn-again.nes"));
    const Run dumpAgain = runOn(vd, {"dump", again});
    QVERIFY2(dumpAgain.exit == 0, qPrintable(describe(dumpAgain)));
    QCOMPARE(readFile(again), readFile(dump));

    // A key that a row has already is refused, the file stays as it was.
    const QByteArray file = readFile(rowsFile);
    const Run twice = runOn(vd, {"learn", "--title", "Other", dump});
    QVERIFY2(twice.exit == 1, qPrintable(describe(twice)));
    const Run shipped = runOn(vd, {"learn", "--key", "A121D339", dump});
    QVERIFY2(shipped.exit == 1 && shipped.out.join('\n').contains("Donkey Kong (Japan)"),
             qPrintable(describe(shipped)));
    QCOMPARE(readFile(rowsFile), file);

    // --key in place of the dumper: no device needed.
    QVERIFY(vd.setUnplugged(true));
    const Run byKey = runOn(vd, {"learn", "--key", "0x1234abcd", dump});
    QVERIFY2(byKey.exit == 0, qPrintable(describe(byKey)));
    const Run lookup = runOn(vd, {"lookup", "1234ABCD"});
    QVERIFY2(lookup.exit == 0 && lookup.out.contains(runner("Title: ") + "learn"), qPrintable(describe(lookup)));
    const Run noDumper = runOn(vd, {"learn", "--title", "X", dump});
    QVERIFY2(noDumper.exit == 1 && noDumper.out == QStringList{runner("Can not open DE Vedada.")},
             qPrintable(describe(noDumper)));
    g_dataHome = m_dir.filePath(QStringLiteral("data"));
}

// An image with a trainer: its 512 bytes sit between the header and the
// PRG, and neither verify nor learn counts them as PRG, as a flash job does
// not write them: a row learnt from it matches the cartridge's own dump.
void TestCli::trainerIsNoPrg()
{
    // 16 KiB of PRG 0xCC and 8 KiB of CHR 0x5A, with CRC-32s computed
    // elsewhere (zlib's crc32); the trainer 0x3C.
    constexpr quint32 kPrgCrc = 0x564D56C2;
    constexpr quint32 kChrCrc = 0xDE886E49;
    const QByteArray image = QByteArray("NES\x1a\x01\x01\x04", 7) + QByteArray(9, '\0') + QByteArray(512, char(0x3C))
                             + QByteArray(kPrgBank, char(0xCC)) + QByteArray(kChrBank, char(0x5A));
    const QString path = m_dir.filePath(QStringLiteral("trainer.nes"));
    QVERIFY(writeFile(path, image));

    const Run verified = runHere({"verify", path});
    QVERIFY2(verified.out.contains(cli("PRG CRC: 0x") + kd::format::crc32Text(kPrgCrc)),
             qPrintable(describe(verified)));
    QVERIFY2(verified.out.contains(cli("CHR CRC: 0x") + kd::format::crc32Text(kChrCrc)),
             qPrintable(describe(verified)));

    g_dataHome = m_dir.filePath(QStringLiteral("trainer-data"));
    const Run learnt = runHere({"learn", "--key", "0x7A1E0001", "--title", "Trainer Cart", path});
    QVERIFY2(learnt.exit == 0, qPrintable(describe(learnt)));
    const auto hex = [](quint32 crc) { return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper(); };
    const QString row =
        QStringLiteral("Trainer Cart\t1\t0\t%1\t16384\t%2\t8192\t7A1E0001\t0").arg(hex(kPrgCrc), hex(kChrCrc));
    const QStringList lines =
        QString::fromUtf8(readFile(g_dataHome + QStringLiteral("/kdriver/records.tsv"))).split('\n');
    QVERIFY2(lines.size() == 3 && lines[1] == row, qPrintable(lines.join('\n')));
    g_dataHome = m_dir.filePath(QStringLiteral("data"));
}

// A damaged rows file of the user's: one clear line naming it, the good rows
// still known, and the built-in catalogue as ever.
void TestCli::damagedUserRows()
{
    g_dataHome = m_dir.filePath(QStringLiteral("damaged-data"));
    const QString rowsFile = g_dataHome + QStringLiteral("/kdriver/records.tsv");
    QVERIFY(QDir().mkpath(QFileInfo(rowsFile).absolutePath()));
    QVERIFY(writeFile(rowsFile, "title\tmirroring\tbattery\tprg_crc\tprg_size\tchr_crc\tchr_size\tkey\tmapper\n"
                                "Good Row\t1\t0\tCCCC0001\t32768\tCCCC0002\t8192\t00C0FFEE\t0\n"
                                "\x01\xff not a row at all\n"
                                "Cut Row\t1\t0\tCCCC0011"));
    const QString damaged = runner("Your catalogue rows file %1 is damaged: rows skipped: %2.").arg(rowsFile).arg(2);

    InProcessDumper vd;
    QVERIFY(mount(vd, donkeyKongImage()));
    const Run info = runOn(vd, {"info"});
    QVERIFY2(info.exit == 0, qPrintable(describe(info)));
    QVERIFY2(info.out.contains(runner("Title: ") + "Donkey Kong (Japan)"), qPrintable(describe(info)));
    QVERIFY2(info.err.split('\n').count(damaged) == 1, qPrintable(describe(info)));

    const Run good = runOn(vd, {"lookup", "c0ffee"});
    QVERIFY2(good.exit == 0 && good.out.contains(runner("Title: ") + "Good Row"), qPrintable(describe(good)));
    QVERIFY2(good.err.contains(damaged), qPrintable(describe(good)));
    g_dataHome = m_dir.filePath(QStringLiteral("data"));
}

// --header nes2 on cartridges the catalogue knows, one row per board: the
// header against the bytes the NES 2.0 documentation gives for that
// cartridge (see the header table of test_jobs for the fields), the data
// behind it as the cartridge holds it, and the file read back by our own
// readers: the flash job's header check and size read, and verify.
void TestCli::nes2Headers_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("expected");
    // Donkey Kong (Japan): NROM, horizontal, nothing saved, NTSC.
    QTest::newRow("NROM") << catalogueCartridge(QByteArray::fromHex("4E45531A01010000 0000000000000000"), kPrgBank,
                                                kChrBank, kDonkeyKongKey, kDonkeyKongPrgCrc, kDonkeyKongChrCrc, 11)
                          << QString() << QStringList() << QByteArray::fromHex("4E45531A01010008 0000000000000000");
    // Galaga (Europe): a European release, PAL timing in byte 12.
    QTest::newRow("NROM, Europe") << catalogueCartridge(QByteArray::fromHex("4E45531A02010000 0000000000000000"),
                                                        2 * kPrgBank, kChrBank, 0x2C4294CA, 0xD0E899CA, 0xE2D5964E, 12)
                                  << QString() << QStringList()
                                  << QByteArray::fromHex("4E45531A02010008 0000000001000000");
    // A Ressha de Ikou (Japan): MMC1, 8 KiB battery RAM (PRG-NVRAM, the
    // job's save) beside 8 KiB of work RAM (PRG-RAM, from the catalogue's
    // source header): 0x77.
    QTest::newRow("MMC1, battery") << catalogueCartridge(QByteArray::fromHex("4E45531A08021200 0000000000000000"),
                                                         8 * kPrgBank, 2 * kChrBank, 0xB5DB1447, 0x30CA59C8, 0xDDA12121,
                                                         13)
                                   << QString() << QStringList()
                                   << QByteArray::fromHex("4E45531A08021208 0000770000000000");
    // Akuma no Shoutaijou (Japan): MMC3 with battery RAM.
    QTest::newRow("MMC3, battery") << catalogueCartridge(QByteArray::fromHex("4E45531A08104200 0000000000000000"),
                                                         8 * kPrgBank, 16 * kChrBank, 0xCE2BF6C0, 0xBF8C1116,
                                                         0xEBE60D7E, 14)
                                   << QString() << QStringList()
                                   << QByteArray::fromHex("4E45531A08104208 0000700000000000");
    // Super Mario Bros. 3 (USA): MMC3 with 8 KiB of work RAM and no battery:
    // PRG-RAM 0x07, known from the catalogue's source header.
    QTest::newRow("MMC3, work RAM") << catalogueCartridge(QByteArray::fromHex("4E45531A10104000 0000000000000000"),
                                                          16 * kPrgBank, 16 * kChrBank, 0xC525976F, 0xC78D17D3,
                                                          0xC2928C49, 18)
                                    << QString() << QStringList()
                                    << QByteArray::fromHex("4E45531A10104008 0000070000000000");
    // Dragon Ball Z Gaiden (Japan): LZ93D50 with a 24C02, PRG-NVRAM 0x20,
    // submapper 5 ("INES Mapper 016/Submapper table").
    QTest::newRow("EEPROM board") << catalogueCartridge(QByteArray::fromHex("4E45531A10200210 0000000000000000"),
                                                        16 * kPrgBank, 32 * kChrBank, 0xB44A606F, 0x2E991109,
                                                        0xB6B9F9F7, 15)
                                  << QStringLiteral("bandai-lz93d50") << QStringList()
                                  << QByteArray::fromHex("4E45531A10200218 5000200000000000");
    // Dokuganryuu Masamune (Japan): Namco 163 with 8 KiB battery RAM beside
    // the chip's 128 bytes, which no RAM field counts; submapper 2 (no
    // expansion sound) from the catalogue's source header.
    QTest::newRow("Namco 163, battery RAM")
        << catalogueCartridge(QByteArray::fromHex("4E45531A08103210 0000000000000000"), 8 * kPrgBank, 16 * kChrBank,
                              0x6A60E33C, 0x96533999, 0xC73DD1AA, 16)
        << QString() << QStringList() << QByteArray::fromHex("4E45531A08103218 2000700000000000");
    // Battle Fleet (Japan) keeps its save in the chip alone (RAM 1K): only
    // the battery bit.
    QTest::newRow("Namco 163, chip RAM only")
        << catalogueCartridge(QByteArray::fromHex("4E45531A08103210 0000000000000000"), 8 * kPrgBank, 16 * kChrBank,
                              0x56D4B406, 0x3296FF7A, 0x4C5E3B12, 17)
        << QString() << QStringList{"--ram", "1K"} << QByteArray::fromHex("4E45531A08103218 2000000000000000");
    // ...which the catalogue presets: no RAM size to know.
    QTest::newRow("Namco 163, chip RAM as the catalogue presets it")
        << catalogueCartridge(QByteArray::fromHex("4E45531A08103210 0000000000000000"), 8 * kPrgBank, 16 * kChrBank,
                              0x56D4B406, 0x3296FF7A, 0x4C5E3B12, 17)
        << QString() << QStringList() << QByteArray::fromHex("4E45531A08103218 2000000000000000");
    // Taito Grand Prix (Japan): the X1-005's 128 bytes, PRG-NVRAM 0x10.
    QTest::newRow("Taito X1-005, the chip's RAM")
        << catalogueCartridge(QByteArray::fromHex("4E45531A08100250 0000000000000000"), 8 * kPrgBank, 16 * kChrBank,
                              0xF359EA0A, 0x17627D4B, 0x505AA340, 19)
        << QString() << QStringList() << QByteArray::fromHex("4E45531A08100258 0000100000000000");
    // Family Circuit '91 (Japan): the Namco 175's 2 KiB, PRG-NVRAM 0x50,
    // submapper 1, vertical.
    QTest::newRow("Namco 175, its 2 KiB")
        << catalogueCartridge(QByteArray::fromHex("4E45531A201023D0 0000000000000000"), 32 * kPrgBank, 16 * kChrBank,
                              0xEF347500, 0xB62A7B71, 0x717336B9, 20)
        << QString() << QStringList() << QByteArray::fromHex("4E45531A201023D8 1000500000000000");
}

void TestCli::nes2Headers()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, board);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, expected);
    InProcessDumper vd;
    InProcessDumper::Options mountOptions;
    mountOptions.board = board;
    QVERIFY(mount(vd, image, mountOptions));
    const QString target = m_dir.filePath(QStringLiteral("nes2.nes"));
    const Run r = runOn(vd, QStringList{"dump", "--header", "nes2"} + options + QStringList{target});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    const QByteArray file = readFile(target);
    QCOMPARE(file.left(16).toHex(' '), expected.toHex(' '));
    QCOMPARE(file.mid(16), image.mid(16));
    QVERIFY2(!r.out.join('\n').contains("Warning:"), qPrintable(describe(r)));

    kd::format::InesImage read;
    QCOMPARE(
        kd::format::parseInesImage(reinterpret_cast<const uint8_t*>(file.constData()), uint64_t(file.size()), read),
        kd::format::InesCheck::Ok);
    QCOMPARE(read.mapper, (uint8_t(image[7]) & 0xF0) | (uint8_t(image[6]) >> 4));
    QCOMPARE(16 + read.prgSize + read.chrSize, file.size());
    const Run verified = runOn(vd, {"verify", target});
    QVERIFY2(verified.exit == 0, qPrintable(describe(verified)));
}

// The JSON report of a dump: every field, the hashes against sha1sum and
// md5sum of the files themselves.
// A dirty contact on the CPU's D3, an unknown cartridge of random bytes:
// the dump is saved, the log says which line in the user's words, the JSON
// report has the finding with its bus, line and level, the bank map marks
// the PRG banks; every range read twice alike.
void TestCli::dirtyContactNamed()
{
    QByteArray image("NES\x1a\x02\x01", 6);
    image.append(10, '\0');
    image += randomBytes(2 * kPrgBank + kChrBank, 0x71);
    InProcessDumper vd;
    kd::testsupport::DumperOptions options;
    options.faults = QStringList{"dirty-contact=cpu:d3:0"};
    QVERIFY(mount(vd, image, options));
    const QString target = m_dir.filePath(QStringLiteral("contact.nes"));
    const QString report = m_dir.filePath(QStringLiteral("contact.json"));
    const QString pictures = m_dir.filePath(QStringLiteral("contact-pictures"));
    const Run r = runOn(vd, {"dump", "--mapper", "0", "--ram", "NONE", "--prg", "32K", "--chr", "8K", "--mirroring",
                             "vertical", "--report", report, "--pictures", pictures, target});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    const QString line = m_en.translate("DumpCheck", "%1 data line D%2 reads %3 in every byte: a dirty contact or a "
                                                     "broken line. Clean the contacts and dump again.")
                             .arg("CPU")
                             .arg(3)
                             .arg(0);
    QVERIFY(!line.isEmpty());
    QVERIFY2(r.out.contains(line), qPrintable(describe(r)));
    const QJsonObject o = QJsonDocument::fromJson(readFile(report)).object();
    const QJsonArray warnings = o["warnings"].toArray();
    QJsonObject finding;
    for (const QJsonValue& w : warnings)
        if (w["kind"].toString() == QLatin1String("data-line-stuck"))
            finding = w.toObject();
    QCOMPARE(finding["bus"].toString(), QStringLiteral("cpu"));
    QCOMPARE(finding["line"].toString(), QStringLiteral("D3"));
    QCOMPARE(finding["level"].toInt(), 0);
    QCOMPARE(finding["text"].toString(), line);
    QCOMPARE(o["confirmation"]["bank_reads"]["prg"].toArray(), (QJsonArray{2, 2, 2, 2}));
    const QImage map(pictures + QStringLiteral("/contact-banks.png"));
    const kd::report::BankMapLayout layout(4, 8);
    QCOMPARE(map.pixel(kd::report::lineMarkRect(layout.cellRect(kd::report::DumpBus::Cpu, 2)).center()),
             kd::report::kLineFindingMark);
    QVERIFY(map.pixel(kd::report::lineMarkRect(layout.cellRect(kd::report::DumpBus::Ppu, 2)).center())
            != kd::report::kLineFindingMark);
}

void TestCli::reportFields()
{
    const QByteArray image = catalogueCartridge(QByteArray::fromHex("4E45531A08021200 0000000000000000"), 8 * kPrgBank,
                                                2 * kChrBank, 0xB5DB1447, 0x30CA59C8, 0xDDA12121, 21);
    InProcessDumper vd;
    QVERIFY(mount(vd, image));
    const QString target = m_dir.filePath(QStringLiteral("report.nes"));
    const QString report = m_dir.filePath(QStringLiteral("report.json"));
    const Run r = runOn(vd, {"dump", "--report", report, target});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QVERIFY2(r.out.contains(cli("Report written to %1.").arg(report)), qPrintable(describe(r)));
    const QJsonObject o = QJsonDocument::fromJson(readFile(report)).object();
    QVERIFY(!o.isEmpty());

    QCOMPARE(o["program"].toString(), QStringLiteral("kdriver-cli"));
    QCOMPARE(o["version"].toString(), QStringLiteral("3.0"));
    const QDateTime when = QDateTime::fromString(o["date_utc"].toString(), Qt::ISODate);
    QVERIFY(when.isValid());
    // ISO 8601's zone designator Z: the time is given in UTC.
    QVERIFY(o["date_utc"].toString().endsWith(QLatin1Char('Z')));
    QCOMPARE(when.offsetFromUtc(), 0);
    QCOMPARE(o["dumper"]["volume"].toString(), vd.mountPoint());
    QCOMPARE(o["dumper"]["firmware"].toString(), QStringLiteral("KDRV 3.0"));
    QCOMPARE(o["dumper"]["window_key"].toString(), QStringLiteral("b5db1447"));
    QCOMPARE(o["file"].toString(), QFileInfo(target).absoluteFilePath());
    const QJsonObject settings = o["settings"].toObject();
    QCOMPARE(settings["mapper"].toInt(), 1);
    QCOMPARE(settings["mirroring"].toString(), QStringLiteral("AUTO"));
    QCOMPARE(settings["prg_size"].toInt(), 131072);
    QCOMPARE(settings["chr_size"].toInt(), 16384);
    QCOMPARE(settings["ram_size"].toInt(), 8192);
    QCOMPARE(settings["old_adapter"].toBool(), false);
    QCOMPARE(settings["header"].toString(), QStringLiteral("ines"));
    QCOMPARE(settings["header_bytes"].toString(), QString::fromLatin1(readFile(target).left(16).toHex()));
    // The catalogue knows the key: read once, its checksums vouch.
    QCOMPARE(o["confirmation"]["method"].toString(), QStringLiteral("catalogue"));
    QCOMPARE(o["confirmation"]["reads_per_range"].toInt(), 1);
    QCOMPARE(o["catalogue"]["title"].toString(), QStringLiteral("A Ressha de Ikou (Japan)"));
    QCOMPARE(o["catalogue"]["match"].toString(), QStringLiteral("prg-and-chr"));
    QCOMPARE(o["catalogue"]["table"].toString(), QStringLiteral("built-in"));
    QVERIFY(o["catalogue"]["row"].toInt() > 0);
    QCOMPARE(o["warnings"].toArray().size(), 0);

    compareChecksums(o, readFile(target), 8 * kPrgBank);
    QCOMPARE(o["checksums"]["prg"]["crc32"].toString(), QStringLiteral("30ca59c8"));

    // A dump that does not finish leaves no report and says so.
    const QString none = m_dir.filePath(QStringLiteral("none.json"));
    const Run failed = runOn(vd, {"dump", "--report", none, m_dir.filePath("no/such/dir.nes")});
    QVERIFY2(failed.exit == 1, qPrintable(describe(failed)));
    QVERIFY(!QFile::exists(none));
}

// The report's checksums are the file's however the dump was confirmed:
// hashed as the ranges arrive, from the single read the catalogue vouches
// for, from the second round after a single read it did not, and from a
// dump read twice throughout.
void TestCli::reportChecksumsOfEveryRead_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("method");
    const QByteArray header = QByteArray::fromHex("4E45531A08021200 0000000000000000");
    QTest::newRow("read once, the catalogue vouches")
        << catalogueCartridge(header, 8 * kPrgBank, 2 * kChrBank, 0xB5DB1447, 0x30CA59C8, 0xDDA12121, 21)
        << QStringList() << "catalogue";
    // The key of the catalogue's entry, but other PRG: read again, twice.
    QTest::newRow("read again after the catalogue's entry differed")
        << catalogueCartridge(header, 8 * kPrgBank, 2 * kChrBank, 0xB5DB1447, 0x12345678, 0xDDA12121, 21)
        << QStringList() << "two-reads";
    QTest::newRow("unknown, read twice") << nromImage(0x4321)
                                         << QStringList{"--mapper", "0",     "--ram", "NONE",        "--prg",
                                                        "16K",      "--chr", "8K",    "--mirroring", "vertical"}
                                         << "two-reads";
}

void TestCli::reportChecksumsOfEveryRead()
{
    QFETCH(QByteArray, image);
    QFETCH(QStringList, options);
    QFETCH(QString, method);
    InProcessDumper vd;
    QVERIFY(mount(vd, image));
    const QString target = m_dir.filePath(QStringLiteral("sums.nes"));
    const QString report = m_dir.filePath(QStringLiteral("sums.json"));
    const Run r = runOn(vd, QStringList{"dump", "--report", report} + options + QStringList{target});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    const QJsonObject o = QJsonDocument::fromJson(readFile(report)).object();
    QCOMPARE(o["confirmation"]["method"].toString(), method);
    const QByteArray dumped = readFile(target);
    QCOMPARE(dumped.mid(16), image.mid(16));
    compareChecksums(o, dumped, o["settings"]["prg_size"].toInt());
}

// Sizes the cartridge does not have, told before and after the job and in
// the report; the file is written as read, never changed. And no warning
// on a right dump.
void TestCli::sizeWarnings_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("kinds");
    const QByteArray ressha = catalogueCartridge(QByteArray::fromHex("4E45531A08021200 0000000000000000"), 8 * kPrgBank,
                                                 2 * kChrBank, 0xB5DB1447, 0x30CA59C8, 0xDDA12121, 31);
    const QByteArray donkeyKong =
        catalogueCartridge(QByteArray::fromHex("4E45531A01010000 0000000000000000"), kPrgBank, kChrBank, kDonkeyKongKey,
                           kDonkeyKongPrgCrc, kDonkeyKongChrCrc, 32);
    QTest::newRow("right dump") << ressha << QStringList() << QStringList() << QStringList();
    // 256 KiB asked of a 128 KiB board: MMC1's bank number wraps on the
    // 128 KiB chip, so the upper half reads the lower again.
    QTest::newRow("256K asked of a 128K board")
        << ressha << QStringList{"--prg", "256K"}
        << QStringList{"Warning: PRG 256K is larger than every catalogue entry of this cartridge (at most 128K).",
                       "Warning: the upper half of PRG repeats its lower half: the cartridge's PRG is likely 128K, "
                       "not 256K.",
                       "Warning: the catalogue has these checksums as A Ressha de Ikou (Japan) with PRG 128K and "
                       "CHR 16K, not the sizes of this dump."}
        << QStringList{"size-over-catalogue", "repeated-half", "catalogue-other-size"};
    // CNROM's script on an NROM cartridge reads the same bytes: the
    // checksums are the catalogue's, its mapper is not the job's.
    QTest::newRow("wrong mapper")
        << donkeyKong << QStringList{"--mapper", "3"}
        << QStringList{"Warning: the catalogue has these checksums as Donkey Kong (Japan) with mapper 0, not mapper 3."}
        << QStringList{"catalogue-other-mapper"};
}

void TestCli::sizeWarnings()
{
    QFETCH(QByteArray, image);
    QFETCH(QStringList, options);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, kinds);
    InProcessDumper vd;
    QVERIFY(mount(vd, image));
    const QString target = m_dir.filePath(QStringLiteral("sized.nes"));
    const QString report = m_dir.filePath(QStringLiteral("sized.json"));
    const Run r = runOn(vd, QStringList{"dump", "--report", report} + options + QStringList{target});
    QVERIFY2(r.exit == 0, qPrintable(describe(r)));
    QStringList logged;
    for (const QString& line : r.out)
        if (line.startsWith(QLatin1String("Warning:")))
            logged << line;
    QCOMPARE(logged, warnings);
    // A size over the catalogue's is told before the job starts.
    if (!kinds.isEmpty() && kinds.first() == QLatin1String("size-over-catalogue"))
        QVERIFY(r.out.indexOf(warnings.first()) < r.out.indexOf(cli("Reading data from ROM to file:")));
    QStringList reported;
    for (const QJsonValue& w : QJsonDocument::fromJson(readFile(report)).object()["warnings"].toArray())
        reported << w["kind"].toString();
    QCOMPARE(reported, kinds);
    // Never a silent change: the file holds what was read, at the sizes asked.
    const QByteArray file = readFile(target);
    kd::format::InesImage read;
    QCOMPARE(
        kd::format::parseInesImage(reinterpret_cast<const uint8_t*>(file.constData()), uint64_t(file.size()), read),
        kd::format::InesCheck::Ok);
    QCOMPARE(file.size(), 16 + read.prgSize + read.chrSize);
    QCOMPARE(file.mid(16, 8 * kPrgBank), image.mid(16, 8 * kPrgBank));
}

// What every command that writes a file for the user does on a disk that is
// full (free space a block short of the file, or enough for it) and over a
// file or folder marked read-only, run as root, who could write them: the
// old file byte for byte as it was, nothing else left in its folder, the
// exit status, and the system's own reason in the log.
enum class UserFile { Dump, ReadRam, Report, Pictures, Learn };
enum class DiskState { FreeBelowSize, FreeAboveSize, FileReadOnly, FolderReadOnly };

void TestCli::userFilesOnAFullOrMarkedDisk_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("state");
    const struct {
        const char* name;
        UserFile file;
    } files[] = {{"dump", UserFile::Dump},
                 {"read-ram", UserFile::ReadRam},
                 {"report", UserFile::Report},
                 {"pictures", UserFile::Pictures},
                 {"learn", UserFile::Learn}};
    const struct {
        const char* name;
        DiskState state;
    } states[] = {{"full", DiskState::FreeBelowSize},
                  {"room", DiskState::FreeAboveSize},
                  {"file 444", DiskState::FileReadOnly},
                  {"folder 555", DiskState::FolderReadOnly}};
    for (const auto& f : files)
        for (const auto& st : states)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(f.name, st.name))) << int(f.file) << int(st.state);
}

void TestCli::userFilesOnAFullOrMarkedDisk()
{
    QFETCH(int, file);
    QFETCH(int, state);
    const auto kind = UserFile(file);
    const auto disk = DiskState(state);

    // The cartridge: Donkey Kong for the dumps, an MMC1 board with a battery
    // for Read RAM.
    InProcessDumper vd;
    QByteArray sram(8192, '\0');
    for (int i = 0; i < sram.size(); ++i)
        sram[i] = char(0xC3 ^ (i & 0xFF) ^ (i >> 8));
    if (kind == UserFile::ReadRam) {
        const QByteArray image = batteryBoard(0x5a04);
        QVERIFY(mountWithSave(vd, image, QString(), sram, m_dir.filePath("full-disk-board.sav")));
    } else {
        QVERIFY(mount(vd, donkeyKongImage()));
    }
    const QString keptDump = m_dir.filePath("full-disk-kept.nes");
    const QString learnImage = m_dir.filePath("full-disk-learn.nes");
    QVERIFY(writeFile(learnImage, nromImage(0x00BEEF0D)));
    const QByteArray oldRows = "title\tmirroring\tbattery\tprg_crc\tprg_size\tchr_crc\tchr_size\tkey\tmapper\n"
                               "Old Row (Japan)\t0\t0\tCC0000E1\t16384\tCC0000E2\t8192\t00BEEF0C\t0\n";

    // The command and the files it writes, under folder (the user's folder,
    // or the data folder for learn).
    const auto command = [&](const QString& folder) -> QStringList {
        switch (kind) {
        case UserFile::Dump: return {"dump", QDir(folder).filePath("game.nes")};
        case UserFile::ReadRam: return {"read-ram", "--mapper", "1", "--ram", "8K", QDir(folder).filePath("game.sav")};
        case UserFile::Report: return {"dump", "--report", QDir(folder).filePath("game.json"), keptDump};
        case UserFile::Pictures: return {"dump", "--pictures", folder, keptDump};
        case UserFile::Learn: return {"learn", "--key", "00BEEF0D", "--title", "New Row (Japan)", learnImage};
        }
        return {};
    };
    const auto written = [&](const QString& folder) -> QStringList {
        const QDir dir(folder);
        switch (kind) {
        case UserFile::Dump: return {dir.filePath("game.nes")};
        case UserFile::ReadRam: return {dir.filePath("game.sav")};
        case UserFile::Report: return {dir.filePath("game.json")};
        case UserFile::Pictures:
            return {dir.filePath("full-disk-kept-banks.png"), dir.filePath("full-disk-kept-chr.png")};
        case UserFile::Learn: return {dir.filePath("records.tsv")};
        }
        return {};
    };
    // learn keeps its rows in the data folder's kdriver folder.
    const auto folderIn = [&](const QString& root) {
        return kind == UserFile::Learn ? QDir(root).filePath("kdriver") : QDir(root).filePath("mine");
    };

    // What the command writes where nothing stands in its way: the sizes the
    // disk is filled by.
    const QString plain = m_dir.filePath(QStringLiteral("full-disk-plain-%1-%2").arg(file).arg(state));
    QDir(plain).removeRecursively();
    QVERIFY(QDir().mkpath(folderIn(plain)));
    if (kind == UserFile::Learn)
        QVERIFY(writeFile(QDir(folderIn(plain)).filePath("records.tsv"), oldRows));
    g_dataHome = plain;
    const Run reference = runOn(vd, command(folderIn(plain)));
    QVERIFY2(reference.exit == 0, qPrintable(describe(reference)));
    QList<QByteArray> wanted;
    qint64 blocks = 0;
    for (const QString& path : written(folderIn(plain))) {
        wanted << readFile(path);
        QVERIFY2(!wanted.last().isEmpty(), qPrintable(path));
        blocks += SmallDisk::blocksFor(wanted.last().size());
    }

    // The same on the small disk, over old files of the same sizes.
    SmallDisk small(4 * blocks * SmallDisk::blockSize() + 64 * 1024);
    QVERIFY2(small.unavailableReason().isEmpty(), qPrintable(small.unavailableReason()));
    const QString folder = folderIn(small.path());
    QVERIFY(QDir().mkpath(folder));
    QList<QByteArray> olds;
    const QStringList paths = written(folder);
    for (int i = 0; i < paths.size(); ++i) {
        olds << (kind == UserFile::Learn ? oldRows : randomBytes(wanted[i].size(), 0x0DD + i));
        QVERIFY(writeFile(paths[i], olds[i]));
    }
    if (disk == DiskState::FileReadOnly)
        for (const QString& path : paths)
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    const qint64 first = SmallDisk::blocksFor(wanted[0].size()) * SmallDisk::blockSize();
    QVERIFY(small.leaveFree(disk == DiskState::FreeBelowSize ? first - SmallDisk::blockSize()
                                                             : (blocks + 1) * SmallDisk::blockSize()));
    if (disk == DiskState::FolderReadOnly)
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    // The saves' history of a Read RAM stays off the small disk: the .sav is
    // what this case is about (saveBackupOnAFullOrMarkedDisk has the
    // history's own cases).
    g_dataHome = kind == UserFile::Learn ? small.path() : plain;
    QFile::remove(keptDump);
    const Run r = runOn(vd, command(folder));
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    // The line that says why, with the system's reason on a full disk.
    const QString path = QDir::toNativeSeparators(paths[0]);
    const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
    QString why;
    const bool job = kind != UserFile::Learn;
    switch (disk) {
    case DiskState::FreeAboveSize: break;
    case DiskState::FreeBelowSize:
        if (kind == UserFile::Dump || kind == UserFile::ReadRam)
            why = worker("Saving %1 failed: %2").arg(path, full);
        else if (kind == UserFile::Report)
            why = cli("Can not write the report %1: %2").arg(path, full);
        else
            why = cli("Can not write %1: %2").arg(path, full);
        break;
    case DiskState::FileReadOnly:
        why = job ? worker("%1 is read-only: it can not be replaced. The job did not start.").arg(path)
                  : cli("Can not write %1: %2").arg(path, worker("the file is read-only"));
        break;
    case DiskState::FolderReadOnly:
        why = job ? worker("The folder %1 is read-only: no file can be saved in it. The job did not start.")
                        .arg(QDir::toNativeSeparators(folder))
                  : cli("Can not write %1: %2").arg(path, worker("its folder is read-only"));
        break;
    }
    if (disk == DiskState::FreeAboveSize) {
        QVERIFY2(r.exit == 0, qPrintable(describe(r)));
        for (int i = 0; i < paths.size(); ++i) {
            // The report names the time it was made: only its length is the
            // reference's.
            if (kind == UserFile::Report)
                QCOMPARE(readFile(paths[i]).size(), wanted[i].size());
            else
                QCOMPARE(readFile(paths[i]), wanted[i]);
        }
    } else {
        QVERIFY2(r.exit == 1, qPrintable(describe(r)));
        QVERIFY2(r.out.contains(why), qPrintable(why + "\n" + describe(r)));
        if (job)
            QVERIFY2(r.out.last() == cli(">Operation failure."), qPrintable(describe(r)));
        for (int i = 0; i < paths.size(); ++i)
            QVERIFY2(readFile(paths[i]) == olds[i], qPrintable(paths[i]));
    }
    // No temporary file, no part of a new one.
    QStringList names;
    for (const QString& p : paths)
        names << QFileInfo(p).fileName();
    names.sort();
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), names);
    // A dump whose report or pictures failed was kept all the same; one
    // refused before the job was not made.
    if (kind == UserFile::Report || kind == UserFile::Pictures) {
        const bool refused = disk == DiskState::FileReadOnly || disk == DiskState::FolderReadOnly;
        QCOMPARE(QFileInfo::exists(keptDump), !refused);
    }
}

// The save a job keeps before it replaces one (Write RAM: the one the
// cartridge holds; Read RAM: the .sav it replaces), on a full disk and in a
// read-only history folder: the save it would replace is not touched, the
// history keeps what it had and nothing else.
void TestCli::saveBackupOnAFullOrMarkedDisk_data()
{
    QTest::addColumn<bool>("write"); // Write RAM, else Read RAM
    QTest::addColumn<int>("state");
    const struct {
        const char* name;
        DiskState state;
    } states[] = {{"full", DiskState::FreeBelowSize},
                  {"room", DiskState::FreeAboveSize},
                  {"folder 555", DiskState::FolderReadOnly}};
    for (const bool write : {true, false})
        for (const auto& st : states)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(write ? "write-ram" : "read-ram", st.name)))
                << write << int(st.state);
}

void TestCli::saveBackupOnAFullOrMarkedDisk()
{
    QFETCH(bool, write);
    QFETCH(int, state);
    const auto disk = DiskState(state);
    const QByteArray image = batteryBoard(0x5a05);
    InProcessDumper vd;
    QVERIFY(mountWithSave(vd, image, QString(), randomBytes(8192, 0xB0), m_dir.filePath("backup-disk-board.sav")));
    const QByteArray first = randomBytes(8192, 0xB1);
    const QByteArray second = randomBytes(8192, 0xB2);
    const QByteArray oldSav = randomBytes(8192, 0xB4);
    const QString firstFile = m_dir.filePath("backup-disk-first.sav");
    const QString secondFile = m_dir.filePath("backup-disk-second.sav");
    const QString target = m_dir.filePath("backup-disk-target.sav");
    QVERIFY(writeFile(firstFile, first));
    QVERIFY(writeFile(secondFile, second));
    QVERIFY(writeFile(target, oldSav));
    const QStringList settings{"--mapper", "1", "--ram", "8K"};

    // The cartridge holds the first save; the history's folder is named after
    // its key.
    const QString plain = m_dir.filePath(QStringLiteral("backup-disk-plain-%1-%2").arg(write).arg(state));
    QDir(plain).removeRecursively();
    g_dataHome = plain;
    const Run reference = runOn(vd, QStringList{"write-ram"} + settings + QStringList{firstFile});
    QVERIFY2(reference.exit == 0, qPrintable(describe(reference)));
    const QStringList folders = QDir(plain + "/kdriver/saves").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), 1);

    SmallDisk small(64 * 1024);
    QVERIFY2(small.unavailableReason().isEmpty(), qPrintable(small.unavailableReason()));
    const QString folder = small.filePath("kdriver/saves/" + folders[0]);
    QVERIFY(QDir().mkpath(folder));
    const QString oldBackup = QDir(folder).filePath("2000-01-01T00-00-00.000Z.sav");
    const QByteArray old = randomBytes(8192, 0xB3);
    QVERIFY(writeFile(oldBackup, old));
    const qint64 need = SmallDisk::blocksFor(8192) * SmallDisk::blockSize();
    QVERIFY(small.leaveFree(disk == DiskState::FreeBelowSize ? need - SmallDisk::blockSize() : 2 * need));
    if (disk == DiskState::FolderReadOnly)
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    g_dataHome = small.path();
    const Run r = write ? runOn(vd, QStringList{"write-ram"} + settings + QStringList{secondFile})
                        : runOn(vd, QStringList{"read-ram"} + settings + QStringList{target});
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    QStringList history = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // What the cartridge holds afterwards, read without keeping anything.
    g_dataHome = plain;
    const QString after = m_dir.filePath("backup-disk-after.sav");
    const Run read = runOn(vd, QStringList{"read-ram", "--no-backup"} + settings + QStringList{after});
    QVERIFY2(read.exit == 0, qPrintable(describe(read)));
    // What the job replaces, and what it keeps of it.
    const QByteArray replaced = write ? first : oldSav;
    if (disk == DiskState::FreeAboveSize) {
        QVERIFY2(r.exit == 0, qPrintable(describe(r)));
        QCOMPARE(history.size(), 2);
        QCOMPARE(history[0], QFileInfo(oldBackup).fileName());
        QCOMPARE(readFile(QDir(folder).filePath(history[1])), replaced);
        const QString kept = QDir::toNativeSeparators(QDir(folder).filePath(history[1]));
        const QString line =
            write ? worker("The save the cartridge held was kept in %1.").arg(kept)
                  : worker("The save %1 held was kept in %2.").arg(QDir::toNativeSeparators(target), kept);
        QVERIFY2(r.out.contains(line), qPrintable(line + "\n" + describe(r)));
        QCOMPARE(readFile(after), write ? second : first);
        if (!write)
            QCOMPARE(readFile(target), first);
        return;
    }
    QVERIFY2(r.exit == 1, qPrintable(describe(r)));
    const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const QString why =
        disk == DiskState::FolderReadOnly
            ? worker("The folder %1 is read-only: no file can be saved in it. The job did not start.")
                  .arg(QDir::toNativeSeparators(folder))
        : write ? worker("The save on the cartridge could not be kept (%1): nothing was written to the cartridge.")
                      .arg(full)
                : worker("The save %1 held could not be kept (%2): it was left as it was.")
                      .arg(QDir::toNativeSeparators(target), full);
    QVERIFY2(r.out.contains(why), qPrintable(why + "\n" + describe(r)));
    QCOMPARE(r.out.last(), cli(">Operation failure."));
    QCOMPARE(history, QStringList{QFileInfo(oldBackup).fileName()});
    QCOMPARE(readFile(oldBackup), old);
    QCOMPARE(readFile(after), first);
    QCOMPARE(readFile(target), oldSav);
}

namespace {

// A command example of README.md, as a reader would copy it: the words after
// "$ " (or without it, or after a makefile's tab) in an indented block, a
// trailing "# comment" left out; and for a "$ " line, the output the README
// shows below it.
struct ReadmeExample {
    int line = 0;
    QString command;
    QStringList shown;
};

QList<ReadmeExample> examplesOfReadme()
{
    QFile file(QStringLiteral(KD_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    static const QRegularExpression command(QStringLiteral("^    \\t?(\\$ )?((kdriver-cli|mkdir -p) .*)$"));
    static const QRegularExpression comment(QStringLiteral("\\s+#\\s.*$"));
    QList<ReadmeExample> found;
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = command.match(lines[i]);
        // The synopsis names its parts in capitals; it is no example.
        if (!m.hasMatch() || m.captured(2).contains(QLatin1String("COMMAND")))
            continue;
        ReadmeExample e;
        e.line = i + 1;
        e.command = m.captured(2).remove(comment).trimmed();
        for (int j = i + 1; !m.captured(1).isEmpty() && j < lines.size(); ++j) {
            if (!lines[j].startsWith(QLatin1String("    ")) || lines[j].startsWith(QLatin1String("    $ ")))
                break;
            e.shown << lines[j].mid(4);
        }
        found << e;
    }
    return found;
}

} // namespace

// Every command example of README.md runs as written, in README's order in
// one folder (a file an example writes is there for the next one), on the
// cartridge it is about: the exit status is 0, and the output README shows
// is the output. An example no rule below knows fails the test: a new one
// gets its cartridge here.
void TestCli::readmeExamples()
{
    enum class Cartridge { None, DonkeyKong, UnknownMmc3, BatteryMmc1, Mmc3FlashBoard };
    const struct {
        const char* pattern; // of the command
        Cartridge cartridge;
        bool watch; // runs until Ctrl-C: pressed once a cartridge is dumped
    } rules[] = {
        {"^mkdir -p ", Cartridge::None, false},
        {"^kdriver-cli info$", Cartridge::DonkeyKong, false},
        {"^kdriver-cli lookup ", Cartridge::None, false},
        {"^kdriver-cli (dump|learn) .*--mapper 4 |^kdriver-cli learn ", Cartridge::UnknownMmc3, false},
        {"^kdriver-cli (read-ram|write-ram) ", Cartridge::BatteryMmc1, false},
        {"^kdriver-cli flash ", Cartridge::Mmc3FlashBoard, false},
        {"^kdriver-cli dump .*--watch", Cartridge::DonkeyKong, true},
        {"^kdriver-cli dump ", Cartridge::DonkeyKong, false},
    };
    const QList<ReadmeExample> examples = examplesOfReadme();
    QVERIFY2(examples.size() > 10, "README.md has lost its examples, or this test cannot read them");

    const QString work = m_dir.filePath(QStringLiteral("readme"));
    QDir(work).removeRecursively();
    QVERIFY(QDir().mkpath(work));
    g_dataHome = work + QStringLiteral("/data");
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work));
    const QByteArray mmc3 = catalogueCartridge(QByteArray::fromHex("4E45531A10104200 0000000000000000"), 16 * kPrgBank,
                                               16 * kChrBank, 0x00BEEF4A, 0xCC0000A4, 0xCC0000A5, 41);
    const QByteArray mmc1 = catalogueCartridge(QByteArray::fromHex("4E45531A08021200 0000000000000000"), 8 * kPrgBank,
                                               2 * kChrBank, 0xB5DB1447, 0x30CA59C8, 0xDDA12121, 42);
    QStringList problems;
    for (const ReadmeExample& e : examples) {
        const QString where = QStringLiteral("README.md:%1: %2").arg(e.line).arg(e.command);
        const auto rule = std::find_if(std::begin(rules), std::end(rules), [&e](const auto& r) {
            return QRegularExpression(QLatin1String(r.pattern)).match(e.command).hasMatch();
        });
        if (rule == std::end(rules)) {
            problems << where + QStringLiteral(": no rule says which cartridge it is about");
            continue;
        }
        const QStringList words = QProcess::splitCommand(e.command);
        if (words.first() == QLatin1String("mkdir")) {
            QDir().mkpath(words.last());
            continue;
        }
        InProcessDumper vd;
        InProcessDumper::Options options;
        QByteArray image;
        switch (rule->cartridge) {
        case Cartridge::None: break;
        case Cartridge::DonkeyKong: image = donkeyKongImage(); break;
        case Cartridge::UnknownMmc3: image = mmc3; break;
        case Cartridge::BatteryMmc1:
            image = mmc1;
            options.sramFile = work + QStringLiteral("/board.sav");
            if (!QFile::exists(options.sramFile))
                QVERIFY(writeFile(options.sramFile, randomBytes(8192, 43)));
            break;
        case Cartridge::Mmc3FlashBoard: options.board = QStringLiteral("mmc3-flash"); break;
        }
        if (rule->cartridge != Cartridge::None)
            QVERIFY(mount(vd, image, options));
        bool pressed = false;
        const auto ctrlC = [&pressed](const QString& out, const QString&) {
            if (!pressed && out.contains(QLatin1String("dumped into"))) {
                pressed = true;
                ::raise(SIGINT);
            }
        };
        const Run r = rule->cartridge == Cartridge::None
                          ? runHere(words.mid(1))
                          : runOn(vd, words.mid(1), QByteArray(),
                                  rule->watch ? std::function<void(const QString&, const QString&)>(ctrlC)
                                              : std::function<void(const QString&, const QString&)>());
        if (r.exit != 0)
            problems << where + QStringLiteral(":\n") + describe(r);
        else if (!e.shown.isEmpty() && r.out != e.shown)
            problems << where + QStringLiteral(": README shows\n") + e.shown.join('\n') + QStringLiteral("\nbut:\n")
                            + r.out.join('\n');
    }
    QDir::setCurrent(before);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n\n"))));
}

namespace {

// The shell sessions of README.md that are not kdriver-cli's examples (the
// virtual dumper's): each block of "$ " lines, with the output README shows
// below each line.
QList<QList<ReadmeExample>> shellSessionsOfReadme()
{
    QList<QList<ReadmeExample>> sessions;
    QSet<int> cliExamples;
    for (const ReadmeExample& e : examplesOfReadme())
        cliExamples.insert(e.line);
    QFile file(QStringLiteral(KD_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return sessions;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    QList<ReadmeExample> session;
    bool cli = false;
    for (int i = 0; i <= lines.size(); ++i) {
        const bool indented = i < lines.size() && lines[i].startsWith(QLatin1String("    "));
        if (!indented) {
            // A block with one of kdriver-cli's examples is readmeExamples'.
            if (!session.isEmpty() && !cli)
                sessions << session;
            session.clear();
            cli = false;
            continue;
        }
        if (lines[i].startsWith(QLatin1String("    $ "))) {
            cli = cli || cliExamples.contains(i + 1);
            ReadmeExample e;
            e.line = i + 1;
            e.command = lines[i].mid(6);
            session << e;
        } else if (!session.isEmpty()) {
            session.last().shown << lines[i].mid(4);
        }
    }
    return sessions;
}

// What of a line of ls -l is the file's, not the moment's or the user's:
// the mode, the size and the name.
QString withoutTimeAndOwner(const QString& line)
{
    static const QRegularExpression listed(
        QStringLiteral("^([-dlrwx]{10}) +\\d+ +\\S+ +\\S+ +(\\d+) +\\w{3} +\\d+ +[\\d:]+ +(.*)$"));
    const QRegularExpressionMatch m = listed.match(line);
    return m.hasMatch() ? m.captured(1) + ' ' + m.captured(2) + ' ' + m.captured(3) : line;
}

} // namespace

// The virtual dumper's sessions of README.md run as written, line by line in
// bash, in a folder of their own that holds the demo cartridge (a stand-in
// with the catalogue row's checksums and the game's vectors) and the build
// folder as build/: what README shows below a line is its output (stdout
// and stderr), and a line that shows nothing succeeds. The listing's times
// and owner are the moment's and are not compared.
void TestCli::readmeShellSessions()
{
    const QList<QList<ReadmeExample>> sessions = shellSessionsOfReadme();
    QVERIFY2(sessions.size() >= 2, "README.md has lost the virtual dumper's sessions, or this test cannot read them");
    const kd::catalogue::CartridgeRecord* demo = nullptr;
    for (const kd::catalogue::CartridgeRecord& r : kd::catalogue::records())
        if (r.title.startsWith(QLatin1String("Concentration Room")))
            demo = &r;
    QVERIFY(demo != nullptr);
    // NROM-128: its 16 KiB of PRG ends with the game's NMI, reset and IRQ
    // vectors, at CPU 0xFFFA.
    QByteArray prg = randomBytes(kPrgBank, 0xC4);
    prg.replace(kPrgBank - 16, 16, QByteArray::fromHex("ffffffffffffffffffff01c004c000c0"));
    QByteArray window = prg.right(kWindow);
    forceCrc32(window, kWindow - 32, demo->key);
    prg.replace(kPrgBank - kWindow, kWindow, window);
    forceCrc32(prg, 0, demo->prgCrc);
    QByteArray chr = randomBytes(kChrBank, 0xC5);
    forceCrc32(chr, kChrBank - 4, demo->chrCrc);
    const QByteArray croom = QByteArray::fromHex("4E45531A01010000 0000000000000000") + prg + chr;

    QStringList problems;
    for (int s = 0; s < sessions.size(); ++s) {
        const QString work = m_dir.filePath(QStringLiteral("readme-session-%1").arg(s));
        QDir(work).removeRecursively();
        QVERIFY(QDir().mkpath(work));
        QVERIFY(writeFile(work + "/croom.nes", croom));
        QVERIFY(QFile::link(QStringLiteral(KD_BINARY_DIR), work + "/build"));
        QProcessEnvironment env = environmentFor("C");
        env.insert(QStringLiteral("PATH"), QStringLiteral(KD_RUNTIME_DIR ":") + env.value(QStringLiteral("PATH")));
        env.remove(QStringLiteral("KDRIVER_VOLUMES"));
        for (const ReadmeExample& e : sessions[s]) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.setWorkingDirectory(work);
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral("bash"), {QStringLiteral("-c"), e.command});
            const Run r = finish(p);
            const QString where = QStringLiteral("README.md:%1: %2").arg(e.line).arg(e.command);
            QStringList shown = e.shown, out = r.out;
            for (QString& line : shown)
                line = withoutTimeAndOwner(line);
            for (QString& line : out)
                line = withoutTimeAndOwner(line);
            if (shown.isEmpty() ? r.exit != 0 : out != shown)
                problems << where + QStringLiteral(": README shows\n") + e.shown.join('\n')
                                + QStringLiteral("\nbut (exit %1):\n").arg(r.exit) + r.out.join('\n') + r.err;
        }
        // A session cut short leaves nothing mounted.
        QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-q"), work + "/vol"});
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n\n"))));
}

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
