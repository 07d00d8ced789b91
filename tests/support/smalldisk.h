#pragma once
// Test fixture: a small disk of its own (a tmpfs mounted on a temporary
// folder), so that a test can fill it to the byte and see what the program
// does when the disk is full. Mounting needs root (CAP_SYS_ADMIN), which the
// machines and CI that run the suite have; a test calls unavailableReason()
// first and fails with it, never passing silently. Linux only.

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kd::testsupport {

class SmallDisk {
public:
    // A disk of size bytes (whole pages of the system's page size) and, when
    // files is not 0, room for that many files and folders.
    explicit SmallDisk(qint64 size, int files = 0);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty when the disk is mounted, else why not.
    QString unavailableReason() const { return m_error; }
    QString path() const { return m_point ? m_point->path() : QString(); }
    QString filePath(const QString& name) const;

    // The unit the disk counts in: a file takes whole blocks of it.
    static qint64 blockSize();
    // Blocks a file of size bytes takes.
    static qint64 blocksFor(qint64 size);
    qint64 freeBytes() const;
    // Fills the disk with a file outside the folders a test looks at
    // (fillerName) until exactly free bytes (whole blocks) are left.
    bool leaveFree(qint64 free);
    static QString fillerName() { return QStringLiteral("filler.bin"); }
    // The disk mounted read-only from now on, or writable again: a medium
    // whose folders' modes allow writing while the system refuses it.
    bool setReadOnly(bool readOnly);
    // Empty files in a folder of their own (fillerName's base) until no file
    // more can be made: a disk with free blocks and no free inode.
    bool useAllFiles();

private:
    std::unique_ptr<QTemporaryDir> m_point;
    bool m_mounted = false;
    QString m_error;
};

} // namespace kd::testsupport
