// Windows side of the user's files: a new file beside the target, written
// and flushed with FlushFileBuffers, then put in the target's place with
// ReplaceFileW, which keeps the replaced file's attributes and security
// (MoveFileExW when there is nothing to replace, or when the volume cannot
// replace in place).
#ifdef _WIN32

#include "device/platform/platform.h"
#include "device/userfile.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

namespace kd::device {

namespace {

using platform::widePath;

// Names already taken in the same folder are skipped; this many tries means
// something else is wrong there.
constexpr int kTempNameTries = 100;
// One WriteFile call takes at most this much.
constexpr DWORD kWriteChunk = 1u << 20;

struct HandleCloser {
    void operator()(HANDLE h) const { CloseHandle(h); }
};

std::string utf8(const wchar_t* text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

// The system's message for the error, in the user's language, without the
// line break FormatMessage ends it with.
UserFileResult systemError(DWORD error)
{
    UserFileResult result;
    result.error = UserFileError::System;
    wchar_t* text = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (n > 0 && text != nullptr) {
        result.reason = utf8(text);
        LocalFree(text);
    }
    while (!result.reason.empty()
           && (result.reason.back() == '\n' || result.reason.back() == '\r' || result.reason.back() == ' '
               || result.reason.back() == '.'))
        result.reason.pop_back();
    if (result.reason.empty())
        result.reason = "error " + std::to_string(error);
    return result;
}

// The folder of path and the name in it; "." for a bare name.
void splitPath(const std::wstring& path, std::wstring& folder, std::wstring& name)
{
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        folder = L".";
        name = path;
    } else {
        folder = path.substr(0, slash + 1);
        name = path.substr(slash + 1);
    }
}

bool writeAll(HANDLE h, const uint8_t* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const DWORD chunk = size - done < kWriteChunk ? static_cast<DWORD>(size - done) : kWriteChunk;
        DWORD written = 0;
        if (!WriteFile(h, data + done, chunk, &written, nullptr))
            return false;
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        done += written;
    }
    return true;
}

} // namespace

UserFileResult checkUserFile(const std::string& path)
{
    UserFileResult result;
    const std::wstring name = widePath(path.c_str());
    if (name.empty())
        return systemError(ERROR_INVALID_NAME);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return result; // a new file; whether the folder takes it shows when it is created
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        result.error = UserFileError::NotAFile;
    else if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        result.error = UserFileError::ReadOnlyFile;
    return result;
}

UserFileResult replaceUserFile(const std::string& path, const uint8_t* data, size_t size)
{
    if (data == nullptr && size != 0)
        return systemError(ERROR_INVALID_PARAMETER);
    UserFileResult result = checkUserFile(path);
    if (!result.ok())
        return result;
    const std::wstring target = widePath(path.c_str());
    std::wstring folder, name;
    splitPath(target, folder, name);
    const bool replacing = GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES;

    static std::atomic<unsigned> counter{0};
    std::wstring temp;
    HANDLE raw = INVALID_HANDLE_VALUE;
    for (int i = 0; i < kTempNameTries && raw == INVALID_HANDLE_VALUE; ++i) {
        temp = folder + L"." + name + L".kdriver-" + std::to_wstring(GetCurrentProcessId()) + L"-"
               + std::to_wstring(++counter);
        raw = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (raw == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (raw == INVALID_HANDLE_VALUE)
        return systemError(GetLastError());
    std::unique_ptr<void, HandleCloser> file(raw);
    // The bytes are on the disk before the name points at them.
    bool written = writeAll(file.get(), data, size) && FlushFileBuffers(file.get());
    DWORD error = written ? ERROR_SUCCESS : GetLastError();
    if (!CloseHandle(file.release()) && written) {
        written = false;
        error = GetLastError();
    }
    if (written) {
        bool placed = false;
        if (replacing)
            placed =
                ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        // Nothing to replace, or a volume that cannot replace in place (some
        // network shares): one move, written through before it returns.
        if (!placed)
            placed = MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!placed) {
            written = false;
            error = GetLastError();
        }
    }
    if (!written) {
        DeleteFileW(temp.c_str());
        return systemError(error);
    }
    return result;
}

} // namespace kd::device

#endif // _WIN32
