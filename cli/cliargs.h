// The command line of kdriver-cli: commands, their options and the values
// they accept. Parsing prints nothing; the caller reports an error (exit 2)
// or the help text.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Not in a namespace: the translation context of the command line's own texts
// must be exactly "Cli".
class Cli {
    Q_DECLARE_TR_FUNCTIONS(Cli)
};

namespace kd::cli {

enum class Command {
    None, // no command given: general usage
    Info,
    Dump,
    ReadRam,
    WriteRam,
    Flash,
    Lookup,
    Verify,
    Learn,
};

// The options a command may accept, as bits of its descriptor's mask.
enum Option {
    kOptMapper = 1 << 0,
    kOptPrg = 1 << 1,
    kOptChr = 1 << 2,
    kOptRam = 1 << 3,
    kOptMirroring = 1 << 4,
    kOptOldAdapter = 1 << 5,
    kOptKey = 1 << 6,
    kOptTitle = 1 << 7,
    kOptPictures = 1 << 8,
    kOptInto = 1 << 9,
    kOptWatch = 1 << 10,
    kOptHeader = 1 << 11,
    kOptReport = 1 << 12,
    kOptVolume = 1 << 13,
    kOptNoBackup = 1 << 14,
    kOptForce = 1 << 15,
    kOptDebug = 1 << 16,
};
// The commands that use the dumper take --old-adapter and --volume.
constexpr int kDeviceOptions = kOptOldAdapter | kOptVolume;
// The commands that run a mapper script take --debug.
constexpr int kJobOptions = kDeviceOptions | kOptDebug;
// The settings of a dump or SRAM job.
constexpr int kSettingsOptions = kOptMapper | kOptPrg | kOptChr | kOptRam | kOptMirroring | kJobOptions;

// Exit status of the program.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitUnknownCartridge = 3;

// The settings the user gave on the command line; a missing one is filled
// from the catalogue or the panel's defaults.
struct SettingsOptions {
    std::optional<int> mapper;
    std::optional<int> mirroring; // code: VERTICAL 0, HORIZONTAL 1, AUTO 3, 4-SCREEN 4
    std::optional<int> prgSize;   // bytes
    std::optional<int> chrSize;   // bytes, 0 for none
    std::optional<int> ramSize;   // bytes, 0 for none
    bool oldAdapter = false;
};

struct Arguments {
    Command command = Command::None;
    bool help = false;
    QString file;            // dump, read-ram, write-ram, flash, verify, learn
    uint32_t key = 0;        // lookup; learn with --key
    bool keyGiven = false;   // learn: --key was given
    QString title;           // learn: --title
    QString picturesDir;     // dump: --pictures, the folder for the bank map and CHR sheet
    QString intoDir;         // dump: --into, the folder the dump names its file in
    bool watch = false;      // dump: --watch, one cartridge after another
    bool nes2Header = false; // dump: --header nes2 (iNES 1.0 otherwise)
    QString reportFile;      // dump: --report, the JSON report's path
    QString volume;          // --volume: the dumper's volume, when several are plugged in
    bool keepSaves = true;   // read-ram, write-ram: not --no-backup
    bool force = false;      // dump, read-ram: --force, a file of the other kind's extension
    bool debug = false;      // job commands: --debug, a script error's call stack too
    SettingsOptions settings;
    // Not an option: the erase limit the environment gives the flash jobs
    // (kd::runner::kEraseLimitVariable, read by main); 0 for the full one.
    int eraseLimitMs = 0;
    // Not an option either: how many saves of a cartridge are kept
    // (kd::jobs::kSaveBackupsVariable, read by main).
    int savesKept = 0;
};

struct ParseResult {
    bool ok = false;
    QString error; // names the bad option or argument
    Arguments arguments;
};

// args without the program name.
ParseResult parseArguments(const QStringList& args);

// The command's name as typed, "" for None.
QString commandName(Command command);

// "Usage: ..." for one command, or the general one for Command::None.
QString helpText(Command command);

// The help of the settings options that dump, read-ram and write-ram share.
QString settingsHelp();
// The help line of --volume, for every command that uses the dumper.
QString volumeHelp();
// The help of --debug, for the commands that run a mapper script.
QString debugHelp();
// An option as typed ("--mapper"), "" for a bit no option has.
QString optionName(Option option);

// Size values: bytes ("131072") or a number with a K suffix ("128K", "128k",
// "128KB"); "NONE" is 0. The value must be in the list: false otherwise.
bool parsePrgSize(const QString& text, int& bytes);
bool parseChrSize(const QString& text, int& bytes);
bool parseRamSize(const QString& text, int& bytes);
// auto, horizontal, vertical, 4-screen, in any letter case.
bool parseMirroring(const QString& text, int& code);
// An identification key: 1 to 8 hex digits, with or without 0x.
bool parseKey(const QString& text, uint32_t& key);

// Display forms: "128K", "NONE"; "HORIZONTAL".
QString sizeText(int bytes);
QString mirroringText(int code);

} // namespace kd::cli
