// The job worker: runs one cartridge job (dump, flash, SRAM read or write)
// on a thread of its own and reports through three signals. The runner hands
// it the job as one JobSpec while it is idle; run() opens the link, checks
// the slot, and has the job kind's class (jobs/dumpjob.h, flashjob.h,
// savejob.h, as the job-kind table names it) lay out the block, run the
// script phase, verify and save.
#pragma once

#include "device/link.h"
#include "jobs/imagebuffer.h"
#include "jobs/jobcontext.h"
#include "jobs/jobspec.h"
#include "report/dumpreport.h"
#include "script/jobkinds.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <memory>

Q_DECLARE_METATYPE(kd::report::DumpReport)

// Not in a namespace: the translation context of its messages must be
// exactly "FamicomThread".
class FamicomThread : public QThread, private kd::jobs::JobContext {
    Q_OBJECT

public:
    using JobKind = kd::script::JobKind;
    static constexpr JobKind dump_rom = kd::script::dump_rom;
    static constexpr JobKind flash_rom = kd::script::flash_rom;
    static constexpr JobKind read_sram = kd::script::read_sram;
    static constexpr JobKind write_sram = kd::script::write_sram;

    explicit FamicomThread(QObject* parent = nullptr);
    ~FamicomThread() override;

    // The job's fields, all written by the worker itself: by setJob from the
    // job's spec, by run() and, for the block's cursors, by the natives.
    // 1 once the user asked to cancel; the only field written while a job runs.
    std::atomic<int> cancelRequested{0};
    QString filePath;   // target of dump_rom/read_sram, source of flash_rom/write_sram
    QString scriptPath; // the mapper script, <app dir>/mapper/<number>.nut
    JobKind jobKind = dump_rom;
    int mapperNumber = 0;
    int prgSize = 0;   // flash_rom: from the image header; SRAM jobs: the save's size
    int chrSize = 0;   // flash_rom: from the image header
    int ramSize = 0;   // non-zero marks a battery-backed cartridge
    int mirroring = 0; // VERTICAL 0, HORIZONTAL 1, AUTO 3, 4-SCREEN 4
    quint8 oldAdapter = 0;
    int bufferLength = 0;         // also the total of every progress report
    int prgCursor = 0;            // next PRG (or SRAM) byte in buffer
    int chrCursor = 0;            // next CHR byte in buffer
    quint32 prgCrc = 0;           // the identification window's key, taken at preparation
    kd::jobs::ImageBuffer buffer; // bufferLength bytes; none between jobs

    // The next job, while no job runs: its spec's values go into the fields
    // above, the rest (the link, the window, the catalogue's word) the job
    // keeps for itself.
    void setJob(const kd::jobs::JobSpec& spec);
    // The device faults the last job met (read once it has ended).
    const kd::device::DeviceFaults& faults() const { return m_link.faults; }

    // Emits log with the text decoded as UTF-8, untranslated.
    void logText(const char* text);

    // What the running job does to a flash cartridge's ROM now, for what a
    // Cancel can still do (read from another thread).
    enum class Stage { Other, BeforeErase, Erasing, Programming, ReadingBack };
    Stage stage() const { return m_stage.load(); }
    // IEEE 802.3 CRC-32; a length of 0 gives 0.
    static quint32 computeCrc32(const uint8_t* data, uint32_t length);
    // The user's files are written by jobs/outputfile.h; these forward to it.
    static uint32_t writeOutputFile(const QString& path, const uint8_t* data, uint32_t length,
                                    QString* error = nullptr);
    static bool checkDestination(const QString& path, QString& reason);
    // Spins on the clock (no sleeping, no events) until ms milliseconds have
    // passed.
    static void busyWait(int ms);

signals:
    void log(QString text);
    void set_progress(int ile, int max);
    void error(int err);
    // A dump's record, once its bytes were read and checked, right after its
    // checksum lines, so that the runner can look it up in the catalogue
    // (which sits above this layer).
    void dumped(kd::report::DumpReport report);

public slots:
    void canceled();

protected:
    void run() override;

private:
    using KindInfo = kd::script::JobKindInfo;

    // The job's phases: the ones every kind shares, then the kind's own.
    void runPhases();
    // The phases of run() the kinds share; each false one has logged why and
    // ended the job.
    bool openLink();
    bool checkSlot();
    void finish(bool success);

    // The script phase's view of the job (kd::script::ScriptJob).
    kd::script::ScriptRequest scriptRequest() const override;
    uint8_t* jobData() override { return buffer.get(); }
    QByteArray jobBytes() const override { return buffer.bytes(); }
    int jobLength() const override { return bufferLength; }
    int& cursor(Cursor which) override { return which == Cursor::Chr ? chrCursor : prgCursor; }
    kd::device::DeviceLink& bus() override { return m_link; }
    const kd::device::DeviceLink& bus() const override { return m_link; }
    void stepStarted(const kd::script::EntryStep& step) override;
    void logLine(const QString& text) override { emit log(text); }
    void reportProgress(int done, int total) override;
    void bytesRead(Cursor which, int at, int count) override;
    bool cancelRequestedByUser() const override { return cancelRequested.load() == 1; }
    bool stopScriptNow() const override;
    const uint8_t* untouchedWindow() const override;
    kd::script::FlashSide* flashSide() override { return m_kind ? m_kind->flashSide() : nullptr; }

    // The job kind's view of the job (kd::jobs::JobContext).
    const kd::jobs::JobSpec& spec() const override { return m_spec; }
    const kd::jobs::IdentifyWindow& window() const override { return m_window; }
    int jobPrgSize() const override { return prgSize; }
    int jobChrSize() const override { return chrSize; }
    void setJobSizes(int prg, int chr) override;
    quint32 jobWindowKey() const override { return prgCrc; }
    bool allocate(qint64 length) override;
    bool loadUserFile() override;
    kd::jobs::JobProgress& progress() override { return m_progress; }
    bool runScript(kd::script::ScriptPhase* phase) override;
    void setReadBack(bool on, quint32 windowKey) override;
    const kd::script::EntryStep* lastStep() const override { return m_lastStep; }
    bool startAgain() override;
    void fail(const QString& line) override;
    bool reportDeviceTrouble() override;
    void reportDump(const kd::report::DumpReport& report) override { emit dumped(report); }

    kd::jobs::JobSpec m_spec;
    const KindInfo* m_kindInfo = nullptr;
    std::unique_ptr<kd::jobs::KindJob> m_kind;
    // The job's link to the dumper and its cartridge bus: the natives read
    // and send through it, and it counts the device faults they meet.
    kd::device::DeviceLink m_link;
    // The window the slot check judged: the spec's, or one the job read.
    kd::jobs::IdentifyWindow m_window;
    kd::jobs::JobProgress m_progress;
    // The entry step the last script phase started, null before any.
    const kd::script::EntryStep* m_lastStep = nullptr;
    // Set once a script phase of this job has run: its writes may have
    // switched what the bus shows since the window was read.
    bool m_scriptRan = false;
    // A flash job reading back what it programmed, with the key its dump
    // entry points get.
    bool m_readingBack = false;
    std::atomic<Stage> m_stage{Stage::Other};
    quint32 m_readBackWindowKey = 0;
};
