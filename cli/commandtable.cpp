#include "cli/commandtable.h"

#include "catalogue/catalogue.h"
#include "cli/commands.h"
#include "jobs/savebackups.h"

#include <QCoreApplication>
#include <QDir>

#include <iterator>

namespace kd::cli {

namespace {

const QString kProgram = QStringLiteral("kdriver-cli");

QString infoHelp()
{
    return Cli::tr("Usage: %1 info [--old-adapter]\n"
                   "\n"
                   "Identifies the cartridge in the dumper from the built-in catalogue and prints\n"
                   "what the Info button shows.\n"
                   "  --old-adapter       the dumper is used through an old NES adapter\n"
                   "Exit status: 0 identified, 3 not in the catalogue (a blank cartridge too),\n"
                   "1 device error.\n")
               .arg(kProgram)
           + volumeHelp();
}

QString dumpHelp()
{
    return Cli::tr("Usage: %1 dump [SETTINGS] [--header ines|nes2] [--report FILE.json] [--force] FILE.nes\n"
                   "\n"
                   "Dumps the cartridge's PRG and CHR ROM into an iNES image.\n"
                   "  --header FORMAT     ines: the iNES 1.0 header (default); nes2: an NES 2.0\n"
                   "                      header with RAM sizes, CHR RAM and the console's timing\n"
                   "  --report FILE       write the dump's report (settings, confirmation,\n"
                   "                      catalogue entry, checksums, warnings) as JSON\n"
                   "  --force             dump into a file named FILE.sav all the same\n")
               .arg(kProgram)
           + Cli::tr("With --into the dump names its own file:\n"
                     "  %1 dump [SETTINGS] [--pictures DIR] --into DIR [--watch]\n"
                     "\n"
                     "  --pictures DIR      also write the bank map (NAME-banks.png) and the CHR\n"
                     "                      tiles (NAME-chr.png) of the dump into DIR\n"
                     "  --into DIR          name the file in DIR after the catalogue's title (the\n"
                     "                      identification key when the catalogue does not know the\n"
                     "                      cartridge); an existing file is never replaced: the name\n"
                     "                      gets a number, as in \"Title (2).nes\"\n"
                     "  --watch             with --into: dump one cartridge after another. After each\n"
                     "                      dump it waits until another cartridge is in the slot,\n"
                     "                      identifies it and dumps it with the catalogue's settings; a\n"
                     "                      cartridge the catalogue does not know is skipped. Each\n"
                     "                      dump's report goes beside it (NAME.report.json). One line\n"
                     "                      per cartridge; Ctrl-C ends the watch with a total.\n")
                 .arg(kProgram)
           + settingsHelp() + debugHelp() + volumeHelp();
}

// Where the saves a job replaces are kept.
QString savesFolder() { return QDir::toNativeSeparators(catalogue::userDataFolder() + QStringLiteral("/saves")); }

QString readRamHelp()
{
    return Cli::tr("Usage: %1 read-ram [SETTINGS] [--no-backup] [--force] FILE.sav\n"
                   "\n"
                   "Reads the cartridge's battery-backed save RAM into a file. A file it replaces\n"
                   "is kept first in the saves' history, %2, the newest %3 of each\n"
                   "cartridge (%4 in the environment sets how many).\n"
                   "  --no-backup         do not keep the file it replaces\n"
                   "  --force             read into a file named FILE.nes all the same\n")
               .arg(kProgram, savesFolder())
               .arg(kd::jobs::kDefaultSaveBackups)
               .arg(QLatin1String(kd::jobs::kSaveBackupsVariable))
           + settingsHelp() + debugHelp() + volumeHelp();
}

QString writeRamHelp()
{
    return Cli::tr("Usage: %1 write-ram [SETTINGS] [--no-backup] FILE.sav\n"
                   "\n"
                   "Writes a save file into the cartridge's save RAM (its first RAM-size bytes).\n"
                   "The save the cartridge holds is read and kept first in the saves' history,\n"
                   "%2, the newest %3 of each cartridge (%4 in the\n"
                   "environment sets how many).\n"
                   "  --no-backup         do not keep the cartridge's save\n")
               .arg(kProgram, savesFolder())
               .arg(kd::jobs::kDefaultSaveBackups)
               .arg(QLatin1String(kd::jobs::kSaveBackupsVariable))
           + settingsHelp() + debugHelp() + volumeHelp();
}

QString flashHelp()
{
    return Cli::tr("Usage: %1 flash [--old-adapter] FILE.nes\n"
                   "\n"
                   "Erases a flash cartridge and writes an iNES image into it. The mapper and\n"
                   "the PRG and CHR sizes come from the image's header.\n"
                   "  --old-adapter       the dumper is used through an old NES adapter\n"
                   "Ctrl-C during an erase wait cancels the job; a second Ctrl-C quits at once.\n")
               .arg(kProgram)
           + debugHelp() + volumeHelp();
}

QString lookupHelp()
{
    return Cli::tr("Usage: %1 lookup KEY\n"
                   "\n"
                   "Prints the catalogue entry of an identification key, the CRC-32 of the\n"
                   "8 KiB a cartridge shows at CPU 0xE000-0xFFFF, in hex (e.g. a121d339).\n"
                   "Exit status: 0 found, 3 not in the catalogue.\n")
        .arg(kProgram);
}

QString verifyHelp()
{
    return Cli::tr("Usage: %1 verify FILE.nes\n"
                   "\n"
                   "Prints the CRC-32, MD5, SHA-1 and SHA-256 of an image's PRG, its CHR and the\n"
                   "whole ROM without the header, as preservation databases list them, and looks\n"
                   "the PRG and CHR checksums up in the catalogue, as the window does after a dump.\n"
                   "Exit status: 0 a catalogue entry has both, 1 the entries with this PRG have\n"
                   "another CHR or the file is not a usable image, 3 no entry has this PRG.\n")
        .arg(kProgram);
}

QString learnHelp()
{
    return Cli::tr("Usage: %1 learn [--key KEY] [--title TITLE] [--old-adapter] FILE.nes\n"
                   "\n"
                   "Adds a cartridge the catalogue does not know to your own rows, from its dump:\n"
                   "the sizes, mapper, mirroring, battery and checksums come from the image, the\n"
                   "identification key from the cartridge in the dumper. Info, lookup and the jobs\n"
                   "then know it. The rows file is %2.\n"
                   "  --key KEY           the identification key (hex) instead of reading the dumper\n"
                   "  --title TITLE       the name to show (default: the file's name)\n"
                   "  --old-adapter       the dumper is used through an old NES adapter\n"
                   "A key that the catalogue or your rows already have is refused.\n"
                   "Exit status: 0 added, 1 not added.\n")
               .arg(kProgram, catalogue::userRecordsPath())
           + volumeHelp();
}

// The general help's lines and the job commands' lines before their file, in
// the "Cli" context; the lines are the window's, in the command line's words.
constexpr CommandDescriptor kCommands[] = {
    {Command::Info, "info", kDeviceOptions, nullptr, QT_TRANSLATE_NOOP("Cli", "identify the cartridge in the dumper"),
     infoHelp, runInfo},
    {Command::Dump, "dump",
     kSettingsOptions | kOptPictures | kOptInto | kOptWatch | kOptHeader | kOptReport | kOptForce, "FILE.nes",
     QT_TRANSLATE_NOOP("Cli", "dump PRG and CHR into an iNES image"), dumpHelp, runJob, kd::script::dump_rom,
     QT_TRANSLATE_NOOP("Cli", "Reading data from ROM to file:")},
    {Command::ReadRam, "read-ram", kSettingsOptions | kOptNoBackup | kOptForce, "FILE.sav",
     QT_TRANSLATE_NOOP("Cli", "read the battery-backed save RAM into a file"), readRamHelp, runJob,
     kd::script::read_sram, QT_TRANSLATE_NOOP("Cli", "Reading save to file:")},
    {Command::WriteRam, "write-ram", kSettingsOptions | kOptNoBackup, "FILE.sav",
     QT_TRANSLATE_NOOP("Cli", "write a file into the save RAM"), writeRamHelp, runJob, kd::script::write_sram,
     QT_TRANSLATE_NOOP("Cli", "Writing save to cartridge from file:")},
    // A flash job takes the mapper and the sizes from the image, so only the
    // adapter flag applies to it.
    {Command::Flash, "flash", kJobOptions, "FILE.nes",
     QT_TRANSLATE_NOOP("Cli", "write an iNES image into a flash cartridge"), flashHelp, runJob, kd::script::flash_rom,
     QT_TRANSLATE_NOOP("Cli", "Writing rom to cartridge from file:")},
    {Command::Lookup, "lookup", 0, "KEY",
     QT_TRANSLATE_NOOP("Cli", "show the catalogue entry of an identification key (hex)"), lookupHelp, runLookup},
    {Command::Verify, "verify", 0, "FILE.nes",
     QT_TRANSLATE_NOOP("Cli", "print an image's checksums and look them up in the catalogue"), verifyHelp, runVerify},
    {Command::Learn, "learn", kOptKey | kOptTitle | kDeviceOptions, "FILE.nes",
     QT_TRANSLATE_NOOP("Cli", "add a dumped cartridge to your own catalogue rows"), learnHelp, runLearn},
};

} // namespace

const CommandDescriptor* commandsBegin() { return std::begin(kCommands); }

const CommandDescriptor* commandsEnd() { return std::end(kCommands); }

const CommandDescriptor* findCommand(Command command)
{
    for (const CommandDescriptor& c : kCommands)
        if (c.command == command)
            return &c;
    return nullptr;
}

const CommandDescriptor* findCommand(const QString& name)
{
    for (const CommandDescriptor& c : kCommands)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

} // namespace kd::cli
