// The user's files: written whole or not at all, on a disk that is full to
// the byte (a small tmpfs of the test's own) and over files and folders the
// user marked read-only, which root could write but must not.
#include "jobs/outputfile.h"
#include "smalldisk.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using kd::testsupport::SmallDisk;

namespace {

// A size of one page and a bit: the new file needs two blocks.
constexpr int kFileSize = 4096 + 100;
constexpr int kDiskSize = 16 * 4096;
// Files and folders a small disk can hold.
constexpr int kDiskFiles = 64;

QByteArray pattern(int size, char seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7);
    return bytes;
}

mode_t modeOf(const QString& path)
{
    struct stat s {};
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_mode & 07777 : 0;
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

class TestOutputFile : public QObject {
    Q_OBJECT

private slots:
    void replaces_data();
    void replaces();
    void newFileTakesTheDefaultMode();
    void checksBeforeAJob_data();
    void checksBeforeAJob();
};

// What is on the disk and how the folder and the old file are marked; what
// comes of a write.
enum class Disk { Roomy, FreeBelowSize, FreeForExactlyTheFile, NoneFree };

void TestOutputFile::replaces_data()
{
    QTest::addColumn<int>("disk");
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<int>("fileMode");   // of the old file, 0: as created
    QTest::addColumn<int>("folderMode"); // of the folder
    QTest::addColumn<QString>("reason"); // empty: the write succeeds
    const QString full = systemReason(ENOSPC);
    QTest::newRow("replaced, mode kept") << int(Disk::Roomy) << true << 0640 << 0755 << QString();
    QTest::newRow("new file") << int(Disk::Roomy) << false << 0 << 0755 << QString();
    QTest::newRow("exactly room for it") << int(Disk::FreeForExactlyTheFile) << true << 0644 << 0755 << QString();
    QTest::newRow("full: a block short") << int(Disk::FreeBelowSize) << true << 0644 << 0755 << full;
    QTest::newRow("full: nothing free") << int(Disk::NoneFree) << true << 0644 << 0755 << full;
    QTest::newRow("full: no old file") << int(Disk::FreeBelowSize) << false << 0 << 0755 << full;
    QTest::newRow("read-only file 444") << int(Disk::Roomy) << true << 0444 << 0755 << "the file is read-only";
    QTest::newRow("read-only file 555") << int(Disk::Roomy) << true << 0555 << 0755 << "the file is read-only";
    QTest::newRow("read-only folder 555") << int(Disk::Roomy) << true << 0644 << 0555 << "its folder is read-only";
    QTest::newRow("read-only folder, new file") << int(Disk::Roomy) << false << 0 << 0555 << "its folder is read-only";
}

void TestOutputFile::replaces()
{
    QFETCH(int, disk);
    QFETCH(bool, oldFile);
    QFETCH(int, fileMode);
    QFETCH(int, folderMode);
    QFETCH(QString, reason);
    SmallDisk small(kDiskSize);
    QVERIFY2(small.unavailableReason().isEmpty(), qPrintable(small.unavailableReason()));
    const QString folder = small.filePath("saves");
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath("game.sav");
    const QByteArray old = pattern(kFileSize, 0x31);
    if (oldFile) {
        QVERIFY(writeFile(path, old));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)), 0);
    }
    const qint64 need = SmallDisk::blocksFor(kFileSize) * SmallDisk::blockSize();
    switch (Disk(disk)) {
    case Disk::Roomy: QVERIFY(small.leaveFree(4 * need)); break;
    case Disk::FreeForExactlyTheFile: QVERIFY(small.leaveFree(need)); break;
    case Disk::FreeBelowSize: QVERIFY(small.leaveFree(need - SmallDisk::blockSize())); break;
    case Disk::NoneFree: QVERIFY(small.leaveFree(0)); break;
    }
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);

    const QByteArray block = pattern(kFileSize, 0x5C);
    QString error;
    const bool written = kd::jobs::writeOutputFile(path, block, &error);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    QCOMPARE(error, reason);
    QCOMPARE(written, reason.isEmpty());
    // Whatever happened, the folder holds the file and nothing else: no
    // temporary file, no part of the new one.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
             oldFile || written ? QStringList{"game.sav"} : QStringList());
    if (written) {
        QCOMPARE(readFile(path), block);
        if (oldFile)
            QCOMPARE(int(modeOf(path)), fileMode);
    } else if (oldFile) {
        QCOMPARE(readFile(path), old);
        QCOMPARE(int(modeOf(path)), fileMode);
    }
}

