#include "cli/cliargs.h"

#include "catalogue/choices.h"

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

struct CommandName {
    Command command;
    const char* name;
};

constexpr CommandName kCommands[] = {
    {Command::Info, "info"},         {Command::Dump, "dump"},     {Command::ReadRam, "read-ram"},
    {Command::WriteRam, "write-ram"}, {Command::Flash, "flash"},   {Command::Lookup, "lookup"},
    {Command::Verify, "verify"},
};

enum Option {
    kOptMapper = 1 << 0,
    kOptPrg = 1 << 1,
    kOptChr = 1 << 2,
    kOptRam = 1 << 3,
    kOptMirroring = 1 << 4,
    kOptOldAdapter = 1 << 5,
};
constexpr int kSettingsOptions = kOptMapper | kOptPrg | kOptChr | kOptRam | kOptMirroring | kOptOldAdapter;

struct OptionName {
    Option option;
    const char* name;
    bool takesValue;
};

constexpr OptionName kOptions[] = {
    {kOptMapper, "--mapper", true},       {kOptPrg, "--prg", true},
    {kOptChr, "--chr", true},             {kOptRam, "--ram", true},
    {kOptMirroring, "--mirroring", true}, {kOptOldAdapter, "--old-adapter", false},
};

// What each command accepts besides --help. A flash job takes the mapper and
// the sizes from the image, so only the adapter flag applies to it.
int optionsOf(Command command)
{
    switch (command) {
    case Command::Info:
    case Command::Flash:
        return kOptOldAdapter;
    case Command::Dump:
    case Command::ReadRam:
    case Command::WriteRam:
        return kSettingsOptions;
    default:
        return 0;
    }
}

// The positional argument each command needs; nullptr for none.
const char* argumentOf(Command command)
{
    switch (command) {
    case Command::Dump:
    case Command::Flash:
    case Command::Verify:
        return "FILE.nes";
    case Command::ReadRam:
    case Command::WriteRam:
        return "FILE.sav";
    case Command::Lookup:
        return "KEY";
    default:
        return nullptr;
    }
}

// "131072", "128K", "128k", "128KB", "128KiB", "NONE" → bytes.
bool parseBytes(const QString& text, int& bytes)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        bytes = 0;
        return true;
    }
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,10})\\s*(k|kb|kib)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch())
        return false;
    bool ok = false;
    const qint64 number = m.captured(1).toLongLong(&ok);
    const qint64 value = m.captured(2).isEmpty() ? number : number * kKiB;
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
QString mirroringWord(const ChoiceEntry& row)
{
    return QString::fromLatin1(row.text).toLower();
}

QString mirroringOptions()
{
    QStringList names;
    for (const ChoiceEntry& row : kMirroringList)
        names << mirroringWord(row);
    return names.join(QLatin1String(", "));
}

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
                   "For a cartridge that is not in the catalogue give --mapper: the other\n"
                   "settings then default to mirroring auto, PRG 16K, CHR NONE, RAM NONE.\n")
        .arg(listText(kPrgSizeList), listText(kChrSizeList), listText(kRamSizeList), mirroringOptions());
}

}  // namespace

