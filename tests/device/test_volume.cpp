// Volume discovery over fake mount tables and sysfs trees, and the file
// channel on real files (a disk-backed folder, so O_DIRECT is in play).
#include "device/dumper.h"
#include "device/platform/platform.h"
#include "device/volume.h"

#include <QtTest>

#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

using namespace kd::device;

namespace {

using Bytes = std::vector<uint8_t>;

// A byte that tells its own offset apart from its neighbours and from the
// 0xFF of a read past the end.
uint8_t patternAt(uint32_t offset) { return uint8_t(0xCC ^ offset ^ (offset >> 8) ^ (offset >> 16)); }

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray patternFile(uint32_t size)
{
    QByteArray content(int(size), 0);
    for (uint32_t i = 0; i < size; ++i)
        content[int(i)] = char(patternAt(i));
    return content;
}

// Files that answer from memory and note every call: the volumes "/a"
// (fixed) and "/b" (removable), each with a key file; everything read is
// 0x5A.
class NotedFiles : public FileAccess {
public:
    QStringList calls;
    std::vector<Volume> listVolumes(const std::string& extraVolumes) override
    {
        calls << "list " + QString::fromStdString(extraVolumes);
        return {Volume{"/a", false}, Volume{"/b", true}};
    }
    int64_t readUncached(const char* path, uint64_t offset, uint8_t* destination, uint32_t length) override
    {
        calls << QStringLiteral("read %1 %2 %3").arg(path).arg(offset, 0, 16).arg(length);
        std::memset(destination, 0x5A, length);
        return length;
    }
    int64_t createAndWrite(const char* path, const void* data, uint32_t size) override
    {
        calls
            << QStringLiteral("write %1 %2 %3").arg(path).arg(size).arg(size ? *static_cast<const uint8_t*>(data) : 0);
        return size;
    }
};

// One mountinfo line for a device mounted at a path (already escaped).
QByteArray mountLine(int id, const QByteArray& mountPoint, const QByteArray& source)
{
    return QByteArray::number(id) + " 1 8:" + QByteArray::number(id) + " / " + mountPoint
           + " rw,relatime shared:" + QByteArray::number(id) + " - vfat " + source + " rw\n";
}

} // namespace

class TestVolume : public QObject {
    Q_OBJECT
    // The test program's dumper.
    kd::device::Dumper dumper;

    // Under the build tree: a disk file system, where O_DIRECT applies.
    QTemporaryDir m_dir{QStringLiteral(KD_BINARY_DIR "/device-volume-XXXXXX")};

    QString sysfs() const { return m_dir.filePath("sys"); }
    QString mounts() const { return m_dir.filePath("mountinfo"); }

    // A block device in the fake sysfs: a plain folder, or one linked from
    // under a USB controller as the kernel lays it out.
    void addDisk(const QString& name, const char* removable, bool onUsb)
    {
        QDir root(sysfs());
        QString target = "class/block/" + name;
        if (onUsb) {
            target = "devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/host3/block/" + name;
            QVERIFY(root.mkpath("class/block"));
            QVERIFY(QFile::link(root.filePath(target), root.filePath("class/block/" + name)));
        }
        QVERIFY(root.mkpath(target));
        if (removable != nullptr)
            QVERIFY(writeFile(root.filePath(target + "/removable"), QByteArray(removable) + "\n"));
    }

    // A mount point, with or without a K-DRIVER.DMP of the given size.
    void addVolume(const QString& name, int keyFileSize)
    {
        QVERIFY(QDir(m_dir.path()).mkpath("mnt/" + name));
        if (keyFileSize >= 0)
            QVERIFY(writeFile(m_dir.filePath("mnt/" + name + "/" + kKeyFile), QByteArray(keyFileSize, char(0xCC))));
    }

