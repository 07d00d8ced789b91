#include "catalogue/catalogue.h"

#include "catalogue/catalogueindex.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <type_traits>
#include <utility>

namespace kd::catalogue {

namespace {

const char kRecordHeader[] = "title\tmirroring\tbattery\tprg_crc\tprg_size\tchr_crc\tchr_size\tkey\tmapper";
const char kDetailsHeader[] = "english_title\tdate\tpublisher\tlocal_title\tmirroring\tprg_crc\tprg_kib\t"
                              "chr_crc\tchr_kib\tmapper\tsave_memory";
const char kNes2Header[] = "key\tprg_crc\tchr_crc\tmapper\tsubmapper\tprg_ram\tprg_nvram\tchr_ram\tchr_nvram";

// One table row split into fields, or rejected.
class RowReader {
public:
    explicit RowReader(const QList<QByteArray>& fields)
        : m_fields(fields)
    {}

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
int parseTable(const QByteArray& tsv, int columns, const char* header, std::vector<Row>& out, ParseRow parseRow)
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
    std::vector<CartridgeNes2> nes2;
};

// A text of the compiled index: a string over its constant header and
// units, as a string literal is (the header's count marks it static, so
// copies share it and nothing ever frees it).
static_assert(sizeof(QChar) == sizeof(char16_t), "QString holds UTF-16 code units");
QString indexText(index::Text t)
{
    Q_ASSERT(t.number < index::kTextCount);
    QStringDataPtr data{const_cast<QStringData*>(static_cast<const QStringData*>(&index::kTextHeaders[t.number]))};
    return QString(data);
}

// The rows as the build compiled them: nothing to parse, and nothing that
// can be malformed (the build refuses a table with a bad row).
Tables loadTables()
{
    Tables t;
    t.records.reserve(index::kRecordsCount);
    for (std::size_t i = 0; i < index::kRecordsCount; ++i) {
        const index::RecordRow& r = index::kRecords[i];
        CartridgeRecord rec;
        rec.title = indexText(r.title);
        rec.mirroring = r.mirroring;
        rec.battery = r.battery;
        rec.prgCrc = r.prgCrc;
        rec.prgSize = r.prgSize;
        rec.chrCrc = r.chrCrc;
        rec.chrSize = r.chrSize;
        rec.key = r.key;
        rec.mapper = r.mapper;
        t.records.push_back(std::move(rec));
    }
    t.details.reserve(index::kDetailsCount);
    for (std::size_t i = 0; i < index::kDetailsCount; ++i) {
        const index::DetailsRow& r = index::kDetails[i];
        CartridgeDetails d;
        d.englishTitle = indexText(r.englishTitle);
        d.date = indexText(r.date);
        d.publisher = indexText(r.publisher);
        d.localTitle = indexText(r.localTitle);
        d.mirroring = r.mirroring;
        d.prgCrc = r.prgCrc;
        d.prgKib = r.prgKib;
        d.chrCrc = r.chrCrc;
        d.chrKib = r.chrKib;
        d.mapper = r.mapper;
        d.saveMemory = indexText(r.saveMemory);
        t.details.push_back(std::move(d));
    }
    t.nes2.assign(index::kNes2, index::kNes2 + index::kNes2Count);
    return t;
}

const Tables& tables()
{
    // A function-local static is initialised exactly once, even when the
    // first calls race.
    static const Tables instance = loadTables();
    return instance;
}

// The user's rows, read again when the file's size or time changes. A lookup
// may run on the window's thread while a job's thread asks the catalogue too,
// hence the lock; callers get a copy.
struct UserCache {
    QMutex lock;
    QString path;
    qint64 size = -1;
    QDateTime modified;
    bool exists = false;
    UserRecords records;
};

UserCache& userCache()
{
    static UserCache cache;
    return cache;
}

// The record row with the key in a table, or nullptr.
const CartridgeRecord* firstWithKey(const std::vector<CartridgeRecord>& table, std::uint32_t key)
{
    for (const CartridgeRecord& rec : table)
        if (rec.key == key)
            return &rec;
    return nullptr;
}

} // namespace

QString userDataFolder()
{
    // The generic folder, not the program's own: the window and kdriver-cli
    // have different names but share the user's things.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kdriver");
}

QString userRecordsPath() { return userDataFolder() + QStringLiteral("/records.tsv"); }

UserRecords userRecords()
{
    UserCache& cache = userCache();
    QMutexLocker locker(&cache.lock);
    const QString path = userRecordsPath();
    const QFileInfo info(path);
    const bool exists = info.exists();
    if (path == cache.path && exists == cache.exists && info.size() == cache.size
        && info.lastModified() == cache.modified)
        return cache.records;
    cache.path = path;
    cache.exists = exists;
    cache.size = info.size();
    cache.modified = info.lastModified();
    cache.records = UserRecords();
    if (exists) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            cache.records.skipped = parseRecords(file.readAll(), cache.records.rows);
        else
            cache.records.skipped = 1;
    }
    return cache.records;
}

