#include "catalogue/catalogue.h"

#include <QFile>
#include <QList>

#include <type_traits>
#include <utility>

// Resources of a static library must be registered by hand before first use,
// and Q_INIT_RESOURCE only works outside a namespace.
static void initCatalogueResource()
{
    Q_INIT_RESOURCE(catalogue);
}

namespace kd::catalogue {

namespace {

const char kRecordsPath[] = ":/catalogue/records.tsv";
const char kHomebrewPath[] = ":/catalogue/homebrew.tsv";
const char kDetailsPath[] = ":/catalogue/details.tsv";

const char kRecordHeader[] =
    "title\tmirroring\tbattery\tprg_crc\tprg_size\tchr_crc\tchr_size\tkey\tmapper";
const char kDetailsHeader[] =
    "english_title\tdate\tpublisher\tlocal_title\tmirroring\tprg_crc\tprg_kib\t"
    "chr_crc\tchr_kib\tmapper\tsave_memory";

// One table row split into fields, or rejected.
class RowReader {
public:
    explicit RowReader(const QList<QByteArray>& fields) : m_fields(fields) {}

    QString text(int i)
    {
        const QByteArray& raw = m_fields.at(i);
        if (raw.isEmpty()) {
            m_ok = false;
            return {};
        }
        // NUL and the other control characters would cut or garble the text
        // where it is shown; the shipped data never has them.
        for (char c : raw) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7F) {
                m_ok = false;
                return {};
            }
        }
        return QString::fromUtf8(raw);
    }

    std::uint32_t crc(int i) { return number<std::uint32_t>(i, 16); }
    std::uint32_t size(int i) { return number<std::uint32_t>(i, 10); }
    std::int32_t integer(int i) { return number<std::int32_t>(i, 10); }

    bool ok() const { return m_ok; }

private:
    template <typename T>
    T number(int i, int base)
    {
        bool ok = false;
        T value = 0;
        if constexpr (std::is_signed_v<T>)
            value = m_fields.at(i).toInt(&ok, base);
        else
            value = m_fields.at(i).toUInt(&ok, base);
        if (!ok)
            m_ok = false;
        return ok ? value : T{};
    }

    const QList<QByteArray>& m_fields;
    bool m_ok = true;
};

// Calls parseRow for every data line with exactly `columns` fields; returns
// the number of lines skipped.
template <typename Row, typename ParseRow>
int parseTable(const QByteArray& tsv, int columns, const char* header,
               std::vector<Row>& out, ParseRow parseRow)
{
    int skipped = 0;
    QList<QByteArray> lines = tsv.split('\n');
    // Every row ends with a line feed. Bytes after the last one are a row cut
    // short, whose final number may itself be cut ("16384" read as "163"),
    // so it is dropped rather than trusted.
    if (!lines.isEmpty() && !lines.takeLast().trimmed().isEmpty())
        ++skipped;
    bool first = true;
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (first) {
            first = false;
            if (line == header)
                continue;
        }
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != columns) {
            ++skipped;
            continue;
        }
        RowReader reader(fields);
        Row row = parseRow(reader);
        if (!reader.ok()) {
            ++skipped;
            continue;
        }
        out.push_back(std::move(row));
    }
    return skipped;
}

struct Tables {
    std::vector<CartridgeRecord> records;
    std::vector<CartridgeDetails> details;
    int skipped = 0;
};

QByteArray readResource(const char* path, int& missing)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) {
        ++missing;
        return {};
    }
    return file.readAll();
}

Tables loadTables()
{
    initCatalogueResource();
    Tables t;
    int missing = 0;
    t.skipped += parseRecords(readResource(kRecordsPath, missing), t.records);
    // Homebrew cartridges come after the public rows, so a public row with
    // the same key keeps precedence.
    t.skipped += parseRecords(readResource(kHomebrewPath, missing), t.records);
    t.skipped += parseDetails(readResource(kDetailsPath, missing), t.details);
    t.skipped += missing;
    return t;
}

