// kdriver-cli: the cartridge jobs, identification and catalogue look-ups of
// the window program, for scripts and terminals. Same libraries, same job
// preparation, same messages; no widgets.

#include "cli/cliargs.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/terminal.h"
#include "device/dumper.h"
#include "runner/jobrequest.h"
#include "translations/translationfile.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Declared after the application object, so destroyed before it.
    QTranslator translator;
    QTranslator qtTranslator;
    // Qt's own texts (its error messages) in the same language; the
    // program's, installed last, win.
    kd::translations::installQtTranslation(qtTranslator, QLocale(), QCoreApplication::applicationDirPath());
    kd::translations::installTranslation(translator, QLocale(), QCoreApplication::applicationDirPath());

    kd::cli::Terminal terminal = kd::cli::Terminal::forProcess();
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const kd::cli::ParseResult parsed = kd::cli::parseArguments(args);
    if (!parsed.ok) {
        const QString command = kd::cli::commandName(parsed.arguments.command);
        const QString hint = command.isEmpty() ? QStringLiteral("kdriver-cli --help")
                                               : QStringLiteral("kdriver-cli %1 --help").arg(command);
        terminal.note(QStringLiteral("kdriver-cli: ") + parsed.error);
        terminal.note(Cli::tr("Try '%1'.").arg(hint));
        return kd::cli::kExitUsage;
    }
    if (parsed.arguments.help) {
        kd::cli::writeText(stdout, kd::cli::helpText(parsed.arguments.command).toUtf8());
        return kd::cli::kExitSuccess;
    }
    kd::cli::Arguments arguments = parsed.arguments;
    arguments.eraseLimitMs = kd::runner::eraseLimitMs(qgetenv(kd::runner::kEraseLimitVariable));
    arguments.savesKept = kd::jobs::saveBackupsToKeep(qgetenv(kd::jobs::kSaveBackupsVariable));
    arguments.debug = arguments.debug || kd::runner::debugMode(qgetenv(kd::runner::kDebugVariable));
    // The process's one dumper; the extra volumes of its search are the
    // user's, from the environment.
    kd::device::Dumper dumper;
    dumper.setExtraVolumes(qgetenv(kd::device::kExtraVolumesVariable).toStdString());
    const int status = kd::cli::runCommand(arguments, terminal, dumper);
#if !defined(__SANITIZE_ADDRESS__)
    // The command's files are whole on the disk and its threads have ended;
    // what the destructors would still do (free the tables, the Qt objects,
    // the cryptography library's state) the system does faster as the
    // process goes, and a script that runs one command after another waits
    // for it. Builds with the leak checker end as usual, so that it sees
    // what was left.
    std::fflush(nullptr);
    std::_Exit(status);
#else
    return status;
#endif
}
