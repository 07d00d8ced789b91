// The command line's pieces that need no dumper: argument parsing (every bad
// option must be refused by name), the settings panel's values as the only
// ones accepted, the rule that fills the settings of a job, and the progress
// display.
#include "catalogue/choices.h"
#include "cli/cliargs.h"
#include "cli/commands.h"
#include "cli/commandtable.h"
#include "cli/terminal.h"
#include "format/filenames.h"
#include "runner/identify.h"
#include "script/jobkinds.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using namespace kd::cli;
using kd::format::dumpBaseName;
using kd::format::freeBaseName;
using kd::format::kMaxBaseName;
using kd::format::safeBaseName;

// QTest keeps the values of a data table as meta-type values, so the enum is declared to that
// system before it can be a column or be read with QFETCH. The macro has to stand at global scope,
// which is why the type is written with its full name.
Q_DECLARE_METATYPE(kd::cli::Command)

namespace {

// What a FILE* received, read back from the start.
QByteArray contents(FILE* f)
{
    // The stream was last written to, and C allows a read on it only after a flush or a
    // repositioning. The rewind also makes the read start at the first byte instead of after the
    // last one written.
    fflush(f);
    rewind(f);
    QByteArray all;
    char buffer[4096];
    size_t n;
    // The loop reads blocks until fread returns 0. The length is passed along with the buffer, so
    // the text needs no terminating zero and a zero byte in it would be kept.
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        all.append(buffer, int(n));
    return all;
}

// Builds the answer of a successful identification without a dumper. The CRC is the same fixed
// non-zero number for each caller, so resolve() can tell a CRC carried over from the catalogue
// entry from the 0 expected when there is none. The save memory is passed as text, as in "SRAM
// 8KB", and it is up to resolveSettings to turn that into bytes.
kd::runner::IdentifyResult known(int mapper, int prg, int chr, int mirroring, const char* save)
{
    kd::runner::IdentifyResult r;
    r.outcome = kd::runner::IdentifyResult::Known;
    r.info.mapper = mapper;
    r.info.prgSize = uint32_t(prg);
    r.info.chrSize = uint32_t(chr);
    r.info.mirroring = mirroring;
    r.info.prgCrc = 0x12345678;
    r.info.saveMemory = QString::fromUtf8(save);
    return r;
}

} // namespace

// QTest finds the tests by looking through the private slots, so a test must be declared here to
// run. A slot ending in _data fills the table for the slot of the same name, which then runs once
// per row; a slot without such a partner runs once. The pairing is by name only, so both have to
// be renamed together.
class TestCliArgs : public QObject {
    Q_OBJECT

private slots:
    void goodArguments_data();
    void goodArguments();
    void badArguments_data();
    void badArguments();
    void sizes_data();
    void sizes();
    void keys_data();
    void keys();
    void panelValuesAccepted();
    void helpForEveryCommand();
    void jobCommands();
    void learnArguments();
    void resolve();
    void identificationNeeded();
    void dumpIntoArguments_data();
    void dumpIntoArguments();
    void headerAndReport_data();
    void headerAndReport();
    void volumeArgument_data();
    void volumeArgument();
    void missingSizes_data();
    void missingSizes();
    void safeNames_data();
    void safeNames();
    void numberedNames();
    void progressLinesWhenNotATerminal();
    void progressBarOnATerminal();
};

// Each row is a command line that must parse, followed by everything the parser should have made
// of it. The columns are typed: the streamed values must come in the order and the types declared
// here.
void TestCliArgs::goodArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("file");
    // mapper, mirroring, prg, chr, ram; -1 for not given
    QTest::addColumn<QList<int>>("settings");
    QTest::addColumn<bool>("oldAdapter");

    // Used by rows that give no setting. It expects -1 in all five places, so a parser that filled
    // in a default by itself would fail these rows.
    const QList<int> none{-1, -1, -1, -1, -1};
    QTest::newRow("info") << QStringList{"info"} << Command::Info << false << "" << none << false;
    QTest::newRow("info old adapter") << QStringList{"info", "--old-adapter"} << Command::Info << false << "" << none
                                      << true;
    QTest::newRow("dump plain") << QStringList{"dump", "a.nes"} << Command::Dump << false << "a.nes" << none << false;
    // Mixes "--name value" with "--name=value" and puts the file before the options. 128K is 128 *
    // 1024 = 131072, the same size the next option gives in bytes, and 8k with a small letter is
    // 8192. Vertical is code 0, so a given 0 must stay apart from "not given".
    QTest::newRow("dump all options, both forms, file first")
        << QStringList{"dump",         "out.nes", "--mapper", "4",  "--prg=128K",
                       "--chr",        "131072",  "--ram",    "8k", "--mirroring=Vertical",
                       "--old-adapter"}
        << Command::Dump << false << "out.nes" << QList<int>{4, 0, 131072, 131072, 8192} << true;
    // NONE is a size that was given, 0, and not a missing one, which would show as -1.
    QTest::newRow("chr none, 4-screen") << QStringList{"dump", "--chr", "NONE", "--mirroring", "4-screen", "x.nes"}
                                        << Command::Dump << false << "x.nes" << QList<int>{-1, 4, -1, 0, -1} << false;
    QTest::newRow("auto mirroring is 3") << QStringList{"dump", "--mirroring", "auto", "x.nes"} << Command::Dump
                                         << false << "x.nes" << QList<int>{-1, 3, -1, -1, -1} << false;
    // After "--" an argument is taken as the file even if it starts with dashes; without it this
    // name would look like an option.
    QTest::newRow("file after --") << QStringList{"write-ram", "--mapper", "1", "--", "--odd.sav"} << Command::WriteRam
                                   << false << "--odd.sav" << QList<int>{1, -1, -1, -1, -1} << false;
    // The highest mapper accepted; badArguments() has 256, the first one refused.
    QTest::newRow("mapper 255") << QStringList{"dump", "--mapper", "255", "f"} << Command::Dump << false << "f"
                                << QList<int>{255, -1, -1, -1, -1} << false;
    QTest::newRow("flash") << QStringList{"flash", "--old-adapter", "img.nes"} << Command::Flash << false << "img.nes"
                           << none << true;
    QTest::newRow("verify") << QStringList{"verify", "img.nes"} << Command::Verify << false << "img.nes" << none
                            << false;
    QTest::newRow("general help") << QStringList{"--help"} << Command::None << true << "" << none << false;
    // Asking for help lifts the demand for a file. The same command without --help is refused in
    // badArguments().
    QTest::newRow("command help without its file")
        << QStringList{"dump", "--help"} << Command::Dump << true << "" << none << false;
    QTest::newRow("help COMMAND") << QStringList{"help", "flash"} << Command::Flash << true << "" << none << false;
    QTest::newRow("help alone") << QStringList{"help"} << Command::None << true << "" << none << false;
    QTest::newRow("-h after the command")
        << QStringList{"flash", "-h"} << Command::Flash << true << "" << none << false;
    // Position matters for -h: before the command it asks for the general help and the command
    // stays None, while after it, as in the row above, it asks for that command's help.
    QTest::newRow("-h before the command") << QStringList{"-h", "dump"} << Command::None << true << "" << none << false;
}

