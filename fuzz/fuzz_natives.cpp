// Mapper scripts are of any quality, and they pass the natives whatever they
// like. Fuzzed here: every native, bound into a job's VM by the script host,
// called with random argument lists of every Squirrel type, both through the
// C API (as the interpreter calls a native) and from generated script text
// through the entry-point convention. The job's block has any length and
// its cursors any position; the stand-in volume serves DUMP.ROM from memory,
// from a disk (the uncached path) or is gone.
//
// After each call: a refused call changed nothing and reported no progress;
// an accepted bulk call moved its cursor forward, no further than the
// buffer's end, changed bytes only between the old and new cursor (reads:
// the cartridge's bytes from the right address) and reported that cursor.
#include "../tests/support/fakescriptjob.h"
#include "device/packets.h"
#include "device/volume.h"
#include "fuzz_support.h"
#include "script/natives.h"
#include "script/scripthost.h"
#include "script/vm.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <squirrel.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <climits>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace kdfuzz;
using kd::testsupport::FakeScriptJob;

namespace {

enum class Kind { PrgRead, ChrRead, PrgFlash, ChrFlash, RamWrite, ByteWrite, FlashConfig, Log };

struct Native {
    const char* name;
    SQFUNCTION fn;
    Kind kind;
};

// Both forms of ram_read_write: the reading one is cpu_read itself.
const Native kNatives[] = {
    {"cpu_read", kd::script::nativeCpuRead, Kind::PrgRead},
    {"ppu_read", kd::script::nativePpuRead, Kind::ChrRead},
    {"prg_flash", kd::script::nativePrgFlash, Kind::PrgFlash},
    {"chr_flash", kd::script::nativeChrFlash, Kind::ChrFlash},
    {"ram_read_write", kd::script::nativeRamWrite, Kind::RamWrite},
    {"cpu_write", kd::script::nativeCpuWrite, Kind::ByteWrite},
    {"ppu_write", kd::script::nativePpuWrite, Kind::ByteWrite},
    {"cpu_write_flash", kd::script::nativeCpuWriteFlash, Kind::ByteWrite},
    {"flash_configure", kd::script::nativeFlashConfigure, Kind::FlashConfig},
    {"show_log", kd::script::nativeShowLog, Kind::Log},
};

constexpr int kMaxCalls = 12;
constexpr int kMaxArgs = 20; // past the 8 pairs a byte write takes
constexpr int kUsualBuffer = 4096;
// Rarely a buffer that a whole 64 KiB read fits into; SRAM writes of that
// size would write 32 MiB batches, so it stays rare.
constexpr int kLargeBuffer = 66000;

const int64_t kEdgeIntegers[] = {0,
                                 1,
                                 -1,
                                 8,
                                 480,
                                 481,
                                 1023,
                                 1024,
                                 1025,
                                 0x3FFF,
                                 0x4000,
                                 0xFFFF,
                                 0x10000,
                                 0x18000,
                                 INT32_MAX,
                                 INT32_MIN,
                                 int64_t(UINT32_MAX),
                                 std::numeric_limits<int64_t>::max(),
                                 std::numeric_limits<int64_t>::min()};

struct Environment {
    StandInVolume memory; // DUMP.ROM on a memory file system: cached reads, then dropped
    StandInVolume disk;   // DUMP.ROM links to a file on disk: uncached reads
    ScratchDir diskFiles{ScratchDir::Place::Disk};
    std::string gone = memory.path() + "/unplugged";
    std::vector<uint8_t> dump = readWholeFile(memory.file("DUMP.ROM"));
    FakeScriptJob job;

    Environment()
    {
        const std::string onDisk = diskFiles.file("DUMP.ROM");
        KD_FUZZ_CHECK(writeWholeFile(onDisk, dump.data(), dump.size()));
        std::filesystem::remove(disk.file("DUMP.ROM"));
        std::filesystem::create_symlink(onDisk, disk.file("DUMP.ROM"));
        job.dumper().setDumperVolume(memory.path());
        KD_FUZZ_CHECK(job.dumper().initDevice(0) == kd::device::kPacketSize);
    }

