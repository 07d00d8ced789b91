/*
 * Turns the checksum of a cartridge's window into catalogue facts, log lines and settings to
 * preset, and compares the checksums of a finished dump with the catalogue's rows. identifyReport
 * runs the whole path: it opens the link, has the window read, looks its key up, puts the outcome
 * into words and, for a known cartridge, derives the preset. The save's kind and size come from
 * one rule, savePreset, which the log line and the preset both go through, so the two agree.
 * Results travel by value, and a result's info means something only when its outcome is Known.
 */
#include "runner/identify.h"

#include "format/crc32.h"
#include "runner/jobprep.h"
#include "script/scripthost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kd::runner {

using namespace kd::catalogue;

// Every fixed text is translated in the "JobRunner" context, written out at
// each call so that lupdate files it there.

IdentifyResult identifyKey(std::uint32_t windowKey)
{
    IdentifyResult result;
    result.windowKey = windowKey;
    // The lookup comes before the blank test, so a catalogue row that carries the blank key would
    // still be reported as Known.
    if (findCartridge(windowKey, result.info) != 0)
        result.outcome = IdentifyResult::Known;
    else
        result.outcome = windowKey == kBlankWindowKey ? IdentifyResult::Blank : IdentifyResult::Unknown;
    return result;
}

IdentifyResult identifyCartridge(kd::device::Dumper& dumper, bool oldAdapter)
{
    // The link is local to this call and the caller gets none back; to go on with the opened
    // dumper, use the overload that takes a link.
    kd::device::DeviceLink link(dumper);
    return identifyCartridge(link, oldAdapter);
}

IdentifyResult identifyCartridge(kd::device::DeviceLink& link, bool oldAdapter, WindowReads reads)
{
    IdentifyResult result;
    // A failed open returns before anything is read, so windowKey stays 0 and the window keeps its
    // defaults.
    switch (link.open(oldAdapter ? 1 : 0)) {
    case kd::device::DeviceLink::Open::Ok: break;
    case kd::device::DeviceLink::Open::NoDumper: result.outcome = IdentifyResult::NoDumper; return result;
    case kd::device::DeviceLink::Open::InitError: result.outcome = IdentifyResult::InitError; return result;
    }
    // A cartridge that wobbles in its slot gives a different checksum, and
    // its key would name nothing.
    kd::jobs::IdentifyWindow window;
    // This lookup only decides whether one read will do; its result is dropped and the key is
    // looked up again below. A first read that is not stable is never looked up. It is handed on
    // to confirmIdentifyWindow instead of being thrown away.
    if (reads == WindowReads::OnceWhenKnown) {
        window = kd::jobs::readIdentifyWindowOnce(link);
        if (!window.stable() || identifyKey(window.windowKey).outcome != IdentifyResult::Known)
            window = kd::jobs::confirmIdentifyWindow(link, window);
    } else {
        window = kd::jobs::readIdentifyWindow(link);
    }
    // Stable sets no outcome here: until the lookup below runs, the result still holds its
    // default, NoDumper. The two failures leave result.windowKey at 0.
    switch (window.outcome) {
    case kd::device::ReadCheck::Stable: break;
    case kd::device::ReadCheck::Short: result.outcome = IdentifyResult::ReadError; break;
    case kd::device::ReadCheck::Unstable: result.outcome = IdentifyResult::Unstable; break;
    }
    if (window.stable())
        result = identifyKey(window.windowKey);
    // This must come last: identifyKey returns a fresh result, and assigning it would wipe a
    // window stored earlier. Failed reads hand their window on as well.
    result.window = window;
    return result;
}