void TestCliArgs::goodArguments()
{
    QFETCH(QStringList, args);
    QFETCH(Command, command);
    QFETCH(bool, help);
    QFETCH(QString, file);
    QFETCH(QList<int>, settings);
    QFETCH(bool, oldAdapter);

    const ParseResult r = parseArguments(args);
    // The parser's message is shown if the row fails. This check comes first because the arguments
    // mean nothing after a refusal.
    QVERIFY2(r.ok, qPrintable(r.error));
    const Arguments& a = r.arguments;
    QCOMPARE(a.command, command);
    QCOMPARE(a.help, help);
    QCOMPARE(a.file, file);
    // The order here must follow the settings column: mapper, mirroring, prg, chr, ram. Pointers
    // to the optional members let one loop compare them all, with an empty one read as -1.
    const std::optional<int>* fields[] = {&a.settings.mapper, &a.settings.mirroring, &a.settings.prgSize,
                                          &a.settings.chrSize, &a.settings.ramSize};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(fields[i]->value_or(-1), settings[i]);
    QCOMPARE(a.settings.oldAdapter, oldAdapter);
}

// Each row is a command line that must be refused. The second column is only a part of the
// message, the bad word or the option's name, so the wording around it can change without breaking
// the test.
void TestCliArgs::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named"); // the message must contain this

    QTest::newRow("nothing") << QStringList{} << "no command";
    QTest::newRow("unknown command") << QStringList{"dumpp", "x"} << "'dumpp'";
    QTest::newRow("option before command") << QStringList{"--mapper", "1", "dump"} << "--mapper";
    QTest::newRow("unknown option") << QStringList{"dump", "--prgsize", "16K", "x"} << "--prgsize";
    QTest::newRow("missing value") << QStringList{"dump", "x", "--mapper"} << "--mapper";
    // One above the highest mapper accepted, 255.
    QTest::newRow("mapper 256") << QStringList{"dump", "--mapper", "256", "x"} << "--mapper";
    QTest::newRow("mapper negative") << QStringList{"dump", "--mapper=-1", "x"} << "--mapper";
    QTest::newRow("mapper hex") << QStringList{"dump", "--mapper", "0x10", "x"} << "--mapper";
    // A whole number of KB between two accepted sizes, 32K and 64K, is still refused: a size must
    // be in the list, not just in its range.
    QTest::newRow("prg not in list") << QStringList{"dump", "--prg", "48K", "x"} << "--prg";
    QTest::newRow("prg none") << QStringList{"dump", "--prg", "NONE", "x"} << "--prg";
    // The catalogue can hold a cartridge of this size, 1536 * 1024 = 1572864 bytes, as one case in
    // resolve() does, but the user cannot ask for it because the panel's list lacks it.
    QTest::newRow("prg 1536K") << QStringList{"dump", "--prg", "1536K", "x"} << "--prg";
    // 8000 is not rounded to the nearby 8K, which is 8192 bytes.
    QTest::newRow("chr bytes not in list") << QStringList{"dump", "--chr", "8000", "x"} << "--chr";
    QTest::newRow("ram 64K") << QStringList{"dump", "--ram", "64K", "x"} << "--ram";
    // The same value is fine for a dump, see missingSizes_data(). For the commands that only move
    // save memory a size of zero is refused, as NONE here and as 0 in the next row.
    QTest::newRow("ram none for read-ram") << QStringList{"read-ram", "--ram", "NONE", "x"} << "--ram";
    QTest::newRow("ram 0 for write-ram") << QStringList{"write-ram", "--ram=0", "x"} << "--ram";
    // Mirroring is given by name only. The numeric codes the program uses inside are not accepted
    // from the user.
    QTest::newRow("mirroring 2") << QStringList{"dump", "--mirroring", "2", "x"} << "--mirroring";
    QTest::newRow("mirroring typo") << QStringList{"dump", "--mirroring", "horizontl", "x"} << "--mirroring";
    QTest::newRow("flag with a value") << QStringList{"dump", "--old-adapter=1", "x"} << "--old-adapter";
    QTest::newRow("flash takes no mapper") << QStringList{"flash", "--mapper", "4", "x"} << "--mapper";
    QTest::newRow("flash takes no size") << QStringList{"flash", "--prg", "32K", "x"} << "--prg";
    QTest::newRow("info takes no settings") << QStringList{"info", "--chr", "8K"} << "--chr";
    QTest::newRow("lookup takes no adapter") << QStringList{"lookup", "--old-adapter", "1"} << "--old-adapter";
    QTest::newRow("dump without file") << QStringList{"dump", "--mapper", "0"} << "FILE.nes";
    QTest::newRow("empty file") << QStringList{"dump", ""} << "FILE.nes";
    QTest::newRow("two files") << QStringList{"dump", "a.nes", "b.nes"} << "'b.nes'";
    QTest::newRow("info with an argument") << QStringList{"info", "x"} << "'x'";
    QTest::newRow("lookup without key") << QStringList{"lookup"} << "KEY";
    QTest::newRow("lookup bad key") << QStringList{"lookup", "xyz"} << "'xyz'";
    // Nine hex digits would need more than the 32 bits of a key.
    QTest::newRow("lookup key too long") << QStringList{"lookup", "123456789"} << "'123456789'";
    QTest::newRow("help unknown command") << QStringList{"help", "frobnicate"} << "'frobnicate'";
    QTest::newRow("into and a file") << QStringList{"dump", "--into", "d", "x.nes"} << "--into";
    // The "=" form can carry an empty value. It must be refused in the option's name and not read
    // as an empty folder or take the next word instead.
    QTest::newRow("into without folder") << QStringList{"dump", "--into=", "x.nes"} << "--into";
    QTest::newRow("watch without into") << QStringList{"dump", "--watch", "x.nes"} << "--into";
    // --watch refuses a cartridge setting, although --into alone takes one and --watch does take
    // --old-adapter; both of those are rows in dumpIntoArguments_data().
    QTest::newRow("watch with a setting") << QStringList{"dump", "--watch", "--into", "d", "--prg", "32K"} << "--prg";
    QTest::newRow("watch names its reports")
        << QStringList{"dump", "--watch", "--into", "d", "--report", "r.json"} << "--report";
    QTest::newRow("watch is the dump's") << QStringList{"read-ram", "--watch", "x.sav"} << "--watch";
    QTest::newRow("pictures are the dump's") << QStringList{"verify", "--pictures", "d", "x.nes"} << "--pictures";
    QTest::newRow("volume without a folder") << QStringList{"dump", "--volume=", "x.nes"} << "--volume";
    // The option is the last word, so there is no value to take; the parser must notice the end of
    // the list.
    QTest::newRow("volume at the end") << QStringList{"info", "--volume"} << "--volume";
    QTest::newRow("lookup reads no dumper") << QStringList{"lookup", "--volume", "/media/a", "1"} << "--volume";
    QTest::newRow("verify reads no dumper") << QStringList{"verify", "--volume", "/media/a", "x.nes"} << "--volume";
    QTest::newRow("header format unknown") << QStringList{"dump", "--header", "nes3", "x.nes"} << "--header";
    QTest::newRow("report without a file") << QStringList{"dump", "--report=", "x.nes"} << "--report";
    // The "--" turns the flag into a plain argument, and info takes none. The quotes in the
    // expected text show that it was refused as an argument and not as an option.
    QTest::newRow("after --, a flag is an argument") << QStringList{"info", "--", "--old-adapter"} << "'--old-adapter'";
    // An option given twice, whichever form: a mistake, not the last one
    // winning.
    QTest::newRow("an option twice") << QStringList{"read-ram", "--ram", "8K", "--ram", "32K", "s.sav"}
                                     << "option --ram given twice";
    // Both values are the same, and it is still refused: the test is for the repetition, not for a
    // conflict.
    QTest::newRow("twice, once with =") << QStringList{"dump", "--mapper=1", "--mapper", "1", "x"} << "--mapper";
    QTest::newRow("a flag twice") << QStringList{"info", "--old-adapter", "--old-adapter"} << "--old-adapter";
    QTest::newRow("two headers") << QStringList{"dump", "--header=nes2", "--header", "ines", "x.nes"} << "--header";
    // --help lifts only the demand for a file. An option the command does not know is still an
    // error, so a typing mistake is not covered up by the help text.
    QTest::newRow("help does not hide a bad option")
        << QStringList{"dump", "--help", "--prgsize", "16K"} << "--prgsize";
}

