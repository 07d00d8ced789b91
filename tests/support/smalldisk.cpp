/*
 * Mounts a size-limited tmpfs on a fresh temporary folder and drives it into full, inode-less or
 * read-only states. The constructor records either success or an error text, and the methods that
 * query or remount the disk check that success first. Sizes are rounded up to whole pages, so the
 * free space asked for and the free space measured can be compared exactly.
 */
#include "smalldisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kd::testsupport {

SmallDisk::SmallDisk(qint64 size, int files)
    : m_point(std::make_unique<QTemporaryDir>())
{
    if (!m_point->isValid()) {
        m_error = QStringLiteral("no temporary folder to mount a disk on");
        return;
    }
    QByteArray options = "size=" + QByteArray::number(blocksFor(size) * blockSize()) + ",mode=0755";
    if (files > 0)
        options += ",nr_inodes=" + QByteArray::number(files);
    if (::mount("kdriver-test", QFile::encodeName(m_point->path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
        != 0) {
        m_error = QStringLiteral("cannot mount a small tmpfs for the full-disk cases (%1); they need root, as on "
                                 "the machines and CI that run the suite")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

// The lazy detach works even while a file on the disk is still open. It runs before m_point is
// destroyed, so the folder is no longer a mount point when it is removed.
SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_point->path()).constData(), MNT_DETACH);
}

QString SmallDisk::filePath(const QString& name) const { return QDir(path()).filePath(name); }

qint64 SmallDisk::blockSize() { return ::sysconf(_SC_PAGESIZE); }

// Rounds up: with 4096-byte pages, 1 and 4096 bytes take one block, 4097 take two.
qint64 SmallDisk::blocksFor(qint64 size) { return (size + blockSize() - 1) / blockSize(); }

bool SmallDisk::setReadOnly(bool readOnly)
{
    // A remount replaces the mount flags, so nosuid and nodev are given again.
    return m_mounted
           && ::mount("kdriver-test", QFile::encodeName(path()).constData(), "tmpfs",
                      MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0), nullptr)
                  == 0;
}

bool SmallDisk::useAllFiles()
{
    const QString folder = filePath(QStringLiteral("filler"));
    if (!QDir().mkpath(folder))
        return false;
    // A tmpfs has as many inodes as it was given; a few thousand at most here.
    for (int i = 0; i < 100000; ++i) {
        QFile file(QDir(folder).filePath(QString::number(i)));
        // Empty files use up inodes, not data blocks. Only ENOSPC counts as success; any other
        // failure to open returns false.
        if (!file.open(QIODevice::WriteOnly))
            return errno == ENOSPC;
    }
    return false;
}

qint64 SmallDisk::freeBytes() const
{
    struct statvfs s {};
    if (!m_mounted || ::statvfs(QFile::encodeName(path()).constData(), &s) != 0)
        return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

bool SmallDisk::leaveFree(qint64 free)
{
    QFile filler(filePath(fillerName()));
    qint64 have = filler.exists() ? filler.size() : 0;
    // Opening with Truncate gives back the old filler's blocks, so its size counts as available.
    // With 4096-byte pages, 40960 bytes free, an 8192-byte filler and 5000 bytes asked for, take
    // is 40960 + 8192 - 8192 = 40960.
    const qint64 take = freeBytes() + have - blocksFor(free) * blockSize();
    if (take < 0 || !filler.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray block(int(blockSize()), char(0x6B));
    for (have = 0; have < take; have += block.size())
        if (filler.write(block) != block.size())
            return false;
    return filler.flush() && freeBytes() == blocksFor(free) * blockSize();
}

} // namespace kd::testsupport
