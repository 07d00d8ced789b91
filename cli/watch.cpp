// dump --watch: a stack of cartridges in one sitting. The slot is polled
// with the identification the Info button runs; a cartridge counts as new
// when its window is neither the last one handled nor banks of its dump
// (a discrete board's latch keeps the bank its dump selected last, so the
// cartridge just dumped may show another window than before), or the slot
// read empty in between (the same game twice), and once the same key has
// been read on two polls in a row: a cartridge half pushed in can show a
// stable but wrong window for a moment.
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "device/clock.h"
#include "device/dumper.h"
#include "format/crc32.h"
#include "report/dumpcheck.h"
#include "runner/identify.h"
#include "runner/jobrunner.h"

#include <QCoreApplication>
#include <QDir>

namespace kd::cli {

namespace {

using runner::IdentifyResult;

// Gently: two reads of 8 KiB a second keep the dumper nearly idle, and a
// user swapping cartridges takes longer than that anyway.
constexpr int kPollMs = 1000;
// A Ctrl-C between two polls ends the wait within one slice of it.
constexpr int kPollSliceMs = 50;
static_assert(kPollMs % kPollSliceMs == 0, "the slices make up the wait");

// Waits kPollMs on the dumper's clock, handling the events (a Ctrl-C)
// after each slice, until stop is set.
void waitForNextPoll(kd::device::Clock& clock, const bool& stop)
{
    for (int waited = 0; waited < kPollMs && !stop; waited += kPollSliceMs) {
        clock.sleepFor(std::chrono::milliseconds(kPollSliceMs));
        QCoreApplication::processEvents();
    }
}

// What the polls have seen of the slot: which cartridge was handled last,
// whether the slot emptied since, a new key waiting for its second read,
// and what the user was last told.
class SlotWatch {
public:
    // True when r is a cartridge to handle now: a new key read on two polls
    // in a row. Tells the user once when the dumper or a cartridge is awaited.
    bool isNewCartridge(const IdentifyResult& r, Terminal& terminal)
    {
        if (r.outcome != IdentifyResult::Unstable)
            m_unstablePolls = 0;
        switch (r.outcome) {
        case IdentifyResult::NoDumper:
        case IdentifyResult::InitError:
            m_havePending = false;
            if (m_said != Said::Dumper)
                terminal.note(Cli::tr("Waiting for the dumper."));
            m_said = Said::Dumper;
            return false;
        case IdentifyResult::ReadError: m_havePending = false; return false;
        case IdentifyResult::Unstable:
            // Contacts still settling, as a cartridge being pushed in; one
            // that reads differently poll after poll does not make contact.
            m_havePending = false;
            if (++m_unstablePolls >= kUnstablePolls && m_said != Said::Unstable) {
                terminal.note(Cli::tr("The cartridge in the slot does not read the same twice: it does not make good "
                                      "contact. Clean its contacts and put it in again."));
                m_said = Said::Unstable;
            }
            return false;
        case IdentifyResult::Blank:
            m_havePending = false;
            m_emptiedSinceLast = true;
            if (m_said != Said::Slot)
                terminal.note(Cli::tr("Waiting for a cartridge."));
            m_said = Said::Slot;
            return false;
        case IdentifyResult::Known:
        case IdentifyResult::Unknown: break;
        }
        if (m_haveLast && !m_emptiedSinceLast && (r.windowKey == m_lastKey || showsLastDump(r)))
            return false; // the last one is still in
        if (!m_havePending || m_pendingKey != r.windowKey) {
            m_havePending = true;
            m_pendingKey = r.windowKey;
            return false;
        }
        m_havePending = false;
        m_haveLast = true;
        m_lastKey = r.windowKey;
        m_emptiedSinceLast = false;
        m_said = Said::Nothing;
        return true;
    }

    // The PRG the last cartridge's dump read; empty when it read none.
    void dumped(const QByteArray& prg) { m_lastPrg = prg; }

private:
    bool showsLastDump(const IdentifyResult& r) const
    {
        return !m_lastPrg.isEmpty() && r.window.stable()
               && kd::report::windowInDump(r.window.bytes.data(),
                                           reinterpret_cast<const uint8_t*>(m_lastPrg.constData()), m_lastPrg.size());
    }