QStringList identifyMessages(const IdentifyResult& result)
{
    QStringList lines;
    switch (result.outcome) {
    case IdentifyResult::NoDumper: lines << QCoreApplication::translate("JobRunner", "Can not open DE Vedada."); break;
    case IdentifyResult::InitError:
        lines << QCoreApplication::translate("JobRunner", "Initialize device error.");
        break;
    case IdentifyResult::ReadError: lines << QCoreApplication::translate("JobRunner", "Read cartridge error."); break;
    case IdentifyResult::Unstable:
        lines << QCoreApplication::translate("JobRunner", "The cassette is unstable, try to re-plug.");
        break;
    case IdentifyResult::Known: {
        const CartridgeInfo& info = result.info;
        lines << QCoreApplication::translate("JobRunner", "\r\n--Cartridge information--");
        if (!info.title.isEmpty())
            lines << QCoreApplication::translate("JobRunner", "Title: ") + info.title;
        if (!info.localTitle.isEmpty())
            lines << QCoreApplication::translate("JobRunner", "Description: ") + info.localTitle;
        if (!info.publisher.isEmpty())
            lines << QCoreApplication::translate("JobRunner", "Publisher: ") + info.publisher;
        if (!info.date.isEmpty())
            lines << QCoreApplication::translate("JobRunner", "Year: ") + info.date;
        // The catalogue's sizes are in bytes and are shown in whole KiB: 40960 gives 40, and a
        // cartridge without CHR shows 0.
        const QString kb = QCoreApplication::translate("JobRunner", "KB");
        lines << QCoreApplication::translate("JobRunner", "PRG Size: ") + QString::number(info.prgSize / 1024) + kb;
        lines << QCoreApplication::translate("JobRunner", "CHR Size: ") + QString::number(info.chrSize / 1024) + kb;
        // savePreset consults the mapper's script on disk, so building these lines is more than
        // formatting text.
        lines << saveLine(savePreset(info));
        break;
    }
    case IdentifyResult::Blank:
        lines << QCoreApplication::translate("JobRunner", "Find black Cartridge.")
              << QCoreApplication::translate("JobRunner", "Also maybe it's broken or not insert a cartrigde.");
        break;
    case IdentifyResult::Unknown:
        lines << QCoreApplication::translate("JobRunner", "Cartridge information is not in built-in database.")
              << QCoreApplication::translate("JobRunner", "Try manual-setting and dump.")
              << QCoreApplication::translate("JobRunner", "Debug information: ")
                     + kd::format::crc32Text(result.windowKey);
        break;
    }
    return lines;
}

bool identifyEndsWithSeparator(const IdentifyResult& result)
{
    return result.outcome == IdentifyResult::Known || result.outcome == IdentifyResult::Blank
           || result.outcome == IdentifyResult::Unknown;
}

namespace {

constexpr int kDefaultRam = 8192;
// Below this a save is no RAM the list offers but a chip of its own.
constexpr int kSmallestRam = 1024;
// The RAM size asked of a board whose save is the mapper chip's own RAM
// (the list's smallest): the Namco 163's script then reads the chip alone.
constexpr int kChipRamAsked = 128;

} // namespace