void TestCliArgs::badArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    const ParseResult r = parseArguments(args);
    // This must hold before the message is looked at, since a wrongly accepted line has no refusal
    // to compare.
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(named), qPrintable(r.error));
}

// One table for the three size parsers; the first column picks which one gets the text. In the
// last column 0 is a valid result, NONE, so a refusal is written as -1.
void TestCliArgs::sizes_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes"); // -1: refused

    QTest::newRow("prg bytes") << "prg"
                               << "16384" << 16384;
    QTest::newRow("prg K") << "prg"
                           << "2048K" << 2097152;
    // A blank before the unit and a small letter are both allowed: 64 * 1024 = 65536.
    QTest::newRow("prg k, blank") << "prg"
                                  << "64 k" << 65536;
    QTest::newRow("prg KB") << "prg"
                            << "32KB" << 32768;
    QTest::newRow("prg KiB") << "prg"
                             << "512KiB" << 524288;
    QTest::newRow("prg 4096K") << "prg"
                               << "4096K" << -1;
    QTest::newRow("prg 8K") << "prg"
                            << "8K" << -1;
    // The number alone is above what 32 bits hold, 4294967295, before it is even multiplied by
    // 1024. It must be refused and must not wrap round to some smaller size.
    QTest::newRow("prg overflow") << "prg"
                                  << "9999999999K" << -1;
    QTest::newRow("prg empty") << "prg"
                               << "" << -1;
    // 1M would equal 1024K, which is in the list, so it is the unit that is refused here and not
    // the size.
    QTest::newRow("prg M") << "prg"
                           << "1M" << -1;
    QTest::newRow("chr none") << "chr"
                              << "none" << 0;
    QTest::newRow("chr 0") << "chr"
                           << "0" << 0;
    QTest::newRow("chr 1024K") << "chr"
                               << "1024K" << 1048576;
    QTest::newRow("chr 2048K") << "chr"
                               << "2048K" << -1;
    QTest::newRow("ram 32K") << "ram"
                             << "32K" << 32768;
    QTest::newRow("ram 8192") << "ram"
                              << "8192" << 8192;
    QTest::newRow("ram 2K") << "ram"
                            << "2K" << 2048;
    // 2K and 8K are accepted but the size between them is not, because the lists decide and not a
    // smallest and a largest value.
    QTest::newRow("ram 4K") << "ram"
                            << "4K" << -1;
}

