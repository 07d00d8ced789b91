// The operations page driven like a user would, against the virtual dumper
// in the test's process (the page's dumper attached to it):
// Info on synthetic cartridges, each job button's checks, dialog, start line
// and outcome, and the button states around a job. The file dialogs are
// answered through the page's dialog seam.
#include "../ui/consoletext.h"
#include "catalogue/catalogue.h"
#include "catalogue/settings.h"
#include "device/dumper.h"
#include "device/packets.h"
#include "forcecrc.h"
#include "format/crc32.h"
#include "inprocessdumper.h"
#include "jobs/famicomthread.h"
#include "randomimage.h"
#include "runawayscript.h"
#include "runner/jobprep.h"
#include "runner/jobrunner.h"
#include "smalldisk.h"
#include "testfiles.h"
#include "ui/console.h"
#include "ui/dumppictures.h"
#include "ui/maintab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>

using kd::testsupport::forceCrc32;
using kd::testsupport::InProcessDumper;
using kd::testsupport::randomBytes;
using kd::testsupport::randomInesImage;
using kd::testsupport::SmallDisk;

namespace {

constexpr int kJobTimeoutMs = 60000;
constexpr int kWindow = 8192; // the identification window, CPU 0xE000-0xFFFF
constexpr int kPrgBank = 16384;
constexpr int kChrBank = 8192;
constexpr quint32 kSeed = 0xCC01; // the content of the cartridges built below

const QString kRule = QStringLiteral("<rule>");
const QStringList kOperations = {"Info", "Dump", "Read RAM", "FLASH", "Write RAM"};
const QString kNoMatch =
    QStringLiteral("No catalogue entry has this PRG CRC: a bad dump, or a cartridge not in the catalogue.");

quint32 crcOf(const QByteArray& bytes)
{
    return FamicomThread::computeCrc32(reinterpret_cast<const uint8_t*>(bytes.constData()), uint32_t(bytes.size()));
}

// An iNES image with prgBanks 16 KiB PRG banks and one 8 KiB CHR bank of
// random content. On NROM-128, and on MMC1 at power-on, the last 8 KiB of
// PRG is what the cartridge shows at 0xE000: the identification window.
QByteArray inesImage(quint32 seed, int mapper = 0, int prgBanks = 1)
{
    return randomInesImage(mapper, prgBanks, 1, seed);
}

// An NROM-128 image whose PRG is erased flash, 0xFF in every byte.
QByteArray erasedPrgImage()
{
    QByteArray image = inesImage(kSeed);
    image.replace(16, kPrgBank, QByteArray(kPrgBank, char(0xFF)));
    return image;
}

QByteArray imageWithKey(quint32 key, int mapper = 0)
{
    QByteArray image = inesImage(kSeed, mapper);
    QByteArray window = image.mid(16 + kPrgBank - kWindow, kWindow);
    forceCrc32(window, window.size() - 4, key);
    image.replace(16 + kPrgBank - kWindow, kWindow, window);
    return image;
}

// Answers the page's dialogs and remembers what they asked.
class FakeDialogs : public FileDialogs {
public:
    struct Ask {
        bool save;
        QString caption, dir, filter;
    };
    QList<Ask> asked;
    QString answer;
    // The questions asked, and the answer to give them.
    QStringList questions;
    bool yes = false;

    QString askSaveFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter) override
    {
        asked.append({true, caption, dir, filter});
        return answer;
    }
    QString askOpenFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter) override
    {
        asked.append({false, caption, dir, filter});
        return answer;
    }
    bool confirm(QWidget*, const QString& caption, const QString& text) override
    {
        questions << caption + ": " + text;
        return yes;
    }
};

struct Page {
    kd::device::Dumper dumper;
    MainTab tab{dumper};
    FakeDialogs* dialogs = new FakeDialogs;
    Settings* settings = tab.findChild<Settings*>();
    Console* console = tab.findChild<Console*>();
    QProgressBar* progress = tab.findChild<QProgressBar*>();
    // Creation order: mapper, mirroring, PRG, CHR, RAM.
    QList<QComboBox*> boxes = settings->findChildren<QComboBox*>();
    int startEntries = 0;

    Page()
    {
        tab.setFileDialogs(std::unique_ptr<FileDialogs>(dialogs));
        startEntries = entries().size();
    }
    QPushButton* button(const QString& caption) const
    {
        for (QPushButton* b : tab.findChildren<QPushButton*>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }
    void click(const QString& caption) { QTest::mouseClick(button(caption), Qt::LeftButton); }
    bool buttonsAre(bool enabled) const
    {
        for (const QString& caption : kOperations)
            if (button(caption)->isEnabled() != enabled)
                return false;
        return button(QStringLiteral("Cancel"))->isEnabled() == !enabled;
    }
    QStringList entries() const { return consoleEntries(console->document()); }
    // What was logged since the start-up line and its rule.
    QStringList added() const { return entries().mid(startEntries); }
    QStringList panel() const
    {
        QStringList shown;
        for (QComboBox* box : boxes)
            shown << box->currentText();
        return shown;
    }
    // A panel unlike both the defaults and every preset below, so that a
    // change and its absence both show.
    void presetOdd()
    {
        settings->selectMmcType(7);
        settings->selectMirType(0);
        settings->selectPrgSize(65536);
        settings->selectChrSize(32768);
        settings->selectRamSize(16384);
        settings->setPrgCRC(0x12345678);
    }
    bool waitForOutcome() const
    {
        return QTest::qWaitFor(
            [this] {
                const QStringList e = entries();
                return buttonsAre(true) && !e.isEmpty() && e.last() == kRule;
            },
            kJobTimeoutMs);
    }
};

const QStringList kOddPanel = {"7", "VERTICAL", "64 K", "32 K", "16K"};
constexpr quint32 kOddCrc = 0x12345678;

// The first mapper number from the top that has no script beside the program.
int mapperWithoutScript()
{
    for (int m = 255; m >= 0; --m)
        if (!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/mapper/" + QString::number(m) + ".nut"))
            return m;
    return -1;
}

QString scriptPath(int mapper)
{
    return QCoreApplication::applicationDirPath() + "/mapper/" + QString::number(mapper) + ".nut";
}

} // namespace

class TestMainTab : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;

