// What the command line needs from the console it runs in, per platform:
// whether a stream is a terminal, how wide it is, and writing text to it.
#pragma once

#include <QByteArray>

#include <cstdio>

namespace kd::cli {

// Readies the process's console once, at start. Windows: UTF-8 output and
// escape sequences on; elsewhere nothing.
void prepareConsole();

// True when stream is an interactive terminal (a console window on Windows),
// not a file, a pipe or the null device.
bool isTerminal(FILE* stream);

// Columns of the terminal behind stream, 0 when unknown or not a terminal.
int terminalColumns(FILE* stream);

// Writes UTF-8 text to stream and flushes it. A Windows console gets it as
// UTF-16, so every character shows whatever the console's code page.
void writeText(FILE* stream, const QByteArray& utf8);

} // namespace kd::cli