void TestCliArgs::sizes()
{
    QFETCH(QString, which);
    QFETCH(QString, text);
    QFETCH(int, bytes);
    // A mark that is neither a size nor the table's -1, so any write to the output by a parser
    // that refuses the text shows up below.
    int got = -7;
    bool ok = false;
    if (which == "prg")
        ok = parsePrgSize(text, got);
    else if (which == "chr")
        ok = parseChrSize(text, got);
    else
        ok = parseRamSize(text, got);
    // Checks both directions at once: a row with a size must be accepted and a row with -1 must be
    // refused.
    QCOMPARE(ok, bytes >= 0);
    if (ok)
        QCOMPARE(got, bytes);
    else
        QCOMPARE(got, -7); // a refused value leaves the output alone
}

// Keys are hex numbers of one to eight digits, with or without 0x in either letter case. An empty
// text or a bare prefix has no digits and is refused.
void TestCliArgs::keys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<uint>("key");
    QTest::newRow("lower") << "a121d339" << true << 0xA121D339u;
    QTest::newRow("0x upper") << "0XB5DB1447" << true << 0xB5DB1447u;
    QTest::newRow("short") << "1f" << true << 0x1Fu;
    QTest::newRow("empty") << "" << false << 0u;
    QTest::newRow("only prefix") << "0x" << false << 0u;
    // The prefix does not count towards the eight digits: nine follow it here, so the key is too
    // long.
    QTest::newRow("nine digits") << "0x1a121d339" << false << 0u;
    QTest::newRow("not hex") << "12g4" << false << 0u;
}

void TestCliArgs::keys()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(uint, key);
    uint32_t got = 0;
    QCOMPARE(parseKey(text, got), ok);
    // A refused text has no key to compare; unlike sizes(), this test does not look at what the
    // output holds then.
    if (ok)
        QCOMPARE(got, uint32_t(key));
}

// Every row of the panel's lists is accepted, as bytes and in the form the
// command line prints it; values outside the lists are refused by sizes()
// and badArguments().
void TestCliArgs::panelValuesAccepted()
{
    namespace cat = kd::catalogue;
    struct List {
        const char* name;
        const cat::ChoiceEntry* rows;
        int count;
        bool (*parse)(const QString&, int&);
    };
    // The three parsers share one signature, so a function pointer lets the same loop run over
    // each list with its own parser. The row counts come from the catalogue, so a size added there
    // is tested without a change here.
    const List lists[] = {
        {"prg", cat::kPrgSizeList, cat::kPrgRows, parsePrgSize},
        {"chr", cat::kChrSizeList, cat::kChrRows, parseChrSize},
        {"ram", cat::kRamSizeList, cat::kRamRows, parseRamSize},
    };
    for (const List& list : lists) {
        for (int i = 0; i < list.count; ++i) {
            const int value = list.rows[i].value;
            // Each value makes a round trip in two forms: the plain number of bytes, such as
            // 131072, and whatever sizeText prints for it. A text the program shows but cannot
            // read back would fail here.
            for (const QString& text : {QString::number(value), sizeText(value)}) {
                int got = -1;
                const QString where = QStringLiteral("%1 '%2'").arg(QLatin1String(list.name), text);
                QVERIFY2(list.parse(text, got), qPrintable(where));
                QVERIFY2(got == value, qPrintable(where));
            }
        }
    }
    // The lower-case copy shows that letter case does not matter on input, while mirroringText
    // must give back the exact spelling of the list.
    for (const cat::ChoiceEntry& row : cat::kMirroringList) {
        const QString text = QString::fromLatin1(row.text);
        int code = -1;
        QVERIFY2(parseMirroring(text.toLower(), code), row.text);
        QCOMPARE(code, row.value);
        QCOMPARE(mirroringText(row.value), text);
    }
}

void TestCliArgs::helpForEveryCommand()
{
    // Written by hand, so a new command has to be added here for its usage line and its place in
    // the general help to be checked. The check of the options further down walks the command
    // table and needs no change.
    const Command all[] = {Command::None,  Command::Info,   Command::Dump,   Command::ReadRam, Command::WriteRam,
                           Command::Flash, Command::Lookup, Command::Verify, Command::Learn};
    for (Command c : all) {
        const QString text = helpText(c);
        const QString usage = c == Command::None ? QStringLiteral("Usage: kdriver-cli COMMAND")
                                                 : QStringLiteral("Usage: kdriver-cli ") + commandName(c);
        QVERIFY2(text.startsWith(usage), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("%")), qPrintable(text)); // every placeholder filled
    }
    // The sizes are compared as one run of text, so both the order and the separators count. A
    // change to the panel's list of PRG sizes means a change here too.
    QVERIFY(helpText(Command::Dump).contains(QLatin1String("16K, 32K, 64K, 128K, 256K, 512K, 1024K, 2048K")));
    QVERIFY(helpText(Command::Dump).contains(QLatin1String("auto, horizontal, vertical, 4-screen")));
    // Each command's help names every option it takes.
    for (const CommandDescriptor* d = commandsBegin(); d != commandsEnd(); ++d)
        for (int i = 0; i < 31; ++i) {
            // A command's options are a set of bits in an int. The loop stops at bit 30, because
            // bit 31 is the sign bit and shifting 1 into it is best avoided.
            const int bit = 1 << i;
            const QString name = optionName(Option(bit));
            // Bits that belong to no option have an empty name and are skipped. An empty text is
            // contained in any help text, so checking them would prove nothing.
            if ((d->options & bit) != 0 && !name.isEmpty())
                QVERIFY2(helpText(d->command).contains(name), qPrintable(commandName(d->command) + ": " + name));
        }
    // The general help lists every command of the table.
    for (Command c : all)
        if (c != Command::None)
            QVERIFY2(helpText(Command::None).contains(QStringLiteral("\n  ") + commandName(c) + QLatin1Char(' ')),
                     qPrintable(commandName(c)));
}

