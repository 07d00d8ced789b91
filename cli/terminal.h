// Where the command line's text goes: log lines on stdout, progress and notes
// on stderr. On a terminal the progress is a bar redrawn in place; otherwise
// a plain "NN%" line whenever the percentage changes, so a log file or a pipe
// gets a readable record instead of carriage returns.
#pragma once

#include <QString>

#include <cstdio>

namespace kd::cli {

class Terminal {
public:
    // barOnErr: stderr is a terminal. sharedScreen: stdout is one too, so a
    // log line must first wipe the bar from the line it would land on.
    Terminal(FILE* out, FILE* err, bool barOnErr, bool sharedScreen);
    // Looks at the process's own stdout and stderr (and readies the console).
    static Terminal forProcess();

    // One message as one or more lines on stdout (UTF-8; CR LF becomes LF).
    void line(const QString& text);
    // A message for the user that is not part of the job's log, on stderr.
    void note(const QString& text);

    // ile of max done; nothing when max is not positive or the shown figure
    // would not change.
    void progress(int ile, int max);
    // Ends the progress display: the bar's line is closed (or wiped).
    void endProgress();

private:
    void drawBar();
    void wipeBar();

    FILE* m_out;
    FILE* m_err;
    bool m_bar;
    bool m_shared;
    int m_barWidth;     // narrower on a narrow terminal
    int m_percent = -1; // last shown, -1 for nothing shown yet
    bool m_barVisible = false;
};

} // namespace kd::cli