QByteArray recordLine(const CartridgeRecord& row)
{
    const auto crc = [](std::uint32_t value) { return QByteArray::number(value, 16).toUpper().rightJustified(8, '0'); };
    QList<QByteArray> fields;
    fields << row.title.toUtf8() << QByteArray::number(row.mirroring) << QByteArray::number(row.battery)
           << crc(row.prgCrc) << QByteArray::number(row.prgSize) << crc(row.chrCrc) << QByteArray::number(row.chrSize)
           << crc(row.key) << QByteArray::number(row.mapper);
    return fields.join('\t');
}

bool userRecordsWith(const CartridgeRecord& row, QByteArray& content)
{
    const QString path = userRecordsPath();
    content.clear();
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        content = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
    }
    if (content.isEmpty())
        content = QByteArray(kRecordHeader) + '\n';
    else if (!content.endsWith('\n'))
        content += '\n'; // a last line without its line feed stays a line of its own
    content += recordLine(row) + '\n';
    return true;
}

bool hasKey(std::uint32_t key, QString& title)
{
    if (const CartridgeRecord* rec = firstWithKey(tables().records, key)) {
        title = rec->title;
        return true;
    }
    const UserRecords user = userRecords();
    if (const CartridgeRecord* rec = firstWithKey(user.rows, key)) {
        title = rec->title;
        return true;
    }
    return false;
}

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

int parseNes2(const QByteArray& tsv, std::vector<CartridgeNes2>& out)
{
    return parseTable(tsv, kNes2Columns, kNes2Header, out, [](RowReader& r) {
        CartridgeNes2 n;
        n.key = r.crc(0);
        n.prgCrc = r.crc(1);
        n.chrCrc = r.crc(2);
        n.mapper = r.integer(3);
        n.submapper = r.integer(4);
        n.prgRam = r.integer(5);
        n.prgNvram = r.integer(6);
        n.chrRam = r.integer(7);
        n.chrNvram = r.integer(8);
        return n;
    });
}

const std::vector<CartridgeNes2>& nes2Facts() { return tables().nes2; }

const CartridgeNes2* findNes2(std::uint32_t key, std::uint32_t prgCrc, std::uint32_t chrCrc)
{
    for (const CartridgeNes2& n : tables().nes2)
        if (n.key == key && n.prgCrc == prgCrc && n.chrCrc == chrCrc)
            return &n;
    return nullptr;
}

bool loadCatalogue()
{
    const Tables& t = tables();
    return !t.records.empty() && !t.details.empty();
}

const std::vector<CartridgeRecord>& records() { return tables().records; }

const std::vector<CartridgeDetails>& details() { return tables().details; }

std::uint32_t findCartridge(std::uint32_t key, CartridgeInfo& info)
{
    const Tables& t = tables();
    // A built-in row decides for its key, even one without PRG ROM.
    if (firstWithKey(t.records, key) != nullptr) {
        const std::uint32_t found = findCartridge(key, info, t.records, t.details);
        if (const CartridgeNes2* nes2 = found != 0 ? findNes2(key, info.prgCrc, info.chrCrc) : nullptr)
            info.prgNvram = nes2->prgNvram;
        return found;
    }
    const UserRecords user = userRecords();
    // The texts of the result share the copy's storage and outlive it.
    return findCartridge(key, info, user.rows, t.details);
}

std::uint32_t findCartridge(std::uint32_t key, CartridgeInfo& info, const std::vector<CartridgeRecord>& recordTable,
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
    info.battery = found->battery;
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
