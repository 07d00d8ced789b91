// The built-in catalogue of known Famicom/NES cartridges and its lookup.
//
// Constant tables, made once from the rows the build compiled in from the
// data files (data/records.tsv with data/homebrew.tsv appended,
// data/details.tsv, data/nes2.tsv; see catalogueindex.h): the record table,
// searched by identification key (the CRC-32 of the 8 KiB a cartridge shows
// at CPU 0xE000-0xFFFF), the details table of Japanese releases, joined to a
// record by the CRC-32 of the whole PRG ROM, and the NES 2.0 facts.
//
// Texts are QStrings. A null QString means "absent"; the shipped rows never
// hold an empty text. Copying a QString out of a table shares the table's
// storage (implicit sharing), so a CartridgeInfo refers into the catalogue
// rather than owning copies of its texts.
#pragma once

#include "catalogue/choices.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace kd::catalogue {

// The mirroring codes of the records (kMirrorVertical, ...) come from
// choices.h, which names them once for the settings and the catalogue.

// Column counts of the data files; a row with another count is malformed.
constexpr int kRecordColumns = 9;
constexpr int kDetailsColumns = 11;
constexpr int kNes2Columns = 9;

struct CartridgeRecord {
    QString title;              // ASCII name with region/revision tags
    std::int32_t mirroring = 0; // 0, 1 or 4
    std::int32_t battery = 0;   // 1 when the board keeps its SRAM on a battery
    std::uint32_t prgCrc = 0;   // whole PRG ROM; 0 exactly when prgSize is 0
    std::uint32_t prgSize = 0;  // bytes
    std::uint32_t chrCrc = 0;   // whole CHR ROM; 0 exactly when chrSize is 0
    std::uint32_t chrSize = 0;  // bytes; 0 on boards with CHR RAM
    std::uint32_t key = 0;      // identification key, never 0
    std::int32_t mapper = 0;    // 0-255
};

struct CartridgeDetails {
    QString englishTitle;
    QString date;               // "1983/7/15", "??" for unknown parts
    QString publisher;          // in Japanese
    QString localTitle;         // in Japanese, maybe with a " [V1.0]" tag
    std::int32_t mirroring = 0; // 0, 1, 3 or 4
    std::uint32_t prgCrc = 0;   // the join key
    std::int32_t prgKib = 0;
    std::uint32_t chrCrc = 0;
    std::int32_t chrKib = 0;
    std::int32_t mapper = 0;
    QString saveMemory; // "-" for none, "SRAM 8KB", "EEP 2Kb", ...
};

// What the NES 2.0 header of a record row's source entry says beyond
// iNES 1.0 (data/nes2.tsv, one row per record row that has it, in the record
// table's order): the board's submapper and its RAM sizes in bytes.
struct CartridgeNes2 {
    std::uint32_t key = 0;
    std::uint32_t prgCrc = 0;
    std::uint32_t chrCrc = 0;
    std::int32_t mapper = 0;
    std::int32_t submapper = 0;
    std::int32_t prgRam = 0;   // work RAM that forgets
    std::int32_t prgNvram = 0; // battery RAM or EEPROM
    std::int32_t chrRam = 0;
    std::int32_t chrNvram = 0;
};

// The result of a lookup: every field empty (null text, 0) until written.
struct CartridgeInfo {
    QString title;
    QString date;
    QString publisher;
    QString localTitle;
    std::int32_t mirroring = 0;
    std::uint32_t prgCrc = 0;
    std::uint32_t prgSize = 0; // bytes
    std::uint32_t chrCrc = 0;
    std::uint32_t chrSize = 0; // bytes
    std::int32_t mapper = 0;
    QString saveMemory;       // from the details row; null without one
    std::int32_t battery = 0; // the record's battery flag
    // The battery RAM or EEPROM the NES 2.0 row of a built-in record gives,
    // in bytes (0: none); -1 without such a row.
    std::int32_t prgNvram = -1;
};

// Loads the built-in tables unless they are loaded already. Safe to call
// from several threads; every lookup calls it too. Returns whether both
// tables have rows.
bool loadCatalogue();

// The built-in tables, in their fixed order (loaded on first use).
const std::vector<CartridgeRecord>& records();
const std::vector<CartridgeDetails>& details();
const std::vector<CartridgeNes2>& nes2Facts();

// The NES 2.0 row of the record row with this key and these checksums (the
// row findCartridge returns), or nullptr.
const CartridgeNes2* findNes2(std::uint32_t key, std::uint32_t prgCrc, std::uint32_t chrCrc);

// The user's own rows: cartridges the catalogue does not ship, added with
// `kdriver-cli learn`, in the record table's format, in a file of the
// platform's per-user data folder ("kdriver/records.tsv" there, e.g.
// ~/.local/share/kdriver/records.tsv). They are searched after the built-in
// rows, so a built-in row wins for every key it has. The file is read again
// whenever it changed; a damaged row is skipped, never fatal.
QString userRecordsPath();
// The per-user folder the program keeps the user's things in ("kdriver" in
// the platform's per-user data folder): these rows, and the history of the
// saves a job replaced (jobs/savebackups.h).
QString userDataFolder();

struct UserRecords {
    std::vector<CartridgeRecord> rows; // the good rows, in file order
    int skipped = 0;                   // damaged rows, or 1 for a file that cannot be read
};
UserRecords userRecords();

// Whether a row has this key, built-in or the user's; title gets the title
// of the row the lookup would return.
bool hasKey(std::uint32_t key, QString& title);

// The user's file as it will be with one more row: its rows as they are (a
// header line first when it is new or empty), then the row; the caller
// replaces the file with it, as every file of the user's is written
// (jobs/outputfile.h). False when the file is there but cannot be read.
bool userRecordsWith(const CartridgeRecord& row, QByteArray& content);

// The row as a line of the rows file, without the line feed.
QByteArray recordLine(const CartridgeRecord& row);

// Looks the key up: the first record row with this key (built-in rows
// first, then the user's), joined with the
// first details row with its PRG CRC, whose mirroring and mapper replace the
// record's. Returns the record's PRG size in bytes, or 0 when no row has the
// key (info untouched) or the row found has no PRG size. Fields whose row is
// missing stay as the caller set them (empty).
std::uint32_t findCartridge(std::uint32_t key, CartridgeInfo& info);

// The same lookup over the given tables.
std::uint32_t findCartridge(std::uint32_t key, CartridgeInfo& info, const std::vector<CartridgeRecord>& recordTable,
                            const std::vector<CartridgeDetails>& detailsTable);

// The first built-in record row whose whole-PRG CRC is prgCrc, or nullptr.
// A CRC of 0 matches nothing: it stands for "no PRG ROM", not for a ROM.
const CartridgeRecord* findRecordByPrgCrc(std::uint32_t prgCrc);

// The parsers of the data files' form: the user's rows are read with
// parseRecords at run time; the build's generator reads the shipped files
// by the same rules, which the catalogue's self-check holds it to.
//
// Parse tab-separated rows (an optional header line naming the columns,
// then one row per line, each ended by a line feed; CRLF and blank lines are
// accepted) and append the good ones to out. A row with the wrong column
// count, a number that does not parse, an empty text or one with control
// characters, and text after the last line feed (a truncated row) are
// skipped. Returns the number of rows skipped. Safe on any bytes.
int parseRecords(const QByteArray& tsv, std::vector<CartridgeRecord>& out);
int parseDetails(const QByteArray& tsv, std::vector<CartridgeDetails>& out);
int parseNes2(const QByteArray& tsv, std::vector<CartridgeNes2>& out);

} // namespace kd::catalogue