    QString volume(const QString& name) const { return m_dir.filePath("mnt/" + name); }

private slots:
    void initTestCase();
    void candidates();
    void discovery_data();
    void discovery();
    void lastVolumeAskedFirst();
    void filesOfTheDumper();
    void reads_data();
    void reads();
    void sectorsRead_data();
    void sectorsRead();
    void readWithoutBufferOpensNothing();
    void readFailures();
    void hostFileReads();
    void commandFile();
};

// Disks: sda fixed, sdb on USB (reports 0), sdc removable, sdd without the
// attribute, mmcblk0 removable, vda fixed. Mount points named after them.
void TestVolume::initTestCase()
{
    QVERIFY(m_dir.isValid());
    addDisk("sda", "0", false);
    addDisk("sdb", "0", true);
    addDisk("sdc", "1", false);
    addDisk("sdd", nullptr, false);
    addDisk("mmcblk0", "1", false);
    addDisk("vda", "0", false);
    addVolume("a-fixed", 0x10000);
    addVolume("b-usb", 0x10000);
    addVolume("c removable", 0x10000);
    addVolume("d-noattr", 0x10000);
    addVolume("e-card", 100); // short key file: still a dumper
    addVolume("f-empty", -1);
    addVolume("g-usb", 0x10000);
    addVolume("v-fixed", 0x10000);

    const QByteArray mnt = m_dir.filePath("mnt/").toUtf8();
    QByteArray table;
    table += mountLine(1, "/", "/dev/vda");
    table += mountLine(2, "/proc", "proc");
    table += mountLine(3, mnt + "a-fixed", "/dev/sda1");
    table += mountLine(4, mnt + "b-usb", "/dev/sdb1");
    table += mountLine(5, mnt + "c\\040removable", "/dev/sdc");
    table += mountLine(6, mnt + "d-noattr", "/dev/sdd1");
    table += mountLine(7, mnt + "e-card", "/dev/mmcblk0p1");
    table += mountLine(8, mnt + "f-empty", "/dev/sdc2");
    table += mountLine(9, mnt + "g-usb", "/dev/sdb2");
    table += mountLine(10, mnt + "v-fixed", "/dev/vda3");
    table += mountLine(11, mnt + "b-usb/", "/dev/sdb1"); // same mount point twice
    QVERIFY(writeFile(mounts(), table));
}

// Removable block devices only, plus the extra folders; sorted, no twins.
void TestVolume::candidates()
{
    const auto volumes = platform::listVolumes(mounts().toStdString(), sysfs().toStdString(),
                                               "/x/extra::" + volume("g-usb").toStdString() + "/");
    QStringList roots;
    for (const auto& v : volumes) {
        QVERIFY(v.removable);
        roots << QString::fromStdString(v.root);
    }
    QStringList expected = {volume("b-usb"),   volume("c removable"), volume("e-card"),
                            volume("f-empty"), volume("g-usb"),       "/x/extra"};
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    QCOMPARE(roots, expected);

    QVERIFY(platform::listVolumes(m_dir.filePath("no-table").toStdString(), sysfs().toStdString(), "").empty());
}

void TestVolume::discovery_data()
{
    QTest::addColumn<QStringList>("mounted"); // mount points (names) in the table
    QTest::addColumn<QStringList>("extra");   // names among the extra volumes
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("expected"); // dumper.dumperVolume() after, "" = unchanged
    QTest::newRow("fixed disks never chosen")
        << QStringList{"a-fixed", "v-fixed", "f-empty", "c removable"} << QStringList{} << true << "c removable";
    QTest::newRow("lowest path wins") << QStringList{"g-usb", "b-usb", "c removable"} << QStringList{} << true
                                      << "b-usb";
    QTest::newRow("volume without key file passed over")
        << QStringList{"f-empty", "g-usb"} << QStringList{} << true << "g-usb";
    QTest::newRow("short key file passes") << QStringList{"e-card", "g-usb"} << QStringList{} << true << "e-card";
    QTest::newRow("extra folders honoured")
        << QStringList{"f-empty"} << QStringList{"v-fixed", "zz-missing"} << true << "v-fixed";
    QTest::newRow("no dumper: last candidate kept")
        << QStringList{"f-empty", "a-fixed"} << QStringList{"zz-missing"} << false << "zz-missing";
    QTest::newRow("no candidates: unchanged") << QStringList{"a-fixed", "v-fixed"} << QStringList{} << false << "";
}

