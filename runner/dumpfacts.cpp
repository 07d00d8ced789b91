#include "runner/dumpfacts.h"

#include "catalogue/catalogue.h"
#include "jobs/famicomthread.h"
#include "runner/identify.h"

#include <QCoreApplication>

#include <algorithm>

namespace kd::runner {

using namespace kd::catalogue;

namespace {

using kd::report::DumpReport;
using kd::report::DumpWarning;
using kd::report::RomArea;

// Region tags of PAL consoles in the catalogue's titles.
const char* const kPalRegions[] = {"Europe", "Germany",   "France",      "Spain",       "Italy", "Sweden",
                                   "UK",     "Australia", "Netherlands", "Scandinavia", "Greece"};

bool isPalRegion(const QString& region)
{
    return std::any_of(std::begin(kPalRegions), std::end(kPalRegions),
                       [&region](const char* pal) { return region == QLatin1String(pal); });
}

// The mapper a row stands for: its details row's, as the lookup gives it.
int rowMapper(const CartridgeRecord& row)
{
    for (const CartridgeDetails& d : details())
        if (d.prgCrc == row.prgCrc)
            return d.mapper;
    return row.mapper;
}

struct Found {
    const CartridgeRecord* row = nullptr;
    int index = 0; // 1-based
    bool user = false;
};

// Every row, built-in first, then the user's, with its place.
template <typename F>
void forEachRow(const UserRecords& user, F&& visit)
{
    int index = 0;
    for (const CartridgeRecord& row : records())
        if (!visit(Found{&row, ++index, false}))
            return;
    index = 0;
    for (const CartridgeRecord& row : user.rows)
        if (!visit(Found{&row, ++index, true}))
            return;
}

quint32 crcOf(const uint8_t* data, int size)
{
    return size > 0 ? FamicomThread::computeCrc32(data, uint32_t(size)) : 0;
}

// The warning for a row whose mapper is not the dump's; false when it is.
bool otherMapper(const CartridgeRecord& row, int dumpMapper, std::vector<DumpWarning>& out)
{
    const int mapper = rowMapper(row);
    if (mapper == dumpMapper)
        return false;
    DumpWarning w;
    w.kind = DumpWarning::CatalogueOtherMapper;
    w.title = row.title;
    w.mapper = mapper;
    w.value = dumpMapper;
    out.push_back(w);
    return true;
}

int suggestedSize(const std::vector<DumpWarning>& warnings, RomArea area, int size)
{
    for (const DumpWarning& w : warnings)
        if (w.kind == DumpWarning::RepeatedHalf && w.area == area)
            return w.suggested;
    return size;
}

} // namespace

kd::format::Timing timingForTitle(const QString& title)
{
    // The first parenthesised group holds the regions: "(USA, Europe)".
    // Looked for by hand: a regular expression is compiled at its first use,
    // which would come in the middle of the preparation of a dump.
    const int open = title.indexOf(QLatin1Char('('));
    const int close = open < 0 ? -1 : title.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        return kd::format::Timing::Ntsc;
    bool pal = false;
    bool other = false;
    for (const QString& part : title.mid(open + 1, close - open - 1).split(QLatin1Char(','))) {
        if (isPalRegion(part.trimmed()))
            pal = true;
        else
            other = true;
    }
    if (!pal)
        return kd::format::Timing::Ntsc;
    return other ? kd::format::Timing::MultipleRegion : kd::format::Timing::Pal;
}

void headerFacts(CatalogueFacts& facts, int mapper)
{
    CartridgeInfo info;
    const bool known = findCartridge(facts.windowKey, info) != 0;
    facts.timing = known ? timingForTitle(info.title) : kd::format::Timing::Ntsc;
    facts.board.reset();
    // A database's header describes its board only for the job that runs
    // that board's mapper.
    const CartridgeNes2* board = known ? findNes2(facts.windowKey, info.prgCrc, info.chrCrc) : nullptr;
    if (board == nullptr || board->mapper != mapper)
        return;
    kd::format::Nes2Facts nes2;
    nes2.submapper = board->submapper;
    nes2.prgRam = board->prgRam;
    nes2.prgNvram = board->prgNvram;
    nes2.chrRam = board->chrRam;
    nes2.chrNvram = board->chrNvram;
    facts.board = nes2;
}

std::vector<DumpWarning> sizeWarningsBeforeJob(std::uint32_t key, int prgSize, int chrSize)
{
    bool any = false;
    int largestPrg = 0;
    int largestChr = 0;
    forEachRow(userRecords(), [&](const Found& f) {
        if (f.row->key == key && f.row->prgSize != 0) {
            any = true;
            largestPrg = std::max(largestPrg, int(f.row->prgSize));
            largestChr = std::max(largestChr, int(f.row->chrSize));
        }
        return true;
    });
    std::vector<DumpWarning> out;
    if (!any)
        return out;
    const struct {
        RomArea area;
        int asked;
        int largest;
    } areas[] = {{RomArea::Prg, prgSize, largestPrg}, {RomArea::Chr, chrSize, largestChr}};
    for (const auto& a : areas) {
        if (a.asked <= a.largest)
            continue;
        DumpWarning w;
        w.kind = DumpWarning::SizeOverCatalogue;
        w.area = a.area;
        w.size = a.asked;
        w.suggested = a.largest;
        out.push_back(w);
    }
    return out;
}

namespace {

// The catalogue's entry for a dump: the first row with both checksums, else
// the first with the PRG's; both says which.
Found findEntry(const UserRecords& user, quint32 prgCrc, quint32 chrCrc, bool& both)
{
    Found entry;
    both = false;
    forEachRow(user, [&](const Found& f) {
        if (prgCrc == 0 || f.row->prgSize == 0 || f.row->prgCrc != prgCrc)
            return true;
        if (f.row->chrCrc == chrCrc) {
            entry = f;
            both = true;
            return false;
        }
        if (entry.row == nullptr)
            entry = f;
        return true;
    });
    return entry;
}

// A smaller cartridge read with larger sizes repeats itself: its own
// checksums are those of the part that repeats. The row they name, as a
// warning (with its mapper's when that differs), added to found.
void findSmallerCartridge(const UserRecords& user, const DumpReport& report, std::vector<DumpWarning>& found)
{
    const quint32 prgCrc = report.prg.crc32;
    const quint32 chrCrc = report.chr.crc32;
    const int prgPart = suggestedSize(report.warnings, RomArea::Prg, report.prgSize);
    const int chrPart = suggestedSize(report.warnings, RomArea::Chr, report.chrSize);
    if (prgPart == report.prgSize && chrPart == report.chrSize)
        return;
    const quint32 partPrg = crcOf(report.prgData(), prgPart);
    const quint32 partChr = crcOf(report.chrData(), chrPart);
    const std::pair<quint32, quint32> tries[] = {{partPrg, partChr}, {partPrg, chrCrc}, {prgCrc, partChr}};
    for (const auto& tryPair : tries) {
        // Plain copies: before C++20 a lambda cannot capture structured bindings.
        const quint32 p = tryPair.first;
        const quint32 c = tryPair.second;
        const CartridgeRecord* hit = nullptr;
        forEachRow(user, [&](const Found& f) {
            if (f.row->prgSize != 0 && f.row->prgCrc == p && f.row->chrCrc == c) {
                hit = f.row;
                return false;
            }
            return true;
        });
        if (hit == nullptr)
            continue;
        DumpWarning w;
        w.kind = DumpWarning::CatalogueOtherSize;
        w.title = hit->title;
        w.rowPrgSize = int(hit->prgSize);
        w.rowChrSize = int(hit->chrSize);
        found.push_back(w);
        otherMapper(*hit, report.mapper, found);
        return;
    }
}

} // namespace

std::vector<DumpWarning> completeDumpReport(DumpReport& report)
{
    report.program = QCoreApplication::applicationName();
    if (!report.valid)
        return report.warnings;
    const UserRecords user = userRecords();

    bool both = false;
    const Found entry = findEntry(user, report.prg.crc32, report.chr.crc32, both);
    report.catalogueMatch = entry.row == nullptr ? QStringLiteral("none")
                            : both               ? QStringLiteral("prg-and-chr")
                                                 : QStringLiteral("prg-only");
    if (entry.row != nullptr) {
        report.catalogueTitle = entry.row->title;
        report.catalogueRow = entry.index;
        report.catalogueTable = entry.user ? QStringLiteral("user") : QStringLiteral("built-in");
    }

    std::vector<DumpWarning> found;
    if (both && !otherMapper(*entry.row, report.mapper, found) && int(entry.row->prgSize) == report.prgSize
        && int(entry.row->chrSize) == report.chrSize) {
        report.warnings.clear(); // a known good dump
        return report.warnings;
    }
    findSmallerCartridge(user, report, found);
    report.warnings.insert(report.warnings.end(), found.begin(), found.end());
    return report.warnings;
}

QStringList warningLines(const std::vector<DumpWarning>& warnings)
{
    QStringList lines;
    for (const DumpWarning& w : warnings)
        lines << kd::report::dumpWarningText(w);
    return lines;
}

} // namespace kd::runner