// Each job command runs its own kind of job and heads it with the window's
// line for that kind; the other commands run none.
void TestCliArgs::jobCommands()
{
    namespace script = kd::script;
    struct Row {
        Command command;
        int kind;
        const char* startText;
    };
    // Written out a second time on purpose as the expected table: a changed job kind or heading in
    // the command table must be changed here as well.
    const Row rows[] = {
        {Command::Info, kNoJobKind, nullptr},
        {Command::Dump, script::dump_rom, "Reading data from ROM to file:"},
        {Command::ReadRam, script::read_sram, "Reading save to file:"},
        {Command::WriteRam, script::write_sram, "Writing save to cartridge from file:"},
        {Command::Flash, script::flash_rom, "Writing rom to cartridge from file:"},
        {Command::Lookup, kNoJobKind, nullptr},
        {Command::Verify, kNoJobKind, nullptr},
        {Command::Learn, kNoJobKind, nullptr},
    };
    for (const Row& row : rows) {
        const CommandDescriptor* descriptor = findCommand(row.command);
        // Checked before the pointer is used in the lines below, so a command absent from the
        // table fails with its name instead of crashing the test.
        QVERIFY2(descriptor != nullptr, qPrintable(commandName(row.command)));
        QCOMPARE(descriptor->jobKind, row.kind);
        // Commands without a job have a null text. QString::fromLatin1 turns that into a null
        // string, which compares equal to an empty one, so the comparison is fine for all rows.
        QCOMPARE(QString::fromLatin1(descriptor->startText), QString::fromLatin1(row.startText));
        // A kind named in the command table must also exist in the script's own table of kinds;
        // the number alone does not prove that.
        if (row.kind != kNoJobKind)
            QVERIFY(script::findJobKind(row.kind) != nullptr);
    }
}

void TestCliArgs::learnArguments()
{
    // The title is one argument, blanks and brackets included, and the key may carry a 0x prefix.
    ParseResult r = parseArguments({"learn", "--title", "My Cart (Japan)", "--key=0xBEEF", "cart.nes"});
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.arguments.command, Command::Learn);
    QCOMPARE(r.arguments.title, QStringLiteral("My Cart (Japan)"));
    QVERIFY(r.arguments.keyGiven);
    QCOMPARE(r.arguments.key, 0xBEEFu);
    QCOMPARE(r.arguments.file, QStringLiteral("cart.nes"));

    r = parseArguments({"learn", "--old-adapter", "cart.nes"});
    QVERIFY2(r.ok, qPrintable(r.error));
    // keyGiven tells "no key" from a key whose value is 0, so code that uses the key must look at
    // this flag first.
    QVERIFY(!r.arguments.keyGiven);
    QVERIFY(r.arguments.title.isEmpty());
    QVERIFY(r.arguments.settings.oldAdapter);

    // What learn refuses: a title of blanks only, a title with a control character, a key of nine
    // digits, a cartridge setting, and a missing file. The last entry shows that --title belongs
    // to learn and is refused for a dump.
    for (const QStringList& bad :
         {QStringList{"learn", "--title", " ", "c.nes"}, QStringList{"learn", "--title", "A\x01B", "c.nes"},
          QStringList{"learn", "--key", "123456789", "c.nes"}, QStringList{"learn", "--prg", "16K", "c.nes"},
          QStringList{"learn"}, QStringList{"dump", "--title", "X", "c.nes"}}) {
        r = parseArguments(bad);
        QVERIFY2(!r.ok && !r.error.isEmpty(), qPrintable(bad.join(' ')));
    }
}

