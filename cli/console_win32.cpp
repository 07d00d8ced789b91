#include "cli/console.h"

#include <QString>

#include <windows.h>

#include <io.h>

namespace kd::cli {

namespace {

// The console handle behind stream, or nullptr when stream goes to a file,
// a pipe or the null device (GetConsoleMode fails on all of those).
HANDLE consoleOf(FILE* stream)
{
    const intptr_t raw = _get_osfhandle(_fileno(stream));
    if (raw == -1)
        return nullptr;
    HANDLE handle = reinterpret_cast<HANDLE>(raw);
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) ? handle : nullptr;
}

} // namespace

void prepareConsole()
{
    // Redirected output is UTF-8 bytes as on Linux; the code page matters
    // for programs that read the console's text back.
    SetConsoleOutputCP(CP_UTF8);
    // The progress bar wipes its line with an escape sequence (Windows 10
    // and later understand it once asked to).
    for (FILE* stream : {stdout, stderr}) {
        HANDLE console = consoleOf(stream);
        DWORD mode = 0;
        if (console != nullptr && GetConsoleMode(console, &mode))
            SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    }
}

bool isTerminal(FILE* stream) { return consoleOf(stream) != nullptr; }

int terminalColumns(FILE* stream)
{
    HANDLE console = consoleOf(stream);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (console == nullptr || !GetConsoleScreenBufferInfo(console, &info))
        return 0;
    return info.srWindow.Right - info.srWindow.Left + 1;
}

void writeText(FILE* stream, const QByteArray& utf8)
{
    HANDLE console = consoleOf(stream);
    if (console == nullptr) {
        fwrite(utf8.constData(), 1, size_t(utf8.size()), stream);
        fflush(stream);
        return;
    }
    // Whatever the C library still holds goes first, then the text itself.
    fflush(stream);
    const QString text = QString::fromUtf8(utf8);
    const auto* data = reinterpret_cast<const wchar_t*>(text.utf16());
    DWORD left = DWORD(text.size());
    while (left > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(console, data, left, &written, nullptr) || written == 0)
            break;
        data += written;
        left -= written;
    }
}

} // namespace kd::cli