    // Polls in a row that read the slot unstable before the user is told.
    static constexpr int kUnstablePolls = 3;

    enum class Said { Nothing, Dumper, Slot, Unstable };
    int m_unstablePolls = 0;
    bool m_haveLast = false;        // a cartridge was handled
    QByteArray m_lastPrg;           // the PRG its dump read
    uint32_t m_lastKey = 0;         // its key
    bool m_emptiedSinceLast = true; // the slot read empty since then
    bool m_havePending = false;     // a new key read once, waiting for the second read
    uint32_t m_pendingKey = 0;
    Said m_said = Said::Nothing;
};

struct WatchCounts {
    int handled = 0;
    int dumped = 0;
    int skipped = 0;
    int failed = 0;
};

// One new cartridge: skipped when the catalogue does not know it (nothing
// to name its file or check its dump by), else dumped into the folder with
// its report beside it.
void takeCartridge(const Arguments& arguments, Terminal& terminal, JobRunner& jobs, const IdentifyResult& r,
                   InterruptWatch& interrupt, WatchCounts& counts)
{
    ++counts.handled;
    if (r.outcome == IdentifyResult::Unknown) {
        ++counts.skipped;
        terminal.line(Cli::tr("Cartridge %1: key %2 is not in the catalogue: skipped.")
                          .arg(counts.handled)
                          .arg(kd::format::crc32Text(r.windowKey)));
        return;
    }
    for (const QString& line : runner::identifyMessages(r))
        terminal.line(line);
    const QString file = intoPath(arguments, r);
    Arguments each = arguments;
    each.reportFile = reportBeside(file);
    if (dumpCartridge(each, terminal, jobs, &r, file, &interrupt)) {
        ++counts.dumped;
        terminal.line(Cli::tr("Cartridge %1: %2 dumped into %3.")
                          .arg(counts.handled)
                          .arg(r.info.title, QDir::toNativeSeparators(file)));
    } else {
        ++counts.failed;
        terminal.line(Cli::tr("Cartridge %1: %2: the dump failed.").arg(counts.handled).arg(r.info.title));
    }
}

} // namespace

int runWatch(const Arguments& arguments, Terminal& terminal, JobRunner& jobs)
{
    // Ctrl-C ends the watch: at once while it waits, after the dump when
    // one runs (a dump cannot be cancelled); a second Ctrl-C quits at once.
    InterruptWatch interrupt;
    bool stop = false;
    bool dumping = false;
    QObject::connect(&interrupt, &InterruptWatch::interrupted, &interrupt, [&]() {
        stop = true;
        if (dumping)
            terminal.note(Cli::tr("The watch ends after this dump. Press Ctrl-C again to quit at once."));
    });

    SlotWatch slot;
    WatchCounts counts;
    terminal.note(Cli::tr("Watching the dumper: put a cartridge in. Ctrl-C ends the watch."));
    while (!stop) {
        // A cartridge to dump keeps this opening of the dumper for its job.
        const IdentifyResult r = jobs.identifyForJob(arguments.settings.oldAdapter);
        if (slot.isNewCartridge(r, terminal)) {
            dumping = true;
            const int dumpedBefore = counts.dumped + counts.failed;
            takeCartridge(arguments, terminal, jobs, r, interrupt, counts);
            const kd::report::DumpReport& dump = jobs.report().dump;
            slot.dumped(counts.dumped + counts.failed > dumpedBefore && dump.valid
                            ? dump.image.mid(int(kd::format::kInesHeaderSize), dump.prgSize)
                            : QByteArray());
            dumping = false;
            if (!stop)
                terminal.note(Cli::tr("Waiting for the next cartridge. Ctrl-C ends the watch."));
        }
        if (stop)
            break;
        waitForNextPoll(jobs.dumper().clock(), stop);
    }
    terminal.line(Cli::tr("Watch ended: %1 dumped, %2 skipped, %3 failed.")
                      .arg(counts.dumped)
                      .arg(counts.skipped)
                      .arg(counts.failed));
    return counts.failed > 0 ? kExitFailure : kExitSuccess;
}

} // namespace kd::cli