const Tables& tables()
{
    // A function-local static is initialised exactly once, even when the
    // first calls race.
    static const Tables instance = loadTables();
    return instance;
}

} // namespace

int parseRecords(const QByteArray& tsv, std::vector<CartridgeRecord>& out)
{
    return parseTable(tsv, kRecordColumns, kRecordHeader, out, [](RowReader& r) {
        CartridgeRecord rec;
        rec.title = r.text(0);
        rec.mirroring = r.integer(1);
        rec.battery = r.integer(2);
        rec.prgCrc = r.crc(3);
        rec.prgSize = r.size(4);
        rec.chrCrc = r.crc(5);
        rec.chrSize = r.size(6);
        rec.key = r.crc(7);
        rec.mapper = r.integer(8);
        return rec;
    });
}

int parseDetails(const QByteArray& tsv, std::vector<CartridgeDetails>& out)
{
    return parseTable(tsv, kDetailsColumns, kDetailsHeader, out, [](RowReader& r) {
        CartridgeDetails d;
        d.englishTitle = r.text(0);
        d.date = r.text(1);
        d.publisher = r.text(2);
        d.localTitle = r.text(3);
        d.mirroring = r.integer(4);
        d.prgCrc = r.crc(5);
        d.prgKib = r.integer(6);
        d.chrCrc = r.crc(7);
        d.chrKib = r.integer(8);
        d.mapper = r.integer(9);
        d.saveMemory = r.text(10);
        return d;
    });
}

bool loadCatalogue()
{
    const Tables& t = tables();
    return !t.records.empty() && !t.details.empty();
}

const std::vector<CartridgeRecord>& records()
{
    return tables().records;
}

const std::vector<CartridgeDetails>& details()
{
    return tables().details;
}

int skippedRowCount()
{
    return tables().skipped;
}

std::uint32_t findCartridge(std::uint32_t key, CartridgeInfo& info)
{
    const Tables& t = tables();
    return findCartridge(key, info, t.records, t.details);
}

std::uint32_t findCartridge(std::uint32_t key, CartridgeInfo& info,
                            const std::vector<CartridgeRecord>& recordTable,
                            const std::vector<CartridgeDetails>& detailsTable)
{
    // Linear and first-match on purpose: several rows share some keys
    // (identical last banks), and table order decides which one is meant.
    const CartridgeRecord* found = nullptr;
    for (const CartridgeRecord& rec : recordTable) {
        if (rec.key == key) {
            found = &rec;
            break;
        }
    }
    // A miss must never report the caller's leftovers as a hit.
    if (found == nullptr)
        return 0;

    info.title = found->title;
    info.mirroring = found->mirroring;
    info.prgCrc = found->prgCrc;
    info.prgSize = found->prgSize;
    info.chrCrc = found->chrCrc;
    info.chrSize = found->chrSize;
    info.mapper = found->mapper;
    // A row without PRG ROM cannot be dumped, so it counts as not found.
    if (info.prgSize == 0)
        return 0;

    for (const CartridgeDetails& d : detailsTable) {
        if (d.prgCrc == info.prgCrc) {
            info.date = d.date;
            info.publisher = d.publisher;
            info.localTitle = d.localTitle;
            // The details describe the actual board, so its mirroring
            // (board-controlled included) and mapper win.
            info.mirroring = d.mirroring;
            info.mapper = d.mapper;
            info.saveMemory = d.saveMemory;
            break;
        }
    }
    return info.prgSize;
}

const CartridgeRecord* findRecordByPrgCrc(std::uint32_t prgCrc)
{
    if (prgCrc == 0)
        return nullptr;
    for (const CartridgeRecord& rec : tables().records) {
        if (rec.prgCrc == prgCrc)
            return &rec;
    }
    return nullptr;
}

} // namespace kd::catalogue