void TestCliArgs::resolve()
{
    using kd::runner::IdentifyResult;
    // A null identification stands for "nobody asked the cartridge", which differs from an
    // identification whose outcome is Unknown. For a case that must fail the wanted values are
    // left empty and are not compared.
    struct Case {
        const char* name;
        SettingsOptions options;
        const IdentifyResult* identification;
        bool ok;
        kd::runner::JobParameters want; // mapper, mirroring, prg, chr, ram, oldAdapter, prgCrc
    };
    const IdentifyResult mmc3 = known(4, 262144, 131072, 3, "SRAM 8KB");
    // A PRG size of 1536K, which the panel's list lacks, and "-" as the save memory, which has to
    // come out as 0 bytes.
    const IdentifyResult action52 = known(228, 1572864, 524288, 0, "-");
    const IdentifyResult bigSram = known(5, 524288, 0, 1, "SRAM 32KB");
    IdentifyResult unknown;
    unknown.outcome = IdentifyResult::Unknown;
    // A key is present although the cartridge is unknown. The case that uses this expects a prgCrc
    // of 0, so the key must not be taken for the CRC.
    unknown.windowKey = 0x1234;

    SettingsOptions none;
    SettingsOptions mapperOnly;
    mapperOnly.mapper = 2;
    SettingsOptions overrides;
    overrides.prgSize = 131072;
    // 0 is a real mirroring code. It must win over the catalogue's 3, which it would not if
    // resolveSettings treated 0 as not given.
    overrides.mirroring = 0;
    overrides.oldAdapter = true;
    // All five settings are given, so this one can be resolved with no identification at all.
    SettingsOptions full;
    full.mapper = 1;
    full.prgSize = 32768;
    full.chrSize = 8192;
    full.ramSize = 8192;
    full.mirroring = 1;

    // An option wins over the catalogue, and the catalogue over the default. In the second case
    // mapper 4 and the CHR and RAM sizes come from the catalogue, while PRG becomes 131072 instead
    // of 262144 and mirroring 0 instead of 3; the CRC stays. The defaults show in the seventh
    // case: mirroring 3, PRG 16384, CHR 0 and RAM 0. Only the mapper has no default, so a case
    // without one fails.
    const Case cases[] = {
        {"catalogue fills everything", none, &mmc3, true, {4, 3, 262144, 131072, 8192, false, 0x12345678}},
        {"options override the catalogue", overrides, &mmc3, true, {4, 0, 131072, 131072, 8192, true, 0x12345678}},
        {"size the lists lack keeps the default", none, &action52, true, {228, 0, 16384, 524288, 0, false, 0x12345678}},
        {"32 KB SRAM", none, &bigSram, true, {5, 1, 524288, 0, 32768, false, 0x12345678}},
        {"unknown without mapper fails", none, &unknown, false, {}},
        {"nothing identified without mapper fails", overrides, nullptr, false, {}},
        {"unknown with mapper takes the defaults", mapperOnly, &unknown, true, {2, 3, 16384, 0, 0, false, 0}},
        {"all given needs no identification", full, nullptr, true, {1, 1, 32768, 8192, 8192, false, 0}},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a field that resolveSettings leaves unset cannot pass with
        // the value of the case before.
        kd::runner::JobParameters got;
        QVERIFY2(resolveSettings(c.options, c.identification, got) == c.ok, c.name);
        if (!c.ok)
            continue;
        const QString where = QString::fromLatin1(c.name);
        QVERIFY2(got.mapper == c.want.mapper, qPrintable(where + " mapper"));
        QVERIFY2(got.mirroring == c.want.mirroring, qPrintable(where + " mirroring"));
        QVERIFY2(got.prgSize == c.want.prgSize, qPrintable(where + " prg"));
        QVERIFY2(got.chrSize == c.want.chrSize, qPrintable(where + " chr"));
        QVERIFY2(got.ramSize == c.want.ramSize, qPrintable(where + " ram"));
        QVERIFY2(got.oldAdapter == c.want.oldAdapter, qPrintable(where + " adapter"));
        QVERIFY2(got.prgCrc == c.want.prgCrc, qPrintable(where + " prgCrc"));
    }
}

void TestCliArgs::identificationNeeded()
{
    // The same options are filled step by step, so each check depends on the lines above it and
    // the order must be kept.
    SettingsOptions o;
    QVERIFY(needsIdentification(Command::Dump, o));
    QVERIFY(needsIdentification(Command::ReadRam, o));
    // Flash needs no identification even with nothing given.
    QVERIFY(!needsIdentification(Command::Flash, o));
    // Mapper 0 is a valid number. It must count as given, so the test behind this has to ask
    // whether a value is present and not whether it is non-zero.
    o.mapper = 0;
    o.ramSize = 8192;
    // The two save commands need only the mapper and the RAM size; PRG, CHR and mirroring are
    // still open at this point.
    QVERIFY(!needsIdentification(Command::ReadRam, o));
    QVERIFY(!needsIdentification(Command::WriteRam, o));
    QVERIFY(needsIdentification(Command::Dump, o)); // sizes and mirroring still open
    o.prgSize = 16384;
    o.chrSize = 8192;
    // Mirroring is now the only setting left open, and that alone still calls for an
    // identification.
    QVERIFY(needsIdentification(Command::Dump, o));
    o.mirroring = 1;
    QVERIFY(!needsIdentification(Command::Dump, o));
    // Every setting given, yet a dump into a folder is named after the
    // cartridge, so it is identified all the same.
    Arguments into;
    into.command = Command::Dump;
    into.settings = o;
    // Checked once without the folder, so that the folder is the only thing that can change the
    // answer below.
    QVERIFY(!needsIdentification(into));
    into.intoDir = QStringLiteral("dumps");
    QVERIFY(needsIdentification(into));
}

// Every command that uses the dumper takes --volume.
void TestCliArgs::volumeArgument_data()
{
    // The rows use the option with and without "=" and all give the same folder. lookup and verify
    // are missing here because they refuse the option, see badArguments_data().
    QTest::addColumn<QStringList>("args");
    QTest::newRow("info") << QStringList{"info", "--volume", "/media/b"};
    QTest::newRow("dump") << QStringList{"dump", "--volume=/media/b", "x.nes"};
    QTest::newRow("read-ram") << QStringList{"read-ram", "--ram", "8K", "--volume", "/media/b", "x.sav"};
    QTest::newRow("write-ram") << QStringList{"write-ram", "--volume", "/media/b", "x.sav"};
    QTest::newRow("flash") << QStringList{"flash", "--volume", "/media/b", "x.nes"};
    QTest::newRow("learn") << QStringList{"learn", "--volume", "/media/b", "x.nes"};
}

void TestCliArgs::volumeArgument()
{
    QFETCH(QStringList, args);
    const ParseResult r = parseArguments(args);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.arguments.volume, QStringLiteral("/media/b"));
}

// A dump of a cartridge the catalogue does not know takes no size from a
// default: each one the user did not give is named.
void TestCliArgs::missingSizes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("known"); // the identification found the cartridge
    // The lists are compared entry by entry, so the order counts too: --prg, --chr, --ram.
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("mapper only") << QStringList{"dump", "--mapper", "4", "x.nes"} << false
                                 << QStringList{"--prg", "--chr", "--ram"};
    // NONE is an answer, so --chr is not reported as missing; only the RAM size was left out.
    QTest::newRow("no RAM") << QStringList{"dump", "--mapper", "4", "--prg", "128K", "--chr", "NONE", "x.nes"} << false
                            << QStringList{"--ram"};
    // No mapper is given here, yet the list is empty: this function reports sizes only. The
    // missing mapper is caught by resolveSettings.
    QTest::newRow("every size") << QStringList{"dump", "--prg", "32K", "--chr", "8K", "--ram", "NONE", "x.nes"} << false
                                << QStringList{};
    QTest::newRow("known cartridge") << QStringList{"dump", "x.nes"} << true << QStringList{};
    // PRG and CHR are not given and not reported either, since reading the save memory does not
    // depend on them.
    QTest::newRow("read-ram needs its RAM size only")
        << QStringList{"read-ram", "--mapper", "1", "--ram", "8K", "x.sav"} << false << QStringList{};
}

