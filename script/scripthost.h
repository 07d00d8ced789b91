// The Squirrel host of a job's script phase: one fresh VM per job, the
// job kind's natives in its root table, and the entry-point call convention.
#pragma once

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

// Pops the root table and closes the VM.
void closeScriptVm(HSQUIRRELVM vm);

// The VM's print and error function: one log line per call, at most 1023
// characters.
void scriptPrintHook(HSQUIRRELVM vm, const SQChar* format, ...);

// The whole script phase of the job: a VM with the natives its kind lends
// (script/jobkinds.h), then its entry steps. True when it succeeded; a kind
// the table lacks logs "Unknow operate!" and makes no VM.
bool runJobScript(ScriptJob* job);

}  // namespace kd::script
