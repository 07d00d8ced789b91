#include "cli/console.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace kd::cli {

void prepareConsole() {}

bool isTerminal(FILE* stream) { return isatty(fileno(stream)) == 1; }

int terminalColumns(FILE* stream)
{
    struct winsize size = {};
    if (!isTerminal(stream) || ioctl(fileno(stream), TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_col;
}

void writeText(FILE* stream, const QByteArray& utf8)
{
    fwrite(utf8.constData(), 1, size_t(utf8.size()), stream);
    fflush(stream);
}

} // namespace kd::cli
