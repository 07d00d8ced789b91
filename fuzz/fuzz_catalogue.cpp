// The user's own rows are a text file that may be truncated, corrupted,
// edited by hand or converted (CRLF); the shipped rows are compiled in at
// build time, and the self-check holds them to these same parsers. Fuzzed
// here: the record, details and NES 2.0 parsers with any bytes, and the
// lookup over what they accepted.
//
// Checked beyond "no crash": every line is either taken or counted as
// skipped; a row taken carries no empty text and no control character and
// reads back the same when written out again; line ends in CRLF form give
// the same rows; the lookup returns the first row with the key.
#include "catalogue/catalogue.h"
#include "fuzz_support.h"

#include <QByteArray>
#include <QList>

#include <string>
#include <vector>

using namespace kd::catalogue;

namespace {

const char kRecordHeader[] = "title\tmirroring\tbattery\tprg_crc\tprg_size\tchr_crc\tchr_size\tkey\tmapper";
const char kDetailsHeader[] = "english_title\tdate\tpublisher\tlocal_title\tmirroring\tprg_crc\tprg_kib\t"
                              "chr_crc\tchr_kib\tmapper\tsave_memory";
const char kNes2Header[] = "key\tprg_crc\tchr_crc\tmapper\tsubmapper\tprg_ram\tprg_nvram\tchr_ram\tchr_nvram";

// Lines the parser must decide on: every line ended by a line feed that is
// not blank and not the leading header, plus a non-blank unterminated tail.
int linesToDecide(const QByteArray& tsv, const char* header)
{
    QList<QByteArray> lines = tsv.split('\n');
    int count = lines.takeLast().trimmed().isEmpty() ? 0 : 1;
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
        ++count;
    }
    return count;
}

void checkText(const QString& text)
{
    KD_FUZZ_CHECK(!text.isEmpty());
    for (QChar c : text)
        KD_FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() != 0x7F);
}

QByteArray hex(std::uint32_t v) { return QByteArray::number(v, 16).toUpper(); }

QByteArray rowOf(const CartridgeRecord& r)
{
    return r.title.toUtf8() + '\t' + QByteArray::number(r.mirroring) + '\t' + QByteArray::number(r.battery) + '\t'
           + hex(r.prgCrc) + '\t' + QByteArray::number(r.prgSize) + '\t' + hex(r.chrCrc) + '\t'
           + QByteArray::number(r.chrSize) + '\t' + hex(r.key) + '\t' + QByteArray::number(r.mapper) + '\n';
}

QByteArray rowOf(const CartridgeDetails& d)
{
    return d.englishTitle.toUtf8() + '\t' + d.date.toUtf8() + '\t' + d.publisher.toUtf8() + '\t' + d.localTitle.toUtf8()
           + '\t' + QByteArray::number(d.mirroring) + '\t' + hex(d.prgCrc) + '\t' + QByteArray::number(d.prgKib) + '\t'
           + hex(d.chrCrc) + '\t' + QByteArray::number(d.chrKib) + '\t' + QByteArray::number(d.mapper) + '\t'
           + d.saveMemory.toUtf8() + '\n';
}

QByteArray rowOf(const CartridgeNes2& n)
{
    return hex(n.key) + '\t' + hex(n.prgCrc) + '\t' + hex(n.chrCrc) + '\t' + QByteArray::number(n.mapper) + '\t'
           + QByteArray::number(n.submapper) + '\t' + QByteArray::number(n.prgRam) + '\t'
           + QByteArray::number(n.prgNvram) + '\t' + QByteArray::number(n.chrRam) + '\t'
           + QByteArray::number(n.chrNvram) + '\n';
}

bool same(const CartridgeNes2& a, const CartridgeNes2& b)
{
    return a.key == b.key && a.prgCrc == b.prgCrc && a.chrCrc == b.chrCrc && a.mapper == b.mapper
           && a.submapper == b.submapper && a.prgRam == b.prgRam && a.prgNvram == b.prgNvram && a.chrRam == b.chrRam
           && a.chrNvram == b.chrNvram;
}

