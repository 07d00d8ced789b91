// Checks the three translation sources against each other, against the code
// and against what lrelease made of them.
//
// The program picks one .qm by the system language and shows every fixed text
// through it, so a text the code uses but a file lacks appears in English in
// the middle of a Chinese or Japanese window, and a translation that loses a
// line break, a placeholder or a link breaks the message it stands for.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

namespace {

struct TsMessage {
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type;     // "", "unfinished", "vanished" or "obsolete"
    QString location; // "file:line" of the first location, if any

    QString key() const { return context + QChar(0) + source + QChar(0) + comment; }
};

struct TsFile {
    QString language;
    QVector<TsMessage> messages;
    QString error;
};

struct TranslationFile {
    const char* name;     // without extension
    const char* language; // the TS element's language attribute
};

// The program loads these three by name from the folder of its executable.
constexpr TranslationFile kFiles[] = {
    {"va3_chs", "zh_CN"},
    {"va3_jpn", "ja_JP"},
    {"va3_en", "en_US"},
};

// Every class that shows fixed text, the general context of the script
// phase's lines, the runner's context and the command-line program's own. A context name
// outside this list is almost always a class in a namespace or one without
// Q_OBJECT, whose texts are looked up under another name at run time.
const QSet<QString> kContexts = {
    QStringLiteral("TabDialog"),         QStringLiteral("MainTab"),    QStringLiteral("Settings"),
    QStringLiteral("FirmwareUpdateTab"), QStringLiteral("TabAbout"),   QStringLiteral("FamicomThread"),
    QStringLiteral("UpdateThread"),      QStringLiteral("QObject"),    QStringLiteral("Cli"),
    QStringLiteral("DumpCheck"),         QStringLiteral("DumpReport"), QStringLiteral("DumpPictures"),
    QStringLiteral("JobRunner"),
};

// Where the code with tr() texts lives; folders that do not exist yet are skipped.
const char* const kCodeFolders[] = {"app", "ui", "catalogue", "format", "report", "jobs", "script", "runner", "cli"};

QString tsPath(const TranslationFile& f)
{
    return QStringLiteral(KD_SOURCE_DIR "/translations/") + QLatin1String(f.name) + QStringLiteral(".ts");
}

// Text of <source>/<translation>/<comment>, with the <byte value="xd"/> form
// that lupdate uses for characters XML cannot carry.
QString readText(QXmlStreamReader& xml)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters: text += xml.text(); break;
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == QLatin1String("byte")) {
                QString v = xml.attributes().value(QStringLiteral("value")).toString();
                bool ok = false;
                const uint code = v.startsWith(QLatin1Char('x')) ? v.mid(1).toUInt(&ok, 16) : v.toUInt(&ok, 10);
                if (ok)
                    text += QChar(code);
            }
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        default: break;
        }
    }
    return text;
}

TsFile readTs(const QString& path)
{
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.error = QStringLiteral("cannot open ") + path;
        return ts;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage msg;
    bool inMessage = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto name = xml.name();
            if (name == QLatin1String("TS")) {
                ts.language = xml.attributes().value(QStringLiteral("language")).toString();
            } else if (name == QLatin1String("context")) {
                context.clear();
            } else if (name == QLatin1String("name") && !inMessage) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                msg = TsMessage{};
                msg.context = context;
                inMessage = true;
            } else if (inMessage && name == QLatin1String("location")) {
                // lupdate names files relative to the .ts file; report them
                // relative to the source tree instead.
                if (msg.location.isEmpty()) {
                    const QString file = QFileInfo(path).dir().absoluteFilePath(
                        xml.attributes().value(QStringLiteral("filename")).toString());
                    msg.location = QDir(QStringLiteral(KD_SOURCE_DIR)).relativeFilePath(QDir::cleanPath(file))
                                   + QLatin1Char(':') + xml.attributes().value(QStringLiteral("line")).toString();
                }
            } else if (inMessage && name == QLatin1String("source")) {
                msg.source = readText(xml);
            } else if (inMessage && name == QLatin1String("comment")) {
                msg.comment = readText(xml);
            } else if (inMessage && name == QLatin1String("translation")) {
                msg.type = xml.attributes().value(QStringLiteral("type")).toString();
                msg.translation = readText(xml);
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("message")) {
            ts.messages.append(msg);
            inMessage = false;
        }
    }
    if (xml.hasError())
        ts.error = path + QStringLiteral(": ") + xml.errorString() + QStringLiteral(" at line ")
                   + QString::number(xml.lineNumber());
    return ts;
}

