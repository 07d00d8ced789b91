#include "cli/cliargs.h"

#include "catalogue/choices.h"
#include "cli/commandtable.h"

#include <QRegularExpression>

namespace kd::cli {

namespace {

using catalogue::ChoiceEntry;
using catalogue::findChoice;
using catalogue::kChrSizeList;
using catalogue::kMirroringList;
using catalogue::kPrgSizeList;
using catalogue::kRamSizeList;

constexpr int kKiB = 1024;
// A size has at most ten digits: anything longer is out of range anyway.
constexpr int kMaxDigits = 10;

struct OptionName {
    Option option;
    const char* name;
    bool takesValue;
};

constexpr OptionName kOptions[] = {
    {kOptMapper, "--mapper", true},
    {kOptPrg, "--prg", true},
    {kOptChr, "--chr", true},
    {kOptRam, "--ram", true},
    {kOptMirroring, "--mirroring", true},
    {kOptOldAdapter, "--old-adapter", false},
    {kOptKey, "--key", true},
    {kOptTitle, "--title", true},
    {kOptPictures, "--pictures", true},
    {kOptInto, "--into", true},
    {kOptWatch, "--watch", false},
    {kOptHeader, "--header", true},
    {kOptReport, "--report", true},
    {kOptVolume, "--volume", true},
    {kOptNoBackup, "--no-backup", false},
    {kOptForce, "--force", false},
    {kOptDebug, "--debug", false},
};

bool validTitle(const QString& text)
{
    if (text.trimmed().isEmpty())
        return false;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    return true;
}

// "131072", "128K", "128k", "128KB", "128KiB", "NONE" → bytes.
bool parseBytes(const QString& text, int& bytes)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        bytes = 0;
        return true;
    }
    // Up to ten digits, blanks, then a unit or none. Read by hand: a regular
    // expression is compiled at its first use, at every start that gives a
    // size.
    int digits = 0;
    while (digits < t.size() && t[digits] >= QLatin1Char('0') && t[digits] <= QLatin1Char('9'))
        ++digits;
    if (digits == 0 || digits > kMaxDigits)
        return false;
    const QString unit = t.mid(digits).trimmed();
    const bool kib = unit.compare(QLatin1String("k"), Qt::CaseInsensitive) == 0
                     || unit.compare(QLatin1String("kb"), Qt::CaseInsensitive) == 0
                     || unit.compare(QLatin1String("kib"), Qt::CaseInsensitive) == 0;
    if (!unit.isEmpty() && !kib)
        return false;
    bool ok = false;
    const qint64 number = t.left(digits).toLongLong(&ok);
    const qint64 value = kib ? number * kKiB : number;
    if (!ok || value > INT32_MAX)
        return false;
    bytes = static_cast<int>(value);
    return true;
}

// Only the panel's values are accepted, so a job gets no setting the
// window could not have given it.
template <int N>
bool parseListed(const QString& text, const ChoiceEntry (&list)[N], int& bytes)
{
    int value = 0;
    if (!parseBytes(text, value) || findChoice(list, value) == nullptr)
        return false;
    bytes = value;
    return true;
}

template <int N>
QString listText(const ChoiceEntry (&list)[N])
{
    QStringList names;
    for (const ChoiceEntry& row : list)
        names << sizeText(row.value);
    return names.join(QLatin1String(", "));
}

// --mirroring takes the panel's item text in lower case ("4-screen").
QString mirroringWord(const ChoiceEntry& row) { return QString::fromLatin1(row.text).toLower(); }

QString mirroringOptions()
{
    QStringList names;
    for (const ChoiceEntry& row : kMirroringList)
        names << mirroringWord(row);
    return names.join(QLatin1String(", "));
}

} // namespace

QString settingsHelp()
{
    return Cli::tr("Settings (those not given come from the catalogue, as Info finds them):\n"
                   "  --mapper N          mapper number, 0-255\n"
                   "  --prg SIZE          PRG ROM size: %1\n"
                   "  --chr SIZE          CHR ROM size: %2\n"
                   "  --ram SIZE          save RAM size: %3\n"
                   "  --mirroring MODE    %4\n"
                   "  --old-adapter       the dumper is used through an old NES adapter\n"
                   "Sizes are bytes or a number with a K suffix (131072 or 128K).\n"
                   "For a cartridge that is not in the catalogue give --mapper, and for a dump\n"
                   "--prg, --chr and --ram too: no size is guessed. Mirroring defaults to auto.\n")
        .arg(listText(kPrgSizeList), listText(kChrSizeList), listText(kRamSizeList), mirroringOptions());
}

