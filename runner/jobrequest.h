// One job as the front ends ask for it, and what it came to: the value the
// runner takes and the value it gives back. Plain values, no Qt objects.
#pragma once

#include "catalogue/choices.h"
#include "device/link.h"
#include "format/ines.h"
#include "jobs/jobspec.h"
#include "report/dumpreport.h"
#include "runner/identify.h"
#include "script/jobkinds.h"
#include "script/sequence.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kd::runner {

// The PRG and CHR checksums of catalogue rows: the dumps it vouches for.
using Vouched = kd::jobs::Vouched;

// What the catalogue says about the cartridge in the slot, each fact under
// its own name. The preparation fills it from the window it read.
struct CatalogueFacts {
    // CRC-32 of the identification window as the job read it: the key the
    // dump scripts get to tell board variants apart.
    std::uint32_t windowKey = 0;
    // The checksums of every row with that key (none when the window did
    // not read whole): with any, a dump reads every range once.
    Vouched vouched;
    // For an NES 2.0 header: the console of the first row with the key, and
    // that row's board from a database when the job runs the row's mapper.
    kd::format::Timing timing = kd::format::Timing::Ntsc;
    std::optional<kd::format::Nes2Facts> board;
    // A dump's sizes that exceed every row with the key.
    std::vector<kd::report::DumpWarning> sizeWarnings;
};

// A test may shorten the erase limit (never lengthen it) with this
// variable, in milliseconds, so that a cartridge that never finishes erasing
// fails in seconds. The front ends read it, once, and put what it says into
// their requests.
inline constexpr const char* kEraseLimitVariable = "KDRIVER_ERASE_LIMIT_MS";
// The positive limit a value of the variable gives, below
// kd::script::kEraseLimitMs; 0 for none: the identified chip's worst case.
int eraseLimitMs(const QByteArray& setting);
// The debug mode, for a script's author, from the environment: any value
// other than empty or 0 turns it on. The front ends read it once.
inline constexpr const char* kDebugVariable = "KDRIVER_DEBUG";
bool debugMode(const QByteArray& setting);

struct JobRequest {
    kd::script::JobKind kind = kd::script::dump_rom;
    // The settings panel's record: mapper, sizes, mirroring, RAM size, the
    // old-adapter flag, and the PRG CRC the panel shows (the catalogue's
    // checksum of the whole PRG, which is not the window key).
    kd::catalogue::CartridgeSettings settings;
    // The target of a dump or Read RAM, the source of a flash or Write RAM.
    QString file;
    // Files the front end writes once the job succeeded (a dump's report,
    // its pictures): part of the job, so they are checked with its file
    // before anything reaches the cartridge.
    QStringList besideFiles;
    kd::format::HeaderFormat header = kd::format::HeaderFormat::Ines1;
    // A dump's MD5, SHA-1 and SHA-256, which only a report gives: a front end
    // that writes none leaves them out, and the dump takes no thread and no
    // cryptography library for them.
    bool dumpChecksums = true;
    // A flash job may run another mapper's script than the image names.
    bool mapperOverride = false;
    // The longest wait for one erase when the front end was told one
    // (eraseLimitMs above); 0: the worst case of the chip the job finds.
    int eraseLimitMs = 0;
    // SRAM jobs keep the save they replace (jobs/savebackups.h), the newest
    // savesKept of each cartridge, unless the user said not to.
    bool keepSaves = true;
    int savesKept = kd::jobs::kDefaultSaveBackups;
    // The user confirmed a file whose extension is another kind's (a dump
    // into a .sav, a Read RAM into a .nes); otherwise such a job is refused.
    bool extensionConfirmed = false;
    // The debug mode (kDebugVariable, kdriver-cli --debug): a script error
    // reports its call stack and locals.
    bool debug = false;
    CatalogueFacts catalogue;
};

// How a job's preparation ended: Ready, or why the job does not start.
struct PrepareResult {
    enum Outcome {
        Ready,          // the worker holds the job; start it
        NoScript,       // no mapper script for this mapper number
        NoFile,         // no user file chosen (a cancelled dialog): no message
        NoDumper,       // the dumper was not found while opening it
        InitError,      // the dumper could not be initialised
        BadTarget,      // the file a dump or Read RAM saves cannot be written there
        WrongExtension, // the file is named as another kind's file, unconfirmed
    };
    Outcome outcome = NoScript;
    QString scriptPath;
    QString reason; // BadTarget: the line that says why ("FamicomThread" context); WrongExtension: what it is
};

struct JobReport {
    enum class Outcome { NotStarted, Succeeded, Failed };
    enum class Confirmation { None, ByCatalogue, ByReading };

    Outcome outcome = Outcome::NotStarted;
    // Why a job that did not start did not.
    PrepareResult::Outcome prepared = PrepareResult::Ready;
    // A dump's checksums of its whole PRG and CHR, once they were read.
    bool hasChecksums = false;
    std::uint32_t prgCrc = 0;
    std::uint32_t chrCrc = 0;
    Confirmation confirmation = Confirmation::None;
    // The catalogue's row for those checksums.
    DumpMatch match;
    // The device faults the job saw.
    kd::device::DeviceFaults faults;
    // A dump's record, with the catalogue's part and the warnings given
    // before the job; valid only for a dump that was read to its end.
    kd::report::DumpReport dump;
};

} // namespace kd::runner
