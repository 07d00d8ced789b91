// The Squirrel host of a job's script phase: one fresh VM per job, the
// job kind's natives in its root table, and the entry-point call convention.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <initializer_list>

#include <squirrel.h>

#include "script/scriptjob.h"

namespace kd::script {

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
SQInteger callEntryPoint(HSQUIRRELVM vm, const char* name, ScriptJob* job,
                         std::initializer_list<qint32> values);

// Loads the script file at path and runs its top level with the root table
// as this, as sqstd_dofile does; false when it cannot be read, does not
// compile or raises an error (reported through the VM's error handlers).
// Its compiled form is kept for the process, keyed by the file's whole
// content, so a script edited between jobs is compiled again.
bool loadScript(HSQUIRRELVM vm, const QByteArray& path);

// Pops the root table and closes the VM.
void closeScriptVm(HSQUIRRELVM vm);

// The VM's print and error function: one log line per call, at most 1023
// characters.
void scriptPrintHook(HSQUIRRELVM vm, const SQChar* format, ...);

// Largest save a script's ram_size may give.
inline constexpr int kMaxScriptRamSize = 0x100000;

// The size of the save an SRAM job of size bytes (the settings' choice)
// moves, as the job's script says: what its optional ram_size(size)
// returns, for boards whose save is a chip of its own size (a serial
// EEPROM); size when the script has no ram_size or does not load (the
// script phase then reports why). -1 when ram_size raised an error or gave
// no integer from 1 to kMaxScriptRamSize; the log has the script's report.
int scriptRamSize(ScriptJob* job, int size);

// The whole script phase of the job: a VM with the natives its kind lends
// (script/jobkinds.h), then its entry steps. True when it succeeded; a kind
// the table lacks logs "Unknow operate!" and makes no VM.
bool runJobScript(ScriptJob* job);

}  // namespace kd::script
