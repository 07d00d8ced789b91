#include "script/sequence.h"

#include "device/clock.h"
#include "device/packets.h"
#include "format/hostpath.h"
#include "script/scripthost.h"
#include "script/vm.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <squirrel.h>
#include <sqstdio.h>

namespace kd::script {

using kd::format::hostPath;
namespace {

// Step lines are translated in the context they have always had.
QString stepText(const char* text) { return QCoreApplication::translate("QObject", text); }

// An ID step's result as the job takes it: codes as manufacturer * 256 +
// device, -1 for a chip that did not answer.
ChipAnswer chipAnswer(SQInteger result, SQInteger returned, bool integer)
{
    ChipAnswer answer;
    if (result < 0 || !integer || returned < -1 || returned > 0xFFFF)
        return answer;
    if (returned == -1) {
        answer.outcome = ChipAnswer::Outcome::NoAnswer;
        return answer;
    }
    answer.outcome = ChipAnswer::Outcome::Codes;
    answer.manufacturer = uint8_t(returned >> 8);
    answer.device = uint8_t(returned & 0xFF);
    return answer;
}

} // namespace

void busyWait(int ms) { device::systemClock().spinFor(std::chrono::milliseconds(ms)); }

EraseWait waitForErase(ScriptJob* job, const ReadOp& read, uint32_t address, bool chr)
{
    // A chip's worst case below one poll (an SST part's 100 ms) is over by
    // the first poll: a chip still busy then has failed.
    const FlashSide* flash = job->flashSide();
    const int asked = flash != nullptr ? flash->eraseLimitMs(chr) : job->scriptRequest().eraseLimitMs;
    const int limit = asked <= 0 ? kEraseLimitMs : asked < kErasePollMs ? kErasePollMs : asked;
    uint8_t value = 0;
    bool answered = true;
    const auto poll = [&]() {
        uint8_t byte = 0;
        answered = read && read(address, &byte, 1) == 1;
        if (answered)
            value = byte;
    };
    const auto seconds = [](int ms) { return QString::number(ms / 1000.0); };
    // The dumper's clock: the system's sleeps, a simulated device's moves on.
    // A chip erase takes seconds; the process must not burn a core on it.
    device::Clock& clock = job->bus().clock();
    const auto pause = [&clock]() { clock.sleepFor(std::chrono::milliseconds(kErasePollMs)); };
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
        if (waited >= limit)
            break;
        if (waited == kErasePollMs)
            job->logLine(
                QObject::tr("The cartridge is still erasing: waiting at most %1 seconds. Cancel stops the wait.")
                    .arg(seconds(limit)));
        else if (waited % kEraseReportMs == 0)
            job->logLine(QObject::tr("Still erasing after %1 seconds.").arg(seconds(waited)));
        pause();
        poll();
        waited += kErasePollMs;
    }
    if (value == kErasedByte)
        return EraseWait::Erased;
    job->logLine(QObject::tr("The cartridge did not finish erasing in %1 seconds: it is not a flash cartridge "
                             "this mapper's script can erase, or its chip is broken. Nothing was programmed.")
                     .arg(seconds(waited)));
    return EraseWait::TimedOut;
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
    bool erasing = false; // an erase step has begun
    for (const EntryStep& step : kind.steps) {
        if (step.entry == nullptr)
            break;
        if (step.onlyWithChr && request.chrSize == 0)
            continue;
        // A Cancel that came while the chips were identified stops the job
        // before its first erase, while the cartridge still holds all it held.
        if (step.erasePoll != EntryStep::Poll::None && !erasing && job->cancelRequestedByUser()) {
            job->logLine(QObject::tr("Cancelled before anything was erased: the cartridge holds what it held."));
            return false;
        }
        // A script without the step fails the job in words that name it,
        // before anything of the step is sent.
        if (!hasRootFunction(vm, step.entry)) {
            job->logLine(QObject::tr("The mapper script %1 has no function %2, which this job calls.")
                             .arg(QFileInfo(request.scriptPath).fileName(), QLatin1String(step.entry)));
            return false;
        }
        // The step has begun when its line shows: what a Cancel does then
        // follows from the step.
        job->stepStarted(step);
        job->logLine(stepText(step.before));
        SQInteger returned = 0;
        bool integer = false;
        const SQInteger result =
            callEntryPoint(vm, step.entry, job, {value(step.first), value(step.second)}, returned, integer);
        // A failed read or send ends the phase at once, whether or not the
        // script caught the error: what follows would work on a dumper that is
        // gone, and the job says what happened.
        if (job->deviceFaulted())
            return false;
        // The line hook stopped the script at a Cancel (scripthost.cpp).
        if (result < 0 && job->stopScriptNow()) {
            // A flash job is stopped so only before it erases (stopScriptNow).
            job->logLine(
                hasEraseWait(kind)
                    ? QObject::tr("Cancelled before anything was erased: the cartridge holds what it held.")
                    : QObject::tr("Cancelled: the mapper script was stopped in %1.").arg(QLatin1String(step.entry)));
            return false;
        }
        if (step.chipId != EntryStep::ChipId::None) {
            FlashSide* flash = job->flashSide();
            const bool chr = step.chipId == EntryStep::ChipId::Chr;
            if (flash != nullptr && !flash->chipIdentified(chr, chipAnswer(result, returned, integer)))
                return false;
        } else if (step.erasePoll == EntryStep::Poll::None) {
            if (result < 0)
                failed = true;
        } else {
            // The erase entry points only start the erase; the polls decide.
            erasing = true;
            const bool cpu = step.erasePoll == EntryStep::Poll::Cpu;
            if (waitForErase(job, cpu ? ops.readCpu : ops.readPpu, cpu ? kPrgErasePoll : kChrErasePoll, !cpu)
                != EraseWait::Erased)
                return false;
        }
        if (step.after != nullptr)
            job->logLine(stepText(step.after));
    }
    return !failed;
}

} // namespace kd::script