void TestOutputFile::newFileTakesTheDefaultMode()
{
    QTemporaryDir dir;
    const mode_t mask = ::umask(022);
    const QString path = dir.filePath("new.nes");
    QVERIFY(kd::jobs::writeOutputFile(path, pattern(100, 0x22)));
    ::umask(mask);
    QCOMPARE(int(modeOf(path)), 0644);
}

enum class Medium { Writable, ReadOnly, NoFreeFile };

void TestOutputFile::checksBeforeAJob_data()
{
    QTest::addColumn<int>("fileMode"); // 0: no file there
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("medium");   // what the medium does besides the modes
    QTest::addColumn<QString>("line"); // %1 the folder, %2 the file, * the system's words; empty: accepted
    const QString readOnlyFile = "%2 is read-only: it can not be replaced. The job did not start.";
    const QString readOnlyFolder = "The folder %1 is read-only: no file can be saved in it. The job did not start.";
    QTest::newRow("new file") << 0 << 0755 << int(Medium::Writable) << QString();
    QTest::newRow("file to replace") << 0644 << 0755 << int(Medium::Writable) << QString();
    QTest::newRow("read-only file") << 0444 << 0755 << int(Medium::Writable) << readOnlyFile;
    QTest::newRow("read-only folder") << 0 << 0555 << int(Medium::Writable) << readOnlyFolder;
    QTest::newRow("read-only medium") << 0 << 0755 << int(Medium::ReadOnly) << readOnlyFolder;
    QTest::newRow("read-only medium, file there") << 0644 << 0755 << int(Medium::ReadOnly) << readOnlyFile;
    QTest::newRow("no file can be made") << 0644 << 0755 << int(Medium::NoFreeFile)
                                         << "No file can be created in %1 (*): the job did not start.";
}

void TestOutputFile::checksBeforeAJob()
{
    QFETCH(int, fileMode);
    QFETCH(int, folderMode);
    QFETCH(int, medium);
    QFETCH(QString, line);
    SmallDisk disk(kDiskSize, kDiskFiles);
    QVERIFY2(disk.unavailableReason().isEmpty(), qPrintable(disk.unavailableReason()));
    const QString folder = disk.filePath("out");
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath("game.nes");
    if (fileMode != 0) {
        QVERIFY(writeFile(path, "old"));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
    if (Medium(medium) == Medium::ReadOnly)
        QVERIFY(disk.setReadOnly(true));
    if (Medium(medium) == Medium::NoFreeFile)
        QVERIFY(disk.useAllFiles());
    QString reason;
    const bool accepted = kd::jobs::checkDestination(path, reason);
    const QString problem = kd::jobs::outputFileProblem(path);
    QVERIFY(disk.setReadOnly(false));
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const QString want = QString(line).replace("%1", folder).replace("%2", path);
    const int star = want.indexOf('*');
    if (star < 0)
        QCOMPARE(reason, want);
    else
        QVERIFY2(reason.startsWith(want.left(star)) && reason.endsWith(want.mid(star + 1)), qPrintable(reason));
    QCOMPARE(accepted, line.isEmpty());
    // Marks and a read-only medium are what outputFileProblem tells; a medium
    // that cannot make a file shows only when one is made.
    QCOMPARE(problem.isEmpty(), line.isEmpty() || Medium(medium) == Medium::NoFreeFile);
    // Nothing was left behind by the check.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             fileMode != 0 ? QStringList{"game.nes"} : QStringList());
}

QTEST_GUILESS_MAIN(TestOutputFile)
#include "test_outputfile.moc"
