// The job kinds, each described once: the natives it lends its script, the
// entry points it calls in order with their log lines, the class of the job
// layer that lays out its block of bytes and verifies and saves it, and the
// checks before it. The worker, the script host, the entry sequence and the
// front ends read this table; a kind it lacks is refused here.
#pragma once

#include <cstdint>

namespace kd::script {

// Values are fixed: the operations tab and the command line store them.
enum JobKind : int {
    dump_rom = 0,
    flash_rom = 1,
    read_sram = 2,
    write_sram = 3,
};

// The native functions a job kind may lend, by what they do; the script
// host binds each to its function (script/natives.h), so no Squirrel type
// shows outside script/.
enum class Native {
    CpuRead,  // bulk CPU reads into the block at the PRG cursor
    PpuRead,  // bulk PPU reads at the CHR cursor
    PpuWrite, // byte writes to the PPU bus
    FlashConfigure,
    CpuWriteFlash, // byte writes with the flash write strobe
    PrgFlash,      // programming PRG from the block
    ChrFlash,      // programming CHR from the block
    RamWrite,      // bulk SRAM writes from the block
    RamPut,        // one save byte stored by the script
    RamGet,        // one save byte given to the script
    PpuPeek,       // one PPU byte given to the script
    FlashPart,     // what the chip table knows of a part's ID codes
    PrgFlashAt,    // programming PRG from a place of the image
    ChrFlashAt,    // programming CHR from a place of the image
};

struct NativeLoan {
    const char* name; // the root-table slot the script calls
    Native native;
};

// A value an entry point receives.
enum class EntryValue { PrgSize, ChrSize, WindowKey };

// A yes/no property of a job kind or step. Each property is a type of its
// own with a name for either answer, so a table row names every answer and
// one put in another's place does not compile; it reads as a bool.
template <typename Property>
struct Flag {
    bool on;
    constexpr operator bool() const { return on; }
};

using OnlyWithChr = Flag<struct OnlyWithChrProperty>;
inline constexpr OnlyWithChr kAlways{false};     // runs whatever the CHR size
inline constexpr OnlyWithChr kOnlyWithChr{true}; // skipped when the CHR size is 0

struct EntryStep {
    const char* before; // log line before the call ("QObject" context)
    const char* entry;  // the root-table function
    EntryValue first;
    EntryValue second;
    const char* after; // log line after it
    OnlyWithChr onlyWithChr;
    // An erase: its result does not count; the program polls one byte of this
    // bus until the erased chip shows, or Cancel.
    enum class Poll { None, Cpu, Ppu } erasePoll;
    // The software ID of the flash chip in this socket: the entry point
    // returns the chip's codes (manufacturer * 256 + device) or -1 when
    // nothing answered, and the job decides, before anything is erased,
    // whether it goes on. after is null: the job logs what it found.
    enum class ChipId { None, Prg, Chr } chipId = ChipId::None;
};

// The class of the job layer (jobs/) that does a kind's work around its
// script: how the job's block is laid out and filled, what is checked before
// and verified and saved after.
enum class JobClass {
    // A 16-byte iNES header, then PRG and CHR that the script fills; every
    // byte read and confirmed, then saved.
    Dump,
    // The user's image as it stands, sent by the script; then read back
    // through the board's banking and compared with the image.
    Flash,
    // The SRAM: filled by the script, read once more and saved (a kind that
    // saves its file), or the user's save sent by the script and read back.
    Save,
};

// The checks around a job. Before: the identification window is read (an
// unreadable or unstable window refuses the job) and, when it refuses blank,
// an all-0xFF one too. A flash job cannot check: an erased chip reads like an
// empty slot.
using ReadsWindow = Flag<struct ReadsWindowProperty>;
inline constexpr ReadsWindow kReadsWindow{true};
inline constexpr ReadsWindow kSkipsWindow{false};
using RefusesBlank = Flag<struct RefusesBlankProperty>;
inline constexpr RefusesBlank kRefusesBlank{true};
inline constexpr RefusesBlank kTakesBlank{false};
// The device's key is fetched before anything is erased.
using NeedsFlashKey = Flag<struct NeedsFlashKeyProperty>;
inline constexpr NeedsFlashKey kNeedsFlashKey{true};
inline constexpr NeedsFlashKey kNoFlashKey{false};
// Reads every range once when the catalogue can vouch for the result (its
// entry for the identification key has the same PRG and CHR checksums);
// otherwise, and for every kind without it, reads every range until two
// reads agree.
using ReadOnceWhenVouched = Flag<struct ReadOnceWhenVouchedProperty>;
inline constexpr ReadOnceWhenVouched kReadOnceWhenVouched{true};
inline constexpr ReadOnceWhenVouched kReadUntilAgreed{false};
// The block replaces the user's file when all went well.
using SavesFile = Flag<struct SavesFileProperty>;
inline constexpr SavesFile kSavesFile{true};
inline constexpr SavesFile kKeepsFile{false};

inline constexpr int kMaxNatives = 9;
inline constexpr int kMaxSteps = 6;

// What the job core needs of a kind. The words the front ends show for it
// (the window's heading, the command line's word) are theirs, in their own
// translation contexts.
struct JobKindInfo {
    JobKind kind;
    NativeLoan natives
        [kMaxNatives]; // beside cpu_write, cpu_peek, cpu_write_safe, cpu_fixed and show_log, which every kind lends
    EntryStep steps[kMaxSteps];
    JobClass jobClass;
    ReadsWindow readsWindow;
    RefusesBlank refusesBlank;
    NeedsFlashKey needsFlashKey;
    ReadOnceWhenVouched readOnceWhenVouched;
    SavesFile savesFile;
};

// The row of kind, or nullptr for a value no kind has ("Unknow operate").
const JobKindInfo* findJobKind(int kind);
// The script phase a flash job runs after programming: the dump entry points
// and natives, reading the cartridge back into the job's block.
const JobKindInfo& flashReadBackKind();
// Whether a job of the kind waits for an erase, the only wait Cancel ends.
bool hasEraseWait(const JobKindInfo& kind);
// What a step does to a flash cartridge's ROM, for what a Cancel can still
// do: None for every step of the other kinds.
enum class StepEffect { None, Identifies, Erases, Programs };
StepEffect stepEffect(const EntryStep& step);

} // namespace kd::script
