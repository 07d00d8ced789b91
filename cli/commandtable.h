// The commands of kdriver-cli, one descriptor each: its name, the options it
// accepts, its argument, its help and the function that runs it. The parser,
// the help and the dispatch all read this table, so none of them learns a
// command anywhere else (HACKING.md lists the files around the row: the
// enum, the run function, the manual page, the completion, the tests).
#pragma once

#include "cli/cliargs.h"
#include "cli/terminal.h"
#include "script/jobkinds.h"

#include <QString>

class JobRunner;

namespace kd::cli {

inline constexpr int kNoJobKind = -1;

struct CommandDescriptor {
    Command command;
    const char* name;     // as typed
    int options;          // the Option bits it accepts besides --help
    const char* argument; // its positional argument, nullptr for none
    const char* summary;  // its line in the general help ("Cli" context, untranslated)
    QString (*help)();    // its own help text, translated
    // The exit status. runner: the process's job runner, with its dumper.
    int (*run)(const Arguments& arguments, Terminal& terminal, JobRunner& runner);
    // A job command's kind (kd::script::JobKind) and the line it prints before
    // the job's file ("Cli" context, untranslated); none for the others.
    int jobKind = kNoJobKind;
    const char* startText = nullptr;
};

// Every command, in the order the general help lists them.
const CommandDescriptor* commandsBegin();
const CommandDescriptor* commandsEnd();

// The descriptor of a command, or nullptr (Command::None, unknown names).
const CommandDescriptor* findCommand(Command command);
const CommandDescriptor* findCommand(const QString& name);

} // namespace kd::cli