void TestVolume::discovery()
{
    QFETCH(QStringList, mounted);
    QFETCH(QStringList, extra);
    QFETCH(bool, found);
    QFETCH(QString, expected);

    static const QMap<QString, QByteArray> sources = {
        {"a-fixed", "/dev/sda1"}, {"b-usb", "/dev/sdb1"}, {"c removable", "/dev/sdc"}, {"e-card", "/dev/mmcblk0p1"},
        {"f-empty", "/dev/sdc2"}, {"g-usb", "/dev/sdb2"}, {"v-fixed", "/dev/vda3"}};
    QByteArray table;
    int id = 20;
    for (const QString& name : mounted) {
        QByteArray escaped = volume(name).toUtf8().replace(" ", "\\040");
        table += mountLine(id++, escaped, sources.value(name));
    }
    const QString tablePath = m_dir.filePath("mountinfo-case");
    QVERIFY(writeFile(tablePath, table));
    QStringList extraPaths;
    for (const QString& name : extra)
        extraPaths << volume(name);

    dumper.setDumperVolume("unchanged");
    QCOMPARE(
        dumper.findDumperVolumeIn(tablePath.toStdString(), sysfs().toStdString(), extraPaths.join(':').toStdString()),
        found);
    QCOMPARE(QString::fromStdString(dumper.dumperVolume()),
             expected.isEmpty() ? QString("unchanged") : volume(expected));
}

// The volume of the last successful search is kept while it answers and the
// extra-volume list is the same; otherwise the whole search runs again.
void TestVolume::lastVolumeAskedFirst()
{
    addVolume("p-dumper", 0x9000);
    addVolume("q-dumper", 0x9000);
    const QString pKey = volume("p-dumper") + "/" + kKeyFile;
    const std::string both = (volume("p-dumper") + ":" + volume("q-dumper")).toStdString();

    dumper.setExtraVolumes(both);
    QVERIFY(dumper.findDumperVolume());
    QCOMPARE(QString::fromStdString(dumper.dumperVolume()), volume("p-dumper"));
    QVERIFY(QFile::remove(pKey)); // unplugged: the search finds the other
    QVERIFY(dumper.findDumperVolume());
    QCOMPARE(QString::fromStdString(dumper.dumperVolume()), volume("q-dumper"));
    QVERIFY(writeFile(pKey, QByteArray(0x9000, char(0xCC)))); // back, but the other still answers
    dumper.setDumperVolume("elsewhere");
    QVERIFY(dumper.findDumperVolume());
    QCOMPARE(QString::fromStdString(dumper.dumperVolume()), volume("q-dumper"));
    dumper.setExtraVolumes(both + ":" + volume("zz-missing").toStdString()); // other candidates: searched
    QVERIFY(dumper.findDumperVolume());
    QCOMPARE(QString::fromStdString(dumper.dumperVolume()), volume("p-dumper"));
    dumper.setExtraVolumes(volume("zz-missing").toStdString());
    QVERIFY(!dumper.findDumperVolume());
}

