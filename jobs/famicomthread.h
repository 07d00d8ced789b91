// The job worker: runs one cartridge job (dump, flash, SRAM read or write)
// on a thread of its own and reports through three signals. What a job kind
// does is read from the job-kind table (script/jobkinds.h); the worker runs
// its phases: open the link, check the slot, prepare the block, run the
// script, verify, save.
#pragma once

#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "device/link.h"
#include "report/dumpreport.h"
#include "format/ines.h"
#include "script/jobkinds.h"
#include "script/scriptjob.h"
#include "script/sequence.h"

namespace kd::script {
class ScriptPhase;
}

// Not in a namespace: the translation context of its messages must be
// exactly "FamicomThread".
class FamicomThread : public QThread, public kd::script::ScriptJob {
    Q_OBJECT

public:
    using JobKind = kd::script::JobKind;
    static constexpr JobKind dump_rom = kd::script::dump_rom;
    static constexpr JobKind flash_rom = kd::script::flash_rom;
    static constexpr JobKind read_sram = kd::script::read_sram;
    static constexpr JobKind write_sram = kd::script::write_sram;

    explicit FamicomThread(QObject* parent = nullptr);
    ~FamicomThread() override;

    // Job parameters: written by the caller while no job runs, read by run().
    // 1 once the user asked to cancel; the only field written while a job runs.
    std::atomic<int> cancelRequested{0};
    QString filePath;   // target of dump_rom/read_sram, source of flash_rom/write_sram
    QString scriptPath; // the mapper script, <app dir>/mapper/<number>.nut
    JobKind jobKind = dump_rom;
    int mapperNumber = 0;
    int prgSize = 0;   // flash_rom: from the image header; SRAM jobs: ramSize
    int chrSize = 0;   // flash_rom: from the image header
    int ramSize = 0;   // non-zero marks a battery-backed cartridge
    int mirroring = 0; // VERTICAL 0, HORIZONTAL 1, AUTO 3, 4-SCREEN 4
    quint8 oldAdapter = 0;
    int bufferLength = 0; // also the total of every progress report
    int prgCursor = 0;    // next PRG (or SRAM) byte in buffer
    int chrCursor = 0;    // next CHR byte in buffer
    quint32 prgCrc = 0;   // CRC-32 of CPU 0xE000-0xFFFF taken at preparation
    // flash_rom: the user chose to flash the image with mapperNumber's script
    // although its header names another mapper. Without it such an image is
    // refused before anything is erased.
    bool mapperOverride = false;
    // The longest wait for one erase (kd::script::kEraseLimitMs unless a test
    // shortened it).
    int eraseLimitMs = kd::script::kEraseLimitMs;
    std::unique_ptr<uint8_t[]> buffer; // exactly bufferLength bytes; null between jobs
    // The job's link to the dumper (the runner binds it to the process's
    // one) as the job's preparation left it: when open, the job does not open
    // it again, and a window it read is the slot check's. Closed at the end
    // of every job. It is also the job's cartridge bus: the natives read and
    // send through it, and it counts the device faults they meet.
    kd::device::DeviceLink link;
    // Dumps: the PRG and CHR checksums the catalogue lists for the
    // cartridge's identification key, given at preparation (this layer cannot
    // ask the catalogue). With any, a dump reads every range once; when its
    // checksums are one of these pairs the catalogue vouches for it, otherwise
    // it is read again, every range twice, as without them.
    std::vector<std::pair<quint32, quint32>> vouchedChecksums;
    // Dumps: the header to write (iNES 1.0 unless the user asks for NES 2.0),
    // and what an NES 2.0 header takes from the catalogue, given at
    // preparation: the console's timing and the board.
    kd::format::HeaderFormat headerFormat = kd::format::HeaderFormat::Ines1;
    kd::format::Timing timing = kd::format::Timing::Ntsc;
    // What a database's NES 2.0 header says of this cartridge's board
    // (submapper, work RAM, CHR RAM), when the catalogue has one.
    std::optional<kd::format::Nes2Facts> knownBoard;
    // The record of the last dump, filled once its bytes were read and
    // checked (valid), before dumped is emitted; cleared when a job starts.
    // Like the other fields it is read by the page only after the job's
    // signals, never while a job runs. The catalogue's part is the page's to
    // add (runner/dumpfacts.h).
    kd::report::DumpReport lastReport;

    // Emits log with the text decoded as UTF-8, untranslated.
    void logText(const char* text);

    // IEEE 802.3 CRC-32; a length of 0 gives 0.
    static quint32 computeCrc32(const uint8_t* data, uint32_t length);
    // The identification key: the CRC-32 of the window the link holds.
    quint32 windowKey() const;

    // Replaces the file at path with the block: the bytes go to a temporary
    // file in the same folder that is renamed over the target only when
    // complete, so a failed save leaves an existing file untouched. Returns
    // the bytes written, 0 on failure; then error (when given) holds the
    // system's reason.
    static uint32_t writeOutputFile(const QString& path, const uint8_t* data, uint32_t length,
                                    QString* error = nullptr);

    // Whether a job can save its file at path, checked before anything reaches
    // the cartridge: the folder exists, a file can be created in it, and an
    // existing file there is a file that may be replaced. False with the log
    // line that says why in reason.
    static bool checkDestination(const QString& path, QString& reason);

    // Spins on the time of day (no sleeping, no events) until ms milliseconds
    // have passed; survives midnight.
    static void busyWait(int ms);