bool isLive(const TsMessage& m) { return m.type != QLatin1String("vanished") && m.type != QLatin1String("obsolete"); }

bool isFinished(const TsMessage& m) { return m.type.isEmpty() && !m.translation.isEmpty(); }

QString describe(const TsMessage& m)
{
    QString s = m.context + QStringLiteral(": \"")
                + QString(m.source)
                      .replace(QLatin1Char('\r'), QLatin1String("\\r"))
                      .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                + QLatin1Char('"');
    if (!m.location.isEmpty())
        s += QStringLiteral(" (") + m.location + QLatin1Char(')');
    return s;
}

// What a translation has to carry over from its source, whatever the language.
struct FormatRule {
    const char* name;
    std::function<bool(const QString& source, const QString& translation)> holds;
};

QStringList matches(const QString& text, const QRegularExpression& re)
{
    QStringList found;
    auto it = re.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0);
    found.sort();
    return found;
}

bool containsAll(const QString& translation, const QStringList& pieces)
{
    return std::all_of(pieces.begin(), pieces.end(), [&](const QString& p) { return translation.contains(p); });
}

const QVector<FormatRule>& formatRules()
{
    static const QVector<FormatRule> rules = {
        // The cartridge header block opens with a line break of its own.
        {"leading line break",
         [](const QString& s, const QString& t) {
             for (const char* lead : {"\r\n", "\n"})
                 if (s.startsWith(QLatin1String(lead)))
                     return t.startsWith(QLatin1String(lead));
             return true;
         }},
        {"trailing line break",
         [](const QString& s, const QString& t) {
             return !s.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\n'));
         }},
        // Labels such as "Title: " have a value appended directly.
        {"separator before appended value",
         [](const QString& s, const QString& t) {
             return !s.endsWith(QLatin1Char(' ')) || t.endsWith(QLatin1Char(' ')) || t.endsWith(QChar(0xFF1A));
         }},
        {"placeholders",
         [](const QString& s, const QString& t) {
             static const QRegularExpression re(QStringLiteral("%\\d+"));
             return matches(s, re) == matches(t, re);
         }},
        // Links and markup must survive, or the label stops being a link.
        {"markup",
         [](const QString& s, const QString& t) {
             static const QRegularExpression re(QStringLiteral("<[^<>]+>"));
             return containsAll(t, matches(s, re));
         }},
        // A file dialog filters by the pattern inside the parentheses.
        {"file filter pattern",
         [](const QString& s, const QString& t) {
             static const QRegularExpression re(QStringLiteral("\\(\\*\\.[A-Za-z0-9]+\\)"));
             return containsAll(t, matches(s, re));
         }},
        // Pieces of a file path ("/mapper/", ".nut") name real files.
        {"path piece unchanged",
         [](const QString& s, const QString& t) {
             static const QRegularExpression re(QStringLiteral("^[./][A-Za-z0-9_./]*$"));
             return !re.match(s).hasMatch() || s == t;
         }},
    };
    return rules;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void sourceFiles_data();
    void sourceFiles();
    void sameMessagesInEveryFile();
    void translationKeepsFormat_data();
    void translationKeepsFormat();
    void quotedCaptionsAsTranslated_data();
    void quotedCaptionsAsTranslated();
    void docsQuoteTheProgram_data();
    void docsQuoteTheProgram();
    void compiledFiles_data();
    void compiledFiles();
    void codeUsesKnownContexts();
    void completeness_data();
    void completeness();
    void noCompiledFileCommitted();

private:
    bool runLupdate();
    static void addFileRows();

    QTemporaryDir m_tmp;
    bool m_lupdateDone = false;
    bool m_lupdateOk = false;
    QString m_lupdateError;
    QString m_lupdateOutput;
    QHash<QString, TsFile> m_updated;
};

void TestTranslations::addFileRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    for (const auto& f : kFiles)
        QTest::newRow(f.name) << QString::fromLatin1(f.name) << QString::fromLatin1(f.language);
}