QString commandName(Command command)
{
    for (const CommandName& c : kCommands)
        if (c.command == command)
            return QLatin1String(c.name);
    return QString();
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
    switch (command) {
    case Command::None:
        return Cli::tr("Usage: %1 COMMAND [OPTIONS] [ARGUMENT]\n"
                       "\n"
                       "Commands:\n"
                       "  info                identify the cartridge in the dumper\n"
                       "  dump FILE.nes       dump PRG and CHR into an iNES image\n"
                       "  read-ram FILE.sav   read the battery-backed save RAM into a file\n"
                       "  write-ram FILE.sav  write a file into the save RAM\n"
                       "  flash FILE.nes      write an iNES image into a flash cartridge\n"
                       "  lookup KEY          show the catalogue entry of an identification key (hex)\n"
                       "  verify FILE.nes     look an image's PRG and CHR checksums up in the catalogue\n"
                       "\n"
                       "Run '%1 COMMAND --help' for the options of a command.\n"
                       "Exit status: 0 success, 1 failure, 2 usage error, 3 cartridge not in the catalogue.\n")
            .arg(program);
    case Command::Info:
        return Cli::tr("Usage: %1 info [--old-adapter]\n"
                       "\n"
                       "Identifies the cartridge in the dumper from the built-in catalogue and prints\n"
                       "what the Info button shows.\n"
                       "  --old-adapter       the dumper is used through an old NES adapter\n"
                       "Exit status: 0 identified, 3 not in the catalogue (a blank cartridge too),\n"
                       "1 device error.\n")
            .arg(program);
    case Command::Dump:
        return Cli::tr("Usage: %1 dump [SETTINGS] FILE.nes\n"
                       "\n"
                       "Dumps the cartridge's PRG and CHR ROM into an iNES image.\n")
                   .arg(program)
               + settingsHelp();
    case Command::ReadRam:
        return Cli::tr("Usage: %1 read-ram [SETTINGS] FILE.sav\n"
                       "\n"
                       "Reads the cartridge's battery-backed save RAM into a file.\n")
                   .arg(program)
               + settingsHelp();
    case Command::WriteRam:
        return Cli::tr("Usage: %1 write-ram [SETTINGS] FILE.sav\n"
                       "\n"
                       "Writes a save file into the cartridge's save RAM (its first RAM-size bytes).\n")
                   .arg(program)
               + settingsHelp();
    case Command::Flash:
        return Cli::tr("Usage: %1 flash [--old-adapter] FILE.nes\n"
                       "\n"
                       "Erases a flash cartridge and writes an iNES image into it. The mapper and\n"
                       "the PRG and CHR sizes come from the image's header.\n"
                       "  --old-adapter       the dumper is used through an old NES adapter\n"
                       "Ctrl-C during an erase wait cancels the job; a second Ctrl-C quits at once.\n")
            .arg(program);
    case Command::Lookup:
        return Cli::tr("Usage: %1 lookup KEY\n"
                       "\n"
                       "Prints the catalogue entry of an identification key, the CRC-32 of the\n"
                       "8 KiB a cartridge shows at CPU 0xE000-0xFFFF, in hex (e.g. a121d339).\n"
                       "Exit status: 0 found, 3 not in the catalogue.\n")
            .arg(program);
    case Command::Verify:
        return Cli::tr("Usage: %1 verify FILE.nes\n"
                       "\n"
                       "Computes the CRC-32 of an image's PRG and CHR data and looks them up in the\n"
                       "catalogue, as the window does after a dump.\n"
                       "Exit status: 0 a catalogue entry has both, 1 the entries with this PRG have\n"
                       "another CHR or the file is not a usable image, 3 no entry has this PRG.\n")
            .arg(program);
    }
    return QString();
}

