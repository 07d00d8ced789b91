#pragma once
// A ScriptJob without the job worker, for tests of the script phase: the
// host, the natives, the entry steps and the erase waits run against it
// alone. It holds the job's block and its two cursors, a device link over a
// dumper of its own (a test attaches it to a virtual dumper, or installs
// operations of its own), the request the script phase reads, and it notes
// what the phase tells the job. Safe to read once the phase has returned.

#include "device/dumper.h"
#include "device/link.h"
#include "script/jobkinds.h"
#include "script/scriptjob.h"

#include <QByteArray>
#include <QPair>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <cstdint>

namespace kd::testsupport {

class FakeScriptJob : public kd::script::ScriptJob, public kd::script::FlashSide {
public:
    using Cursor = kd::script::ScriptJob::Cursor;

    FakeScriptJob() { m_link.use(m_dumper); }

    kd::device::Dumper& dumper() { return m_dumper; }

    // What the script phase is asked to do.
    kd::script::ScriptRequest request;
    // The job's block, filled with a pattern that is neither 0x00 nor 0xFF
    // (layOut), and its cursors.
    QByteArray block;
    int prgCursor = 0;
    int chrCursor = 0;
    // The length the job gives instead of the block's, when not negative: a
    // job without a block that still names a length, as a worker's between
    // jobs.
    int claimedLength = -1;
    // The identification window the phase may start from; null: none.
    const uint8_t* window = nullptr;
    // Set to have the next erase poll stop the wait, as Cancel does.
    std::atomic<bool> cancelled{false};

    // What the phase told the job.
    QStringList lines;
    QVector<QPair<int, int>> progress;
    QVector<const kd::script::EntryStep*> steps;
    // What a flash phase's ID steps read (PRG, then CHR), and whether the
    // job goes on after them.
    QVector<kd::script::ChipAnswer> chips;
    bool acceptChips = true;
    // Flash bytes sent and left out as erased.
    quint64 programmed = 0;
    quint64 erased = 0;

    // A block of prg + chr bytes of 0xCC, the PRG cursor at 0 and the CHR
    // cursor after the PRG, as a dump lays it out.
    void layOut(int prg, int chr)
    {
        block = QByteArray(prg + chr, char(0xCC));
        prgCursor = 0;
        chrCursor = prg;
    }

    kd::script::ScriptRequest scriptRequest() const override { return request; }
    uint8_t* jobData() override { return block.isEmpty() ? nullptr : reinterpret_cast<uint8_t*>(block.data()); }
    int jobLength() const override { return claimedLength >= 0 ? claimedLength : block.size(); }
    int& cursor(Cursor which) override { return which == Cursor::Chr ? chrCursor : prgCursor; }
    kd::device::DeviceLink& bus() override { return m_link; }
    const kd::device::DeviceLink& bus() const override { return m_link; }
    void stepStarted(const kd::script::EntryStep& step) override { steps << &step; }
    void logLine(const QString& text) override { lines << text; }
    void reportProgress(int done, int total) override { progress << qMakePair(done, total); }
    bool cancelRequestedByUser() const override { return cancelled; }
    const uint8_t* untouchedWindow() const override { return window; }
    // A flash phase's image is the block as it stands: PRG from 0, CHR after
    // the request's PRG size.
    kd::script::FlashSide* flashSide() override { return this; }
    const uint8_t* imageRange(Cursor which, uint32_t offset, uint32_t length) const override
    {
        const uint32_t start = which == Cursor::Chr ? uint32_t(request.prgSize) : 0;
        const uint32_t size = uint32_t(which == Cursor::Chr ? request.chrSize : request.prgSize);
        if (uint64_t(offset) + length > size || start + size > uint32_t(block.size()))
            return nullptr;
        return reinterpret_cast<const uint8_t*>(block.constData()) + start + offset;
    }
    void countFlashed(Cursor, uint32_t sent, uint32_t skipped) override
    {
        programmed += sent;
        erased += skipped;
    }
    void reportFlashProgress() override {}
    bool chipIdentified(bool, const kd::script::ChipAnswer& answer) override
    {
        chips << answer;
        return acceptChips;
    }
    int eraseLimitMs(bool) const override { return request.eraseLimitMs; }

private:
    kd::device::Dumper m_dumper;
    kd::device::DeviceLink m_link;
};

} // namespace kd::testsupport
