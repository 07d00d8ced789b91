// The script phase of a job as the layers above see it: one fresh VM per
// job with the job kind's natives (script/vm.h holds the VM itself), the
// questions a job asks its script before it starts, and the phase that runs
// its entry steps.
#pragma once

#include "script/scriptjob.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kd::script {

struct JobKindInfo;

// Largest save a script's ram_size may give.
inline constexpr int kMaxScriptRamSize = 0x100000;

// What a flash job's script says of an image before anything is erased.
struct FlashScriptCheck {
    enum class Outcome {
        Ok,
        LoadFailed,     // the script does not load (its report is in the log)
        MissingEntries, // it lacks entry points a flash job and its read-back call
        SizeRefused     // its flash_check(prgSize, chrSize) raised an error
    };
    Outcome outcome = Outcome::Ok;
    QStringList missing; // MissingEntries: the names, in the order they are called
    QString reason;      // SizeRefused: the script's message
};

// Asks the job's script, in a VM of its own without natives, whether it
// can flash an image of these sizes: it must define every entry point the
// flash job calls (the CHR ones only for CHR), the dump entry points that
// read the cartridge back, and, when it defines flash_check, that must not
// raise an error for the sizes.
FlashScriptCheck checkFlashScript(ScriptJob* job, int prgSize, int chrSize);

// The size of the save of a job of size bytes (the settings' choice) by
// the script at path, loaded in a VM of its own without natives or job:
// what its ram_size gives, size when it has none, -1 when it does not load
// or ram_size fails. Its output goes nowhere. For callers that only ask
// (identification presets); a job asks its own phase (ScriptPhase).
int scriptRamSizeAt(const QString& path, int size);

// The script phase of one job: a VM with the natives its kind lends
// (script/jobkinds.h) and the job's script, loaded once when the phase is
// made (its top level and compile errors reach the log once). A job that
// must know the size of its save before it lays out its data asks ramSize
// of the loaded script, then run()s the entry steps in the same VM.
class ScriptPhase {
public:
    explicit ScriptPhase(ScriptJob* job);
    ~ScriptPhase();
    ScriptPhase(const ScriptPhase&) = delete;
    ScriptPhase& operator=(const ScriptPhase&) = delete;

    // askRamSize of the loaded script; size when it did not load (run() then
    // says so) or the kind is unknown.
    int ramSize(int size);
    // The entry steps. True when they succeeded; false when the script did
    // not load ("dump core script error\n" logged) or the kind is unknown
    // ("Unknow operate!" logged).
    bool run();
    // The entry steps of another job kind in the same VM: the natives only
    // this phase's kind lends are taken back and the other kind's lent, so
    // the script sees what a job of that kind sees (a Write RAM reads its
    // save back as a Read RAM, without loading the script again).
    bool runAs(int kind);
    // The natives of another job kind lent, as runAs does, without running
    // its steps: the next run() is that kind's.
    void lend(int kind);

private:
    // The VM, in script/'s own sources.
    struct Vm;

    ScriptJob* m_job;
    const JobKindInfo* m_kind = nullptr;
    std::unique_ptr<Vm> m_vm;
    bool m_loaded = false;
};

// The whole script phase of the job in one call: ScriptPhase(job).run().
bool runJobScript(ScriptJob* job);

} // namespace kd::script
