// Windows side of the device link: drive letters for discovery,
// FILE_FLAG_NO_BUFFERING for uncached reads. Paths arrive as UTF-8 and are
// opened with the wide calls: the narrow ones would pass them through the
// ANSI code page, which cannot name a user's file called e.g. "ゼルダ.nes" on
// a Western Windows.
#ifdef _WIN32

#include "device/platform/platform.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace kd::device::platform {

namespace {

// A, B and C are floppies and the system disk; the dumper is never there.
constexpr char kFirstLetter = 'D';
constexpr char kLastLetter = 'Z';

struct HandleCloser {
    void operator()(HANDLE h) const { CloseHandle(h); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

Handle openForReading(const char* path, DWORD flags)
{
    const std::wstring name = widePath(path);
    if (name.empty())
        return Handle();
    HANDLE h = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           flags, nullptr);
    return Handle(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

bool seek(HANDLE h, uint64_t position)
{
    LONG high = static_cast<LONG>(position >> 32);
    const DWORD low = SetFilePointer(h, static_cast<LONG>(position & 0xFFFFFFFFu), &high, FILE_BEGIN);
    return !(low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR);
}

} // namespace

std::wstring widePath(const char* path)
{
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, &wide[0], n);
    wide.resize(static_cast<size_t>(n - 1));
    return wide;
}

std::vector<Volume> listVolumes()
{
    std::vector<Volume> volumes;
    const DWORD present = GetLogicalDrives();
    for (char letter = kFirstLetter; letter <= kLastLetter; ++letter) {
        if ((present & (DWORD(1) << (letter - 'A'))) == 0)
            continue;
        const std::string root = std::string(1, letter) + ":\\";
        volumes.push_back(Volume{root, GetDriveTypeA(root.c_str()) == DRIVE_REMOVABLE});
    }
    return volumes;
}

int64_t readUncached(const char* path, uint64_t offset, uint8_t* destination, uint32_t length)
{
    Handle file = openForReading(path, FILE_FLAG_NO_BUFFERING);
    if (!file)
        return -1;
    HANDLE h = file.get();
    return readInSectors(
        [h](uint8_t* buffer, uint64_t size, uint64_t position) -> int64_t {
            DWORD got = 0;
            if (seek(h, position) && ReadFile(h, buffer, static_cast<DWORD>(size), &got, nullptr))
                return got;
            // An unbuffered read refuses a position, length or buffer that
            // is not aligned to the volume's sector size.
            return GetLastError() == ERROR_INVALID_PARAMETER ? kRefusedAlignment : -1;
        },
        offset, destination, length);
}

int64_t readCached(const char* path, uint64_t offset, uint8_t* destination, uint32_t length)
{
    Handle file = openForReading(path, 0);
    if (!file || !seek(file.get(), offset))
        return -1;
    DWORD got = 0;
    if (!ReadFile(file.get(), destination, length, &got, nullptr))
        return -1;
    return got;
}

int64_t createAndWrite(const char* path, const void* data, uint32_t size)
{
    const std::wstring name = widePath(path);
    if (name.empty())
        return -1;
    HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    Handle file(h);
    // One write call: the device takes the whole batch as one file.
    DWORD written = 0;
    if (size != 0 && !WriteFile(file.get(), data, size, &written, nullptr))
        return -1;
    return written;
}

} // namespace kd::device::platform

#endif // _WIN32