QString volumeHelp()
{
    return Cli::tr("  --volume PATH       the dumper mounted at PATH (its volume's root), when several\n"
                   "                      are plugged in\n");
}

QString debugHelp()
{
    return Cli::tr("  --debug             a mapper script's error shows the interpreter's call stack\n"
                   "                      and locals after its line (KDRIVER_DEBUG=1 does the same)\n");
}

QString optionName(Option option)
{
    for (const OptionName& o : kOptions)
        if (o.option == option)
            return QLatin1String(o.name);
    return QString();
}

QString commandName(Command command)
{
    const CommandDescriptor* descriptor = findCommand(command);
    return descriptor != nullptr ? QLatin1String(descriptor->name) : QString();
}

QString sizeText(int bytes)
{
    if (bytes == 0)
        return QStringLiteral("NONE");
    if (bytes % kKiB == 0)
        return QString::number(bytes / kKiB) + QLatin1Char('K');
    return QString::number(bytes);
}

QString mirroringText(int code)
{
    if (const ChoiceEntry* row = findChoice(kMirroringList, code))
        return QString::fromLatin1(row->text);
    return QString::number(code);
}

bool parsePrgSize(const QString& text, int& bytes) { return parseListed(text, kPrgSizeList, bytes); }
bool parseChrSize(const QString& text, int& bytes) { return parseListed(text, kChrSizeList, bytes); }
bool parseRamSize(const QString& text, int& bytes) { return parseListed(text, kRamSizeList, bytes); }

bool parseMirroring(const QString& text, int& code)
{
    for (const ChoiceEntry& row : kMirroringList) {
        if (text.compare(mirroringWord(row), Qt::CaseInsensitive) == 0) {
            code = row.value;
            return true;
        }
    }
    return false;
}

bool parseKey(const QString& text, uint32_t& key)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        t = t.mid(2);
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
    if (!hex.match(t).hasMatch())
        return false;
    key = t.toUInt(nullptr, 16);
    return true;
}

QString helpText(Command command)
{
    const QString program = QStringLiteral("kdriver-cli");
    if (const CommandDescriptor* descriptor = findCommand(command))
        return descriptor->help();
    // The general help: every command's line from its descriptor.
    QString text = Cli::tr("Usage: %1 COMMAND [OPTIONS] [ARGUMENT]\n"
                           "\n"
                           "Commands:\n")
                       .arg(program);
    for (const CommandDescriptor* c = commandsBegin(); c != commandsEnd(); ++c) {
        QString usage = QLatin1String(c->name);
        if (c->argument != nullptr)
            usage += QLatin1Char(' ') + QLatin1String(c->argument);
        text += QStringLiteral("  %1 %2\n").arg(usage, -19).arg(Cli::tr(c->summary));
    }
    text += Cli::tr("\n"
                    "Run '%1 COMMAND --help' for the options of a command.\n"
                    "Exit status: 0 success, 1 failure, 2 usage error, 3 cartridge not in the catalogue.\n")
                .arg(program);
    return text;
}