// Works in three steps: the details text, the battery flag and the NES 2.0 row give a first kind
// and RAM size; the script turns that RAM size into the size of the save; that answer may then
// correct both the RAM size and the kind.
SavePreset savePreset(const CartridgeInfo& info, int (*scriptSize)(int mapper, int ramSize))
{
    SavePreset preset;
    const QString text = info.saveMemory.trimmed();
    // Null and empty differ: a null text means there is no details row, while an empty one or one
    // starting with "-" means the details list no save. With the battery flag set, null leads to
    // 8192 bytes of battery RAM, but "-" leads to the NES 2.0 size or the chip's 128 bytes.
    const bool detailsSayNone = !info.saveMemory.isNull() && (text.isEmpty() || text.startsWith(QLatin1Char('-')));
    // What the NES 2.0 row names, when the RAM list has it.
    const int nvram = info.prgNvram > 0 && findChoice(kRamSizeList, info.prgNvram) != nullptr ? info.prgNvram : 0;
    if (!info.saveMemory.isNull() && !detailsSayNone) {
        // Any text that does not start with "EEP" counts as battery RAM, and 8192 stands unless a
        // listed size is found below.
        preset.kind = text.startsWith(QLatin1String("EEP")) ? SavePreset::Eeprom : SavePreset::BatteryRam;
        preset.ramSize = kDefaultRam;
        // "SRAM <KiB>KB", read by hand: a regular expression is compiled at
        // its first use, in the middle of the identification.
        const QLatin1String prefix("SRAM "), suffix("KB");
        if (text.startsWith(prefix) && text.endsWith(suffix)) {
            // "SRAM 32KB" has 9 characters; less 5 for the prefix and 2 for the suffix, the 2 from
            // position 5 are "32", which gives 32768 bytes.
            const QString number = text.mid(prefix.size(), text.size() - prefix.size() - suffix.size());
            // toInt alone would also take a sign or leading blanks. The empty test is needed
            // because all_of is true for an empty range, as in "SRAM KB".
            const bool digits = !number.isEmpty() && std::all_of(number.begin(), number.end(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            });
            bool ok = false;
            const int bytes = digits ? number.toInt(&ok) * 1024 : 0;
            if (ok && bytes > 0 && findChoice(kRamSizeList, bytes) != nullptr)
                preset.ramSize = bytes;
        }
        // A chip smaller than the window the details counted: the whole
        // chip is the save, as emulators keep it.
        if (preset.kind == SavePreset::BatteryRam && info.battery != 0 && nvram != 0 && nvram < preset.ramSize)
            preset.ramSize = nvram;
    } else if (info.battery != 0 && detailsSayNone) {
        // The battery keeps memory the details do not list.
        preset.kind = SavePreset::BatteryRam;
        // With a listed NVRAM of 128 bytes this gives 128 and ChipRam; with 8192 it gives 8192 and
        // the kind stays BatteryRam; without one it gives 128 and ChipRam.
        preset.ramSize = nvram != 0 ? nvram : kChipRamAsked;
        if (nvram == 0 || nvram < kSmallestRam)
            preset.kind = SavePreset::ChipRam;
    } else if (info.battery != 0) {
        // Here there is no details row, so the battery flag alone decides and the NES 2.0 size is
        // not used.
        preset.kind = SavePreset::BatteryRam;
        preset.ramSize = kDefaultRam;
    } else {
        // No save: the script is not asked, and both sizes stay 0.
        return preset;
    }
    const int asked = scriptSize != nullptr ? scriptSize(info.mapper, preset.ramSize) : preset.ramSize;
    // An answer of 0 or less is no size, so the save is taken to be as large as the RAM asked for.
    preset.saveBytes = asked > 0 ? asked : preset.ramSize;
    // If the script answers 128 when asked for 8192, both sizes become 128, since the list has it.
    // An answer the list lacks changes saveBytes only, and the panel still gets a RAM size it can
    // offer. The script is not asked a second time.
    if (findChoice(kRamSizeList, preset.saveBytes) != nullptr)
        preset.ramSize = preset.saveBytes;
    // The script's answer can overrule the details: battery RAM of 8192 bytes for which it gives
    // 256 becomes an EEPROM. ChipRam is exempt because its 128 bytes are below the limit too.
    if (preset.saveBytes < kSmallestRam && preset.kind != SavePreset::ChipRam)
        preset.kind = SavePreset::Eeprom;
    return preset;
}

int shippedScriptRamSize(int mapper, int ramSize)
{
    const QString path = mapperScriptPath(mapper);
    // Without a script the RAM size comes back unchanged, so savePreset makes the save exactly
    // that large.
    if (!QFileInfo::exists(path))
        return ramSize;
    return kd::script::scriptRamSizeAt(path, ramSize);
}

SavePreset savePreset(const CartridgeInfo& info) { return savePreset(info, shippedScriptRamSize); }

IdentifyPreset identifyPreset(const CartridgeInfo& info)
{
    IdentifyPreset preset;
    preset.mapper = info.mapper;
    preset.prgSize = static_cast<int>(info.prgSize);
    preset.chrSize = static_cast<int>(info.chrSize);
    preset.mirroring = info.mirroring;
    preset.prgCrc = info.prgCrc;
    const SavePreset save = savePreset(info);
    preset.ramSize = save.ramSize;
    preset.saveBytes = save.saveBytes;
    // Only the EEPROM kind survives into the preset; battery RAM and chip RAM look alike there,
    // apart from their sizes.
    preset.eeprom = save.kind == SavePreset::Eeprom;
    return preset;
}

