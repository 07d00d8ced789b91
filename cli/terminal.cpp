#include "cli/terminal.h"

#include "cli/console.h"

#include <QByteArray>

namespace kd::cli {

namespace {
constexpr int kBarWidth = 40;
// "[", "] ", " NN%" and one column spare, so the bar never wraps the line.
constexpr int kBarFrame = 8;
constexpr int kNarrowestBar = 10;
// Clears from the cursor to the end of the line (ECMA-48 EL).
constexpr const char* kEraseLine = "\r\033[K";
} // namespace

Terminal::Terminal(FILE* out, FILE* err, bool barOnErr, bool sharedScreen)
    : m_out(out)
    , m_err(err)
    , m_bar(barOnErr)
    , m_shared(sharedScreen)
    , m_barWidth(kBarWidth)
{}

Terminal Terminal::forProcess()
{
    prepareConsole();
    const bool errTty = isTerminal(stderr);
    const bool outTty = isTerminal(stdout);
    Terminal terminal(stdout, stderr, errTty, errTty && outTty);
    const int columns = terminalColumns(stderr);
    if (columns > 0 && columns < kBarWidth + kBarFrame)
        terminal.m_barWidth = qMax(kNarrowestBar, columns - kBarFrame);
    return terminal;
}

void Terminal::line(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const bool redraw = m_barVisible && m_shared;
    if (redraw)
        wipeBar();
    writeText(m_out, t.toUtf8() + '\n');
    if (redraw)
        drawBar();
}

void Terminal::note(const QString& text)
{
    const bool redraw = m_barVisible;
    if (redraw)
        wipeBar();
    writeText(m_err, text.toUtf8() + '\n');
    if (redraw)
        drawBar();
}

void Terminal::progress(int ile, int max)
{
    if (max <= 0)
        return;
    qint64 percent = qint64(ile) * 100 / max;
    percent = qBound<qint64>(0, percent, 100);
    if (percent == m_percent)
        return;
    m_percent = int(percent);
    if (m_bar) {
        drawBar();
    } else {
        writeText(m_err, QByteArray::number(m_percent) + "%\n");
    }
}

void Terminal::endProgress()
{
    if (m_barVisible) {
        writeText(m_err, "\n");
    }
    m_barVisible = false;
    m_percent = -1;
}

void Terminal::drawBar()
{
    const int filled = m_percent * m_barWidth / 100;
    QByteArray bar(m_barWidth, '-');
    for (int i = 0; i < filled; ++i)
        bar[i] = '#';
    writeText(m_err, "\r[" + bar + "] " + QByteArray::number(m_percent).rightJustified(3, ' ') + '%');
    m_barVisible = true;
}

void Terminal::wipeBar()
{
    writeText(m_err, kEraseLine);
    m_barVisible = false;
}

} // namespace kd::cli
