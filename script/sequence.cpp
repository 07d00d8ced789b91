#include "script/sequence.h"

#include <QCoreApplication>
#include <QFile>
#include <QObject>

#include <squirrel.h>
#include <sqstdio.h>

#include "device/clock.h"
#include "device/packets.h"
#include "format/hostpath.h"
#include "script/scripthost.h"
#include "script/vm.h"

namespace kd::script {

using kd::format::hostPath;
namespace {

// Step lines are translated in the context they have always had.
QString stepText(const char* text) { return QCoreApplication::translate("QObject", text); }

} // namespace

void busyWait(int ms) { device::systemClock().spinFor(std::chrono::milliseconds(ms)); }

EraseWait waitForErase(ScriptJob* job, const ReadOp& read, uint32_t address)
{
    const int limit = job->scriptRequest().eraseLimitMs > 0 ? job->scriptRequest().eraseLimitMs : kEraseLimitMs;
    uint8_t value = 0;
    bool answered = true;
    const auto poll = [&]() {
        uint8_t byte = 0;
        answered = read && read(address, &byte, 1) == 1;
        if (answered)
            value = byte;
    };
    const auto seconds = [](int ms) { return QString::number(ms / 1000.0); };
    // The dumper's clock: the system's spins, a simulated device's moves on.
    device::Clock& clock = job->bus().clock();
    const auto pause = [&clock]() { clock.spinFor(std::chrono::milliseconds(kErasePollMs)); };
    int waited = kErasePollMs;
    pause();
    poll();
    while (value != kErasedByte) {
        if (!answered) {
            ++job->bus().faults.shortReads;
            return EraseWait::DeviceFault;
        }
        if (job->cancelRequestedByUser())
            return EraseWait::Cancelled;
        if (waited == kErasePollMs)
            job->logLine(
                QObject::tr("The cartridge is still erasing: waiting at most %1 seconds. Cancel stops the wait.")
                    .arg(seconds(limit)));
        else if (waited % kEraseReportMs == 0)
            job->logLine(QObject::tr("Still erasing after %1 seconds.").arg(seconds(waited)));
        if (waited >= limit) {
            job->logLine(QObject::tr("The cartridge did not finish erasing in %1 seconds: it is not a flash cartridge "
                                     "this mapper's script can erase, or its chip is broken. Nothing was programmed.")
                             .arg(seconds(waited)));
            return EraseWait::TimedOut;
        }
        pause();
        poll();
        waited += kErasePollMs;
    }
    return EraseWait::Erased;
}

bool runEntrySequence(HSQUIRRELVM vm, ScriptJob* job, const JobKindInfo& kind)
{
    const ScriptRequest request = job->scriptRequest();
    const QByteArray path = hostPath(request.scriptPath);
    if (!loadScript(vm, path)) {
        job->logLine(QObject::tr("dump core script error\n"));
        return false;
    }
    return runEntrySteps(vm, job, kind);
}

bool runEntrySteps(HSQUIRRELVM vm, ScriptJob* job, const JobKindInfo& kind)
{
    const ScriptRequest request = job->scriptRequest();
    const auto value = [&request](EntryValue v) -> qint32 {
        switch (v) {
        case EntryValue::PrgSize: return request.prgSize;
        case EntryValue::ChrSize: return request.chrSize;
        case EntryValue::WindowKey:
            // Passed as the script sees integers: a CRC with its top bit set
            // arrives negative.
            return static_cast<qint32>(request.windowKey);
        }
        return 0;
    };
    const device::DeviceOps& ops = job->bus().ops();

    // Every step runs even after an earlier one failed, but any failed step
    // whose result counts fails the job: a dump with a broken PRG half is not a
    // success because its CHR half went well.
    bool failed = false;
    for (const EntryStep& step : kind.steps) {
        if (step.entry == nullptr)
            break;
        if (step.onlyWithChr && request.chrSize == 0)
            continue;
        job->logLine(stepText(step.before));
        job->stepStarted(step);
        const SQInteger result = callEntryPoint(vm, step.entry, job, {value(step.first), value(step.second)});
        // A failed read or send ends the phase at once, whether or not the
        // script caught the error: what follows would work on a dumper that is
        // gone, and the job says what happened.
        if (job->deviceFaulted())
            return false;
        if (step.erasePoll == EntryStep::Poll::None) {
            if (result < 0)
                failed = true;
        } else {
            // The erase entry points only start the erase; the polls decide.
            const bool cpu = step.erasePoll == EntryStep::Poll::Cpu;
            if (waitForErase(job, cpu ? ops.readCpu : ops.readPpu, cpu ? kPrgErasePoll : kChrErasePoll)
                != EraseWait::Erased)
                return false;
        }
        job->logLine(stepText(step.after));
    }
    return !failed;
}

} // namespace kd::script
