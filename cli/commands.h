// The commands of kdriver-cli. Each returns the process's exit status. They
// need a QCoreApplication (translations, the job's event loop, the
// application directory that holds the mapper scripts).
#pragma once

#include "catalogue/jobprep.h"
#include "cli/cliargs.h"
#include "cli/terminal.h"

namespace kd::catalogue {
struct IdentifyResult;
}

namespace kd::cli {

// Runs the command through its descriptor (commandtable.h).
int runCommand(const Arguments& arguments, Terminal& terminal);

int runInfo(const Arguments& arguments, Terminal& terminal);
int runLookup(const Arguments& arguments, Terminal& terminal);
int runVerify(const Arguments& arguments, Terminal& terminal);
// Adds the cartridge of a dump to the user's catalogue rows.
int runLearn(const Arguments& arguments, Terminal& terminal);
// dump, read-ram, write-ram and flash: the job through the worker.
int runJob(const Arguments& arguments, Terminal& terminal);

// The settings of a dump or SRAM job. Options given on the command line
// stand; the rest come from the identification when the catalogue knows the
// cartridge (a value the panel's lists lack keeps the panel's default, as
// the panel does), else from the panel's defaults when --mapper was given.
// identification is null when none was needed or it found nothing.
// Returns false when the cartridge is unknown and --mapper is missing.
bool resolveSettings(const SettingsOptions& options, const catalogue::IdentifyResult* identification,
                     catalogue::JobParameters& parameters);

// Whether the command needs an identification to fill its settings.
bool needsIdentification(Command command, const SettingsOptions& options);

}  // namespace kd::cli