void TestCliArgs::missingSizes()
{
    QFETCH(QStringList, args);
    // This local variable hides the helper function known() inside the test, so the result below
    // is built by hand.
    QFETCH(bool, known);
    QFETCH(QStringList, missing);
    const ParseResult r = parseArguments(args);
    QVERIFY2(r.ok, qPrintable(r.error));
    kd::runner::IdentifyResult identification;
    identification.outcome = known ? kd::runner::IdentifyResult::Known : kd::runner::IdentifyResult::Unknown;
    // The full name is needed because inside the class the plain one means the test slot itself.
    QCOMPARE(kd::cli::missingSizes(r.arguments, &identification), missing);
    // No identification at all must give the same list as one that found nothing. Known cartridges
    // are left out, because without the identification their sizes would indeed be missing.
    if (!known)
        QCOMPARE(kd::cli::missingSizes(r.arguments, nullptr), missing);
}

void TestCliArgs::dumpIntoArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("into");
    QTest::addColumn<QString>("pictures");
    QTest::addColumn<bool>("watch");
    QTest::newRow("file and pictures") << QStringList{"dump", "--pictures", "pics", "a.nes"} << "a.nes"
                                       << ""
                                       << "pics" << false;
    QTest::newRow("into, no file") << QStringList{"dump", "--into", "dumps"} << ""
                                   << "dumps"
                                   << "" << false;
    // Without --watch a dump into a folder still takes settings.
    QTest::newRow("into with settings") << QStringList{"dump", "--into=dumps", "--mapper", "4"} << ""
                                        << "dumps"
                                        << "" << false;
    // Pictures may go to the same folder as the dumps, and --old-adapter is accepted along with
    // --watch.
    QTest::newRow("watch") << QStringList{"dump", "--watch", "--into", "dumps", "--pictures", "dumps", "--old-adapter"}
                           << ""
                           << "dumps"
                           << "dumps" << true;
}

void TestCliArgs::dumpIntoArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    QFETCH(QString, into);
    QFETCH(QString, pictures);
    QFETCH(bool, watch);
    const ParseResult r = parseArguments(args);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.arguments.file, file);
    QCOMPARE(r.arguments.intoDir, into);
    QCOMPARE(r.arguments.picturesDir, pictures);
    QCOMPARE(r.arguments.watch, watch);
}

void TestCliArgs::headerAndReport_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("nes2");
    QTest::addColumn<QString>("report");
    // A dump without --header gets the old header format, so the flag is false unless nes2 is
    // asked for.
    QTest::newRow("neither") << QStringList{"dump", "x.nes"} << false << "";
    QTest::newRow("nes2, any letter case") << QStringList{"dump", "--header", "NES2", "x.nes"} << true << "";
    QTest::newRow("ines, the default") << QStringList{"dump", "--header=ines", "x.nes"} << false << "";
    QTest::newRow("report") << QStringList{"dump", "--report=r.json", "x.nes"} << false << "r.json";
}

void TestCliArgs::headerAndReport()
{
    QFETCH(QStringList, args);
    QFETCH(bool, nes2);
    QFETCH(QString, report);
    const ParseResult r = parseArguments(args);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.arguments.nes2Header, nes2);
    QCOMPARE(r.arguments.reportFile, report);
}

void TestCliArgs::safeNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Donkey Kong (Japan)"
                           << "Donkey Kong (Japan)";
    QTest::newRow("apostrophes and bangs stay") << "Chack'n Pop!! (Japan)"
                                                << "Chack'n Pop!! (Japan)";
    // Each of the nine characters becomes one underscore, so the title keeps its length and its
    // letters stay where they were.
    QTest::newRow("Windows' forbidden characters") << "A<b>c:d\"e/f\\g|h?i*j"
                                                   << "A_b_c_d_e_f_g_h_i_j";
    // The tab and the delete character, 0x7f, are replaced like the forbidden ones and not
    // dropped.
    QTest::newRow("control characters") << QString("Tab\there\x7f") << "Tab_here_";
    // Dots and blanks at the end go as one mixed run, and blanks at the start go too. Removing
    // only the dots or only the blanks once would leave some of ". ... " behind.
    QTest::newRow("trailing dots and blanks") << "  Game Vol. ... "
                                              << "Game Vol";
    QTest::newRow("a dot inside stays") << "Dr. Mario (Japan)"
                                        << "Dr. Mario (Japan)";
    QTest::newRow("reserved device") << "CON"
                                     << "CON_";
    QTest::newRow("reserved in any case, with an extension") << "nul.txt"
                                                             << "nul.txt_";
    QTest::newRow("reserved with a digit") << "com1"
                                           << "com1_";
    QTest::newRow("reserved LPT0") << "LPT0"
                                   << "LPT0_";
    QTest::newRow("reserved with a blank before the dot") << "AUX .x"
                                                          << "AUX .x_";
    // The reserved word must be the whole name and not just its beginning.
    QTest::newRow("not reserved: longer") << "CONSOLE"
                                          << "CONSOLE";
    // One digit after COM makes a reserved name, two do not.
    QTest::newRow("not reserved: COM10") << "COM10"
                                         << "COM10";
    QTest::newRow("letters of other scripts stay")
        << QString::fromUtf8("ドンキーコング") << QString::fromUtf8("ドンキーコング");
    // An empty result is allowed from safeBaseName; dumpBaseName is the one that puts the key in
    // its place.
    QTest::newRow("nothing left") << " . . "
                                  << "";
    // This row counts on kMaxBaseName being at most 200. With a higher limit the title would have
    // to be made longer.
    QTest::newRow("cut to length") << QString(200, 'x') << QString(kMaxBaseName, 'x');
    // The order of steps matters: the title is cut first and trimmed afterwards. Cut at
    // kMaxBaseName it ends in one of the two blanks, which must then go, leaving kMaxBaseName - 1
    // letters. Trimming before the cut would leave that blank at the end.
    QTest::newRow("cut, then no trailing blank")
        << QString(kMaxBaseName - 1, 'x') + "  y" << QString(kMaxBaseName - 1, 'x');
}

