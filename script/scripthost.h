// The Squirrel host of a job's script phase: one fresh VM per job, the
// job kind's natives in its root table, and the entry-point call convention.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <initializer_list>

#include <squirrel.h>

#include "script/scriptjob.h"

class QString;

namespace kd::script {

struct JobKindInfo;

// Initial stack slots of a job's VM.
inline constexpr SQInteger kVmStackSize = 1024;
// Longest text one print or error call can put into the log.
inline constexpr int kPrintBufferSize = 1024;

// A new VM: job as its foreign pointer, print and error output into the
// job's log, standard error handlers, the I/O library, root table pushed.
HSQUIRRELVM createScriptVm(ScriptJob* job);

// Binds fn as the root-table slot name.
void registerNative(HSQUIRRELVM vm, const char* name, SQFUNCTION fn);

// Calls the root-table function name(d = job, values...). 0 when it ran
// to its end, negative when it is missing or raised an error. Leaves the
// stack as it found it; the function's own return value is dropped.
SQInteger callEntryPoint(HSQUIRRELVM vm, const char* name, ScriptJob* job, std::initializer_list<qint32> values);

// Loads the script file at path and runs its top level with the root table
// as this, as sqstd_dofile does; false when it cannot be read, does not
// compile or raises an error (reported through the VM's error handlers).
// Its compiled form is kept for the process, keyed by the file's whole
// content, so a script edited between jobs is compiled again. The VM's
// import(name) then takes libraries from the lib folder beside the file
// (<folder of path>/lib/<name>.nut), compiled and kept the same way.
bool loadScript(HSQUIRRELVM vm, const QByteArray& path);

// Pops the root table and closes the VM.
void closeScriptVm(HSQUIRRELVM vm);

// The VM's print and error function: one log line per call, at most 1023
// characters.
void scriptPrintHook(HSQUIRRELVM vm, const SQChar* format, ...);

// Largest save a script's ram_size may give.
inline constexpr int kMaxScriptRamSize = 0x100000;

// What a script's optional ram_size(size) gives in a VM the script is
// loaded in: for boards whose save is not simply the settings' size (a
// serial EEPROM, RAM beside the PRG RAM). size when the script has no
// ram_size; -1 when it raised an error or gave no integer from 1 to
// kMaxScriptRamSize (the VM's error handler reports a raised error).
int askRamSize(HSQUIRRELVM vm, int size);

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

private:
    ScriptJob* m_job;
    const JobKindInfo* m_kind = nullptr;
    HSQUIRRELVM m_vm = nullptr;
    bool m_loaded = false;
};

// The whole script phase of the job in one call: ScriptPhase(job).run().
bool runJobScript(ScriptJob* job);

} // namespace kd::script