namespace {

bool isHelpOption(const QString& arg) { return arg == QLatin1String("--help") || arg == QLatin1String("-h"); }

const OptionName* findOption(const QString& name)
{
    for (const OptionName& o : kOptions)
        if (name == QLatin1String(o.name))
            return &o;
    return nullptr;
}

// "help COMMAND" is the same as "COMMAND --help"; "help" alone is the
// general help. Whatever follows the command's name is not looked at.
QString parseHelpCommand(const QStringList& args, Arguments& a)
{
    a.help = true;
    if (args.size() > 1) {
        const CommandDescriptor* descriptor = findCommand(args[1]);
        if (descriptor == nullptr)
            return Cli::tr("unknown command '%1'").arg(args[1]);
        a.command = descriptor->command;
    }
    return QString();
}

QString notApplicable(const QString& optName, Command command)
{
    if (command == Command::Flash)
        return Cli::tr("option %1 does not apply to flash: the image's header gives the "
                       "mapper and the sizes")
            .arg(optName);
    return Cli::tr("option %1 does not apply to %2").arg(optName, commandName(command));
}

// The options of the settings panel: the mapper, the sizes, the mirroring
// and the adapter.
constexpr int kPanelOptions = kOptMapper | kOptPrg | kOptChr | kOptRam | kOptMirroring | kOptOldAdapter;

// One of kPanelOptions with its value.
QString applySetting(Option option, const QString& value, Command command, SettingsOptions& settings)
{
    int number = 0;
    switch (option) {
    case kOptMapper: {
        bool ok = false;
        number = value.trimmed().toInt(&ok, 10);
        if (!ok || number < 0 || number >= catalogue::kMapperCount)
            return Cli::tr("option --mapper: '%1' is not a mapper number (0-255)").arg(value);
        settings.mapper = number;
        break;
    }
    case kOptPrg:
        if (!parsePrgSize(value, number))
            return Cli::tr("option --prg: '%1' is not a PRG size (%2)").arg(value, listText(kPrgSizeList));
        settings.prgSize = number;
        break;
    case kOptChr:
        if (!parseChrSize(value, number))
            return Cli::tr("option --chr: '%1' is not a CHR size (%2)").arg(value, listText(kChrSizeList));
        settings.chrSize = number;
        break;
    case kOptRam:
        if (!parseRamSize(value, number))
            return Cli::tr("option --ram: '%1' is not a RAM size (%2)").arg(value, listText(kRamSizeList));
        // Reading or writing no bytes of save RAM is no job at all.
        if (number == 0 && (command == Command::ReadRam || command == Command::WriteRam))
            return Cli::tr("option --ram: %1 needs a RAM size other than NONE").arg(commandName(command));
        settings.ramSize = number;
        break;
    case kOptMirroring:
        if (!parseMirroring(value, number))
            return Cli::tr("option --mirroring: '%1' is not a mirroring (%2)").arg(value, mirroringOptions());
        settings.mirroring = number;
        break;
    case kOptOldAdapter: settings.oldAdapter = true; break;
    default: // not a setting: applyJobOption
        break;
    }
    return QString();
}

// An option outside kPanelOptions with its value: what the command works
// on (the key, the title, the volume) and where a dump puts its files.
QString applyJobOption(Option option, const QString& optName, const QString& value, Arguments& a)
{
    switch (option) {
    case kOptKey:
        if (!parseKey(value, a.key))
            return Cli::tr("option --key: '%1' is not a key: give 1 to 8 hex digits").arg(value);
        a.keyGiven = true;
        break;
    case kOptPictures:
    case kOptInto:
        if (value.isEmpty())
            return Cli::tr("option %1 needs a folder").arg(optName);
        (option == kOptInto ? a.intoDir : a.picturesDir) = value;
        break;
    case kOptWatch: a.watch = true; break;
    case kOptNoBackup: a.keepSaves = false; break;
    case kOptForce: a.force = true; break;
    case kOptDebug: a.debug = true; break;
    case kOptVolume:
        if (value.isEmpty())
            return Cli::tr("option --volume needs the folder the dumper is mounted on");
        a.volume = value;
        break;
    case kOptTitle:
        // One line of the rows file, tab-separated: a title must
        // not break the row.
        if (!validTitle(value))
            return Cli::tr("option --title: give a title without tabs or control characters");
        a.title = value.trimmed();
        break;
    case kOptHeader:
        if (value.compare(QLatin1String("nes2"), Qt::CaseInsensitive) == 0)
            a.nes2Header = true;
        else if (value.compare(QLatin1String("ines"), Qt::CaseInsensitive) == 0)
            a.nes2Header = false;
        else
            return Cli::tr("option --header: '%1' is not a header format (ines, nes2)").arg(value);
        break;
    case kOptReport:
        if (value.isEmpty())
            return Cli::tr("option %1 needs a value").arg(optName);
        a.reportFile = value;
        break;
    default: // a setting: applySetting
        break;
    }
    return QString();
}

// The option at args[i], "--name" or "--name=value", checked against the
// options the command allows and those already given (seen): an option
// given twice is a mistake, never the last one winning. A value given as
// the next word is taken with it: i moves past it.
QString parseOption(const QStringList& args, int& i, int allowed, int& seen, Arguments& a)
{
    const QString& arg = args[i];
    const int eq = arg.indexOf(QLatin1Char('='));
    const QString optName = eq < 0 ? arg : arg.left(eq);
    const OptionName* found = findOption(optName);
    if (found == nullptr)
        return Cli::tr("unknown option %1").arg(optName);
    if ((allowed & found->option) == 0)
        return notApplicable(optName, a.command);
    if ((seen & found->option) != 0)
        return Cli::tr("option %1 given twice").arg(optName);
    seen |= found->option;
    QString value;
    if (found->takesValue) {
        if (eq >= 0) {
            value = arg.mid(eq + 1);
        } else {
            if (i + 1 >= args.size())
                return Cli::tr("option %1 needs a value").arg(optName);
            value = args[++i];
        }
    } else if (eq >= 0) {
        return Cli::tr("option %1 takes no value").arg(optName);
    }
    if ((found->option & kPanelOptions) != 0)
        return applySetting(found->option, value, a.command, a.settings);
    return applyJobOption(found->option, optName, value, a);
}

// The command's argument (FILE, KEY), when one was given.
struct Operand {
    QString text;
    bool given = false;
};

// The words after the command's name: its options, the help, "--" (every
// word after it is an argument) and at most one argument.
QString parseWords(const QStringList& args, const CommandDescriptor& descriptor, Arguments& a, Operand& operand)
{
    bool optionsEnded = false;
    int seen = 0;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && isHelpOption(arg)) {
            a.help = true;
            continue;
        }
        // "-" alone is not an option; neither is a negative number, which
        // cannot be a valid argument anyway and is reported as one.
        if (!optionsEnded && arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            const QString error = parseOption(args, i, descriptor.options, seen, a);
            if (!error.isEmpty())
                return error;
            continue;
        }
        if (descriptor.argument == nullptr || operand.given)
            return Cli::tr("unexpected argument '%1'").arg(arg);
        operand.text = arg;
        operand.given = true;
    }
    return QString();
}