    QString path(const QString& name) const { return m_tmp.filePath(name); }
    // Starts the dumper with image (empty: an empty slot).
    bool mount(InProcessDumper& vdev, const QByteArray& image,
               const InProcessDumper::Options& options = InProcessDumper::Options())
    {
        QString file;
        if (!image.isEmpty()) {
            file = path("cart.nes");
            if (!writeFile(file, image))
                return false;
        }
        if (vdev.start(file, options).isEmpty()) {
            qWarning() << vdev.errorString();
            return false;
        }
        return true;
    }

private slots:
    void initTestCase();
    void info_data();
    void info();
    void infoKnowsTheUsersRows();
    void infoFailure_data();
    void infoFailure();
    void ramSizeCheck_data();
    void ramSizeCheck();
    void missingScript_data();
    void missingScript();
    void flashHeaderCheck_data();
    void flashHeaderCheck();
    void flashMapperFromHeader();
    void flashRunsImageMapperAndRefuses();
    void cancelledDialog_data();
    void cancelledDialog();
    void jobWithoutDumper_data();
    void jobWithoutDumper();
    void demoWalkThrough();
    void cancelStopsTheScript_data();
    void cancelStopsTheScript();
    void fileOfTheOtherKind_data();
    void fileOfTheOtherKind();
    void jobs_data();
    void jobs();
    void dumpChoices_data();
    void dumpChoices();
    void infoThenDump_data();
    void infoThenDump();
    void dirtyContactInTheLog();
};

void TestMainTab::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    // The user's own catalogue rows: a temporary folder, never the user's.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_tmp.filePath(QStringLiteral("data"))));
    QVERIFY2(QFileInfo::exists(scriptPath(0)), "the mapper 0 script must be built beside the tests");
    QVERIFY(mapperWithoutScript() >= 0);
    // The forcing trick itself, so a failure below is not blamed on the page.
    QByteArray window = randomBytes(kWindow, kSeed);
    forceCrc32(window, window.size() - 4, 0xA121D339);
    QCOMPARE(crcOf(window), quint32(0xA121D339));
}

void TestMainTab::info_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("panel");
    QTest::addColumn<quint32>("prgCrc");

    const QString header = QStringLiteral("--Cartridge information--");
    QTest::newRow("known, with details") << imageWithKey(0xA121D339)
                                         << QStringList{header,
                                                        "Title: Donkey Kong (Japan)",
                                                        QString::fromUtf8("Description: ドンキーコング [V1.0]"),
                                                        QString::fromUtf8("Publisher: 任天堂"),
                                                        "Year: 1983/7/15",
                                                        "PRG Size: 16KB",
                                                        "CHR Size: 8KB",
                                                        "Save: none",
                                                        kRule}
                                         << QStringList{"0", "HORIZONTAL", "16 K", "8 K", "NONE"}
                                         << quint32(0x06D1A012);
    QTest::newRow("mirroring and mapper from details, SRAM 8KB")
        << imageWithKey(0xB5DB1447)
        << QStringList{header,
                       "Title: A Ressha de Ikou (Japan)",
                       QString::fromUtf8("Description: A列車で行こう"),
                       QString::fromUtf8("Publisher: ポニーキャニオン"),
                       "Year: 1991/8/21",
                       "PRG Size: 128KB",
                       "CHR Size: 16KB",
                       "Save: battery-backed RAM, 8192 bytes",
                       kRule}
        << QStringList{"1", "AUTO", "128 K", "16 K", "8K"} << quint32(0x30CA59C8);
    // A 32 KiB save is preset to 32K, not 8K: a Read RAM must take all of it.
    QTest::newRow("SRAM 32KB") << imageWithKey(0xEAF75A39)
                               << QStringList{header,
                                              "Title: Aoki Ookami to Shiroki Mejika - Genchou Hishi (Japan)",
                                              QString::fromUtf8("Description: 蒼き狼と白き牝鹿元朝秘史"),
                                              QString::fromUtf8("Publisher: 光栄"),
                                              "Year: 1993/3/25",
                                              "PRG Size: 512KB",
                                              "CHR Size: 256KB",
                                              "Save: battery-backed RAM, 32768 bytes",
                                              kRule}
                               << QStringList{"5", "AUTO", "512 K", "256 K", "32K"} << quint32(0xF4120E58);
    // A battery record without details presets 8K, so the dump's header
    // keeps the battery bit.
    QTest::newRow("battery, no details") << imageWithKey(
        0xCB38F7E3) << QStringList{header,          "Title: Legend of Zelda, The (USA)",    "PRG Size: 128KB",
                                   "CHR Size: 0KB", "Save: battery-backed RAM, 8192 bytes", kRule}
                                         << QStringList{"1", "HORIZONTAL", "128 K", "NONE", "8K"}
                                         << quint32(0x3FE272FB);
    // 1536 KiB is in no row of the PRG list: that box keeps its choice.
    QTest::newRow("no details, PRG size not in the list")
        << imageWithKey(0xBFE16979)
        << QStringList{header, "Title: Action 52 (USA) (Unl)", "PRG Size: 1536KB", "CHR Size: 512KB", "Save: none",
                       kRule}
        << QStringList{"228", "HORIZONTAL", "64 K", "512 K", "NONE"} << quint32(0x626AE6D6);

    const QStringList blank = {"Find black Cartridge.", "Also maybe it's broken or not insert a cartrigde.", kRule};
    QTest::newRow("erased PRG") << erasedPrgImage() << blank << kOddPanel << kOddCrc;
    QTest::newRow("empty slot") << QByteArray() << blank << kOddPanel << kOddCrc;
    QTest::newRow("unknown key, leading zeros kept")
        << imageWithKey(0x00C0FFEE)
        << QStringList{"Cartridge information is not in built-in database.", "Try manual-setting and dump.",
                       "Debug information: 00c0ffee", kRule}
        << kOddPanel << kOddCrc;
}

void TestMainTab::info()
{
    QFETCH(QByteArray, image);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, panel);
    QFETCH(quint32, prgCrc);

    InProcessDumper vdev;
    QVERIFY(mount(vdev, image));
    Page p;
    vdev.attach(p.dumper);
    p.presetOdd();
    p.click("Info");
    QCOMPARE(p.added(), lines);
    QCOMPARE(p.panel(), panel);
    QCOMPARE(quint32(p.settings->getPrgCRC()), prgCrc);
    QVERIFY(p.buttonsAre(true));
}

