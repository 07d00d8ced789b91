#include "script/scripthost.h"

#include "format/hostpath.h"
#include "script/jobkinds.h"
#include "script/natives.h"
#include "script/sequence.h"
#include "script/vm.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <squirrel.h>
#include <sqstdaux.h>
#include <sqstdio.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

namespace kd::script {

using kd::format::fromHostPath;
using kd::format::hostPath;
namespace {

// Compiled scripts, by path: the source they were compiled from and the
// closure as Squirrel writes it. Every job makes a fresh VM (no state
// carries over from one job to the next) but need not compile its script
// again: loading the written closure takes a tenth of the time.
struct CompiledScript {
    QByteArray source;
    QByteArray closure;
};
// More different scripts than any session uses; past it the cache starts over.
constexpr int kMaxCompiledScripts = 64;
std::mutex g_compiledMutex;
std::map<QByteArray, CompiledScript> g_compiled;

SQInteger appendToClosure(SQUserPointer target, SQUserPointer data, SQInteger size)
{
    static_cast<QByteArray*>(target)->append(static_cast<const char*>(data), int(size));
    return size;
}

struct ClosureReader {
    const QByteArray& bytes;
    int at = 0;
};

SQInteger readFromClosure(SQUserPointer source, SQUserPointer data, SQInteger size)
{
    auto* reader = static_cast<ClosureReader*>(source);
    if (size < 0 || size > reader->bytes.size() - reader->at)
        return -1;
    std::memcpy(data, reader->bytes.constData() + reader->at, size_t(size));
    reader->at += int(size);
    return size;
}

// Plain text: no byte-order mark and no compiled form, which only
// sqstd_dofile's own reader handles.
bool plainText(const QByteArray& source)
{
    return !source.startsWith("\xEF\xBB\xBF") && !source.startsWith("\xFF\xFE") && !source.startsWith("\xFE\xFF")
           && !source.startsWith("\xFA\xFA");
}

// Pushes the script's top-level closure, compiled or from the cache.
bool pushCompiled(HSQUIRRELVM vm, const QByteArray& path, const QByteArray& source)
{
    {
        const std::lock_guard<std::mutex> lock(g_compiledMutex);
        const auto found = g_compiled.find(path);
        if (found != g_compiled.end() && found->second.source == source) {
            ClosureReader reader{found->second.closure};
            if (SQ_SUCCEEDED(sq_readclosure(vm, readFromClosure, &reader)))
                return true;
            g_compiled.erase(found);
        }
    }
    if (SQ_FAILED(sq_compilebuffer(vm, source.constData(), source.size(), path.constData(), SQTrue)))
        return false;
    QByteArray closure;
    if (SQ_FAILED(sq_writeclosure(vm, appendToClosure, &closure)))
        return true; // runs, only not kept
    const std::lock_guard<std::mutex> lock(g_compiledMutex);
    if (g_compiled.size() >= size_t(kMaxCompiledScripts))
        g_compiled.clear();
    g_compiled[path] = {source, closure};
    return true;
}

// Slots of a VM's registry table: the folder its script takes libraries
// from, the libraries it has loaded, and the error of a library that was
// reported where it arose and is on its way out through import.
constexpr const char* kLibraryDirSlot = "kdriver.librarydir";
constexpr const char* kLoadedSlot = "kdriver.loaded";
constexpr const char* kReportedSlot = "kdriver.reported";

// Pushes the registry's slot; false (nothing pushed) when it is not there.
bool getRegistrySlot(HSQUIRRELVM vm, const char* slot)
{
    sq_pushregistrytable(vm);
    sq_pushstring(vm, slot, -1);
    if (SQ_SUCCEEDED(sq_rawget(vm, -2))) {
        sq_remove(vm, -2);
        return true;
    }
    sq_pop(vm, 1);
    return false;
}

// Sets the registry's slot to the value on top of the stack and pops it.
void setRegistrySlot(HSQUIRRELVM vm, const char* slot)
{
    sq_pushregistrytable(vm);
    sq_pushstring(vm, slot, -1);
    sq_push(vm, -3);
    sq_rawset(vm, -3);
    sq_pop(vm, 2);
}

void deleteRegistrySlot(HSQUIRRELVM vm, const char* slot)
{
    sq_pushregistrytable(vm);
    sq_pushstring(vm, slot, -1);
    sq_rawdeleteslot(vm, -2, SQFalse);
    sq_pop(vm, 1);
}

// True when the error at idx is the one import let through after it was
// reported inside the library; the mark is then taken away.
bool reportedInLibrary(HSQUIRRELVM vm, SQInteger idx)
{
    if (!getRegistrySlot(vm, kReportedSlot))
        return false;
    HSQOBJECT reported;
    HSQOBJECT error;
    sq_getstackobj(vm, -1, &reported);
    sq_getstackobj(vm, idx < 0 ? idx - 1 : idx, &error);
    sq_pop(vm, 1);
    if (reported._type != error._type || reported._unVal.raw != error._unVal.raw)
        return false;
    deleteRegistrySlot(vm, kReportedSlot);
    return true;
}

// One line for the user: the message and the script line it came from
// (the innermost frame of a script, not of a native). The standard report
// (the call stack and the locals of every frame) only in the debug mode,
// for a script's author. Nothing after a device fault or a Cancel: the
// natives or the line hook stop the script then, and the job says what
// happened. A library's error is reported once, where it arose (its file
// and line, and in the debug mode the import that loaded it).
SQInteger reportScriptError(HSQUIRRELVM vm)
{
    auto* job = static_cast<ScriptJob*>(sq_getforeignptr(vm));
    if (job == nullptr || job->deviceFaulted() || job->stopScriptNow())
        return 0;
    if (sq_gettop(vm) >= 2 && reportedInLibrary(vm, 2))
        return 0;
    const SQChar* text = nullptr;
    QString message;
    if (sq_gettop(vm) >= 2 && SQ_SUCCEEDED(sq_getstring(vm, 2, &text))) {
        message = QString::fromUtf8(text);
    } else if (sq_gettop(vm) >= 2) {
        // Something other than a string was thrown: as the script would print it.
        const SQInteger top = sq_gettop(vm);
        const SQChar* shown = nullptr;
        if (SQ_SUCCEEDED(sq_tostring(vm, 2)) && SQ_SUCCEEDED(sq_getstring(vm, -1, &shown)))
            message = QString::fromUtf8(shown);
        sq_settop(vm, top);
    }
    SQStackInfos where{};
    bool found = false;
    // Level 0 is this handler.
    for (SQInteger level = 1; !found && SQ_SUCCEEDED(sq_stackinfos(vm, level, &where)); ++level)
        found = where.source != nullptr && std::strcmp(where.source, "NATIVE") != 0;
    if (found)
        job->logLine(QObject::tr("Script error: %1 (%2, line %3)")
                         .arg(message, QFileInfo(fromHostPath(QByteArray(where.source))).fileName())
                         .arg(where.line));
    else
        job->logLine(QObject::tr("Script error: %1").arg(message));
    if (!job->scriptRequest().debug)
        return 0;
    const SQPRINTFUNCTION print = sq_geterrorfunc(vm);
    if (print == nullptr)
        return 0;
    if (text != nullptr)
        print(vm, "\nAN ERROR HAS OCCURED [%s]\n", text);
    else
        print(vm, "\nAN ERROR HAS OCCURED [unknown]\n");
    sqstd_printcallstack(vm);
    return 0;
}

// Loads the job's script into a VM of its own without natives, for the
// questions a job asks before it touches the cartridge; null (the VM
// closed) when the script does not load.
HSQUIRRELVM loadForQuestions(ScriptJob* job)
{
    const QByteArray path = hostPath(job->scriptRequest().scriptPath);
    HSQUIRRELVM vm = createScriptVm(job);
    if (loadScript(vm, path))
        return vm;
    closeScriptVm(vm);
    return nullptr;
}

enum class FileRun { Ran, Missing, CompileFailed, RunFailed };

// Compiles the file at path (or takes it from the compiled scripts) and
// runs its top level with the root table as this, as sqstd_dofile does.
// Compile and run errors go through the VM's handlers. The stack is left
// as it was.
FileRun runFile(HSQUIRRELVM vm, const QByteArray& path)
{
    QFile file(fromHostPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return FileRun::Missing;
    const QByteArray source = file.readAll();
    const SQInteger top = sq_gettop(vm);
    const bool compiled = file.error() != QFileDevice::NoError || !plainText(source)
                              ? SQ_SUCCEEDED(sqstd_loadfile(vm, path.constData(), SQTrue))
                              : pushCompiled(vm, path, source);
    if (!compiled) {
        sq_settop(vm, top);
        return FileRun::CompileFailed;
    }
    sq_pushroottable(vm); // this
    const bool ran = SQ_SUCCEEDED(sq_call(vm, 1, SQFalse, SQTrue));
    sq_settop(vm, top);
    return ran ? FileRun::Ran : FileRun::RunFailed;
}

// A library name is a plain file name without its .nut: it cannot leave
// the library folder.
bool libraryName(const QByteArray& name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

SQInteger throwText(HSQUIRRELVM vm, const QByteArray& text) { return sq_throwerror(vm, text.constData()); }

// import(name): runs <folder of the script>/lib/<name>.nut in the root
// table, once per VM; a second import of the same name does nothing.
SQInteger nativeImport(HSQUIRRELVM vm)
{
    if (sq_gettop(vm) != 2)
        return sq_throwerror(vm, "argument number error");
    const SQChar* text = nullptr;
    if (sq_gettype(vm, 2) != OT_STRING || SQ_FAILED(sq_getstring(vm, 2, &text)))
        return sq_throwerror(vm, "argument type error");
    const QByteArray name(text, int(sq_getsize(vm, 2)));
    if (!libraryName(name))
        return throwText(vm, "not a library name: '" + name + "' (letters, digits, _ and - only)");
    if (!getRegistrySlot(vm, kLibraryDirSlot))
        return sq_throwerror(vm, "no library folder: the script is not a file");
    const SQChar* dir = nullptr;
    sq_getstring(vm, -1, &dir);
    const QByteArray path = hostPath(fromHostPath(QByteArray(dir, int(sq_getsize(vm, -1)))) + QLatin1Char('/')
                                     + QString::fromLatin1(name) + QStringLiteral(".nut"));
    sq_pop(vm, 1);

    if (!getRegistrySlot(vm, kLoadedSlot)) {
        sq_newtable(vm);
        sq_push(vm, -1);
        setRegistrySlot(vm, kLoadedSlot);
    }
    // The loaded table is on top. Marked before it runs, so that libraries
    // importing each other run once each.
    sq_pushstring(vm, name.constData(), name.size());
    if (SQ_SUCCEEDED(sq_rawget(vm, -2))) {
        sq_pop(vm, 2);
        return 0;
    }
    sq_pushstring(vm, name.constData(), name.size());
    sq_pushbool(vm, SQTrue);
    sq_rawset(vm, -3);
    const FileRun run = runFile(vm, path);
    if (run != FileRun::Ran) {
        sq_pushstring(vm, name.constData(), name.size());
        sq_rawdeleteslot(vm, -2, SQFalse);
    }
    sq_pop(vm, 1);
    switch (run) {
    case FileRun::Ran: return 0;
    case FileRun::Missing: return throwText(vm, "cannot open the library file " + path);
    case FileRun::CompileFailed:
        // The compiler's line named the file and the line.
        return throwText(vm, "the library file " + path + " does not compile");
    case FileRun::RunFailed: break;
    }
    // The library's own error, already reported with its file and line: it
    // goes on to the script as it is, without a second report.
    sq_getlasterror(vm);
    setRegistrySlot(vm, kReportedSlot);
    return SQ_ERROR;
}

// The message a script's error ends it with: a Cancel. The line hook raises
// it; the job says what happened in its own words.
constexpr const char* kCancelled = "cancelled";

// At every line of a script (and of its libraries): a Cancel ends it there.
// A loop that calls no native, which no other check would see, included.
void stopWhenCancelled(HSQUIRRELVM vm, SQInteger type, const SQChar*, SQInteger, const SQChar*)
{
    constexpr SQInteger kLine = 'l';
    if (type != kLine)
        return;
    auto* job = static_cast<ScriptJob*>(sq_getforeignptr(vm));
    if (job != nullptr && job->stopScriptNow())
        throwAtNextInstruction(vm, kCancelled);
}

} // namespace

bool hasRootFunction(HSQUIRRELVM vm, const char* name)
{
    const SQInteger top = sq_gettop(vm);
    sq_pushroottable(vm);
    sq_pushstring(vm, name, -1);
    const bool found = SQ_SUCCEEDED(sq_get(vm, -2)) && sq_gettype(vm, -1) == OT_CLOSURE;
    sq_settop(vm, top);
    return found;
}

bool loadScript(HSQUIRRELVM vm, const QByteArray& path)
{
    const QByteArray libraries = hostPath(QFileInfo(fromHostPath(path)).path() + QStringLiteral("/lib"));
    sq_pushstring(vm, libraries.constData(), libraries.size());
    setRegistrySlot(vm, kLibraryDirSlot);
    return runFile(vm, path) == FileRun::Ran;
}

HSQUIRRELVM createScriptVm(ScriptJob* job)
{
    HSQUIRRELVM vm = sq_open(kVmStackSize);
    sq_setforeignptr(vm, job);
    // Line numbers in what is compiled, and a hook at each line: a Cancel
    // stops a script wherever it is.
    sq_enabledebuginfo(vm, SQTrue);
    sq_setnativedebughook(vm, stopWhenCancelled);
    sq_setprintfunc(vm, scriptPrintHook, scriptPrintHook);
    // The root table stays at the bottom of the stack until closeScriptVm: the
    // mapper script is loaded with it as its environment.
    sq_pushroottable(vm);
    sqstd_seterrorhandlers(vm);
    sq_newclosure(vm, reportScriptError, 0);
    sq_seterrorhandler(vm);
    sqstd_register_iolib(vm);
    // Named, so that a library's error report shows the import call.
    sq_pushstring(vm, "import", -1);
    sq_newclosure(vm, nativeImport, 0);
    sq_setnativeclosurename(vm, -1, "import");
    sq_newslot(vm, -3, SQFalse);
    return vm;
}

void registerNative(HSQUIRRELVM vm, const char* name, SQFUNCTION fn)
{
    sq_pushroottable(vm);
    sq_pushstring(vm, name, -1);
    sq_newclosure(vm, fn, 0);
    sq_newslot(vm, -3, SQFalse);
    sq_pop(vm, 1);
}

SQInteger callEntryPoint(HSQUIRRELVM vm, const char* name, ScriptJob* job, std::initializer_list<qint32> values,
                         SQInteger& returned, bool& returnedInteger)
{
    const SQInteger top = sq_gettop(vm);
    SQInteger result = -1;
    returnedInteger = false;
    sq_pushroottable(vm);
    sq_pushstring(vm, name, -1);
    if (SQ_SUCCEEDED(sq_get(vm, -2))) {
        sq_pushroottable(vm);        // this
        sq_pushuserpointer(vm, job); // d
        for (qint32 v : values)
            sq_pushinteger(vm, v);
        result = sq_call(vm, 2 + SQInteger(values.size()), SQTrue, SQTrue);
        if (SQ_SUCCEEDED(result) && sq_gettype(vm, -1) == OT_INTEGER)
            returnedInteger = SQ_SUCCEEDED(sq_getinteger(vm, -1, &returned));
    }
    sq_settop(vm, top);
    return result;
}

SQInteger callEntryPoint(HSQUIRRELVM vm, const char* name, ScriptJob* job, std::initializer_list<qint32> values)
{
    SQInteger returned = 0;
    bool integer = false;
    return callEntryPoint(vm, name, job, values, returned, integer);
}

void closeScriptVm(HSQUIRRELVM vm)
{
    sq_pop(vm, 1);
    sq_close(vm);
}

void scriptPrintHook(HSQUIRRELVM vm, const SQChar* format, ...)
{
    char text[kPrintBufferSize] = {};
    auto* job = static_cast<ScriptJob*>(sq_getforeignptr(vm));
    va_list args;
    va_start(args, format);
    // Longer output is cut; the last byte stays zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (job != nullptr)
        job->logLine(QString::fromUtf8(text));
}

int askRamSize(HSQUIRRELVM vm, int size)
{
    const SQInteger top = sq_gettop(vm);
    int answer = size;
    sq_pushroottable(vm);
    sq_pushstring(vm, "ram_size", -1);
    if (SQ_SUCCEEDED(sq_get(vm, -2))) {
        sq_pushroottable(vm); // this
        sq_pushinteger(vm, size);
        SQInteger value = 0;
        answer = -1;
        if (SQ_SUCCEEDED(sq_call(vm, 2, SQTrue, SQTrue)) && sq_gettype(vm, -1) == OT_INTEGER
            && SQ_SUCCEEDED(sq_getinteger(vm, -1, &value)) && value > 0 && value <= kMaxScriptRamSize)
            answer = static_cast<int>(value);
    }
    sq_settop(vm, top);
    return answer;
}

int scriptRamSizeAt(const QString& path, int size)
{
    // No job: the print hook drops the script's output.
    HSQUIRRELVM vm = createScriptVm(nullptr);
    const int answer = loadScript(vm, hostPath(path)) ? askRamSize(vm, size) : -1;
    closeScriptVm(vm);
    return answer;
}

FlashScriptCheck checkFlashScript(ScriptJob* job, int prgSize, int chrSize)
{
    FlashScriptCheck check;
    HSQUIRRELVM vm = loadForQuestions(job);
    if (vm == nullptr) {
        check.outcome = FlashScriptCheck::Outcome::LoadFailed;
        return check;
    }
    // Every step a flash job calls, and the dump steps that read it back.
    const JobKindInfo* flash = findJobKind(flash_rom);
    for (const JobKindInfo* kind : {flash, &flashReadBackKind()}) {
        for (const EntryStep& step : kind->steps) {
            if (step.entry == nullptr)
                break;
            if (step.onlyWithChr && chrSize == 0)
                continue;
            if (!hasRootFunction(vm, step.entry))
                check.missing << QString::fromLatin1(step.entry);
        }
    }
    if (!check.missing.isEmpty()) {
        check.outcome = FlashScriptCheck::Outcome::MissingEntries;
    } else if (hasRootFunction(vm, "flash_check")) {
        const SQInteger top = sq_gettop(vm);
        sq_pushroottable(vm);
        sq_pushstring(vm, "flash_check", -1);
        sq_get(vm, -2);
        sq_pushroottable(vm); // this
        sq_pushinteger(vm, prgSize);
        sq_pushinteger(vm, chrSize);
        // A refusal is the script's answer, not a fault: its message is the
        // reason, without the interpreter's report.
        if (SQ_FAILED(sq_call(vm, 3, SQFalse, SQFalse))) {
            check.outcome = FlashScriptCheck::Outcome::SizeRefused;
            sq_getlasterror(vm);
            const SQChar* text = nullptr;
            check.reason = SQ_SUCCEEDED(sq_tostring(vm, -1)) && SQ_SUCCEEDED(sq_getstring(vm, -1, &text))
                               ? QString::fromUtf8(text)
                               : QString();
        }
        sq_settop(vm, top);
    }
    closeScriptVm(vm);
    return check;
}

struct ScriptPhase::Vm {
    HSQUIRRELVM vm = nullptr;
};

ScriptPhase::ScriptPhase(ScriptJob* job)
    : m_job(job)
    , m_kind(job->scriptRequest().readBack ? &flashReadBackKind() : findJobKind(job->scriptRequest().kind))
{
    if (m_kind == nullptr)
        return;
    // What an earlier job learned of the bus says nothing about this one; the
    // window this job read before any write does. A bus-conflict board's
    // first safe write then finds its byte there without a read, where the
    // fixed bank usually lies.
    job->cpuMemo().reset();
    if (const uint8_t* window = job->untouchedWindow())
        job->cpuMemo().learn(device::kIdentifyAddress, window, device::kIdentifyLength);
    m_vm = std::make_unique<Vm>();
    HSQUIRRELVM vm = m_vm->vm = createScriptVm(job);
    registerNative(vm, "cpu_write", nativeCpuWrite);
    registerNative(vm, "cpu_peek", nativeCpuPeek);
    registerNative(vm, "cpu_write_safe", nativeCpuWriteSafe);
    registerNative(vm, "cpu_fixed", nativeCpuFixed);
    for (const NativeLoan& loan : m_kind->natives)
        if (loan.name != nullptr)
            registerNative(vm, loan.name, nativeFunction(loan.native));
    registerNative(vm, "show_log", nativeShowLog);
    m_loaded = loadScript(vm, hostPath(job->scriptRequest().scriptPath));
}

ScriptPhase::~ScriptPhase()
{
    if (m_vm != nullptr)
        closeScriptVm(m_vm->vm);
}

int ScriptPhase::ramSize(int size) { return m_loaded ? askRamSize(m_vm->vm, size) : size; }

bool ScriptPhase::run()
{
    if (m_kind == nullptr) {
        m_job->logLine(QObject::tr("Unknow operate!"));
        return false;
    }
    if (!m_loaded) {
        // A script whose top level never ended until the user cancelled it.
        if (m_job->stopScriptNow())
            m_job->logLine(QObject::tr("Cancelled: the mapper script was stopped while it loaded."));
        else
            m_job->logLine(QObject::tr("dump core script error\n"));
        return false;
    }
    return runEntrySteps(m_vm->vm, m_job, *m_kind);
}

namespace {
bool lends(const JobKindInfo& kind, const char* name)
{
    for (const NativeLoan& loan : kind.natives)
        if (loan.name != nullptr && std::strcmp(loan.name, name) == 0)
            return true;
    return false;
}
} // namespace

bool ScriptPhase::runAs(int kind)
{
    lend(kind);
    return run();
}

void ScriptPhase::lend(int kind)
{
    const JobKindInfo* other = findJobKind(kind);
    if (other != nullptr && m_kind != nullptr && other != m_kind && m_vm != nullptr) {
        HSQUIRRELVM vm = m_vm->vm;
        for (const NativeLoan& loan : m_kind->natives) {
            if (loan.name == nullptr || lends(*other, loan.name))
                continue;
            sq_pushroottable(vm);
            sq_pushstring(vm, loan.name, -1);
            sq_deleteslot(vm, -2, SQFalse);
            sq_pop(vm, 1);
        }
        for (const NativeLoan& loan : other->natives)
            if (loan.name != nullptr)
                registerNative(vm, loan.name, nativeFunction(loan.native));
        m_kind = other;
    }
}

bool runJobScript(ScriptJob* job) { return ScriptPhase(job).run(); }

} // namespace kd::script