// Every file operation of the dumper goes through the files it was given:
// the search with its extra volumes, the probe, reads of DUMP.ROM, the
// command file; other files start the search afresh.
void TestVolume::filesOfTheDumper()
{
    NotedFiles files;
    Dumper d;
    QCOMPARE(&d.files(), &platformFiles());
    d.useFiles(files);
    d.setExtraVolumes("/x:/y");
    QVERIFY(d.findDumperVolume());
    QCOMPARE(QString::fromStdString(d.dumperVolume()), QString("/b"));
    uint8_t bytes[0x2000];
    QCOMPARE(d.readDump(0xE000, bytes, sizeof bytes), uint32_t(sizeof bytes));
    QCOMPARE(bytes[0x1FFF], uint8_t(0x5A));
    const uint8_t batch[512] = {0x77};
    QCOMPARE(d.writeCommandFile(batch, sizeof batch), 512u);
    QCOMPARE(files.calls, (QStringList{"list /x:/y", "read /b/K-DRIVER.DMP 8000 16", "read /b/DUMP.ROM e000 8192",
                                       "write /b/CMD.CMD 512 119"}));
    // The volume found is asked first; the list again once it changed.
    files.calls.clear();
    QVERIFY(d.findDumperVolume());
    QCOMPARE(files.calls, QStringList{"read /b/K-DRIVER.DMP 8000 16"});
    files.calls.clear();
    d.setExtraVolumes("/z");
    QVERIFY(d.findDumperVolume());
    QCOMPARE(files.calls.first(), QString("list /z"));
    QCOMPARE(d.listDumperVolumes(), std::vector<std::string>{"/b"});
    // A probe of the caller's just now is the next search's, read once in
    // all; the search after it asks again. The bytes it gave stay the found
    // volume's.
    files.calls.clear();
    const std::vector<Dumper::Answer> answers = d.probeDumperVolumes();
    QCOMPARE(answers.size(), size_t(1));
    d.takeAnswer(answers.front());
    QVERIFY(d.findDumperVolume());
    QCOMPARE(files.calls, (QStringList{"list /z", "read /b/K-DRIVER.DMP 8000 16"}));
    uint8_t probe[kProbeLength] = {};
    QVERIFY(d.foundProbe(probe));
    QCOMPARE(probe[kProbeLength - 1], uint8_t(0x5A));
    files.calls.clear();
    QVERIFY(d.findDumperVolume());
    QCOMPARE(files.calls, QStringList{"read /b/K-DRIVER.DMP 8000 16"});
    // A volume the user chose wins over another's probe.
    files.calls.clear();
    d.chooseDumperVolume("/a");
    d.takeAnswer(answers.front());
    QVERIFY(d.findDumperVolume());
    QCOMPARE(files.calls, QStringList{"read /a/K-DRIVER.DMP 8000 16"});
    d.chooseDumperVolume("");
    d.setDumperVolume("/b");
    QVERIFY(!d.foundProbe(probe)); // set without a search
    NotedFiles other;
    d.useFiles(other);
    QVERIFY(d.findDumperVolume());
    QCOMPARE(other.calls.first(), QString("list /z"));
}

// DUMP.ROM is 64 KiB. Count delivered and every byte of the buffer: the
// delivered bytes from the file (0xFF past its end in short reads), the
// rest untouched.
void TestVolume::reads_data()
{
    QTest::addColumn<uint>("offset");
    QTest::addColumn<uint>("length");
    QTest::addColumn<uint>("count");
    QTest::newRow("8 KiB at 0xE000") << 0xE000u << 8192u << 8192u;
    QTest::newRow("2048 at 0x8010") << 0x8010u << 2048u << 2048u;
    QTest::newRow("1024 at 0x0001") << 0x0001u << 1024u << 1024u;
    QTest::newRow("2 at 0xE3FF, across a block") << 0xE3FFu << 2u << 2u;
    QTest::newRow("1023 at 0x03FF") << 0x03FFu << 1023u << 1023u;
    QTest::newRow("1 at 0") << 0u << 1u << 1u;
    QTest::newRow("2048 at 0xFC00, past the end") << 0xFC00u << 2048u << 1024u;
    QTest::newRow("4096 at 0xF010, past the end") << 0xF010u << 4096u << 4080u;
    QTest::newRow("16 at 0xFFF8, past the end") << 0xFFF8u << 16u << 16u;
    QTest::newRow("16 beyond the end") << 0x20000u << 16u << 16u;
    QTest::newRow("2048 beyond the end") << 0x20000u << 2048u << 0u;
    QTest::newRow("whole file and more") << 0u << 100000u << 0x10000u;
}

