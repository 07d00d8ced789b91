// POSIX side of the user's files: a new file beside the target, written,
// fsync'd and renamed over it, then the folder's entry fsync'd.
#ifndef _WIN32

#include "device/userfile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace kd::device {

namespace {

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
// A new file gets what the process's umask leaves of this, as any file the
// user's programs create.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kModeBits = 07777;
// Names already taken by another writer in the same folder are skipped;
// this many tries means something else is wrong there.
constexpr int kTempNameTries = 100;

UserFileResult systemError(int error)
{
    UserFileResult result;
    result.error = UserFileError::System;
    result.reason = std::strerror(error);
    return result;
}

// The folder of path and the name in it; "." for a bare name.
void splitPath(const std::string& path, std::string& folder, std::string& name)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? std::string("/") : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

// The file a link names, so that the file is replaced and the link stays.
std::string followLink(const std::string& path)
{
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    std::unique_ptr<char, decltype(&std::free)> target(::realpath(path.c_str(), nullptr), &std::free);
    return target ? std::string(target.get()) : path;
}

bool writeAll(int fd, const uint8_t* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            // A write that takes nothing without an error: the disk is full.
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

int openNew(const std::string& path, mode_t mode)
{
    int fd;
    do
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// A name no other file in the folder has, beginning with a dot so that a
// file manager does not show it while it is written.
int createTemporary(const std::string& folder, const std::string& name, mode_t mode, std::string& tempPath)
{
    static std::atomic<unsigned> counter{0};
    for (int i = 0; i < kTempNameTries; ++i) {
        tempPath = folder + "/." + name + ".kdriver-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        const int fd = openNew(tempPath, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

UserFileResult checkUserFile(const std::string& givenPath)
{
    const std::string path = followLink(givenPath);
    std::string folder, name;
    splitPath(path, folder, name);
    UserFileResult result;
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0) {
        if (!S_ISREG(target.st_mode)) {
            result.error = UserFileError::NotAFile;
            return result;
        }
        if ((target.st_mode & kAnyWrite) == 0 || ::access(path.c_str(), W_OK) != 0) {
            result.error = UserFileError::ReadOnlyFile;
            return result;
        }
    }
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) != 0)
        return systemError(errno);
    if ((dir.st_mode & kAnyWrite) == 0 || ::access(folder.c_str(), W_OK | X_OK) != 0)
        result.error = UserFileError::ReadOnlyFolder;
    return result;
}

UserFileResult replaceUserFile(const std::string& givenPath, const uint8_t* data, size_t size)
{
    if (data == nullptr && size != 0)
        return systemError(EINVAL);
    UserFileResult result = checkUserFile(givenPath);
    if (!result.ok())
        return result;
    const std::string path = followLink(givenPath);
    std::string folder, name;
    splitPath(path, folder, name);
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;

    std::string tempPath;
    // A replaced file's mode is set below, past the umask.
    const int fd = createTemporary(folder, name, replacing ? S_IRUSR | S_IWUSR : kNewFileMode, tempPath);
    if (fd < 0)
        return systemError(errno);
    bool written = writeAll(fd, data, size);
    if (written && replacing) {
        written = ::fchmod(fd, old.st_mode & kModeBits) == 0;
        // The owner too where this process may give it (root replacing a
        // user's file); elsewhere the file is the user's own anyway.
        const bool ownerKept = written && ::fchown(fd, old.st_uid, old.st_gid) == 0;
        (void)ownerKept;
    }
    // The bytes are on the disk before the name points at them: a crash
    // after the rename must not leave a file of zeros in its place.
    // EINVAL: a file system that cannot sync at all, nothing to wait for.
    if (written && ::fsync(fd) != 0 && errno != EINVAL)
        written = false;
    int error = written ? 0 : errno;
    // close reports a write the file system deferred (NFS, FUSE).
    if (::close(fd) != 0 && errno != EINTR && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(tempPath.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(tempPath.c_str());
        return systemError(error);
    }
    // The folder's entry on the disk too. The file is in place whatever this
    // says, so a file system that cannot sync folders is no failure.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return result;
}

} // namespace kd::device

#endif // !_WIN32
