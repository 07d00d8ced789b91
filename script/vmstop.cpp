// Ending a script that runs away. Squirrel 3.1 has no call in its API that
// stops a running VM, and a debug hook cannot raise an error: its result is
// ignored. This file alone reaches into the VM it is built with (the
// tarball's checksum fixes the version): the frame that reached a line is
// made to execute, as its next instruction, a throw of the error held in
// its first register. The error then unwinds the script as any raised error
// does, through its try/catch blocks and the error handler; a script that
// catches it reaches the next line and is stopped again there.
#include "script/vm.h"

// The VM's own headers, internal to Squirrel.
#include <sqopcodes.h>
#include <sqpcheader.h>
#include <sqvm.h>

namespace kd::script {

namespace {

// _OP_THROW raises the object in register arg0 of the running frame.
constexpr SQInteger kThrownRegister = 0;
SQInstruction g_throw(_OP_THROW, kThrownRegister);

} // namespace

void throwAtNextInstruction(HSQUIRRELVM vm, const char* message)
{
    if (vm->ci == nullptr)
        return;
    // The frame's first register holds its this; the frame ends with the
    // throw, so nothing reads it again.
    sq_pushstring(vm, message, -1);
    vm->_stack._vals[vm->_stackbase + kThrownRegister] = vm->_stack._vals[vm->_top - 1];
    sq_pop(vm, 1);
    vm->ci->_ip = &g_throw;
}

} // namespace kd::script
