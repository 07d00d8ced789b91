/*
 * Turns a title into a base name by replacing characters, trimming, cutting and then testing for
 * device names, in that order. A title that leaves nothing falls back to the key's hex text.
 * Finding an unused name is a separate step that reads the folder but creates nothing.
 */
#include "format/filenames.h"

#include "format/crc32.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

namespace kd::format {

namespace {

// Windows' naming rules ("Naming Files, Paths, and Namespaces"): these
// characters are not allowed in a name, nor the control characters 1-31.
const QString kForbidden = QStringLiteral("<>:\"/\\|?*");

bool reservedDeviceName(const QString& name)
{
    // The device names stay reserved with an extension ("NUL.nes") and
    // with blanks before it.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed();
    // The anchors match the whole stem, so "Contra" passes while "con.nes" is caught.
    static const QRegularExpression reserved(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9\u00B9\u00B2\u00B3]|LPT[0-9\u00B9\u00B2\u00B3])$"),
        QRegularExpression::CaseInsensitiveOption);
    return reserved.match(stem).hasMatch();
}

QString trimEnds(QString name)
{
    while (!name.isEmpty() && name.front().isSpace())
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back().isSpace()))
        name.chop(1);
    return name;
}

} // namespace

QString safeBaseName(const QString& title)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        // One '_' per replaced character keeps the length: "A/B: C" becomes "A_B_ C".
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control;
        name += (control || kForbidden.contains(c)) ? QLatin1Char('_') : c;
    }
    name = trimEnds(name);
    // The cut can expose a new trailing blank or dot, hence the second trim.
    if (name.size() > kMaxBaseName)
        name = trimEnds(name.left(kMaxBaseName));
    if (reservedDeviceName(name))
        name += QLatin1Char('_');
    return name;
}

QString dumpBaseName(const QString& title, uint32_t key)
{
    const QString name = safeBaseName(title);
    return name.isEmpty() ? crc32Text(key) : name;
}

QString freeBaseName(const QString& folder, const QString& base, const QStringList& suffixes)
{
    QSet<QString> taken;
    for (const QString& entry : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System))
        taken.insert(entry.toCaseFolded());
    // A single clash rejects the candidate for all suffixes, so files sharing a base stay
    // together.
    const auto isFree = [&](const QString& candidate) {
        for (const QString& suffix : suffixes)
            if (taken.contains((candidate + suffix).toCaseFolded()))
                return false;
        return true;
    };
    if (isFree(base))
        return base;
    // Ends because the listing is finite and each n gives a new name.
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(base).arg(n);
        if (isFree(candidate))
            return candidate;
    }
}

} // namespace kd::format
