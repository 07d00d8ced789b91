// A save job: the SRAM read into the block and saved (Read RAM), or the
// user's save written into it (Write RAM). Either way the save is read once
// more afterwards, after a start command: a Read RAM must read the same
// twice, a Write RAM must read back as the file. The save a job replaces is
// kept first (jobs/savebackups.h): the cartridge's, read before a Write RAM
// writes anything, and the .sav a Read RAM replaces.
#pragma once

#include "jobs/jobcontext.h"
#include "script/scripthost.h"

#include <QCoreApplication>

#include <memory>

namespace kd::jobs {

class SaveJob : public KindJob {
    Q_DECLARE_TR_FUNCTIONS(FamicomThread)

public:
    using KindJob::KindJob;

    // The script phase is made and the script loaded first: a save's size
    // may be the script's to say (ram_size). Then the block of the save's
    // size, loaded from the user's file for a Write RAM.
    bool prepare() override;
    bool runScript() override;
    bool verify() override;
    bool save() override;
    void reportCartridgeState() override;

private:
    // Read RAM: the kind saves its file; Write RAM loads it.
    bool readsCartridge() const { return m_kind.savesFile; }
    // Read RAM: some RAM must have answered, and the save read once more
    // must be the same. Write RAM: the save read
    // back must be the file's bytes. Each logs why it is false.
    bool verifySaveRead();
    bool verifySaveWritten();
    // Sends the start command again (the chips with a reset of their own at
    // power-on; a discrete board's latch keeps what it holds, and the script
    // selects what it reads itself) and reads the whole save into the block
    // with the Read RAM job's natives, in the phase that ran the job. False
    // when the device failed; the counters say how. The progress bar goes on
    // from its base.
    bool readSaveIntoBlock();
    // The same, counted as a round of the bar of its own.
    bool readSaveAgain();
    // Write RAM: the save the cartridge holds, read and kept before anything
    // is written, the block then the file's again. False when that ended the
    // job: nothing was written.
    bool keepCartridgeSave();
    // Read RAM: the .sav about to be replaced, kept; false (logged) when it
    // could not be, and the file is then left as it was.
    bool keepReplacedFile();

    std::unique_ptr<kd::script::ScriptPhase> m_phase;
};

} // namespace kd::jobs