void TestCliArgs::safeNames()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    QCOMPARE(safeBaseName(title), expected);
    // Whatever comes out is a name Windows accepts as it stands.
    const QString name = safeBaseName(title);
    // This looks at the result alone, so a mistake in the expected column cannot hide a forbidden
    // character.
    for (const QChar c : QStringLiteral("<>:\"/\\|?*"))
        QVERIFY(!name.contains(c));
    QVERIFY(!name.endsWith('.') && !name.endsWith(' '));
    // The key names a cartridge whose title leaves nothing.
    QCOMPARE(dumpBaseName(title, 0x0012abcd), expected.isEmpty() ? QStringLiteral("0012abcd") : expected);
}

void TestCliArgs::numberedNames()
{
    // The folder and the files in it are removed when this object goes out of scope, also when a
    // check fails and returns early.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Creates an empty file; it is closed when the lambda returns, so it exists by the time the
    // next name is looked for. The result tells whether it could be made, and the callers check
    // it.
    const auto touch = [&dir](const QString& name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly);
    };
    // The endings of the files a dump would write. The files made below pile up, so each expected
    // number depends on the ones before it.
    const QStringList dump{".nes"};
    QCOMPARE(freeBaseName(dir.path(), "Game", dump), QStringLiteral("Game"));
    QVERIFY(touch("Game.nes"));
    // The plain name counts as the first, so numbering starts at 2.
    QCOMPARE(freeBaseName(dir.path(), "Game", dump), QStringLiteral("Game (2)"));
    // Letter case does not make a name free: Windows would not tell them apart.
    QVERIFY(touch("game (2).NES"));
    QCOMPARE(freeBaseName(dir.path(), "Game", dump), QStringLiteral("Game (3)"));
    // Every file the dump writes must be free, not only the image.
    QVERIFY(touch("Game (3)-chr.png"));
    // "Game (3).nes" is still free, and the list with only .nes would give that name. The picture
    // made above blocks it for a dump that also writes "-chr.png", so all the endings move on to 4
    // together.
    QCOMPARE(freeBaseName(dir.path(), "Game", {".nes", "-banks.png", "-chr.png"}), QStringLiteral("Game (4)"));
    QCOMPARE(freeBaseName(dir.path(), "Other", dump), QStringLiteral("Other"));
}

void TestCliArgs::progressLinesWhenNotATerminal()
{
    // Files from tmpfile() are deleted when they are closed, so the test leaves nothing behind.
    FILE* out = tmpfile();
    FILE* err = tmpfile();
    QVERIFY(out && err);
    {
        // The inner block ends the Terminal before the files are read back, so nothing it might
        // write at its end is missed. The two flags are false here as neither stream is a
        // terminal.
        Terminal t(out, err, false, false);
        t.progress(0, 1000);
        t.progress(4, 1000); // still 0%: nothing new
        t.progress(500, 1000);
        // The text holds a carriage return and a line feed; the output must have plain line feeds
        // only, and one at the end.
        t.line(QStringLiteral("one\r\ntwo"));
        // 501 of 1000 is still 50 percent when rounded down, so no new line comes. The log line in
        // between does not cause a repeat either, unlike on a terminal.
        t.progress(501, 1000);
        t.progress(1000, 1000);
        t.progress(5, 0); // no total: ignored
        t.endProgress();
    }
    // One line per new percentage, and endProgress() adds nothing to them. The log text is kept
    // apart in the other stream, so redirected output holds no progress lines.
    QCOMPARE(contents(err), QByteArray("0%\n50%\n100%\n"));
    QCOMPARE(contents(out), QByteArray("one\ntwo\n"));
    fclose(out);
    fclose(err);
}

void TestCliArgs::progressBarOnATerminal()
{
    FILE* screen = tmpfile();
    QVERIFY(screen);
    {
        // stdout and stderr on the same terminal: a log line wipes the bar,
        // then the bar comes back below it.
        Terminal t(screen, screen, true, true);
        t.progress(1, 4);
        t.line(QStringLiteral("log"));
        t.progress(4, 4);
        t.endProgress();
    }
    // The bar has 40 places: 1 of 4 is 25 percent, so 10 are filled and 30 are left. The number is
    // padded to three digits, which keeps the line the same length from start to end; a newer bar
    // then fully covers the older one after a carriage return.
    const QByteArray bar25 = "\r[" + QByteArray(10, '#') + QByteArray(30, '-') + "]  25%";
    const QByteArray bar100 = "\r[" + QByteArray(40, '#') + "] 100%";
    // The expected bytes in order: the first bar, a return to the line's start with the sequence
    // that erases it, the log line, the same bar again, the full bar drawn over it, and the line
    // feed from endProgress(). That last one keeps later output off the bar's line.
    QCOMPARE(contents(screen), bar25 + "\r\033[Klog\n" + bar25 + bar100 + "\n");
    fclose(screen);
}

// Supplies a main() with an application object that needs no display, so the tests also run on a
// machine without a screen. The include after it is needed because a class with Q_OBJECT is
// declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCliArgs)
#include "test_cli_args.moc"