ParseResult parseArguments(const QStringList& args)
{
    ParseResult result;
    Arguments& a = result.arguments;
    const auto fail = [&result](const QString& message) {
        result.ok = false;
        result.error = message;
        return result;
    };

    int i = 0;
    // Before the command only the help and version-free general options exist.
    if (i < args.size() && (args[i] == QLatin1String("--help") || args[i] == QLatin1String("-h"))) {
        a.help = true;
        result.ok = true;
        return result;
    }
    if (i >= args.size())
        return fail(Cli::tr("no command given"));
    const QString name = args[i++];
    if (name == QLatin1String("help")) {
        // "help COMMAND" is the same as "COMMAND --help".
        a.help = true;
        if (i < args.size()) {
            for (const CommandName& c : kCommands)
                if (args[i] == QLatin1String(c.name))
                    a.command = c.command;
            if (a.command == Command::None)
                return fail(Cli::tr("unknown command '%1'").arg(args[i]));
        }
        result.ok = true;
        return result;
    }
    for (const CommandName& c : kCommands)
        if (name == QLatin1String(c.name))
            a.command = c.command;
    if (a.command == Command::None) {
        if (name.startsWith(QLatin1Char('-')))
            return fail(Cli::tr("unknown option %1 (a command must come first)").arg(name));
        return fail(Cli::tr("unknown command '%1'").arg(name));
    }

    const int allowed = optionsOf(a.command);
    const char* argument = argumentOf(a.command);
    QString positional;
    bool havePositional = false;
    bool optionsEnded = false;
    for (; i < args.size(); ++i) {
        const QString arg = args[i];
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && (arg == QLatin1String("--help") || arg == QLatin1String("-h"))) {
            a.help = true;
            continue;
        }
        // "-" alone is not an option; neither is a negative number, which
        // cannot be a valid argument anyway and is reported as one.
        if (!optionsEnded && arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            const int eq = arg.indexOf(QLatin1Char('='));
            const QString optName = eq < 0 ? arg : arg.left(eq);
            const OptionName* found = nullptr;
            for (const OptionName& o : kOptions)
                if (optName == QLatin1String(o.name))
                    found = &o;
            if (found == nullptr)
                return fail(Cli::tr("unknown option %1").arg(optName));
            if ((allowed & found->option) == 0) {
                if (a.command == Command::Flash)
                    return fail(Cli::tr("option %1 does not apply to flash: the image's header gives the "
                                        "mapper and the sizes")
                                    .arg(optName));
                return fail(Cli::tr("option %1 does not apply to %2").arg(optName, commandName(a.command)));
            }
            QString value;
            if (found->takesValue) {
                if (eq >= 0) {
                    value = arg.mid(eq + 1);
                } else {
                    if (i + 1 >= args.size())
                        return fail(Cli::tr("option %1 needs a value").arg(optName));
                    value = args[++i];
                }
            } else if (eq >= 0) {
                return fail(Cli::tr("option %1 takes no value").arg(optName));
            }

            int number = 0;
            switch (found->option) {
            case kOptMapper: {
                bool ok = false;
                number = value.trimmed().toInt(&ok, 10);
                if (!ok || number < 0 || number >= catalogue::kMapperCount)
                    return fail(Cli::tr("option --mapper: '%1' is not a mapper number (0-255)").arg(value));
                a.settings.mapper = number;
                break;
            }
            case kOptPrg:
                if (!parsePrgSize(value, number))
                    return fail(Cli::tr("option --prg: '%1' is not a PRG size (%2)")
                                    .arg(value, listText(kPrgSizeList)));
                a.settings.prgSize = number;
                break;
            case kOptChr:
                if (!parseChrSize(value, number))
                    return fail(Cli::tr("option --chr: '%1' is not a CHR size (%2)")
                                    .arg(value, listText(kChrSizeList)));
                a.settings.chrSize = number;
                break;
            case kOptRam:
                if (!parseRamSize(value, number))
                    return fail(Cli::tr("option --ram: '%1' is not a RAM size (%2)")
                                    .arg(value, listText(kRamSizeList)));
                // Reading or writing no bytes of save RAM is no job at all.
                if (number == 0 && (a.command == Command::ReadRam || a.command == Command::WriteRam))
                    return fail(Cli::tr("option --ram: %1 needs a RAM size other than NONE")
                                    .arg(commandName(a.command)));
                a.settings.ramSize = number;
                break;
            case kOptMirroring:
                if (!parseMirroring(value, number))
                    return fail(Cli::tr("option --mirroring: '%1' is not a mirroring (%2)")
                                    .arg(value, mirroringOptions()));
                a.settings.mirroring = number;
                break;
            case kOptOldAdapter:
                a.settings.oldAdapter = true;
                break;
            }
            continue;
        }
        if (argument == nullptr || havePositional)
            return fail(Cli::tr("unexpected argument '%1'").arg(arg));
        positional = arg;
        havePositional = true;
    }

    if (a.help) {
        result.ok = true;
        return result;
    }
    if (argument != nullptr && !havePositional)
        return fail(Cli::tr("%1 needs %2").arg(commandName(a.command), QLatin1String(argument)));
    if (a.command == Command::Lookup) {
        if (!parseKey(positional, a.key))
            return fail(Cli::tr("'%1' is not a key: give 1 to 8 hex digits").arg(positional));
    } else if (havePositional) {
        if (positional.isEmpty())
            return fail(Cli::tr("%1 needs %2").arg(commandName(a.command), QLatin1String(argument)));
        a.file = positional;
    }
    result.ok = true;
    return result;
}

}  // namespace kd::cli