void TestTranslations::sourceFiles_data() { addFileRows(); }

// Each committed file parses, names its language, uses only known contexts,
// lists every text once and has every translation finished.
void TestTranslations::sourceFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, language);
    const TsFile ts = readTs(QStringLiteral(KD_SOURCE_DIR "/translations/") + name + QStringLiteral(".ts"));
    QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
    QCOMPARE(ts.language, language);
    QVERIFY(!ts.messages.isEmpty());

    QStringList problems;
    QSet<QString> seen;
    for (const TsMessage& m : ts.messages) {
        if (!kContexts.contains(m.context))
            problems << QStringLiteral("unknown context: ") + describe(m);
        if (seen.contains(m.key()))
            problems << QStringLiteral("listed twice: ") + describe(m);
        seen.insert(m.key());
        if (!isFinished(m))
            problems << QStringLiteral("not finished: ") + describe(m);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// A text added to one language and forgotten in another shows English there.
void TestTranslations::sameMessagesInEveryFile()
{
    QHash<QString, QSet<QString>> keysByFile;
    QHash<QString, TsMessage> anyByKey;
    QSet<QString> all;
    for (const auto& f : kFiles) {
        const TsFile ts = readTs(tsPath(f));
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        for (const TsMessage& m : ts.messages) {
            keysByFile[QLatin1String(f.name)].insert(m.key());
            anyByKey.insert(m.key(), m);
            all.insert(m.key());
        }
    }
    QStringList problems;
    for (const auto& f : kFiles)
        for (const QString& key : all)
            if (!keysByFile[QLatin1String(f.name)].contains(key))
                problems << QLatin1String(f.name) + QStringLiteral(" lacks ") + describe(anyByKey.value(key));
    problems.sort();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestTranslations::translationKeepsFormat_data() { addFileRows(); }

void TestTranslations::translationKeepsFormat()
{
    QFETCH(QString, name);
    const TsFile ts = readTs(QStringLiteral(KD_SOURCE_DIR "/translations/") + name + QStringLiteral(".ts"));
    QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
    QStringList problems;
    for (const TsMessage& m : ts.messages)
        for (const FormatRule& rule : formatRules())
            if (!rule.holds(m.source, m.translation))
                problems << QLatin1String(rule.name) + QStringLiteral(": ") + describe(m);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestTranslations::quotedCaptionsAsTranslated_data() { addFileRows(); }

// A text that names a caption of its own page in quotes ("Update Firmware")
// names it as the translation shows it: a prompt that says press "Update
// Firmware" beside a button called 更新固件 sends the user looking for a
// button that is not there.
void TestTranslations::quotedCaptionsAsTranslated()
{
    QFETCH(QString, name);
    const TsFile ts = readTs(QStringLiteral(KD_SOURCE_DIR "/translations/") + name + QStringLiteral(".ts"));
    QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
    QHash<QString, QString> translated; // context and source: translation
    for (const TsMessage& m : ts.messages)
        translated.insert(m.context + QChar(0) + m.source, m.translation);
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    QStringList problems;
    int named = 0;
    for (const TsMessage& m : ts.messages) {
        auto it = quoted.globalMatch(m.source);
        while (it.hasNext()) {
            const QString caption = it.next().captured(1);
            const QString key = m.context + QChar(0) + caption;
            if (!translated.contains(key))
                continue;
            ++named;
            if (!m.translation.contains(translated.value(key)))
                problems << describe(m) + QStringLiteral(" does not name \"") + translated.value(key) + '"';
        }
    }
    QVERIFY2(named > 0, "no text quotes a caption: the check checks nothing");
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

namespace {

// Everything the program can say: its translatable texts (the sources, and
// the English translation, which docs quote "in English"), the messages of
// the script phase's natives, of the shipped mapper scripts and of the
// interpreter itself (its error texts, from the Squirrel source the build
// unpacked), and the system's words for a full disk.
QStringList programTexts()
{
    QStringList texts;
    for (const auto& f : kFiles) {
        const TsFile ts = readTs(tsPath(f));
        for (const TsMessage& m : ts.messages) {
            texts << m.source;
            if (QLatin1String(f.name) == QLatin1String("va3_en"))
                texts << m.translation;
        }
    }
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    const struct {
        QString folder;
        QStringList patterns;
    } sources[] = {
        {QStringLiteral(KD_SOURCE_DIR "/script"), {QStringLiteral("*.cpp")}},
        {QStringLiteral(KD_SOURCE_DIR "/mapper"), {QStringLiteral("*.nut")}},
        {QStringLiteral(KD_SOURCE_DIR "/mapper/lib"), {QStringLiteral("*.nut")}},
        {QStringLiteral(KD_BINARY_DIR "/_deps/squirrel-3.1/squirrel"), {QStringLiteral("*.cpp")}},
    };
    for (const auto& source : sources) {
        const QDir dir(source.folder);
        for (const QString& name : dir.entryList(source.patterns, QDir::Files)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // A message written as several literals in a row is one text.
            static const QRegularExpression adjacent(QStringLiteral(R"re("\s*\n\s*")re"));
            auto it = literal.globalMatch(QString::fromUtf8(file.readAll()).remove(adjacent));
            while (it.hasNext())
                texts << it.next().captured(1).replace(QLatin1String("\\'"), QLatin1String("'"));
        }
    }
    texts << QString::fromLocal8Bit(std::strerror(ENOSPC));
    texts.removeAll(QString());
    texts.removeDuplicates();
    return texts;
}

// The least literal text, fill-ins aside, a program text needs to be held to
// a quote.
constexpr int kLeastWords = 8;

// A text's fill-ins (%1, %s, %04X) as a pattern: what a doc quote shows
// there, a path, a number, a name.
QRegularExpression textPattern(const QString& text)
{
    static const QRegularExpression fillIn(QStringLiteral(R"re(%(\d|[0-9.]*[dsuxXc]))re"));
    QStringList parts = text.split(fillIn);
    for (QString& part : parts)
        part = QRegularExpression::escape(part);
    return QRegularExpression(QStringLiteral("^") + parts.join(QStringLiteral(".+")) + QStringLiteral("$"));
}

// A doc quote as a pattern over the program's texts, for a quote that
// leaves something out ("...") or names what is filled in (PATH, N, 0xA).
QRegularExpression quotePattern(const QString& quote)
{
    static const QRegularExpression placeholder(QStringLiteral(
        R"re(\b(PATH|PATHS|N|M|K|KEY|TITLE|FILE|NAME|MESSAGE|STEP|TEXT|DIR)\b|0x[0-9A-Fa-f]+|\b\d+\b)re"));
    QString pattern;
    int at = 0;
    const QString elided = QStringLiteral("...");
    auto it = placeholder.globalMatch(quote);
    const auto literal = [&elided](const QString& piece) {
        QStringList kept;
        for (const QString& part : piece.split(elided))
            kept << QRegularExpression::escape(part);
        return kept.join(QStringLiteral(".*"));
    };
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        pattern += literal(quote.mid(at, m.capturedStart() - at)) + QStringLiteral(".*");
        at = m.capturedEnd();
    }
    pattern += literal(quote.mid(at));
    return QRegularExpression(pattern);
}

} // namespace

void TestTranslations::docsQuoteTheProgram_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<int>("least"); // quotes the document has at least, so that the check checks something
    QTest::newRow("errors") << QStringLiteral(KD_SOURCE_DIR "/docs/errors.md") << 100;
    QTest::newRow("manual page") << QStringLiteral(KD_SOURCE_DIR "/packaging/man/kdriver-cli.1") << 3;
}

// What a document quotes the program as saying (a phrase in double quotes of
// three words or more, or a closing line such as ">Success!") is something
// the program can say: a message as it stands, with its fill-ins shown as
// PATH, N, example values or "...". A row for a message the program no
// longer has, or a quote that words it otherwise, fails here. Quotes of the
// document's own headings are no messages.
void TestTranslations::docsQuoteTheProgram()
{
    QFETCH(QString, doc);
    QFETCH(int, least);
    QFile file(doc);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(doc));
    QString text = QString::fromUtf8(file.readAll());
    // The manual page's escapes: \- is a dash, \fB and friends change fonts.
    text.replace(QStringLiteral(R"(\-)"), QStringLiteral("-"));
    text.remove(QRegularExpression(QStringLiteral(R"re(\\f[BIRP])re")));
    QSet<QString> headings;
    auto heading =
        QRegularExpression(QStringLiteral("^#+ (.*)$"), QRegularExpression::MultilineOption).globalMatch(text);
    while (heading.hasNext())
        headings.insert(heading.next().captured(1));

    const QStringList texts = programTexts();
    // A text that is mostly fill-ins ("%1: %2") would match any quote.
    static const QRegularExpression fillIns(QStringLiteral(R"re(%(\d|[0-9.]*[dsuxXc]))re"));
    QVector<QRegularExpression> patterns;
    for (const QString& t : texts)
        if (QString(t).remove(fillIns).simplified().size() >= kLeastWords)
            patterns << textPattern(t);
    // The manual page shows the closing lines in bold, not in quotes.
    static const QRegularExpression quoted(QStringLiteral(R"re("([^"\n]{3,})"|^\.BR? (>[^\n]+)$)re"),
                                           QRegularExpression::MultilineOption);
    QStringList problems;
    int checked = 0;
    auto it = quoted.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch found = it.next();
        const QString quote = found.captured(1).isEmpty() ? found.captured(2) : found.captured(1);
        if (headings.contains(quote)
            || (quote.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() < 3 && !quote.startsWith(QLatin1Char('>'))))
            continue;
        ++checked;
        const bool said = std::any_of(patterns.begin(), patterns.end(),
                                      [&quote](const QRegularExpression& p) { return p.match(quote).hasMatch(); });
        const QRegularExpression within = quotePattern(quote);
        if (said || std::any_of(texts.begin(), texts.end(), [&within](const QString& t) {
                return within.match(t).hasMatch();
            }))
            continue;
        // A quote that shows a fill-in as its example ("of PRG") and leaves
        // the rest out ("...") is the start of what a text can say.
        const int elided = quote.indexOf(QLatin1String("..."));
        const QString start = quote.left(elided);
        if (elided > 0 && start.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 3
            && std::any_of(patterns.begin(), patterns.end(), [&start](const QRegularExpression& p) {
                   return p.match(start, 0, QRegularExpression::PartialPreferCompleteMatch).hasPartialMatch();
               }))
            continue;
        problems << quote;
    }
    QVERIFY2(checked >= least, qPrintable(QStringLiteral("only %1 quotes in %2").arg(checked).arg(doc)));
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("quoted in %1, said nowhere by the program:\n").arg(doc)
                                            + problems.join(QLatin1Char('\n'))));
}