    uint8_t cartridge(uint64_t address) const { return address < dump.size() ? dump[address] : 0xFF; }
};

// Pushes one argument of a random type; returns a script-text form of it.
std::string pushArgument(HSQUIRRELVM vm, FuzzedDataProvider& in, FakeScriptJob* job, bool first)
{
    const int type = first && in.ConsumeIntegralInRange<int>(0, 3) != 0 ? 5 : in.ConsumeIntegralInRange<int>(0, 9);
    switch (type) {
    case 0:
    case 1: {
        const int64_t v = in.ConsumeBool() ? in.PickValueInArray(kEdgeIntegers) : in.ConsumeIntegral<int64_t>();
        sq_pushinteger(vm, SQInteger(v));
        char text[32];
        std::snprintf(text, sizeof text, "0x%" PRIx64, uint64_t(v)); // a hex literal takes all 64 bits
        return text;
    }
    case 2: {
        const float f = in.ConsumeFloatingPointInRange<float>(-70000.0f, 70000.0f);
        sq_pushfloat(vm, f);
        return std::to_string(f);
    }
    case 3: {
        const bool b = in.ConsumeBool();
        sq_pushbool(vm, b);
        return b ? "true" : "false";
    }
    case 4: sq_pushnull(vm); return "null";
    case 5:
        // d is the job's script interface, as the host passes it: the
        // ScriptJob base of FamicomThread does not start where the thread does.
        sq_pushuserpointer(vm, static_cast<kd::script::ScriptJob*>(job));
        return "d";
    case 6: {
        // Text for show_log: any bytes, UTF-8 or not, any length.
        const std::string s = in.ConsumeRandomLengthString(3000);
        sq_pushstring(vm, s.data(), SQInteger(s.size()));
        std::string literal = "\"";
        for (unsigned char c : s)
            literal += std::isalnum(c) ? std::string(1, char(c)) : std::string("_");
        return literal + "\"";
    }
    case 7: sq_newtable(vm); return "{}";
    case 8: sq_newarray(vm, in.ConsumeIntegralInRange<SQInteger>(0, 3)); return "[1, 2]";
    default: sq_pushroottable(vm); return "this";
    }
}

struct Snapshot {
    int prgCursor;
    int chrCursor;
    int shortReads;
    int failedSends;
    std::vector<uint8_t> bytes;
};

Snapshot snapshot(const FakeScriptJob& w)
{
    const kd::device::DeviceFaults& faults = w.bus().faults;
    Snapshot s{w.prgCursor, w.chrCursor, faults.shortReads, faults.failedSends, {}};
    s.bytes.assign(w.block.begin(), w.block.end());
    return s;
}

bool bufferUnchanged(const FakeScriptJob& w, const Snapshot& s, int from, int to)
{
    if (w.block.isEmpty())
        return s.bytes.empty();
    for (int i = 0; i < w.block.size(); ++i)
        if ((i < from || i >= to) && uint8_t(w.block[i]) != s.bytes[size_t(i)])
            return false;
    return true;
}

// What one call must leave behind. `address` is the first integer argument
// when there was one.
void checkCall(Environment& env, const Native& native, bool accepted, const Snapshot& before, int progressBefore,
               bool haveAddress, int64_t address)
{
    FakeScriptJob& w = env.job;
    const int progress = int(w.progress.size()) - progressBefore;
    const bool bulk = native.kind <= Kind::RamWrite;
    const bool chr = native.kind == Kind::ChrRead || native.kind == Kind::ChrFlash;
    const int cursorBefore = chr ? before.chrCursor : before.prgCursor;
    const int cursorAfter = chr ? w.chrCursor : w.prgCursor;
    // The other cursor never moves.
    KD_FUZZ_CHECK((chr ? w.prgCursor : w.chrCursor) == (chr ? before.prgCursor : before.chrCursor));

    if (!accepted || !bulk) {
        KD_FUZZ_CHECK(progress == 0);
        KD_FUZZ_CHECK(w.prgCursor == before.prgCursor && w.chrCursor == before.chrCursor);
        // A read the dumper cut short, or a flash send it did not take, stops
        // the script: the bytes that did arrive, or the flash data the send
        // enciphered in place, may stand from the cursor on, and nowhere else.
        const kd::device::DeviceFaults& faults = w.bus().faults;
        const bool deviceFault = faults.shortReads != before.shortReads || faults.failedSends != before.failedSends;
        KD_FUZZ_CHECK(deviceFault ? bufferUnchanged(w, before, cursorBefore, w.jobLength())
                                  : bufferUnchanged(w, before, 0, 0));
        return;
    }
    KD_FUZZ_CHECK(progress == 1);
    KD_FUZZ_CHECK(w.progress.last() == qMakePair(cursorAfter, w.jobLength()));
    KD_FUZZ_CHECK(cursorAfter >= cursorBefore && cursorBefore >= 0);
    KD_FUZZ_CHECK(cursorAfter <= w.block.size());
    KD_FUZZ_CHECK(bufferUnchanged(w, before, cursorBefore, cursorAfter));
    if ((native.kind == Kind::PrgRead || native.kind == Kind::ChrRead) && haveAddress) {
        const uint64_t start = uint64_t(address) & (native.kind == Kind::ChrRead ? 0x3FFF : 0xFFFF);
        for (int i = cursorBefore; i < cursorAfter; ++i)
            KD_FUZZ_CHECK(uint8_t(w.block[i]) == env.cartridge(start + uint64_t(i - cursorBefore)));
    }
}

void layOutJob(Environment& env, FuzzedDataProvider& in)
{
    FakeScriptJob& w = env.job;
    const bool large = in.ConsumeIntegralInRange<int>(0, 15) == 0;
    const int length = in.ConsumeIntegralInRange<int>(0, large ? kLargeBuffer : kUsualBuffer);
    const bool none = in.ConsumeIntegralInRange<int>(0, 15) == 0;
    // None: no block, yet a length, as a worker holds between jobs.
    w.block = none ? QByteArray() : QByteArray(length, char(0xCC));
    w.claimedLength = length;
    // What the phase told the job is looked at call by call.
    w.lines.clear();
    w.progress.clear();
    w.steps.clear();
    // Mostly where a job puts them; sometimes anywhere.
    const auto cursor = [&]() {
        return in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(0, std::max(length, 0))
                                : in.ConsumeIntegralInRange<int>(-3, length + 3);
    };
    w.prgCursor = cursor();
    w.chrCursor = cursor();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Environment env;
    FuzzedDataProvider in(data, size);
    FakeScriptJob& w = env.job;

    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: env.job.dumper().setDumperVolume(env.gone); break;
    case 1: env.job.dumper().setDumperVolume(env.disk.path()); break;
    default: env.job.dumper().setDumperVolume(env.memory.path()); break;
    }
    layOutJob(env, in);

