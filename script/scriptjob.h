// What the script phase needs from the job it runs in, owned by this layer
// and implemented by the worker: the job's block of bytes and its two
// cursors, the job's cartridge bus (the device link, which checks reads and
// counts the device's faults), the log, progress and Cancel. The natives
// reach the job only through it, so the script host knows nothing of the
// worker.
#pragma once

#include "device/link.h"
#include "script/cpumemo.h"
#include "script/jobkinds.h"

#include <QString>

#include <cstdint>

namespace kd::script {

// What a job asks of its script: which kind of job, which script, and the
// values the entry points receive.
struct ScriptRequest {
    int kind = 0;          // a JobKind (script/jobkinds.h)
    QString scriptPath;    // <app dir>/mapper/<number>.nut
    qint32 prgSize = 0;    // PRG bytes; the SRAM size for SRAM jobs
    qint32 chrSize = 0;    // CHR bytes
    quint32 windowKey = 0; // the identification window's key, passed to the dump entry points
    // The longest wait for one erase, in milliseconds.
    int eraseLimitMs = 0;
    // A flash job reading back what it programmed: the script's dump entry
    // points, with the dump natives, into the job's block.
    bool readBack = false;
    // A script error reports its call stack and locals too, not one line.
    bool debug = false;
};

// What the ID step of a flash job read of the chip in one socket.
struct ChipAnswer {
    enum class Outcome {
        Codes,    // the chip answered with these codes
        NoAnswer, // the bytes read the same in and out of the ID command
        Failed,   // the script's ID step raised an error or returned no codes
    } outcome = Outcome::Failed;
    uint8_t manufacturer = 0;
    uint8_t device = 0;
};

class FlashSide;

class ScriptJob {
public:
    enum class Cursor { Prg, Chr };

    virtual ~ScriptJob() = default;

    virtual ScriptRequest scriptRequest() const = 0;

    // The job's block (null between jobs) and its length.
    virtual uint8_t* jobData() = 0;
    virtual int jobLength() const = 0;
    // The next PRG (or SRAM) byte and the next CHR byte in the block.
    virtual int& cursor(Cursor which) = 0;

    // The job's cartridge bus: the dumper's operations, reads checked as the
    // job requires, and the faults seen.
    virtual device::DeviceLink& bus() = 0;
    virtual const device::DeviceLink& bus() const = 0;
    // True once a read or a send of this script phase failed: the dumper is
    // gone or broken, and the script phase stops at once.
    bool deviceFaulted() const { return bus().faults.deviceFailed(); }
    // The entry step the script phase starts now, so that a job stopped half
    // way can tell what state the cartridge is in.
    virtual void stepStarted(const EntryStep& step) { (void)step; }

    // One line in the job's log, shown as it stands.
    virtual void logLine(const QString& text) = 0;
    // done out of total bytes.
    virtual void reportProgress(int done, int total) = 0;
    // A cartridge read has put count bytes into the block at `at` (which
    // cursor's bytes they are) and the cursor has moved past them: they stay
    // as they are for the rest of this script phase.
    virtual void bytesRead(Cursor which, int at, int count)
    {
        (void)which;
        (void)at;
        (void)count;
    }
    // True once the user asked to cancel.
    virtual bool cancelRequestedByUser() const = 0;
    // True when a Cancel stops the script at its next line: the job asked
    // to, and the job is at a stage where stopping leaves the cartridge as
    // it was (not while a flash job erases, programs or reads back, whose
    // own steps decide).
    virtual bool stopScriptNow() const { return cancelRequestedByUser(); }

    // What a flash job answers the natives and the entry steps beyond the
    // block; null for the other kinds.
    virtual FlashSide* flashSide() { return nullptr; }

    // The identification window's bytes (kIdentifyLength of them, at
    // kIdentifyAddress) when nothing has been written to the cartridge since
    // they were read, so the bus still shows them; else null. The script host
    // lets a script phase start from them instead of reading them again.
    virtual const uint8_t* untouchedWindow() const = 0;

    // The CPU bus bytes the job's script has seen and that no write since can
    // have switched away; bus-conflict-safe writes search them first. The
    // script host clears it when a script phase starts.
    CpuBusMemo& cpuMemo() { return m_cpuMemo; }

private:
    CpuBusMemo m_cpuMemo;
};

// A flash job's part of the script phase: its image, for the natives that
// program a chip from any place of it; its counts of what they sent; the
// chips its ID steps found and the erase waits' limits for them.
class FlashSide {
public:
    using Cursor = ScriptJob::Cursor;

    virtual ~FlashSide() = default;
    // length bytes of the image's PRG (Cursor::Prg) or CHR from offset; null
    // when the range lies outside it.
    virtual const uint8_t* imageRange(Cursor which, uint32_t offset, uint32_t length) const = 0;
    // A flash request went to the device: of its bytes, `programmed` were
    // sent to be programmed and `erased` left out for being 0xFF already.
    virtual void countFlashed(Cursor which, uint32_t programmed, uint32_t erased) = 0;
    // Progress of a script that programs the chip from places of the image
    // (the cursor does not move): the job reports it from its counts.
    virtual void reportFlashProgress() = 0;
    // After the ID step of the chip in the CHR socket (chr) or the PRG one:
    // whether the job goes on. False ends the script phase before anything
    // is erased; the job has logged why.
    virtual bool chipIdentified(bool chr, const ChipAnswer& answer) = 0;
    // The longest wait, in milliseconds, for the erase of the chip in the
    // CHR socket (chr) or the PRG one; 0: the erase wait's own limit.
    virtual int eraseLimitMs(bool chr) const = 0;
};

} // namespace kd::script