// A row the user added (kdriver-cli learn) names its cartridge and presets
// the panel like a built-in one; a damaged line of that file is reported in
// one line before the cartridge's and skipped.
void TestMainTab::infoKnowsTheUsersRows()
{
    using namespace kd::catalogue;
    CartridgeRecord row;
    row.title = QStringLiteral("My Own Cart (Japan)");
    row.mirroring = 0;
    row.prgCrc = 0xCC0000A1;
    row.prgSize = 16384;
    row.chrCrc = 0xCC0000A2;
    row.chrSize = 8192;
    row.key = 0x00BEEF02;
    row.mapper = 3;
    QByteArray rows;
    QVERIFY(userRecordsWith(row, rows));
    QVERIFY(QDir().mkpath(QFileInfo(userRecordsPath()).absolutePath()));
    QFile file(userRecordsPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(rows + "not a row\n");
    file.close();

    InProcessDumper vdev;
    QVERIFY(mount(vdev, imageWithKey(0x00BEEF02)));
    Page p;
    vdev.attach(p.dumper);
    p.presetOdd();
    p.click("Info");
    QCOMPARE(
        p.added(),
        (QStringList{QStringLiteral("Your catalogue rows file %1 is damaged: rows skipped: 1.").arg(userRecordsPath()),
                     QStringLiteral("--Cartridge information--"), "Title: My Own Cart (Japan)", "PRG Size: 16KB",
                     "CHR Size: 8KB", "Save: none", kRule}));
    QCOMPARE(p.panel(), (QStringList{"3", "VERTICAL", "16 K", "8 K", "NONE"}));
    QCOMPARE(quint32(p.settings->getPrgCRC()), quint32(0xCC0000A1));
    QVERIFY(QFile::remove(userRecordsPath()));
}

void TestMainTab::infoFailure_data()
{
    QTest::addColumn<bool>("unplug");
    QTest::addColumn<QString>("line");
    QTest::newRow("unplugged") << true << "Can not open DE Vedada.";
    // Every read has a damaged byte somewhere: the two reads disagree.
    QTest::newRow("loose contact") << false << "The cassette is unstable, try to re-plug.";
}

void TestMainTab::infoFailure()
{
    QFETCH(bool, unplug);
    QFETCH(QString, line);
    InProcessDumper vdev;
    QVERIFY(mount(vdev, imageWithKey(0xA121D339)));
    QVERIFY(unplug ? vdev.setUnplugged(true) : vdev.setFlaky(1.0));
    Page p;
    vdev.attach(p.dumper);
    p.presetOdd();
    p.click("Info");
    QCOMPARE(p.added(), QStringList{line});
    QCOMPARE(p.panel(), kOddPanel);
    QCOMPARE(quint32(p.settings->getPrgCRC()), kOddCrc);
}

void TestMainTab::ramSizeCheck_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Read RAM") << "Read RAM";
    QTest::newRow("Write RAM") << "Write RAM";
}

void TestMainTab::ramSizeCheck()
{
    QFETCH(QString, button);
    Page p;
    p.dialogs->answer = path("game.sav");
    p.click(button);
    QCOMPARE(p.added(), (QStringList{"Please set ram size.", kRule}));
    QVERIFY(p.dialogs->asked.isEmpty());
    QVERIFY(p.buttonsAre(true));
    QVERIFY(!p.tab.runner()->isRunning());
}

void TestMainTab::missingScript_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    // The script test comes first: even a cancelled dialog reports it.
    for (const QString& answer : {QString(), QStringLiteral("chosen")}) {
        const char* tag = answer.isEmpty() ? "cancelled" : "chosen";
        QTest::addRow("Dump, %s", tag) << "Dump" << answer << true << "Read ROM to..."
                                       << "FC/NES Rom (*.nes)";
        QTest::addRow("Read RAM, %s", tag) << "Read RAM" << answer << true << "Read SRAM to..."
                                           << "FC/NES Save (*.sav)";
        QTest::addRow("Write RAM, %s", tag) << "Write RAM" << answer << false << "Get Save File."
                                            << "FC/NES Save Files (*.sav)";
    }
}

void TestMainTab::missingScript()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(bool, save);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    const int mapper = mapperWithoutScript();
    Page p;
    p.settings->selectMmcType(mapper);
    p.settings->selectRamSize(8192);
    p.dialogs->answer = answer.isEmpty() ? answer : path(answer);
    p.click(button);

    QCOMPARE(p.dialogs->asked.size(), 1);
    const FakeDialogs::Ask ask = p.dialogs->asked.first();
    QCOMPARE(ask.save, save);
    QCOMPARE(ask.caption, caption);
    QCOMPARE(ask.dir, QStringLiteral("."));
    QCOMPARE(ask.filter, filter);
    QCOMPARE(p.added(), (QStringList{"Not exists script file :", scriptPath(mapper), kRule}));
    QVERIFY(p.buttonsAre(true));
    QVERIFY(!p.tab.runner()->isRunning());
}

void TestMainTab::flashHeaderCheck_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("line");
    const QString length = QStringLiteral("ROM file length error.");
    QTest::newRow("10 bytes") << randomBytes(10, kSeed) << length;
    QTest::newRow("10 bytes with the signature") << QByteArray("NES\x1a\xCC\xCC\xCC\xCC\xCC\xCC", 10) << length;
    QTest::newRow("missing file") << QByteArray() << length;
    QTest::newRow("no signature") << QByteArray("NES\0\x01\x01\x20\x40\0\0\0\0\0\0\0\0", 16)
                                  << "ROM File format not suppor.";
    // NES 2.0, mapper 0x104: byte 8 holds mapper bits 8-11, which no script serves.
    QTest::newRow("NES 2.0 mapper above 255")
        << QByteArray::fromHex("4E45531A01014008 0100000000000000") + randomBytes(kPrgBank + kChrBank, kSeed)
        << "The image's NES 2.0 header names a mapper above 255: no mapper script can flash it.";
}

void TestMainTab::flashHeaderCheck()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, line);
    const QString image = path(file.isEmpty() ? "absent.nes" : "header.nes");
    if (!file.isEmpty())
        QVERIFY(writeFile(image, file));
    Page p;
    p.presetOdd();
    p.dialogs->answer = image;
    p.click("FLASH");
    QCOMPARE(p.dialogs->asked.size(), 1);
    QCOMPARE(p.dialogs->asked.first().save, false);
    QCOMPARE(p.dialogs->asked.first().caption, QStringLiteral("Get ROM File."));
    QCOMPARE(p.dialogs->asked.first().filter, QStringLiteral("FC/NES ROM Files (*.nes)"));
    // No rule after a header message, and the panel keeps its mapper.
    QCOMPARE(p.added(), QStringList{line});
    QCOMPARE(p.panel(), kOddPanel);
    QVERIFY(p.buttonsAre(true));
}

