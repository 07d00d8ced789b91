// The Squirrel side of the script host: a job's VM, the natives bound into
// its root table, the entry-point call convention and the entry sequence.
//
// Private to script/ (and to the tests and tools that drive a VM): the layers
// above reach the script phase through scripthost.h and sequence.h, which
// carry no Squirrel type.
#pragma once

#include "script/jobkinds.h"
#include "script/scriptjob.h"

#include <QByteArray>
#include <QtGlobal>

#include <squirrel.h>

#include <initializer_list>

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
SQInteger callEntryPoint(HSQUIRRELVM vm, const char* name, ScriptJob* job, std::initializer_list<qint32> values);
// The same, keeping the function's return value: in `returned` when it ran
// to its end and returned an integer (returnedInteger true).
SQInteger callEntryPoint(HSQUIRRELVM vm, const char* name, ScriptJob* job, std::initializer_list<qint32> values,
                         SQInteger& returned, bool& returnedInteger);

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

// Whether the root table holds a function of that name (a script's entry
// point).
bool hasRootFunction(HSQUIRRELVM vm, const char* name);

// From a debug hook at a line: the running frame raises message as its next
// instruction (vmstop.cpp).
void throwAtNextInstruction(HSQUIRRELVM vm, const char* message);

// The VM's print and error function: one log line per call, at most 1023
// characters.
void scriptPrintHook(HSQUIRRELVM vm, const SQChar* format, ...);

// What a script's optional ram_size(size) gives in a VM the script is
// loaded in: for boards whose save is not simply the settings' size (a
// serial EEPROM, RAM beside the PRG RAM). size when the script has no
// ram_size; -1 when it raised an error or gave no integer from 1 to
// kMaxScriptRamSize (the VM's error handler reports a raised error).
int askRamSize(HSQUIRRELVM vm, int size);

// Loads the job's script into the VM (root table on top) and runs the
// kind's steps. True when the script phase succeeded.
bool runEntrySequence(HSQUIRRELVM vm, ScriptJob* job, const JobKindInfo& kind);

// The kind's steps in a VM the job's script is loaded in.
bool runEntrySteps(HSQUIRRELVM vm, ScriptJob* job, const JobKindInfo& kind);

} // namespace kd::script
