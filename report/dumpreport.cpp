/*
 * Turns the record of a finished dump into a JSON report and a plain text one, and supplies the
 * parts around them: checksums, warnings about reads that disagreed, the report's path and the
 * firmware's identification. Both reports start from settled(), which works on a copy whose
 * pending checksums have been filled in, so the caller's record is not changed. Lists of banks are
 * written by a few helpers that go through BankReads by bank number. The JSON has fixed key names
 * and the text goes through tr(), so a new field usually needs adding to both.
 */
#include "report/dumpreport.h"

#include "device/dumper.h"
#include "device/volume.h"
#include "format/crc32.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cstring>

namespace kd::report {

using kd::catalogue::kMirrorFourScreen;
using kd::catalogue::kMirrorHorizontal;
using kd::catalogue::kMirrorVertical;
using kd::format::HeaderFormat;

namespace {

// The key file's identification bytes (docs/device-protocol.md): "KDRV", the
// firmware's major and minor version.
constexpr uint8_t kFirmwareMagic[4] = {'K', 'D', 'R', 'V'};
constexpr int kFirmwareMajorOffset = 4;
constexpr int kFirmwareMinorOffset = 5;
// Guards the reads of the two version bytes below, and with them the four magic bytes before them.
static_assert(kFirmwareMinorOffset < int(kd::device::kProbeLength));

QString hex8(quint32 value) { return kd::format::crc32Text(value); }

// Used for the PRG, CHR, ROM and file checksums alike, so the four objects have the same keys.
QJsonObject digestsJson(const Digests& d)
{
    return QJsonObject{{QStringLiteral("crc32"), hex8(d.crc32)},
                       {QStringLiteral("md5"), d.md5},
                       {QStringLiteral("sha1"), d.sha1},
                       {QStringLiteral("sha256"), d.sha256}};
}

// Writes the kind and the text for any warning, then the fields that mean something for that kind.
// A kind without a case below gets just the first two.
QJsonObject warningJson(const DumpWarning& w)
{
    QJsonObject o{{QStringLiteral("kind"), QLatin1String(warningKindName(w.kind))},
                  {QStringLiteral("text"), dumpWarningText(w)}};
    switch (w.kind) {
    case DumpWarning::RepeatedHalf:
    case DumpWarning::SizeOverCatalogue:
        o.insert(QStringLiteral("area"), QLatin1String(romAreaName(w.area)));
        o.insert(QStringLiteral("size"), w.size);
        o.insert(QStringLiteral("suggested_size"), w.suggested);
        break;
    // A filled bank has the fields of an open-bus bank and its byte value as well, so it falls
    // through to them.
    case DumpWarning::FilledBank: o.insert(QStringLiteral("value"), w.value); [[fallthrough]];
    case DumpWarning::OpenBusBank:
        o.insert(QStringLiteral("area"), QLatin1String(romAreaName(w.area)));
        o.insert(QStringLiteral("offset"), w.offset);
        o.insert(QStringLiteral("size"), w.size);
        break;
    case DumpWarning::ChrOneValue:
        o.insert(QStringLiteral("size"), w.size);
        o.insert(QStringLiteral("value"), w.value);
        break;
    case DumpWarning::CatalogueOtherSize:
        o.insert(QStringLiteral("title"), w.title);
        o.insert(QStringLiteral("prg_size"), w.rowPrgSize);
        o.insert(QStringLiteral("chr_size"), w.rowChrSize);
        break;
    case DumpWarning::CatalogueOtherMapper:
        o.insert(QStringLiteral("title"), w.title);
        o.insert(QStringLiteral("mapper"), w.mapper);
        break;
    // A stuck data line also has the level it is stuck at; the bus and the line are shared with
    // the address case.
    case DumpWarning::DataLineStuck: o.insert(QStringLiteral("level"), w.level); [[fallthrough]];
    case DumpWarning::AddressLineIgnored:
        o.insert(QStringLiteral("bus"), w.area == RomArea::Prg ? QStringLiteral("cpu") : QStringLiteral("ppu"));
        o.insert(QStringLiteral("line"),
                 QStringLiteral("%1%2")
                     .arg(w.kind == DumpWarning::DataLineStuck ? QLatin1Char('D') : QLatin1Char('A'))
                     .arg(w.line));
        break;
    case DumpWarning::ReadsDisagreed:
        o.insert(QStringLiteral("area"), QLatin1String(romAreaName(w.area)));
        o.insert(QStringLiteral("banks"), w.banks);
        // For this kind, size is that of one bank, not of the area, and banks is a list in text
        // form such as "1-2, 5".
        o.insert(QStringLiteral("bank_size"), w.size);
        break;
    }
    return o;
}

// The position in the array is the bank's number, so no bank may be left out.
QJsonArray readsJson(const std::vector<BankReads>& banks)
{
    QJsonArray out;
    for (const BankReads& b : banks)
        out.append(b.reads);
    return out;
}

// Lists the numbers of the banks that pick accepts, counted from 0. If only the second of three
// banks is unsettled, unsettledBank gives [1].
QJsonArray banksJson(const std::vector<BankReads>& banks, bool (*pick)(const BankReads&))
{
    QJsonArray out;
    for (size_t i = 0; i < banks.size(); ++i)
        if (pick(banks[i]))
            out.append(int(i));
    return out;
}

// Also true for a bank that never settled, if its reads disagreed; disagreedButSettled below
// leaves those out.
bool disagreedBank(const BankReads& b) { return b.disagreed; }
bool unsettledBank(const BankReads& b) { return !b.settled; }

// One area's banks for the text report: runs of banks that read alike,
// "0-2: 2, 3: 4 (disagreed), 4-31: 2".
QString readRuns(const std::vector<BankReads>& banks)
{
    QStringList runs;
    for (size_t i = 0; i < banks.size();) {
        // j goes to the first bank that differs in any of the three fields, so a run is i to j -
        // 1. It starts at i + 1, which makes each pass move on by at least one bank.
        size_t j = i + 1;
        while (j < banks.size() && banks[j].reads == banks[i].reads && banks[j].disagreed == banks[i].disagreed
               && banks[j].settled == banks[i].settled)
            ++j;
        QString run = j - i == 1 ? QString::number(i) : QStringLiteral("%1-%2").arg(i).arg(j - 1);
        run += QStringLiteral(": ") + QString::number(banks[i].reads);
        // Tested before disagreed, so a bank with both conditions gets the stronger note and not
        // two.
        if (!banks[i].settled)
            run += QLatin1Char(' ') + DumpReportText::tr("(never read the same twice)");
        else if (banks[i].disagreed)
            run += QLatin1Char(' ') + DumpReportText::tr("(reads disagreed)");
        runs << run;
        i = j;
    }
    // An empty list, from a record without reads, is written as a word so that the line in the
    // report is not left blank.
    return runs.isEmpty() ? DumpReportText::tr("none") : runs.join(QStringLiteral(", "));
}

// The catalogue comes first when both flags are set. reportText chooses in the same order; change
// the two together, or the reports will contradict each other.
QString confirmationName(const DumpReport& r)
{
    if (r.confirmedByCatalogue)
        return QStringLiteral("catalogue");
    if (r.confirmedByReading)
        return QStringLiteral("two-reads");
    return QStringLiteral("none");
}

} // namespace

namespace {

// Joins neighbouring banks that pick accepts into runs: banks 1, 2 and 5 give "1-2, 5". Unlike
// readRuns it skips the other banks, and it returns an empty string when none is accepted, which
// readWarnings uses as its test.
QString bankRuns(const std::vector<BankReads>& banks, bool (*pick)(const BankReads&))
{
    QStringList runs;
    for (size_t i = 0; i < banks.size();) {
        if (!pick(banks[i])) {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < banks.size() && pick(banks[j]))
            ++j;
        runs << (j - i == 1 ? QString::number(i) : QStringLiteral("%1-%2").arg(i).arg(j - 1));
        i = j;
    }
    return runs.join(QStringLiteral(", "));
}

bool disagreedButSettled(const BankReads& b) { return b.disagreed && b.settled; }

} // namespace

// Empty when every bank settled.
QString unsettledBanks(const std::vector<BankReads>& banks) { return bankRuns(banks, unsettledBank); }

// Makes at most one warning for each area, PRG before CHR, with the banks whose reads disagreed
// but agreed in the end. Banks that never settled are not in it; unsettledBanks lists those.
std::vector<DumpWarning> readWarnings(const std::vector<BankReads>& prg, const std::vector<BankReads>& chr)
{
    std::vector<DumpWarning> out;
    // Holds references to the two parameters, so the lists are not copied.
    const struct {
        RomArea area;
        const std::vector<BankReads>& banks;
        int size;
    } areas[] = {{RomArea::Prg, prg, kPrgCheckBank}, {RomArea::Chr, chr, kChrCheckBank}};
    for (const auto& a : areas) {
        const QString list = bankRuns(a.banks, disagreedButSettled);
        if (list.isEmpty())
            continue;
        DumpWarning w;
        w.kind = DumpWarning::ReadsDisagreed;
        w.area = a.area;
        // The size of one bank in this area, which the bank numbers in the list are counted in.
        w.size = a.size;
        w.banks = list;
        out.push_back(w);
    }
    return out;
}

// Works out the four sets of checksums from the image in memory, which is the header followed by
// PRG and CHR.
void digestImage(DumpReport& r)
{
    const int header = int(kd::format::kInesHeaderSize);
    // Added up in 64 bits, so two large sizes cannot overflow and slip past the test. If the image
    // is too short or a size is negative, the digests stay as they were.
    if (r.prgSize < 0 || r.chrSize < 0 || qint64(r.image.size()) < qint64(header) + r.prgSize + r.chrSize)
        return;
    const DumpDigests d =
        dumpDigestsOf(reinterpret_cast<const uint8_t*>(r.image.constData()), header, r.prgSize, r.chrSize);
    r.prg = d.prg;
    r.chr = d.chr;
    r.rom = d.rom;
    r.fileDigests = d.file;
}

// Fills in the checksums that were left pending. A record with nothing pending is left alone, so a
// second call does no work.
void settleDigests(DumpReport& r)
{
    if (!r.pendingDigests)
        return;
    const std::optional<DumpDigests> d = r.pendingDigests->wait();
    // Dropped whether or not there was a result, so the record no longer counts as pending; d
    // holds its own copy of the result.
    r.pendingDigests.reset();
    if (d) {
        r.prg = d->prg;
        r.chr = d->chr;
        r.rom = d->rom;
        r.fileDigests = d->file;
    } else {
        // The pending work gave no result, so the checksums are worked out here from the image.
        digestImage(r);
    }
}

// For callers that have a const record. The original keeps its pendingDigests, so another call
// goes through them again; calling settleDigests on the record first avoids that.
DumpReport settled(const DumpReport& report)
{
    DumpReport r = report;
    settleDigests(r);
    return r;
}

// Any value other than the three named ones, not just one special number, gives AUTO.
const char* mirroringName(int mirroring)
{
    switch (mirroring) {
    case kMirrorVertical: return "VERTICAL";
    case kMirrorHorizontal: return "HORIZONTAL";
    case kMirrorFourScreen: return "4-SCREEN";
    default: return "AUTO";
    }
}

const char* headerFormatName(HeaderFormat format) { return format == HeaderFormat::Nes2 ? "nes2" : "ines"; }

QByteArray reportJson(const DumpReport& report)
{
    // Has to come before anything is read from the record, since the checksums may still be
    // pending.
    const DumpReport r = settled(report);
    QJsonArray warnings;
    for (const DumpWarning& w : r.warnings)
        warnings.append(warningJson(w));
    const QJsonObject settings{{QStringLiteral("mapper"), r.mapper},
                               {QStringLiteral("mirroring"), QLatin1String(mirroringName(r.mirroring))},
                               {QStringLiteral("prg_size"), r.prgSize},
                               {QStringLiteral("chr_size"), r.chrSize},
                               {QStringLiteral("ram_size"), r.ramSize},
                               {QStringLiteral("old_adapter"), r.oldAdapter},
                               {QStringLiteral("header"), QLatin1String(headerFormatName(r.header))},
                               {QStringLiteral("header_bytes"), QString::fromLatin1(r.headerBytes.toHex())}};
    // The match key is there even without a match, as "none"; the title, row and table are added
    // only when a title is known.
    QJsonObject catalogue{
        {QStringLiteral("match"), r.catalogueMatch.isEmpty() ? QStringLiteral("none") : r.catalogueMatch}};
    if (!r.catalogueTitle.isEmpty()) {
        catalogue.insert(QStringLiteral("title"), r.catalogueTitle);
        catalogue.insert(QStringLiteral("row"), r.catalogueRow);
        catalogue.insert(QStringLiteral("table"), r.catalogueTable);
    }
    // QJsonObject keeps its keys sorted, so the order written here is not the order in the file.
    const QJsonObject root{
        {QStringLiteral("program"), r.program},
        {QStringLiteral("version"), r.version},
        {QStringLiteral("date_utc"), r.finishedUtc.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("dumper"), QJsonObject{{QStringLiteral("volume"), r.volume},
                                               {QStringLiteral("firmware"), r.firmware},
                                               {QStringLiteral("window_key"), hex8(r.windowKey)}}},
        {QStringLiteral("file"), r.file},
        {QStringLiteral("settings"), settings},
        {QStringLiteral("confirmation"),
         QJsonObject{
             {QStringLiteral("method"), confirmationName(r)},
             {QStringLiteral("reads_per_range"), r.readsPerRange},
             {QStringLiteral("read_limit"), r.readLimit},
             {QStringLiteral("bank_reads"), QJsonObject{{QStringLiteral("prg"), readsJson(r.prgReads)},
                                                        {QStringLiteral("chr"), readsJson(r.chrReads)}}},
             {QStringLiteral("banks_disagreed"),
              QJsonObject{{QStringLiteral("prg"), banksJson(r.prgReads, disagreedBank)},
                          {QStringLiteral("chr"), banksJson(r.chrReads, disagreedBank)}}},
             {QStringLiteral("banks_unsettled"),
              QJsonObject{{QStringLiteral("prg"), banksJson(r.prgReads, unsettledBank)},
                          {QStringLiteral("chr"), banksJson(r.chrReads, unsettledBank)}}},
         }},
        {QStringLiteral("catalogue"), catalogue},
        {QStringLiteral("checksums"), QJsonObject{{QStringLiteral("prg"), digestsJson(r.prg)},
                                                  {QStringLiteral("chr"), digestsJson(r.chr)},
                                                  {QStringLiteral("rom"), digestsJson(r.rom)},
                                                  {QStringLiteral("file"), digestsJson(r.fileDigests)}}},
        {QStringLiteral("warnings"), warnings},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The same record as reportJson, as one "name: value" line per field. Warnings are the exception:
// they stand as their own sentences without a name.
QString reportText(const DumpReport& report)
{
    const DumpReport r = settled(report);
    QStringList lines;
    const auto add = [&lines](const QString& name, const QString& value) {
        lines << name + QStringLiteral(": ") + value;
    };
    add(DumpReportText::tr("Program"), r.program + QLatin1Char(' ') + r.version);
    add(DumpReportText::tr("Date (UTC)"), r.finishedUtc.toUTC().toString(Qt::ISODate));
    add(DumpReportText::tr("Dumper volume"), r.volume);
    add(DumpReportText::tr("Dumper firmware"), r.firmware);
    add(DumpReportText::tr("Window key"), hex8(r.windowKey));
    add(DumpReportText::tr("File"), r.file);
    // The last call to arg takes five strings at once and fills %2 to %6 in one pass.
    add(DumpReportText::tr("Settings"),
        DumpReportText::tr("mapper %1, mirroring %2, PRG %3, CHR %4, RAM %5, old adapter %6")
            .arg(r.mapper)
            .arg(QLatin1String(mirroringName(r.mirroring)), sizeLabel(r.prgSize), sizeLabel(r.chrSize),
                 sizeLabel(r.ramSize), r.oldAdapter ? DumpReportText::tr("yes") : DumpReportText::tr("no")));
    // The bytes are separated by spaces here, as in "4e 45 53 1a", while the JSON has them run
    // together.
    add(DumpReportText::tr("Header"),
        (r.header == HeaderFormat::Nes2 ? QStringLiteral("NES 2.0 ") : QStringLiteral("iNES 1.0 "))
            + QString::fromLatin1(r.headerBytes.toHex(' ')));
    // The same order of tests as in confirmationName.
    QString confirmation;
    if (r.confirmedByCatalogue)
        confirmation = DumpReportText::tr("by the catalogue (reads per range: %1)").arg(r.readsPerRange);
    else if (r.confirmedByReading)
        confirmation = DumpReportText::tr("by reading (reads per range: %1)").arg(r.readsPerRange);
    else
        confirmation = DumpReportText::tr("not confirmed");
    add(DumpReportText::tr("Confirmed"), confirmation);
    add(DumpReportText::tr("Reads per bank"),
        DumpReportText::tr("PRG %1; CHR %2").arg(readRuns(r.prgReads), readRuns(r.chrReads)));
    if (r.catalogueTitle.isEmpty())
        add(DumpReportText::tr("Catalogue entry"), DumpReportText::tr("none"));
    else
        add(DumpReportText::tr("Catalogue entry"), DumpReportText::tr("%1 (row %2 of the %3 table, %4)")
                                                       .arg(r.catalogueTitle)
                                                       .arg(r.catalogueRow)
                                                       .arg(r.catalogueTable, r.catalogueMatch));
    // The entries refer to the digests inside r, the settled copy, and not to the record passed
    // in, whose digests may not be filled in yet.
    const struct {
        const char* area;
        const Digests& d;
    } areas[] = {{"PRG", r.prg}, {"CHR", r.chr}, {"ROM", r.rom}, {"File", r.fileDigests}};
    for (const auto& a : areas) {
        const QString area = QLatin1String(a.area);
        add(area + QStringLiteral(" CRC-32"), hex8(a.d.crc32));
        add(area + QStringLiteral(" MD5"), a.d.md5);
        add(area + QStringLiteral(" SHA-1"), a.d.sha1);
        add(area + QStringLiteral(" SHA-256"), a.d.sha256);
    }
    // Gives the reader a line that says there are none; the loop below then adds nothing.
    if (r.warnings.empty())
        add(DumpReportText::tr("Warnings"), DumpReportText::tr("none"));
    for (const DumpWarning& w : r.warnings)
        lines << dumpWarningText(w);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Swaps a .nes ending, in any case, for .report.txt and adds to any other name: "Game.v1.NES"
// gives "Game.v1.report.txt" and "dump.bin" gives "dump.bin.report.txt". A bare "game.nes" gives
// "./game.report.txt", as QFileInfo's path is then a dot.
QString reportPathBeside(const QString& dumpPath)
{
    const QFileInfo info(dumpPath);
    const QString base = info.suffix().compare(QLatin1String("nes"), Qt::CaseInsensitive) == 0
                             ? info.path() + QLatin1Char('/') + info.completeBaseName()
                             : dumpPath;
    return base + QStringLiteral(".report.txt");
}

// Reads the probe from the given volume. An empty string means that the read failed, so the zeroed
// buffer is not taken for an answer.
QString firmwareIdentification(const kd::device::Dumper& dumper, const std::string& volume)
{
    std::array<uint8_t, kd::device::kProbeLength> probe{};
    if (!dumper.readProbe(volume, probe.data()))
        return QString();
    return firmwareIdentification(probe.data());
}

// The caller must pass at least kProbeLength bytes, since the fallback reads that many.
QString firmwareIdentification(const std::uint8_t* probe)
{
    // The version bytes are printed as numbers: 1 and 4 after the magic give "KDRV 1.4".
    if (std::memcmp(probe, kFirmwareMagic, sizeof kFirmwareMagic) == 0)
        return QStringLiteral("KDRV %1.%2").arg(probe[kFirmwareMajorOffset]).arg(probe[kFirmwareMinorOffset]);
    // Without the magic the whole probe is given in hex, so an unknown firmware can still be told
    // from another.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(probe), int(kd::device::kProbeLength)).toHex());
}

// Prefers the probe the dumper already has, and reads one from its volume only when there is none.
// That second way can fail and give an empty string.
QString foundFirmwareIdentification(const kd::device::Dumper& dumper)
{
    std::array<uint8_t, kd::device::kProbeLength> probe{};
    if (dumper.foundProbe(probe.data()))
        return firmwareIdentification(probe.data());
    return firmwareIdentification(dumper, dumper.dumperVolume());
}

} // namespace kd::report