// The image's mapper and sizes reach the panel before preparation, so the
// job's script follows the mapper and the panel shows what the job flashes;
// they stay there when the job cannot start.
void TestMainTab::flashMapperFromHeader()
{
    const int mapper = mapperWithoutScript();
    const QByteArray image = inesImage(kSeed, mapper);
    QVERIFY(writeFile(path("mapper.nes"), image));
    Page p;
    p.presetOdd();
    p.dialogs->answer = path("mapper.nes");
    p.click("FLASH");
    QCOMPARE(p.panel().first(), QString::number(mapper));
    QCOMPARE(p.settings->getMmcType(), mapper);
    QCOMPARE(p.settings->getPrgSize(), kPrgBank);
    QCOMPARE(p.settings->getChrSize(), kChrBank);
    QCOMPARE(p.added(), (QStringList{"Not exists script file :", scriptPath(mapper), kRule}));
}

// The job takes the script of the image's mapper, whatever the panel said.
// The cartridge in the slot is a mask-ROM GxROM: its chip answers no flash
// ID, and the job says so and ends before it sends anything that erases or
// programs, instead of waiting out an erase limit.
void TestMainTab::flashRunsImageMapperAndRefuses()
{
    QVERIFY(QFileInfo::exists(scriptPath(66)));
    const QByteArray image = inesImage(kSeed, 66, 2);
    QVERIFY(writeFile(path("gxrom.nes"), image));
    InProcessDumper vdev;
    QVERIFY(mount(vdev, image));
    Page p;
    vdev.attach(p.dumper);
    p.presetOdd();
    p.dialogs->answer = path("gxrom.nes");
    p.click("FLASH");
    QCOMPARE(p.panel().first(), QStringLiteral("66"));
    QCOMPARE(p.panel().mid(2, 2), (QStringList{"32 K", "8 K"}));
    const FamicomThread* w = &p.tab.runner()->worker();
    QCOMPARE(w->scriptPath, scriptPath(66));
    QCOMPARE(w->mapperNumber, 66);
    QCOMPARE(int(w->jobKind), int(FamicomThread::flash_rom));
    QVERIFY2(p.waitForOutcome(), qPrintable(p.added().join('\n')));
    const QStringList log = p.added();
    QVERIFY2(log.contains("The PRG chip does not answer the flash ID command: it is mask ROM or an EPROM, or a flash "
                          "chip whose write line the board does not connect. Nothing was erased or programmed."),
             qPrintable(log.join('\n')));
    QVERIFY(!log.contains("Start erase PRG..."));
    QCOMPARE(log.mid(log.size() - 2), (QStringList{">Operation failure.", kRule}));
    QVERIFY(p.buttonsAre(true));
    QVERIFY(!vdev.sentEraseOrProgram());
}

void TestMainTab::cancelledDialog_data()
{
    QTest::addColumn<QString>("button");
    for (const char* b : {"Dump", "Read RAM", "FLASH", "Write RAM"})
        QTest::newRow(b) << b;
}

void TestMainTab::cancelledDialog()
{
    QFETCH(QString, button);
    Page p;
    p.settings->selectMmcType(0);
    p.settings->selectRamSize(8192);
    p.click(button);
    QCOMPARE(p.dialogs->asked.size(), 1);
    QCOMPARE(p.added(), QStringList());
    QVERIFY(p.buttonsAre(true));
    QVERIFY(!p.tab.runner()->isRunning());
}

// A job without the dumper: refused before it starts, its lines closed as a
// failed job's, so that the next job's do not run on from them; whether it
// is the first job (preparation opens the dumper itself) or the dumper was
// lost after an Info or a job.
void TestMainTab::jobWithoutDumper_data()
{
    QTest::addColumn<QString>("before"); // the button pressed while the dumper was there, "" none
    QTest::newRow("the first job") << QString();
    QTest::newRow("lost after an Info") << "Info";
    QTest::newRow("lost after a dump") << "Dump";
}

void TestMainTab::jobWithoutDumper()
{
    QFETCH(QString, before);
    InProcessDumper vdev;
    QVERIFY(mount(vdev, imageWithKey(0xA121D339)));
    Page p;
    vdev.attach(p.dumper);
    p.settings->selectMmcType(0);
    if (!before.isEmpty()) {
        p.dialogs->answer = path("before.nes");
        p.click(before);
        QVERIFY2(p.waitForOutcome(), qPrintable(p.added().join('\n')));
        QCOMPARE(p.added().last(), kRule);
    }
    const int earlier = p.added().size();
    QVERIFY(vdev.setUnplugged(true));
    const QString target = path("without-dumper.nes");
    QFile::remove(target);
    p.dialogs->answer = target;
    p.click("Dump");
    QVERIFY2(p.waitForOutcome(), qPrintable(p.added().join('\n')));
    const QStringList log = p.added().mid(earlier);
    QCOMPARE(log, (QStringList{"Can not open DE Vedada.", ">Operation failure.", kRule}));
    QVERIFY(p.buttonsAre(true));
    QVERIFY(!p.tab.runner()->isRunning());
    QVERIFY(!QFileInfo::exists(target));
}

