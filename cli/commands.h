// The commands of kdriver-cli. Each returns the process's exit status. They
// need a QCoreApplication (translations, the job's event loop, the
// application directory that holds the mapper scripts).
#pragma once

#include "cli/cliargs.h"
#include "cli/terminal.h"
#include "runner/jobprep.h"

class JobRunner;

namespace kd::device {
class Dumper;
}

namespace kd::runner {
struct IdentifyResult;
}

namespace kd::cli {

// Runs the command through its descriptor (commandtable.h) on dumper, the
// process's one, which the front end made: its files, clock and extra
// volumes are the command's.
int runCommand(const Arguments& arguments, Terminal& terminal, kd::device::Dumper& dumper);

int runInfo(const Arguments& arguments, Terminal& terminal, JobRunner& runner);
int runLookup(const Arguments& arguments, Terminal& terminal, JobRunner& runner);
int runVerify(const Arguments& arguments, Terminal& terminal, JobRunner& runner);
// Adds the cartridge of a dump to the user's catalogue rows.
int runLearn(const Arguments& arguments, Terminal& terminal, JobRunner& runner);
// dump, read-ram, write-ram and flash: the job through the worker.
int runJob(const Arguments& arguments, Terminal& terminal, JobRunner& runner);

// The settings of a dump or SRAM job. Options given on the command line
// stand; the rest come from the identification when the catalogue knows the
// cartridge (a value the panel's lists lack keeps the panel's default, as
// the panel does), else from the panel's defaults when --mapper was given.
// identification is null when none was needed or it found nothing.
// Returns false when the cartridge is unknown and --mapper is missing.
bool resolveSettings(const SettingsOptions& options, const runner::IdentifyResult* identification,
                     runner::JobParameters& parameters);

// The sizes a dump of a cartridge the catalogue does not know lacks: the
// options ("--prg", "--chr", "--ram") the user did not give. Empty for the
// other commands and for a known cartridge. identification as above.
QStringList missingSizes(const Arguments& arguments, const runner::IdentifyResult* identification);

// Which dumper the command uses: the one --volume names (exit 1 when none
// answers there), else the only one plugged in; with several and no
// --volume it lists them and returns the usage error. kExitSuccess when the
// command may go on.
int chooseDumper(const Arguments& arguments, Terminal& terminal, kd::device::Dumper& dumper);

// Whether the command needs an identification to fill its settings (or,
// for a dump --into, to name its file).
bool needsIdentification(Command command, const SettingsOptions& options);
bool needsIdentification(const Arguments& arguments);

class InterruptWatch;

// Dumps the identified cartridge into file (identification null: the
// options give every setting): the settings line, the job, and the bank
// map and CHR sheet into --pictures when asked. shared: a Ctrl-C watch the
// caller holds (the job then leaves Ctrl-C to it), or null. True when the
// dump succeeded.
bool dumpCartridge(const Arguments& arguments, Terminal& terminal, JobRunner& runner,
                   const runner::IdentifyResult* identification, const QString& file, InterruptWatch* shared = nullptr);

// The file a dump --into writes: the folder, the cartridge's name made safe
// (the key when the catalogue does not know it), numbered when taken.
QString intoPath(const Arguments& arguments, const runner::IdentifyResult& identification);

// The report a dump --watch writes beside each dump: NAME.report.json.
QString reportBeside(const QString& dumpFile);

// The bank map's and the CHR sheet's paths for the dump at dumpFile in
// folder: NAME-banks.png, NAME-chr.png.
QStringList picturePaths(const QString& dumpFile, const QString& folder);

// Writes the bank map and the CHR sheet of the image at dumpFile into
// folder (created when missing), named after the dump; prints their paths.
// False when the image cannot be read or a picture cannot be written.
bool writeDumpPictures(const QString& dumpFile, const QString& folder, Terminal& terminal,
                       const kd::report::DumpReport* record = nullptr);

// dump --watch: one cartridge after another until Ctrl-C (watch.cpp); the
// folder of --into exists.
int runWatch(const Arguments& arguments, Terminal& terminal, JobRunner& runner);

} // namespace kd::cli
