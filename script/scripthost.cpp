#include "script/scripthost.h"

#include <QObject>

#include <cstdarg>
#include <cstdio>

#include <sqstdaux.h>
#include <sqstdio.h>

#include "jobs/famicomthread.h"
#include "script/natives.h"
#include "script/sequence.h"

namespace kd::script {

HSQUIRRELVM createScriptVm(FamicomThread* worker) {
  HSQUIRRELVM vm = sq_open(kVmStackSize);
  sq_setforeignptr(vm, worker);
  sq_setprintfunc(vm, scriptPrintHook, scriptPrintHook);
  // The root table stays at the bottom of the stack until closeScriptVm: the
  // mapper script is loaded with it as its environment.
  sq_pushroottable(vm);
  sqstd_seterrorhandlers(vm);
  sqstd_register_iolib(vm);
  return vm;
}

void registerNative(HSQUIRRELVM vm, const char* name, SQFUNCTION fn) {
  sq_pushroottable(vm);
  sq_pushstring(vm, name, -1);
  sq_newclosure(vm, fn, 0);
  sq_newslot(vm, -3, SQFalse);
  sq_pop(vm, 1);
}

SQInteger callEntryPoint(HSQUIRRELVM vm, const char* name, FamicomThread* worker,
                         std::initializer_list<qint32> values) {
  const SQInteger top = sq_gettop(vm);
  SQInteger result = -1;
  sq_pushroottable(vm);
  sq_pushstring(vm, name, -1);
  if (SQ_SUCCEEDED(sq_get(vm, -2))) {
    sq_pushroottable(vm);  // this
    sq_pushuserpointer(vm, worker);  // d
    for (qint32 v : values) sq_pushinteger(vm, v);
    result = sq_call(vm, 2 + SQInteger(values.size()), SQFalse, SQTrue);
  }
  sq_settop(vm, top);
  return result;
}

void closeScriptVm(HSQUIRRELVM vm) {
  sq_pop(vm, 1);
  sq_close(vm);
}

void scriptPrintHook(HSQUIRRELVM vm, const SQChar* format, ...) {
  char text[kPrintBufferSize] = {};
  auto* worker = static_cast<FamicomThread*>(sq_getforeignptr(vm));
  va_list args;
  va_start(args, format);
  // Longer output is cut; the last byte stays zero.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (worker != nullptr) emit worker->log(QString::fromUtf8(text));
}

bool runJobScript(FamicomThread* worker) {
  switch (worker->jobKind) {
    case FamicomThread::dump_rom:
    case FamicomThread::flash_rom:
    case FamicomThread::read_sram:
    case FamicomThread::write_sram:
      break;
    default:
      emit worker->log(QObject::tr("Unknow operate!"));
      return false;
  }

  HSQUIRRELVM vm = createScriptVm(worker);
  registerNative(vm, "cpu_write", nativeCpuWrite);
  switch (worker->jobKind) {
    case FamicomThread::dump_rom:
      registerNative(vm, "cpu_read", nativeCpuRead);
      registerNative(vm, "ppu_read", nativePpuRead);
      break;
    case FamicomThread::flash_rom:
      registerNative(vm, "ppu_write", nativePpuWrite);
      registerNative(vm, "flash_configure", nativeFlashConfigure);
      registerNative(vm, "cpu_write_flash", nativeCpuWriteFlash);
      registerNative(vm, "prg_flash", nativePrgFlash);
      registerNative(vm, "chr_flash", nativeChrFlash);
      break;
    case FamicomThread::read_sram:
      registerNative(vm, "ram_read_write", nativeCpuRead);
      break;
    case FamicomThread::write_sram:
      registerNative(vm, "ram_read_write", nativeRamWrite);
      break;
  }
  registerNative(vm, "show_log", nativeShowLog);

  const bool ok = runEntrySequence(vm, worker);
  closeScriptVm(vm);
  return ok;
}

}  // namespace kd::script