// README's first steps on the demo cartridge, as run.sh sets it up: the
// homebrew row's cartridge (the same key and checksums, random bytes
// otherwise) with a fresh battery SRAM. Info names it and presets mapper 0,
// 16 K PRG, 8 K CHR; Dump matches the catalogue; with RAM 8K, Read RAM
// saves the new SRAM (all 0x00, said to look new) and Write RAM writes one
// back.
void TestMainTab::demoWalkThrough()
{
    const kd::catalogue::CartridgeRecord* demo = nullptr;
    for (const kd::catalogue::CartridgeRecord& r : kd::catalogue::records())
        if (r.title.startsWith(QLatin1String("Concentration Room")))
            demo = &r;
    QVERIFY(demo != nullptr);
    QByteArray prg = randomBytes(kPrgBank, 0xC0C0);
    QByteArray chr = randomBytes(kChrBank, 0xC0C1);
    QByteArray window = prg.right(kWindow);
    forceCrc32(window, kWindow - 4, demo->key);
    prg.replace(kPrgBank - kWindow, kWindow, window);
    forceCrc32(prg, 0, demo->prgCrc);
    forceCrc32(chr, kChrBank - 4, demo->chrCrc);
    QByteArray cartridge = inesImage(kSeed);
    cartridge.replace(16, kPrgBank + kChrBank, prg + chr);
    InProcessDumper::Options options;
    options.sramFile = path("demo-volume.sav"); // run.sh's: there is none yet
    QFile::remove(options.sramFile);
    InProcessDumper vdev;
    QVERIFY(mount(vdev, cartridge, options));
    Page p;
    vdev.attach(p.dumper);

    p.click("Info");
    QVERIFY2(p.added().contains("Title: " + demo->title), qPrintable(p.added().join('\n')));
    QCOMPARE(p.panel().mid(0, 1) + p.panel().mid(2, 2), (QStringList{"0", "16 K", "8 K"}));

    p.dialogs->answer = path("demo.nes");
    p.click("Dump");
    QVERIFY2(p.waitForOutcome(), qPrintable(p.added().join('\n')));
    QVERIFY2(p.added().contains("Catalogue match: " + demo->title + " (PRG and CHR match)."),
             qPrintable(p.added().join('\n')));
    QCOMPARE(p.added().mid(p.added().size() - 2), (QStringList{">Success!", kRule}));
    QVERIFY(p.tab.dumpPictures()->isVisibleTo(&p.tab));

    p.settings->selectRamSize(8192);
    p.dialogs->answer = path("demo.sav");
    p.click("Read RAM");
    QVERIFY2(p.waitForOutcome(), qPrintable(p.added().join('\n')));
    QVERIFY2(p.added().contains("The save RAM reads 0x00 at every address: it looks new or erased. It is read again "
                                "and saved all the same."),
             qPrintable(p.added().join('\n')));
    QCOMPARE(p.added().mid(p.added().size() - 2), (QStringList{">Success!", kRule}));
    QCOMPARE(readFile(path("demo.sav")), QByteArray(8192, '\0'));

    QByteArray save(8192, '\0');
    for (int i = 0; i < save.size(); ++i)
        save[i] = char(i * 13 + 1);
    QVERIFY(writeFile(path("demo-in.sav"), save));
    p.dialogs->answer = path("demo-in.sav");
    p.click("Write RAM");
    QVERIFY2(p.waitForOutcome(), qPrintable(p.added().join('\n')));
    QCOMPARE(p.added().mid(p.added().size() - 2), (QStringList{">Success!", kRule}));
    QVERIFY(vdev.stop());
    QCOMPARE(readFile(options.sramFile), save);
}

// Points the page's mapper folder at a folder of the test's own: the script
// path's fixed pieces go through the translation lookup of the JobRunner
// context, as every fixed text does, so a translator can move them.
class MapperFolder : public QTranslator {
public:
    explicit MapperFolder(const QString& folder)
        : m_piece("/" + QDir(QCoreApplication::applicationDirPath()).relativeFilePath(folder) + "/")
    {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return qstrcmp(context, "JobRunner") == 0 && qstrcmp(source, "/mapper/") == 0 ? m_piece : QString();
    }

private:
    QString m_piece;
};

// Cancel stops a running script at its next line, whatever the job: a Read
// RAM of a serial EEPROM, which the script clocks bit by bit for thousands
// of lines, and a dump whose script loops for ever without reaching the
// dumper (only the check at each line can end it). Pressed once the script
// runs (the press lands on the page's thread while the job waits for it),
// it ends the job there: nothing is saved and the log says so.
void TestMainTab::cancelStopsTheScript_data()
{
    QTest::addColumn<bool>("runaway");    // the dump's looping script, else the EEPROM's Read RAM
    QTest::addColumn<QString>("running"); // the line that says the script runs
    QTest::addColumn<QString>("step");    // the entry point it is stopped in
    QTest::newRow("Read RAM of a serial EEPROM") << false << "Start read SRAM..."
                                                 << "ram_dump";
    QTest::newRow("Dump, a script that never ends") << true << "looping"
                                                    << "cpu_dump";
}

void TestMainTab::cancelStopsTheScript()
{
    QFETCH(bool, runaway);
    QFETCH(QString, running);
    QFETCH(QString, step);
    InProcessDumper::Options options;
    QByteArray image;
    std::unique_ptr<MapperFolder> folder;
    if (runaway) {
        const QString mapper = path("runaway-mapper");
        QVERIFY(QDir().mkpath(mapper));
        QVERIFY(writeFile(mapper + "/0.nut", kd::testsupport::kRunawayDumpScript));
        // Taken away again when it is destroyed.
        folder = std::make_unique<MapperFolder>(mapper);
        QVERIFY(QCoreApplication::installTranslator(folder.get()));
        QCOMPARE(QFileInfo(kd::runner::mapperScriptPath(0)).canonicalFilePath(),
                 QFileInfo(mapper + "/0.nut").canonicalFilePath());
        image = inesImage(kSeed);
    } else {
        image = QByteArray("NES\x1a\x02\x01\x02\x10", 8); // mapper 16, battery
        image.append(8, '\0');
        image.append(randomBytes(2 * kPrgBank + kChrBank, kSeed));
        QByteArray eeprom(256, '\0');
        for (int i = 0; i < eeprom.size(); ++i)
            eeprom[i] = char(i * 3 + 1);
        options.board = QStringLiteral("bandai-lz93d50");
        options.sramFile = path("cancel-eeprom.sav");
        QVERIFY(writeFile(options.sramFile, eeprom));
    }
    InProcessDumper vdev;
    QVERIFY(mount(vdev, image, options));
    Page p;
    vdev.attach(p.dumper);
    p.settings->selectMmcType(runaway ? 0 : 16);
    p.settings->selectPrgSize(runaway ? kPrgBank : 2 * kPrgBank);
    p.settings->selectChrSize(kChrBank);
    p.settings->selectRamSize(256);
    QPushButton* cancel = p.button("Cancel");
    QObject::connect(
        &p.tab.runner()->worker(), &FamicomThread::log, cancel,
        [cancel, running](const QString& text) {
            if (text == running)
                QMetaObject::invokeMethod(cancel, "click", Qt::BlockingQueuedConnection);
        },
        Qt::DirectConnection);
    const QString out = path(runaway ? "cancel-out.nes" : "cancel-out.sav");
    QFile::remove(out);
    p.dialogs->answer = out;
    p.click(runaway ? "Dump" : "Read RAM");
    QVERIFY2(p.waitForOutcome(), qPrintable(p.added().join('\n')));
    const QStringList log = p.added();
    QVERIFY2(log.contains("Cancelling: the job stops at the next line of its mapper script."),
             qPrintable(log.join('\n')));
    QCOMPARE(log.mid(log.size() - 3),
             (QStringList{"Cancelled: the mapper script was stopped in " + step + ".", ">Operation failure.", kRule}));
    QVERIFY(!QFile::exists(out));
}

