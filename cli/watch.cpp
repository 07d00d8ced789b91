// dump --watch: a stack of cartridges in one sitting. The slot is polled
// with the identification the Info button runs; a cartridge counts as new
// when its key differs from the last one handled, or the slot read empty
// in between (the same game twice), and once the same key has been read on
// two polls in a row: a cartridge half pushed in can show a stable but
// wrong window for a moment.
#include "runner/identify.h"
#include "runner/jobrunner.h"
#include "cli/commands.h"
#include "cli/interrupt.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>

namespace kd::cli {

namespace {

using runner::IdentifyResult;

// Gently: two reads of 8 KiB a second keep the dumper nearly idle, and a
// user swapping cartridges takes longer than that anyway.
constexpr int kPollMs = 1000;

QString keyText(uint32_t key)
{
    return QStringLiteral("%1").arg(key, 8, 16, QLatin1Char('0'));
}

}  // namespace

int runWatch(const Arguments& arguments, Terminal& terminal, JobRunner& jobs)
{
    // Ctrl-C ends the watch: at once while it waits, after the dump when
    // one runs (a dump cannot be cancelled); a second Ctrl-C quits at once.
    InterruptWatch interrupt;
    bool stop = false;
    bool dumping = false;
    QEventLoop wait;
    QObject::connect(&interrupt, &InterruptWatch::interrupted, &wait, [&]() {
        stop = true;
        if (dumping)
            terminal.note(Cli::tr("The watch ends after this dump. Press Ctrl-C again to quit at once."));
        if (wait.isRunning())
            wait.quit();
    });

    int handled = 0, dumped = 0, skipped = 0, failed = 0;
    bool haveLast = false;         // a cartridge was handled
    uint32_t lastKey = 0;          // its key
    bool emptiedSinceLast = true;  // the slot read empty since then
    bool havePending = false;      // a new key read once, waiting for the second read
    uint32_t pendingKey = 0;
    enum class Said { Nothing, Dumper, Slot } said = Said::Nothing;

    terminal.note(Cli::tr("Watching the dumper: put a cartridge in. Ctrl-C ends the watch."));
    while (!stop) {
        // A cartridge to dump keeps this opening of the dumper for its job.
        const IdentifyResult r = jobs.identifyForJob(arguments.settings.oldAdapter);
        switch (r.outcome) {
        case IdentifyResult::NoDumper:
        case IdentifyResult::InitError:
            havePending = false;
            if (said != Said::Dumper)
                terminal.note(Cli::tr("Waiting for the dumper."));
            said = Said::Dumper;
            break;
        case IdentifyResult::ReadError:
        case IdentifyResult::Unstable:
            havePending = false;  // contacts still settling
            break;
        case IdentifyResult::Blank:
            havePending = false;
            emptiedSinceLast = true;
            if (said != Said::Slot)
                terminal.note(Cli::tr("Waiting for a cartridge."));
            said = Said::Slot;
            break;
        case IdentifyResult::Known:
        case IdentifyResult::Unknown: {
            if (haveLast && r.key == lastKey && !emptiedSinceLast)
                break;  // the last one is still in
            if (!havePending || pendingKey != r.key) {
                havePending = true;
                pendingKey = r.key;
                break;
            }
            havePending = false;
            haveLast = true;
            lastKey = r.key;
            emptiedSinceLast = false;
            said = Said::Nothing;
            ++handled;
            if (r.outcome == IdentifyResult::Unknown) {
                ++skipped;
                terminal.line(Cli::tr("Cartridge %1: key %2 is not in the catalogue: skipped.")
                                  .arg(handled)
                                  .arg(keyText(r.key)));
            } else {
                for (const QString& line : runner::identifyMessages(r))
                    terminal.line(line);
                const QString file = intoPath(arguments, r);
                Arguments each = arguments;
                each.reportFile = reportBeside(file);
                dumping = true;
                const bool ok = dumpCartridge(each, terminal, jobs, &r, file, &interrupt);
                dumping = false;
                if (ok) {
                    ++dumped;
                    terminal.line(Cli::tr("Cartridge %1: %2 dumped into %3.")
                                      .arg(handled)
                                      .arg(r.info.title, QDir::toNativeSeparators(file)));
                } else {
                    ++failed;
                    terminal.line(Cli::tr("Cartridge %1: %2: the dump failed.").arg(handled).arg(r.info.title));
                }
            }
            if (!stop)
                terminal.note(Cli::tr("Waiting for the next cartridge. Ctrl-C ends the watch."));
            break;
        }
        }
        if (stop)
            break;
        QTimer::singleShot(kPollMs, &wait, &QEventLoop::quit);
        wait.exec();
    }
    terminal.line(Cli::tr("Watch ended: %1 dumped, %2 skipped, %3 failed.").arg(dumped).arg(skipped).arg(failed));
    return failed > 0 ? kExitFailure : kExitSuccess;
}

}  // namespace kd::cli