void TestTranslations::compiledFiles_data() { addFileRows(); }

// What the program loads is what the sources say, message by message; this
// also proves the build put the .qm files beside the executables.
void TestTranslations::compiledFiles()
{
    QFETCH(QString, name);
    const QString qm = QStringLiteral(KD_RUNTIME_DIR "/") + name + QStringLiteral(".qm");
    QVERIFY2(QFileInfo::exists(qm), qPrintable(qm + QStringLiteral(" was not built")));
    QTranslator translator;
    QVERIFY2(translator.load(qm), qPrintable(qm));

    const TsFile ts = readTs(QStringLiteral(KD_SOURCE_DIR "/translations/") + name + QStringLiteral(".ts"));
    QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
    QStringList problems;
    for (const TsMessage& m : ts.messages) {
        const QString got = translator.translate(qPrintable(m.context), m.source.toUtf8().constData(),
                                                 m.comment.isEmpty() ? nullptr : m.comment.toUtf8().constData());
        if (got != m.translation)
            problems << describe(m) + QStringLiteral(" gives \"") + got + QLatin1Char('"');
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// lupdate into copies: new texts come out unfinished, known ones keep their
// translation, texts the code no longer uses come out vanished.
bool TestTranslations::runLupdate()
{
    if (m_lupdateDone)
        return m_lupdateOk;
    m_lupdateDone = true;

    if (!m_tmp.isValid()) {
        m_lupdateError = QStringLiteral("no temporary folder");
        return false;
    }
    // The include path lets lupdate see the class declarations, and so which
    // classes carry Q_OBJECT.
    QStringList args{QStringLiteral("-locations"), QStringLiteral("absolute"), QStringLiteral("-I"),
                     QStringLiteral(KD_SOURCE_DIR)};
    int folders = 0;
    for (const char* folder : kCodeFolders) {
        const QString path = QStringLiteral(KD_SOURCE_DIR "/") + QLatin1String(folder);
        if (QFileInfo(path).isDir()) {
            args << path;
            ++folders;
        }
    }
    if (folders == 0) {
        m_lupdateOk = true;
        return true;
    }
    args << QStringLiteral("-ts");
    for (const auto& f : kFiles) {
        const QString copy = m_tmp.filePath(QLatin1String(f.name) + QStringLiteral(".ts"));
        QFile::remove(copy);
        if (!QFile::copy(tsPath(f), copy)) {
            m_lupdateError = QStringLiteral("cannot copy ") + tsPath(f);
            return false;
        }
        QFile(copy).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        args << copy;
    }

    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(KD_SOURCE_DIR));
    lupdate.start(QStringLiteral(KD_LUPDATE), args);
    // Generous: this only guards against a hung tool, not against slowness.
    if (!lupdate.waitForFinished(240000) || lupdate.exitStatus() != QProcess::NormalExit || lupdate.exitCode() != 0) {
        m_lupdateError = QStringLiteral("lupdate failed: ") + lupdate.errorString() + QLatin1Char('\n')
                         + QString::fromLocal8Bit(lupdate.readAllStandardError());
        lupdate.kill();
        return false;
    }
    m_lupdateOutput = QString::fromLocal8Bit(lupdate.readAllStandardOutput() + lupdate.readAllStandardError());
    for (const auto& f : kFiles) {
        TsFile ts = readTs(m_tmp.filePath(QLatin1String(f.name) + QStringLiteral(".ts")));
        if (!ts.error.isEmpty()) {
            m_lupdateError = ts.error;
            return false;
        }
        m_updated.insert(QLatin1String(f.name), ts);
    }
    m_lupdateOk = true;
    return true;
}

// tr() in a class without Q_OBJECT looks its text up under the base class's
// name at run time, while lupdate files it under the class's own name: no
// translation can ever match. The same holds for a Q_OBJECT class inside a
// namespace, whose context carries the namespace.
void TestTranslations::codeUsesKnownContexts()
{
    QVERIFY2(runLupdate(), qPrintable(m_lupdateError));
    QStringList problems;
    for (const QString& line : m_lupdateOutput.split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("lacks Q_OBJECT macro")))
            problems << line.trimmed();
    for (auto it = m_updated.cbegin(); it != m_updated.cend(); ++it)
        for (const TsMessage& m : it->messages)
            if (isLive(m) && !kContexts.contains(m.context))
                problems << QStringLiteral("unknown context: ") + describe(m);
    problems.removeDuplicates();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestTranslations::completeness_data() { addFileRows(); }

// Every text the code passes through tr() has a finished translation.
void TestTranslations::completeness()
{
    QFETCH(QString, name);
    QVERIFY2(runLupdate(), qPrintable(m_lupdateError));
    if (m_updated.isEmpty())
        QSKIP("no code folder with texts yet");
    QStringList missing;
    for (const TsMessage& m : m_updated.value(name).messages)
        if (isLive(m) && !isFinished(m))
            missing << describe(m);
    QVERIFY2(missing.isEmpty(), qPrintable(name + QStringLiteral(".ts has no finished translation for:\n")
                                           + missing.join(QLatin1Char('\n'))));
}

// The .qm files are build products; a committed one would go stale.
void TestTranslations::noCompiledFileCommitted()
{
    QProcess git;
    git.setWorkingDirectory(QStringLiteral(KD_SOURCE_DIR));
    git.start(QStringLiteral("git"), {QStringLiteral("ls-files"), QStringLiteral("--"), QStringLiteral("*.qm")});
    if (!git.waitForFinished(60000) || git.exitStatus() != QProcess::NormalExit || git.exitCode() != 0)
        QSKIP("not a git checkout");
    const QString listed = QString::fromLocal8Bit(git.readAllStandardOutput()).trimmed();
    QVERIFY2(listed.isEmpty(), qPrintable(QStringLiteral("committed .qm files:\n") + listed));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