    // The script phase's view of the job.
    kd::script::ScriptRequest scriptRequest() const override;
    uint8_t* jobData() override { return buffer.get(); }
    int jobLength() const override { return bufferLength; }
    int& cursor(Cursor which) override { return which == Cursor::Chr ? chrCursor : prgCursor; }
    kd::device::DeviceLink& bus() override { return link; }
    const kd::device::DeviceLink& bus() const override { return link; }
    void stepStarted(const kd::script::EntryStep& step) override { lastStep_ = &step; }
    void logLine(const QString& text) override { emit log(text); }
    void reportProgress(int done, int total) override;
    bool cancelRequestedByUser() const override { return cancelRequested.load() == 1; }
    const uint8_t* untouchedWindow() const override;

signals:
    void log(QString text);
    void set_progress(int ile, int max);
    void error(int err);
    // A dump's two checksums, emitted right after their log lines, so that the
    // page can look them up in the catalogue (which sits above this layer).
    void dumped(quint32 prgCrc, quint32 chrCrc);

public slots:
    void canceled();

protected:
    void run() override;

private:
    using KindInfo = kd::script::JobKindInfo;

    // Every field a job sets, as a job starts: nothing of the last one stays.
    void startFresh();
    // The phases of run(); each false one has logged why and ended the job.
    bool openLink();
    // A dump the catalogue may vouch for, read once; vouched when its
    // checksums are an entry's, else made ready to be read again.
    bool readOnceForTheCatalogue(const KindInfo& kind, bool& vouched);
    bool checkSlot(const KindInfo& kind);
    // phase: the script phase already made (SRAM jobs, whose script may give
    // the save's size), else null.
    bool prepareBuffer(const KindInfo& kind, kd::script::ScriptPhase* phase);
    // The three layouts of the block: a dump's image to fill; the image a
    // flash job loads and checks (and the device's key it fetches); a save
    // of the size the script gives, loaded from the file for Write RAM.
    bool layOutDump();
    bool loadFlashImage(const KindInfo& kind);
    bool layOutSave(const KindInfo& kind, kd::script::ScriptPhase* phase);
    bool runScript(kd::script::ScriptPhase* phase = nullptr);
    // After a dump read once: true when the catalogue vouches for what
    // arrived; otherwise logs so and makes the block ready to be read again.
    bool vouchedByCatalogue();
    // Before a dump is read again: the cartridge back in its power-on state
    // and its window checked; false when it ended the job.
    bool startSecondRound(const KindInfo& kind);
    bool verify(const KindInfo& kind);
    // A dump read to its end: how it was confirmed, the header, the
    // checksums and the record; false when bytes are missing or the
    // cartridge left the slot.
    bool verifyDump();
    // A dump confirmed by reading twice: the cartridge, put back in its
    // power-on state, still shows the window the job started from; false
    // (logged) when it does not or cannot be read.
    bool cartridgeStayed();
    // Dumps: writes the header the job asked for into the buffer; the iNES 1.0
    // one (logged) when NES 2.0 cannot describe the sizes.
    void writeHeader();
    // Dumps: the record of what was read, for lastReport.
    void recordDump(bool confirmed);
    // Read RAM: the save read once more from the power-on state must be the
    // same, and some RAM must have answered. Write RAM: the save read back
    // must be the file's bytes. Each logs why it is false.
    bool verifySaveRead();
    bool verifySaveWritten();
    // Sends the start command again (registers at power-on, as scripts expect
    // them) and reads the whole save into the block with the Read RAM job's
    // natives. False when the device failed; the counters say how.
    bool readSaveAgain();
    bool save(const KindInfo& kind);

    // Flash jobs, before the key request: what the image and the script allow.
    bool checkFlashImage(const kd::format::InesImage& image);
    // Flash jobs, after programming: reads every PRG and CHR byte back through
    // the script's dump entry points and compares them with the image.
    bool readBack();
    // After a device fault in a job that writes to the cartridge: what the
    // cartridge may hold now.
    void reportCartridgeState();

    bool allocate(qint64 length);
    bool loadUserFile();
    // Device faults the script was not told about; true when there were any.
    bool reportDeviceTrouble();
    void fail(const QString& message);
    void finish(bool success);

    // Flash jobs: the image's PRG and CHR as the file holds them, to check the
    // cartridge against once the block has been laid out again for reading.
    std::vector<uint8_t> flashImage_;
    // Flash jobs: the bytes before the PRG in the file (the header, and a
    // trainer when there is one).
    int flashPrgOffset_ = 0;
    // Set while a flash job reads the cartridge back, with the key its dump
    // entry points get.
    bool readingBack_ = false;
    quint32 readBackKey_ = 0;
    // The entry step the last script phase started, null before any.
    const kd::script::EntryStep* lastStep_ = nullptr;
    // The SRAM job's script phase while run() holds it: the save is read
    // again in it, the script loaded once.
    kd::script::ScriptPhase* phase_ = nullptr;
    // Set once a script phase of this job has run: its writes may have
    // switched what the bus shows since the link read the window.
    bool scriptRan_ = false;
    // Added to every progress report: a dump read again counts on from where
    // its single read ended, so the bar never goes back.
    int progressBase_ = 0;
    // Rounds the bar counts: 2 from the start of a dump the catalogue may
    // vouch for (its second round may follow), else 1. Every report's total
    // is the block's length times this.
    int progressRounds_ = 1;
    // A fixed total for every report of the job, when not 0: a flash job's
    // bar covers its programming and the read-back that follows.
    int progressTotal_ = 0;
    // Set once the catalogue vouched for the dump read once.
    bool confirmedByCatalogue_ = false;
    // The PRG and CHR checksums the catalogue vouched for: the buffer has not
    // changed since, so the log and the window take them as they are.
    std::pair<quint32, quint32> vouchedCrcs_;
};