void TestVolume::reads()
{
    QFETCH(uint, offset);
    QFETCH(uint, length);
    QFETCH(uint, count);
    const uint32_t fileSize = 0x10000;
    dumper.setDumperVolume(m_dir.path().toStdString());
    static const bool written = writeFile(m_dir.filePath(kDumpFile), patternFile(fileSize));
    QVERIFY(written);

    const uint32_t guard = 64;
    Bytes buffer(length + guard, 0xCC);
    QCOMPARE(dumper.readDump(offset, buffer.data(), length), count);
    for (uint32_t i = 0; i < length + guard; ++i) {
        uint8_t expected = 0xCC;
        if (i < count)
            expected = offset + i < fileSize ? patternAt(offset + i) : 0xFF;
        if (buffer[i] != expected)
            QFAIL(qPrintable(
                QStringLiteral("byte %1: 0x%2, expected 0x%3").arg(i).arg(buffer[i], 0, 16).arg(expected, 0, 16)));
    }
}

// The device is asked for the sectors that hold a range and nothing more,
// each once; a file that refuses 512-byte sectors is read in 4096-byte ones.
// Each request is "position size", in hex; "refused" marks one the file
// turned down.
void TestVolume::sectorsRead_data()
{
    QTest::addColumn<uint>("offset");
    QTest::addColumn<uint>("length");
    QTest::addColumn<bool>("largeSectors"); // the file takes only 4096-byte ones
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("the window") << 0xE000u << 0x2000u << false << QStringList{"e000 2000"};
    QTest::newRow("6 KiB of CHR at 0x0800") << 0x0800u << 0x1800u << false << QStringList{"800 1800"};
    QTest::newRow("the 16-byte probe") << 0x8000u << 16u << false << QStringList{"8000 200"};
    QTest::newRow("2 bytes across a sector") << 0xE3FFu << 2u << false << QStringList{"e200 400"};
    QTest::newRow("more than the bounce buffer") << 0u << 0x18000u << false << QStringList{"0 10000", "10000 8000"};
    QTest::newRow("large sectors") << 0x0800u << 0x1800u << true << QStringList{"refused 800 1800", "0 2000"};
    QTest::newRow("large sectors, the probe") << 0x8000u << 16u << true << QStringList{"refused 8000 200", "8000 1000"};
}

void TestVolume::sectorsRead()
{
    QFETCH(uint, offset);
    QFETCH(uint, length);
    QFETCH(bool, largeSectors);
    QFETCH(QStringList, requests);
    const uint32_t fileSize = 0x20000;
    QStringList asked;
    const platform::BlockRead source = [&](uint8_t* buffer, uint64_t size, uint64_t position) -> int64_t {
        const uint64_t sector = largeSectors ? platform::kLargestSectorSize : platform::kSectorSize;
        const bool refused =
            position % sector != 0 || size % sector != 0 || reinterpret_cast<uintptr_t>(buffer) % sector != 0;
        asked << QStringLiteral("%1%2 %3").arg(refused ? "refused " : "").arg(position, 0, 16).arg(size, 0, 16);
        if (refused)
            return platform::kRefusedAlignment;
        const uint64_t n = position >= fileSize ? 0 : std::min<uint64_t>(size, fileSize - position);
        for (uint64_t i = 0; i < n; ++i)
            buffer[i] = patternAt(uint32_t(position + i));
        return int64_t(n);
    };
    Bytes buffer(length, 0xCC);
    QCOMPARE(platform::readInSectors(source, offset, buffer.data(), length), int64_t(length));
    QCOMPARE(asked, requests);
    for (uint32_t i = 0; i < length; ++i)
        if (buffer[i] != patternAt(offset + i))
            QFAIL(qPrintable(QStringLiteral("byte %1 is not the file's").arg(i)));
}