    HSQUIRRELVM vm = kd::script::createScriptVm(&w);
    for (const Native& n : kNatives)
        kd::script::registerNative(vm, n.name, n.fn);

    for (int call = 0; call < kMaxCalls && in.remaining_bytes() > 0; ++call) {
        const Native& native = kNatives[in.ConsumeIntegralInRange<size_t>(0, std::size(kNatives) - 1)];
        const int argCount = in.ConsumeIntegralInRange<int>(0, kMaxArgs);
        const bool fromScript = in.ConsumeIntegralInRange<int>(0, 3) == 0;
        const Snapshot before = snapshot(w);
        const int progressBefore = int(w.progress.size());
        const SQInteger top = sq_gettop(vm);

        bool haveAddress = false;
        int64_t address = 0;
        bool accepted = false;
        if (!fromScript) {
            // As the interpreter calls a native: the closure, this, the arguments.
            sq_pushroottable(vm);
            sq_pushstring(vm, native.name, -1);
            KD_FUZZ_CHECK(SQ_SUCCEEDED(sq_get(vm, -2)));
            sq_pushroottable(vm);
            for (int a = 0; a < argCount; ++a) {
                pushArgument(vm, in, &w, a == 0);
                if (a == 1 && sq_gettype(vm, -1) == OT_INTEGER) {
                    SQInteger v = 0;
                    sq_getinteger(vm, -1, &v);
                    haveAddress = true;
                    address = v;
                }
            }
            accepted = SQ_SUCCEEDED(sq_call(vm, argCount + 1, SQFalse, in.ConsumeBool()));
            sq_settop(vm, top);
        } else {
            // From a script: an entry point that calls the native and does not
            // catch, so the native's result is the entry point's.
            std::string args;
            for (int a = 0; a < argCount; ++a) {
                const std::string text = pushArgument(vm, in, &w, a == 0);
                args += (a ? ", " : "") + text;
            }
            sq_settop(vm, top);
            const std::string source = std::string("function f(d, a, b) { ") + native.name + "(" + args + "); }";
            KD_FUZZ_CHECK(SQ_SUCCEEDED(sq_compilebuffer(vm, source.data(), SQInteger(source.size()), "fuzz", SQTrue)));
            sq_pushroottable(vm);
            KD_FUZZ_CHECK(SQ_SUCCEEDED(sq_call(vm, 1, SQFalse, SQTrue)));
            sq_settop(vm, top);
            accepted = kd::script::callEntryPoint(vm, "f", &w, {0, 0}) == 0;
            KD_FUZZ_CHECK(sq_gettop(vm) == top);
            // The address literal is the second argument when it is an integer.
            const size_t comma = args.find(", 0x");
            if (comma != std::string::npos && args.compare(0, 1, "d") == 0 && comma == 1) {
                haveAddress = true;
                address = int64_t(std::strtoull(args.c_str() + comma + 2, nullptr, 16));
            }
        }
        checkCall(env, native, accepted, before, progressBefore, haveAddress, address);
    }

    kd::script::closeScriptVm(vm);
    w.block.clear();
    return 0;
}