// A file named as another kind's (Read RAM into a .nes, a dump into a
// .sav) is written only when the user says Yes to the question.
void TestMainTab::fileOfTheOtherKind_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    const QString rom = "%1 has the extension of a ROM image (.nes), not of a save.";
    const QString save = "%1 has the extension of a save (.sav), not of a ROM image.";
    QTest::newRow("Read RAM into a .nes, no") << "Read RAM"
                                              << "kind.nes" << false << rom;
    QTest::newRow("Read RAM into a .nes, yes") << "Read RAM"
                                               << "kind.nes" << true << rom;
    QTest::newRow("Dump into a .sav, no") << "Dump"
                                          << "kind.sav" << false << save;
    QTest::newRow("Dump into a .sav, yes") << "Dump"
                                           << "kind.sav" << true << save;
    QTest::newRow("Read RAM into a .sav") << "Read RAM"
                                          << "kind-2.sav" << false << QString();
}

void TestMainTab::fileOfTheOtherKind()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    InProcessDumper::Options options;
    options.sramFile = path("kind-board.sav");
    QByteArray sram(8192, '\0');
    for (int i = 0; i < sram.size(); ++i)
        sram[i] = char(i * 5 + 0x3D);
    QVERIFY(writeFile(options.sramFile, sram));
    InProcessDumper vdev;
    QVERIFY(mount(vdev, imageWithKey(0x00C0FFE1, 1), options));
    const QString userFile = path(name);
    const QByteArray old(100, char(0x4E));
    QVERIFY(writeFile(userFile, old));
    Page p;
    vdev.attach(p.dumper);
    p.settings->selectMmcType(1);
    p.settings->selectPrgSize(kPrgBank);
    p.settings->selectChrSize(kChrBank);
    p.settings->selectRamSize(8192);
    p.dialogs->answer = userFile;
    p.dialogs->yes = yes;
    p.click(button);
    if (question.isEmpty()) {
        QVERIFY(p.dialogs->questions.isEmpty());
    } else {
        QCOMPARE(p.dialogs->questions,
                 QStringList{"File name: " + question.arg(userFile) + "\n\nWrite the file all the same?"});
    }
    if (!question.isEmpty() && !yes) {
        // As a cancelled file dialog: nothing said, nothing done.
        QCOMPARE(p.added(), QStringList());
        QVERIFY(p.buttonsAre(true));
        QCOMPARE(readFile(userFile), old);
        return;
    }
    QVERIFY2(p.waitForOutcome(), qPrintable(p.added().join('\n')));
    const QStringList log = p.added();
    QVERIFY2(log.mid(log.size() - 2) == (QStringList{">Success!", kRule}), qPrintable(log.join('\n')));
    QVERIFY(readFile(userFile) != old);
}

void TestMainTab::jobs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("startLine");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("mapper");
    // The SRAM jobs run on an MMC1 board, whose script reaches its SRAM.
    QTest::newRow("Dump") << "Dump" << int(FamicomThread::dump_rom) << "Reading data from ROM to file:"
                          << "dump.nes" << 0;
    QTest::newRow("Read RAM") << "Read RAM" << int(FamicomThread::read_sram) << "Reading save to file:"
                              << "read.sav" << 1;
    QTest::newRow("Write RAM") << "Write RAM" << int(FamicomThread::write_sram)
                               << "Writing save to cartridge from file:"
                               << "write.sav" << 1;
    QTest::newRow("FLASH") << "FLASH" << int(FamicomThread::flash_rom) << "Writing rom to cartridge from file:"
                           << "flash.nes" << 0;
}

void TestMainTab::jobs()
{
    QFETCH(QString, button);
    QFETCH(int, kind);
    QFETCH(QString, startLine);
    QFETCH(QString, file);
    QFETCH(int, mapper);
    const quint32 key = 0x00C0FFEE;
    const QByteArray cartridge = imageWithKey(key, mapper);
    const QString userFile = path(file);
    QFile::remove(userFile);

    // The SRAM jobs get a battery SRAM with a known content, FLASH a blank
    // flash board and an image to write.
    QByteArray sram(8192, '\0');
    for (int i = 0; i < sram.size(); ++i)
        sram[i] = char(i * 7 + 3);
    InProcessDumper::Options options;
    options.sramFile = path("device.sav");
    QVERIFY(writeFile(options.sramFile, sram));
    QByteArray toWrite = sram;
    std::reverse(toWrite.begin(), toWrite.end());
    if (kind == FamicomThread::write_sram)
        QVERIFY(writeFile(userFile, toWrite));
    if (kind == FamicomThread::flash_rom) {
        options.board = QStringLiteral("nrom-flash");
        QVERIFY(writeFile(userFile, cartridge));
    }
    InProcessDumper vdev;
    QVERIFY(mount(vdev, kind == FamicomThread::flash_rom ? QByteArray() : cartridge, options));

    // A fresh process as far as the device goes: preparation opens it and
    // takes the checksum from this cartridge.
    Page p;
    vdev.attach(p.dumper);
    p.settings->selectMmcType(mapper);
    p.settings->selectPrgSize(kPrgBank);
    p.settings->selectChrSize(kChrBank);
    p.settings->selectRamSize(8192);
    p.dialogs->answer = userFile;
    DumpPictures* pictures = p.tab.dumpPictures();
    QVERIFY(!pictures->isVisibleTo(&p.tab));
    p.click(button);

    // Started: locked buttons, the worker holds the job, the start line
    // shows the text with the path on a line of its own.
    QCOMPARE(p.dialogs->asked.size(), 1);
    QVERIFY(p.buttonsAre(false));
    const FamicomThread* w = &p.tab.runner()->worker();
    QCOMPARE(int(w->jobKind), kind);
    QCOMPARE(w->filePath, userFile);
    QCOMPARE(w->scriptPath, scriptPath(mapper));
    QCOMPARE(w->mapperNumber, mapper);
    QCOMPARE(w->ramSize, 8192);
    if (kind != FamicomThread::flash_rom)
        QCOMPARE(w->prgCrc, key);
    QCOMPARE(p.added(), (QStringList{startLine, userFile}));

    QVERIFY2(p.waitForOutcome(), qPrintable(p.added().join('\n')));
    const QStringList log = p.added();
    QCOMPARE(log.mid(log.size() - 2), (QStringList{">Success!", kRule}));
    QCOMPARE(p.progress->minimum(), 0);
    QCOMPARE(p.progress->maximum(), 1);
    QCOMPARE(p.progress->value(), 0);
    QVERIFY(p.buttonsAre(true));

    switch (kind) {
    case FamicomThread::dump_rom: {
        QCOMPARE(readFile(userFile).mid(16), cartridge.mid(16));
        // The catalogue's word stands right after the two checksum lines.
        const int at = log.indexOf(QRegularExpression("PRG CRC: 0x.*"));
        QVERIFY(at > 0);
        QCOMPARE(log.at(at), "PRG CRC: 0x" + kd::format::crc32Text(crcOf(cartridge.mid(16, kPrgBank))));
        QCOMPARE(log.at(at + 1), "CHR CRC: 0x" + kd::format::crc32Text(crcOf(cartridge.mid(16 + kPrgBank))));
        QCOMPARE(log.at(at + 2), kNoMatch);
        // The dump's pictures below the log, from the file as saved.
        QVERIFY(pictures->isVisibleTo(&p.tab));
        QCOMPARE(pictures->bankMap().size(), kd::report::BankMapLayout(2, 8).size());
        const QByteArray chr = cartridge.mid(16 + kPrgBank, kChrBank);
        QCOMPARE(pictures->chrSheet(),
                 kd::report::chrSheetImage(reinterpret_cast<const uint8_t*>(chr.constData()), chr.size()));
        // The next dump takes them away until it has succeeded.
        p.click(button);
        QVERIFY(!pictures->isVisibleTo(&p.tab));
        QVERIFY2(p.waitForOutcome(), qPrintable(p.added().join('\n')));
        QVERIFY(pictures->isVisibleTo(&p.tab));
        break;
    }
    case FamicomThread::read_sram:
        QCOMPARE(readFile(userFile), sram);
        QVERIFY(!pictures->isVisibleTo(&p.tab));
        break;
    case FamicomThread::write_sram: {
        QVERIFY(vdev.stop());
        QCOMPARE(readFile(options.sramFile), toWrite);
        // The save the cartridge held before is in the saves' history.
        static const QRegularExpression kept("^The save the cartridge held was kept in (.*)\\.$");
        const int at = log.indexOf(kept);
        QVERIFY2(at >= 0, qPrintable(log.join('\n')));
        QCOMPARE(readFile(kept.match(log.at(at)).captured(1)), sram);
        break;
    }
    case FamicomThread::flash_rom: QVERIFY(!log.contains(kNoMatch)); break;
    }
}