// Without a buffer nothing is opened: inotify sees no open of the file.
void TestVolume::readWithoutBufferOpensNothing()
{
    const QString path = m_dir.filePath("watched");
    QVERIFY(writeFile(path, patternFile(4096)));
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, path.toUtf8().constData(), IN_OPEN) >= 0);
    char events[4096];

    QCOMPARE(readVolumeFile(platformFiles(), path.toUtf8().constData(), nullptr, 16, 0), 0u);
    QCOMPARE(readVolumeFile(platformFiles(), path.toUtf8().constData(), nullptr, 2048, 0), 0u);
    QCOMPARE(read(watch, events, sizeof events), ssize_t(-1));

    uint8_t buffer[16]; // the watch does see a real read
    QCOMPARE(readVolumeFile(platformFiles(), path.toUtf8().constData(), buffer, 16, 0), 16u);
    QVERIFY(read(watch, events, sizeof events) > 0);
    close(watch);
}

void TestVolume::readFailures()
{
    uint8_t buffer[2048];
    std::memset(buffer, 0xCC, sizeof buffer);
    const QByteArray missing = m_dir.filePath("missing").toUtf8();
    QCOMPARE(readVolumeFile(platformFiles(), missing.constData(), buffer, 16, 0), 0u);
    QCOMPARE(readVolumeFile(platformFiles(), missing.constData(), buffer, 2048, 0), 0u);
    // A folder opens but does not read.
    QCOMPARE(readVolumeFile(platformFiles(), m_dir.path().toUtf8().constData(), buffer, 16, 0), 0u);
    QVERIFY(std::all_of(buffer, buffer + sizeof buffer, [](uint8_t b) { return b == 0xCC; }));
    dumper.setDumperVolume(m_dir.filePath("no-volume").toStdString());
    QCOMPARE(dumper.readDump(0xE000, buffer, 2048), 0u);
}

void TestVolume::hostFileReads()
{
    const QString path = m_dir.filePath("image.nes");
    QVERIFY(writeFile(path, patternFile(1000)));
    const QByteArray p = path.toUtf8();
    Bytes buffer(2000, 0xCC);
    QCOMPARE(readHostFile(p.constData(), buffer.data(), 16, 0), 16u);
    QCOMPARE(buffer[15], patternAt(15));
    std::fill(buffer.begin(), buffer.end(), 0xCC);
    QCOMPARE(readHostFile(p.constData(), buffer.data(), 100, 990), 10u);
    for (uint32_t i = 0; i < 10; ++i)
        QCOMPARE(buffer[i], patternAt(990 + i));
    QCOMPARE(buffer[10], uint8_t(0xCC));
    QCOMPARE(readHostFile(p.constData(), buffer.data(), 16, 5000), 0u);
    QCOMPARE(readHostFile(m_dir.filePath("missing").toUtf8().constData(), buffer.data(), 16, 0), 0u);
    QCOMPARE(readHostFile(p.constData(), nullptr, 16, 0), 0u);
}

// Each write replaces CMD.CMD; an empty write leaves an empty file.
void TestVolume::commandFile()
{
    dumper.setDumperVolume(m_dir.path().toStdString());
    const QString path = m_dir.filePath(kCommandFile);
    const QByteArray batch = patternFile(4096);
    QCOMPARE(dumper.writeCommandFile(batch.constData(), 4096), 4096u);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), batch);
    file.close();

    QCOMPARE(dumper.writeCommandFile(batch.constData(), 512), 512u);
    QCOMPARE(QFileInfo(path).size(), 512);
    QCOMPARE(dumper.writeCommandFile(nullptr, 0), 0u);
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);

    dumper.setDumperVolume(m_dir.filePath("no-volume").toStdString());
    QCOMPARE(dumper.writeCommandFile(batch.constData(), 512), 0u);
}

QTEST_GUILESS_MAIN(TestVolume)
#include "test_volume.moc"