bool same(const CartridgeRecord& a, const CartridgeRecord& b)
{
    return a.title == b.title && a.mirroring == b.mirroring && a.battery == b.battery && a.prgCrc == b.prgCrc
           && a.prgSize == b.prgSize && a.chrCrc == b.chrCrc && a.chrSize == b.chrSize && a.key == b.key
           && a.mapper == b.mapper;
}

bool same(const CartridgeDetails& a, const CartridgeDetails& b)
{
    return a.englishTitle == b.englishTitle && a.date == b.date && a.publisher == b.publisher
           && a.localTitle == b.localTitle && a.mirroring == b.mirroring && a.prgCrc == b.prgCrc && a.prgKib == b.prgKib
           && a.chrCrc == b.chrCrc && a.chrKib == b.chrKib && a.mapper == b.mapper && a.saveMemory == b.saveMemory;
}

template <typename Row, typename Parse>
std::vector<Row> parseChecked(const QByteArray& tsv, const char* header, Parse parse)
{
    std::vector<Row> rows;
    const int skipped = parse(tsv, rows);
    KD_FUZZ_CHECK(skipped >= 0);
    KD_FUZZ_CHECK(int(rows.size()) + skipped == linesToDecide(tsv, header));

    // Written out again, every row taken reads back as itself.
    QByteArray again;
    for (const Row& row : rows)
        again += rowOf(row);
    std::vector<Row> back;
    KD_FUZZ_CHECK(parse(again, back) == 0);
    KD_FUZZ_CHECK(back.size() == rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        KD_FUZZ_CHECK(same(rows[i], back[i]));

    // A file converted to CRLF line ends holds the same rows.
    if (!tsv.contains('\r')) {
        QByteArray crlf = tsv;
        crlf.replace("\n", "\r\n");
        std::vector<Row> converted;
        KD_FUZZ_CHECK(parse(crlf, converted) == skipped);
        KD_FUZZ_CHECK(converted.size() == rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            KD_FUZZ_CHECK(same(rows[i], converted[i]));
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray tsv(reinterpret_cast<const char*>(data), int(size));

    const std::vector<CartridgeRecord> records = parseChecked<CartridgeRecord>(tsv, kRecordHeader, parseRecords);
    for (const CartridgeRecord& r : records)
        checkText(r.title);
    const std::vector<CartridgeDetails> details = parseChecked<CartridgeDetails>(tsv, kDetailsHeader, parseDetails);
    for (const CartridgeDetails& d : details) {
        checkText(d.englishTitle);
        checkText(d.date);
        checkText(d.publisher);
        checkText(d.localTitle);
        checkText(d.saveMemory);
    }

    parseChecked<CartridgeNes2>(tsv, kNes2Header, parseNes2);

    // Look up the key of every record row taken, and one key that is no row's.
    std::vector<std::uint32_t> keys;
    for (const CartridgeRecord& r : records)
        keys.push_back(r.key);
    keys.push_back(size >= 4 ? std::uint32_t(data[0]) << 24 | data[1] << 16 | data[2] << 8 | data[3] : 0);
    for (std::uint32_t key : keys) {
        CartridgeInfo info;
        const std::uint32_t found = findCartridge(key, info, records, details);
        const CartridgeRecord* first = nullptr;
        for (const CartridgeRecord& r : records)
            if (r.key == key) {
                first = &r;
                break;
            }
        if (first == nullptr) {
            KD_FUZZ_CHECK(found == 0);
            KD_FUZZ_CHECK(info.title.isNull() && info.prgSize == 0);
            continue;
        }
        KD_FUZZ_CHECK(found == first->prgSize);
        KD_FUZZ_CHECK(info.title == first->title && info.prgCrc == first->prgCrc);
    }
    return 0;
}