QTEST_MAIN(TestMainTab)
// The two dump choices under the buttons: an NES 2.0 header instead of the
// iNES 1.0 one, and the plain-text report beside the dump. Off, neither.
// What stands in the report's way: nothing, a read-only file there (refused
// before the job), or a disk with room for the dump and not for its report
// (the dump is kept, the job fails).
enum class ReportPlace { Free, ReadOnly, DiskFull };

void TestMainTab::dumpChoices_data()
{
    QTest::addColumn<bool>("nes2");
    QTest::addColumn<bool>("report");
    QTest::addColumn<int>("place");
    QTest::newRow("both off") << false << false << int(ReportPlace::Free);
    QTest::newRow("NES 2.0 header") << true << false << int(ReportPlace::Free);
    QTest::newRow("report") << false << true << int(ReportPlace::Free);
    QTest::newRow("report over a read-only file") << false << true << int(ReportPlace::ReadOnly);
    QTest::newRow("report on a full disk") << false << true << int(ReportPlace::DiskFull);
}

void TestMainTab::dumpChoices()
{
    QFETCH(bool, nes2);
    QFETCH(bool, report);
    QFETCH(int, place);
    // Random content, the window forced to a key no row has.
    QByteArray cartridge = inesImage(0x2801);
    QByteArray window = cartridge.mid(16 + kPrgBank - kWindow, kWindow);
    forceCrc32(window, window.size() - 4, 0x00BEEF28);
    cartridge.replace(16 + kPrgBank - kWindow, kWindow, window);
    InProcessDumper vdev;
    QVERIFY(mount(vdev, cartridge));
    // Room for the dump's 24592 bytes and not a byte more.
    std::unique_ptr<SmallDisk> disk;
    QString folder = m_tmp.path();
    if (ReportPlace(place) == ReportPlace::DiskFull) {
        disk = std::make_unique<SmallDisk>(64 * 1024);
        QVERIFY2(disk->unavailableReason().isEmpty(), qPrintable(disk->unavailableReason()));
        folder = disk->filePath("dumps");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(disk->leaveFree(16 + kPrgBank + kChrBank));
    }
    const QString dump = QDir(folder).filePath("choices.nes");
    const QString reportFile = QDir(folder).filePath("choices.report.txt");
    QFile::remove(dump);
    QFile::remove(reportFile);
    const QByteArray oldReport = "an older report";
    if (ReportPlace(place) == ReportPlace::ReadOnly) {
        QVERIFY(writeFile(reportFile, oldReport));
        QVERIFY(QFile::setPermissions(reportFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }

    Page p;
    vdev.attach(p.dumper);
    p.settings->selectMmcType(0);
    p.settings->selectMirType(0);
    p.settings->selectPrgSize(kPrgBank);
    p.settings->selectChrSize(kChrBank);
    p.settings->selectRamSize(0);
    p.tab.nes2HeaderBox()->setChecked(nes2);
    p.tab.saveReportBox()->setChecked(report);
    p.dialogs->answer = dump;
    p.click(QStringLiteral("Dump"));
    if (ReportPlace(place) == ReportPlace::ReadOnly) {
        // Told before the cartridge is read, in the words of a job that
        // failed; the old report stays.
        QCOMPARE(p.added(), (QStringList{reportFile + " is read-only: it can not be replaced. The job did not start.",
                                         ">Operation failure.", kRule}));
        QVERIFY(!QFile::exists(dump));
        QCOMPARE(readFile(reportFile), oldReport);
        QFile::setPermissions(reportFile, QFile::ReadOwner | QFile::WriteOwner);
        return;
    }
    QVERIFY2(p.waitForOutcome(), qPrintable(p.added().join('\n')));
    const QStringList log = p.added();
    if (ReportPlace(place) == ReportPlace::DiskFull) {
        // The dump is kept; the report is not, and the job fails with the
        // system's reason.
        QCOMPARE(log.mid(log.size() - 3), (QStringList{"Can not save the report " + reportFile + ": "
                                                           + QString::fromLocal8Bit(std::strerror(ENOSPC)),
                                                       ">Operation failure.", kRule}));
        QCOMPARE(readFile(dump).mid(16), cartridge.mid(16));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"choices.nes"});
        return;
    }
    QCOMPARE(log.mid(log.size() - 2), (QStringList{">Success!", kRule}));

    const QByteArray file = readFile(dump);
    QCOMPARE(file.mid(16), cartridge.mid(16));
    // Mapper 0, vertical: byte 6 0x01; NES 2.0 adds its identifier in byte 7.
    QCOMPARE(file.left(16).toHex(),
             QByteArray(nes2 ? "4e45531a010101080000000000000000" : "4e45531a010101000000000000000000"));

    QCOMPARE(QFile::exists(reportFile), report);
    QCOMPARE(log.contains("Report saved: " + reportFile), report);
    if (!report)
        return;
    const QString text = QString::fromUtf8(readFile(reportFile));
    const QString fileSha1 = QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Sha1).toHex());
    for (const QString& line :
         {QStringLiteral("Window key: 00beef28"), QStringLiteral("Dumper firmware: KDRV 3.0"),
          "Dumper volume: " + vdev.mountPoint(), "File: " + dump,
          QStringLiteral("Settings: mapper 0, mirroring VERTICAL, PRG 16K, CHR 8K, RAM NONE, old adapter no"),
          QStringLiteral("Confirmed: by reading (reads per range: 2)"), QStringLiteral("Catalogue entry: none"),
          "File SHA-1: " + fileSha1, QStringLiteral("Warnings: none")})
        QVERIFY2(text.split('\n').contains(line), qPrintable(line + "\n---\n" + text));
}

