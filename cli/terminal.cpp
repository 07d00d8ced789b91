#include "cli/terminal.h"

#include <QByteArray>

#include <unistd.h>

namespace kd::cli {

namespace {
constexpr int kBarWidth = 40;
// Clears from the cursor to the end of the line (ECMA-48 EL).
constexpr const char* kEraseLine = "\r\033[K";
}  // namespace

Terminal::Terminal(FILE* out, FILE* err, bool barOnErr, bool sharedScreen)
    : m_out(out), m_err(err), m_bar(barOnErr), m_shared(sharedScreen)
{
}

Terminal Terminal::forProcess()
{
    const bool errTty = isatty(fileno(stderr)) == 1;
    const bool outTty = isatty(fileno(stdout)) == 1;
    return Terminal(stdout, stderr, errTty, errTty && outTty);
}

void Terminal::line(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const bool redraw = m_barVisible && m_shared;
    if (redraw)
        wipeBar();
    const QByteArray bytes = t.toUtf8() + '\n';
    fwrite(bytes.constData(), 1, size_t(bytes.size()), m_out);
    fflush(m_out);
    if (redraw)
        drawBar();
}

void Terminal::note(const QString& text)
{
    const bool redraw = m_barVisible;
    if (redraw)
        wipeBar();
    const QByteArray bytes = text.toUtf8() + '\n';
    fwrite(bytes.constData(), 1, size_t(bytes.size()), m_err);
    fflush(m_err);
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
        fprintf(m_err, "%d%%\n", m_percent);
        fflush(m_err);
    }
}

void Terminal::endProgress()
{
    if (m_barVisible) {
        fputc('\n', m_err);
        fflush(m_err);
    }
    m_barVisible = false;
    m_percent = -1;
}

void Terminal::drawBar()
{
    const int filled = m_percent * kBarWidth / 100;
    QByteArray bar(kBarWidth, '-');
    for (int i = 0; i < filled; ++i)
        bar[i] = '#';
    fprintf(m_err, "\r[%s] %3d%%", bar.constData(), m_percent);
    fflush(m_err);
    m_barVisible = true;
}

void Terminal::wipeBar()
{
    fputs(kEraseLine, m_err);
    fflush(m_err);
    m_barVisible = false;
}

}  // namespace kd::cli