QString saveLine(const SavePreset& save)
{
    switch (save.kind) {
    case SavePreset::None: break;
    case SavePreset::BatteryRam:
        return QCoreApplication::translate("JobRunner", "Save: %1, %2 bytes")
            .arg(QCoreApplication::translate("JobRunner", "battery-backed RAM"))
            .arg(save.saveBytes);
    case SavePreset::Eeprom:
        return QCoreApplication::translate("JobRunner", "Save: %1, %2 bytes")
            .arg(QCoreApplication::translate("JobRunner", "serial EEPROM"))
            .arg(save.saveBytes);
    case SavePreset::ChipRam:
        return QCoreApplication::translate("JobRunner", "Save: %1, %2 bytes")
            .arg(QCoreApplication::translate("JobRunner", "RAM inside the mapper chip"))
            .arg(save.saveBytes);
    }
    return QCoreApplication::translate("JobRunner", "Save: none");
}

// A row with both CRCs ends the search at once, while the first row with only the PRG CRC is
// remembered and the search goes on. A full match among the user's rows therefore beats an earlier
// PRG-only match among the built-in ones.
DumpMatch matchDump(std::uint32_t prgCrc, std::uint32_t chrCrc)
{
    DumpMatch match;
    // CRC 0 stands for "no PRG ROM" in the table, never for a dumped ROM.
    if (prgCrc == 0)
        return match;
    // The built-in rows first, then the user's.
    const UserRecords user = userRecords();
    // The loop holds pointers to the tables, so the user's records must stay in a named local that
    // outlives it.
    for (const std::vector<CartridgeRecord>* table : {&records(), &user.rows}) {
        for (const CartridgeRecord& row : *table) {
            if (row.prgCrc != prgCrc || row.prgSize == 0)
                continue;
            if (row.chrCrc == chrCrc) {
                match.outcome = DumpMatch::PrgAndChr;
                match.title = row.title;
                return match;
            }
            // Later rows with only the PRG CRC do not replace the title, so the first in table
            // order is the one reported.
            if (match.outcome == DumpMatch::NoEntry) {
                match.outcome = DumpMatch::PrgOnly;
                match.title = row.title;
            }
        }
    }
    return match;
}

QString dumpMatchMessage(const DumpMatch& match)
{
    switch (match.outcome) {
    case DumpMatch::PrgAndChr:
        return QCoreApplication::translate("JobRunner", "Catalogue match: %1 (PRG and CHR match).").arg(match.title);
    case DumpMatch::PrgOnly:
        return QCoreApplication::translate("JobRunner", "Catalogue match: %1 (PRG matches, CHR differs).")
            .arg(match.title);
    case DumpMatch::NoEntry: break;
    }
    return QCoreApplication::translate(
        "JobRunner", "No catalogue entry has this PRG CRC: a bad dump, or a cartridge not in the catalogue.");
}

QString userRecordsMessage()
{
    const UserRecords user = userRecords();
    if (user.skipped == 0)
        return QString();
    return QCoreApplication::translate("JobRunner", "Your catalogue rows file %1 is damaged: rows skipped: %2.")
        .arg(QDir::toNativeSeparators(userRecordsPath()))
        .arg(user.skipped);
}

IdentifyReport identifyReport(kd::device::Dumper& dumper, bool oldAdapter)
{
    const IdentifyResult result = identifyCartridge(dumper, oldAdapter);
    IdentifyReport report;
    // The notice about damaged rows goes ahead of the identification's lines and is given whatever
    // the outcome, even when no dumper was found.
    const QString userLine = userRecordsMessage();
    if (!userLine.isEmpty())
        report.lines << userLine;
    report.lines << identifyMessages(result);
    report.separator = identifyEndsWithSeparator(result);
    report.known = result.outcome == IdentifyResult::Known;
    // For other outcomes info was never filled, so the preset keeps its zeros and callers must
    // test known first.
    if (report.known)
        report.preset = identifyPreset(result.info);
    return report;
}

// Both arguments are checksums of whole ROMs, not the window key; a PRG CRC of 0 gives the line
// for no entry.
QString dumpMatchLine(std::uint32_t prgCrc, std::uint32_t chrCrc)
{
    return dumpMatchMessage(matchDump(prgCrc, chrCrc));
}

} // namespace kd::runner