// --into and --watch against the rest of the command line.
QString checkDumpFolder(const Arguments& a, const CommandDescriptor& descriptor, const Operand& operand)
{
    // A dump into a folder names its own file.
    if (!a.intoDir.isEmpty() && operand.given)
        return Cli::tr("give either --into or %1, not both").arg(QLatin1String(descriptor.argument));
    if (a.watch) {
        if (a.intoDir.isEmpty())
            return Cli::tr("--watch needs --into: the folder the dumps are named in");
        if (!a.reportFile.isEmpty())
            return Cli::tr("--watch writes each dump's report beside it (NAME.report.json): give no --report");
        const SettingsOptions& o = a.settings;
        if (o.mapper || o.prgSize || o.chrSize || o.ramSize || o.mirroring)
            return Cli::tr("--watch dumps every cartridge with the catalogue's settings: "
                           "give no --mapper, --prg, --chr, --ram or --mirroring");
    }
    return QString();
}

// The command's argument: the key of lookup, the file of the others (a dump
// into a folder has none).
QString takeOperand(const CommandDescriptor& descriptor, const Operand& operand, Arguments& a)
{
    const char* argument = descriptor.argument;
    if (argument != nullptr && !operand.given && a.intoDir.isEmpty())
        return Cli::tr("%1 needs %2").arg(commandName(a.command), QLatin1String(argument));
    if (a.command == Command::Lookup) {
        if (!parseKey(operand.text, a.key))
            return Cli::tr("'%1' is not a key: give 1 to 8 hex digits").arg(operand.text);
    } else if (operand.given) {
        if (operand.text.isEmpty())
            return Cli::tr("%1 needs %2").arg(commandName(a.command), QLatin1String(argument));
        a.file = operand.text;
    }
    return QString();
}

} // namespace

ParseResult parseArguments(const QStringList& args)
{
    ParseResult result;
    Arguments& a = result.arguments;
    const auto finish = [&result](const QString& error) {
        result.ok = error.isEmpty();
        result.error = error;
        return result;
    };

    // Before the command only the help exists.
    if (!args.isEmpty() && isHelpOption(args[0])) {
        a.help = true;
        return finish(QString());
    }
    if (args.isEmpty())
        return finish(Cli::tr("no command given"));
    const QString& name = args[0];
    if (name == QLatin1String("help"))
        return finish(parseHelpCommand(args, a));
    const CommandDescriptor* descriptor = findCommand(name);
    if (descriptor == nullptr) {
        if (name.startsWith(QLatin1Char('-')))
            return finish(Cli::tr("unknown option %1 (a command must come first)").arg(name));
        return finish(Cli::tr("unknown command '%1'").arg(name));
    }
    a.command = descriptor->command;

    Operand operand;
    QString error = parseWords(args, *descriptor, a, operand);
    if (error.isEmpty() && !a.help)
        error = checkDumpFolder(a, *descriptor, operand);
    if (error.isEmpty() && !a.help)
        error = takeOperand(*descriptor, operand, a);
    return finish(error);
}

} // namespace kd::cli
