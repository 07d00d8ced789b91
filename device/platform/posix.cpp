// POSIX side of the device link: mount table and sysfs for discovery,
// O_DIRECT for uncached reads.
#ifndef _WIN32

#include "device/platform/platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace kd::device::platform {

namespace {

// mountinfo writes space, tab, newline and backslash in paths as \ooo.
std::string decodeMountField(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
                out += static_cast<char>(((a - '0') << 6) | ((b - '0') << 3) | (c - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The whole-disk name of a block device node name: sdb1 -> sdb, vdc -> vdc,
// mmcblk0p1 -> mmcblk0, nvme0n1p2 -> nvme0n1. Names that end in a digit
// number their partitions with a 'p'; the others append the number directly.
std::string diskOf(const std::string& name)
{
    size_t end = name.size();
    while (end > 0 && isDigit(name[end - 1]))
        --end;
    if (end == name.size() || end == 0)
        return name;
    if (end >= 2 && name[end - 1] == 'p' && isDigit(name[end - 2]))
        return name.substr(0, end - 1);
    // Whole disks whose own name ends in a number.
    for (const char* prefix : {"mmcblk", "nvme", "loop"})
        if (name.compare(0, std::strlen(prefix), prefix) == 0)
            return name;
    return name.substr(0, end);
}

// The whole of a small file (a kernel table): empty when it cannot be read.
// Plain reads: the search runs at the start of every command-line run, and
// a stream would first set up its locale there.
std::string readWhole(const std::string& path)
{
    std::string out;
    int fd;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return out;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

std::string readFirstLine(const std::string& path)
{
    std::string text = readWhole(path);
    text.resize(std::min(text.size(), text.find('\n')));
    return text;
}

// The fields of a line, as a stream reads them: runs of characters other
// than spaces and tabs.
std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos)
            break;
        const size_t end = std::min(line.size(), line.find_first_of(" \t", start));
        fields.push_back(line.substr(start, end - start));
        at = end;
    }
    return fields;
}

// Removable media report 1 in their sysfs "removable" attribute; USB card
// readers and sticks often report 0, so a disk behind a USB bus counts too.
bool diskIsRemovable(const std::string& sysfsRoot, const std::string& disk)
{
    const std::string node = sysfsRoot + "/class/block/" + disk;
    if (readFirstLine(node + "/removable") == "1")
        return true;
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(node.c_str(), nullptr), &std::free);
    return resolved && std::strstr(resolved.get(), "/usb") != nullptr;
}

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

int openRetry(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// pread until length bytes or end of file. -1 on error.
int64_t preadAll(int fd, uint8_t* destination, uint32_t length, uint64_t offset)
{
    uint64_t total = 0;
    while (total < length) {
        const ssize_t n = ::pread(fd, destination + total, length - total, static_cast<off_t>(offset + total));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        total += static_cast<uint64_t>(n);
    }
    return static_cast<int64_t>(total);
}

int64_t readDirect(int fd, uint64_t offset, uint8_t* destination, uint32_t length)
{
    return readInSectors(
        [fd](uint8_t* buffer, uint64_t size, uint64_t position) -> int64_t {
            ssize_t n;
            do
                n = ::pread(fd, buffer, size, static_cast<off_t>(position));
            while (n < 0 && errno == EINTR);
            // O_DIRECT refuses a position, length or buffer that is not
            // aligned to the device's logical block size.
            if (n < 0 && errno == EINVAL)
                return kRefusedAlignment;
            return n;
        },
        offset, destination, length);
}

} // namespace

std::vector<Volume> listVolumes(const std::string& mountInfoPath, const std::string& sysfsRoot,
                                const std::string& extraVolumes)
{
    std::vector<std::string> roots;

    const std::string table = readWhole(mountInfoPath);
    for (size_t at = 0; at < table.size();) {
        const size_t end = std::min(table.size(), table.find('\n', at));
        const std::vector<std::string_view> fields = fieldsOf(std::string_view(table).substr(at, end - at));
        at = end + 1;
        // id parent major:minor root mount-point options [optional...] - fstype source super-options
        constexpr size_t kMountPoint = 4;
        if (fields.size() <= kMountPoint)
            continue;
        const auto separator = std::find(fields.begin() + kMountPoint + 1, fields.end(), "-");
        if (fields.end() - separator < 3)
            continue;
        const std::string mountPoint(fields[kMountPoint]);
        const std::string source = decodeMountField(std::string(separator[2]));
        static const std::string kDev = "/dev/";
        if (source.compare(0, kDev.size(), kDev) != 0)
            continue;
        const std::string name = source.substr(kDev.size());
        if (name.empty() || name.find('/') != std::string::npos)
            continue;
        if (!diskIsRemovable(sysfsRoot, diskOf(name)))
            continue;
        roots.push_back(withoutTrailingSlash(decodeMountField(mountPoint)));
    }

    for (size_t at = 0; at < extraVolumes.size();) {
        const size_t end = std::min(extraVolumes.size(), extraVolumes.find(':', at));
        if (end > at)
            roots.push_back(withoutTrailingSlash(extraVolumes.substr(at, end - at)));
        at = end + 1;
    }

    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    std::vector<Volume> volumes;
    volumes.reserve(roots.size());
    for (std::string& r : roots)
        volumes.push_back(Volume{std::move(r), true});
    return volumes;
}

int64_t readUncached(const char* path, uint64_t offset, uint8_t* destination, uint32_t length)
{
    int fd = openRetry(path, O_RDONLY | O_DIRECT);
    if (fd >= 0) {
        const int64_t got = readDirect(fd, offset, destination, length);
        ::close(fd);
        return got;
    }
    if (errno != EINVAL)
        return -1;

    // The file system refuses O_DIRECT (tmpfs, some network and FUSE mounts):
    // read normally and drop the file's pages from the cache afterwards, so
    // the next read of the same bytes goes to the file system again.
    fd = openRetry(path, O_RDONLY);
    if (fd < 0)
        return -1;
    const int64_t got = preadAll(fd, destination, length, offset);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
    return got;
}

int64_t readCached(const char* path, uint64_t offset, uint8_t* destination, uint32_t length)
{
    const int fd = openRetry(path, O_RDONLY);
    if (fd < 0)
        return -1;
    const int64_t got = preadAll(fd, destination, length, offset);
    ::close(fd);
    return got;
}

int64_t createAndWrite(const char* path, const void* data, uint32_t size)
{
    const int fd = openRetry(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return -1;
    // One write call: the device takes the whole batch as one file.
    ssize_t written = 0;
    if (size != 0) {
        do
            written = ::write(fd, data, size);
        while (written < 0 && errno == EINTR);
    }
    // The device acts on the batch once it is on the medium, so a failure to
    // get it there (fsync, or close reporting a deferred write error) is a
    // failed send. EINVAL: the file cannot be synced at all, nothing lost.
    bool ok = written >= 0;
    if (ok && ::fsync(fd) != 0 && errno != EINVAL)
        ok = false;
    if (::close(fd) != 0 && errno != EINTR)
        ok = false;
    return ok ? written : -1;
}

} // namespace kd::device::platform

#endif // !_WIN32