// One press of a button opens the dumper once: Info sends one start command
// and the Dump after it one more, and no other: a dump the catalogue vouches
// for is read once, one read twice sees that the cartridge stayed in the
// slot from what it shows after the last read. The cartridge is random
// bytes; for the known one its three CRCs are forced to a built-in NROM
// row's. The runner's report says how the dump went.
void TestMainTab::infoThenDump_data()
{
    QTest::addColumn<bool>("known");
    QTest::addColumn<qint64>("jobStarts");
    QTest::newRow("the catalogue vouches") << true << qint64(1);
    QTest::newRow("read twice") << false << qint64(1);
}

void TestMainTab::infoThenDump()
{
    QFETCH(bool, known);
    QFETCH(qint64, jobStarts);
    const kd::catalogue::CartridgeRecord* row = nullptr;
    for (const kd::catalogue::CartridgeRecord& r : kd::catalogue::records())
        if (r.mapper == 0 && r.prgSize == uint32_t(kPrgBank) && r.chrSize == uint32_t(kChrBank) && r.mirroring == 0) {
            row = &r;
            break;
        }
    QVERIFY(row != nullptr);
    QByteArray prg = randomBytes(kPrgBank, known ? 0x2727 : 0x2728);
    QByteArray chr = randomBytes(kChrBank, known ? 0x2729 : 0x272A);
    if (known) {
        QByteArray window = prg.right(kWindow);
        forceCrc32(window, kWindow - 4, row->key);
        prg.replace(kPrgBank - kWindow, kWindow, window);
        forceCrc32(prg, 0, row->prgCrc); // outside the window: the key stays
        forceCrc32(chr, kChrBank - 4, row->chrCrc);
    }
    QByteArray cartridge = inesImage(kSeed);
    cartridge.replace(16, kPrgBank + kChrBank, prg + chr);

    InProcessDumper vdev;
    QVERIFY(mount(vdev, cartridge));
    Page p;
    vdev.attach(p.dumper);
    p.click("Info");
    QCOMPARE(p.added().contains("Title: " + row->title), known);
    QCOMPARE(vdev.stats().initBatches, qint64(1));
    if (!known) {
        // Info found nothing: the settings are the user's.
        p.settings->selectMmcType(0);
        p.settings->selectMirType(0);
        p.settings->selectPrgSize(kPrgBank);
        p.settings->selectChrSize(kChrBank);
        p.settings->selectRamSize(0);
    }
    const QString dump = path("once.nes");
    QFile::remove(dump);
    p.dialogs->answer = dump;
    p.click(QStringLiteral("Dump"));
    QVERIFY2(p.waitForOutcome(), qPrintable(p.added().join('\n')));
    QCOMPARE(readFile(dump).mid(16), cartridge.mid(16));
    QCOMPARE(vdev.stats().initBatches, 1 + jobStarts);

    using Report = kd::runner::JobReport;
    const Report& report = p.tab.runner()->report();
    QCOMPARE(int(report.outcome), int(Report::Outcome::Succeeded));
    QCOMPARE(int(report.confirmation),
             int(known ? Report::Confirmation::ByCatalogue : Report::Confirmation::ByReading));
    QVERIFY(report.hasChecksums);
    QCOMPARE(report.prgCrc, crcOf(prg));
    QCOMPARE(report.chrCrc, crcOf(chr));
    QCOMPARE(report.match.outcome != kd::runner::DumpMatch::NoEntry, known);
    QCOMPARE(report.match.outcome == kd::runner::DumpMatch::PrgAndChr, known);
    QCOMPARE(report.match.title, known ? row->title : QString());
    QVERIFY(!report.faults.any());
    QVERIFY(report.dump.valid);
    QCOMPARE(report.dump.file, dump);
    // The window key and the panel's PRG CRC are two facts.
    QCOMPARE(p.tab.runner()->request().catalogue.windowKey, crcOf(prg.right(kWindow)));
    QCOMPARE(p.tab.runner()->worker().prgCrc, crcOf(prg.right(kWindow)));
}

// A dirty contact on the PPU's D2: the window's log names it in the user's
// words after the checksums, and the bank map marks the CHR banks.
void TestMainTab::dirtyContactInTheLog()
{
    const QByteArray cartridge = kd::testsupport::randomInesImage(0, 1, 1, 77);
    InProcessDumper::Options options;
    options.faults = QStringList{QStringLiteral("dirty-contact=ppu:d2:1")};
    InProcessDumper vdev;
    QVERIFY(mount(vdev, cartridge, options));
    Page p;
    vdev.attach(p.dumper);
    p.settings->selectMmcType(0);
    p.settings->selectPrgSize(kPrgBank);
    p.settings->selectChrSize(kChrBank);
    p.settings->selectRamSize(0);
    p.dialogs->answer = path("contact.nes");
    p.click(QStringLiteral("Dump"));
    QVERIFY2(p.waitForOutcome(), qPrintable(p.added().join('\n')));
    const QStringList log = p.added();
    QVERIFY2(log.contains(QStringLiteral("PPU data line D2 reads 1 in every byte: a dirty contact or a broken line. "
                                         "Clean the contacts and dump again.")),
             qPrintable(log.join('\n')));
    const QImage& map = p.tab.dumpPictures()->bankMap();
    const kd::report::BankMapLayout layout(2, 8);
    QCOMPARE(map.pixel(kd::report::lineMarkRect(layout.cellRect(kd::report::DumpBus::Ppu, 3)).center()),
             kd::report::kLineFindingMark);
    QVERIFY(map.pixel(kd::report::lineMarkRect(layout.cellRect(kd::report::DumpBus::Cpu, 0)).center())
            != kd::report::kLineFindingMark);
}

#include "test_maintab.moc"
