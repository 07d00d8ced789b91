/*
 * Describes each cartridge job as data: the native functions its mapper script may call, the
 * script entry points with their log lines, and the rules on window, blank data, flash key,
 * repeated reads and file. Callers fetch a row by kind, or the separate read-back record that
 * follows a flash, and work from its steps. The two queries at the end derive from those steps
 * whether a job waits for an erase and what a step does to the cartridge. All of it is constant,
 * so the references and pointers handed out stay valid and can be compared by address.
 */
#include "script/jobkinds.h"

#include <QtGlobal>

namespace kd::script {
namespace {

using P = EntryStep::Poll;
using C = EntryStep::ChipId;
constexpr EntryValue kPrg = EntryValue::PrgSize;
constexpr EntryValue kChr = EntryValue::ChrSize;
// Named second by the dump entry points, in a dump and in the read-back alike; the other steps
// name sizes only.
constexpr EntryValue kWindowKey = EntryValue::WindowKey;

// A native's script name is bound per kind: ram_read_write is CpuRead in read_sram and RamWrite in
// write_sram, so one ram_dump entry serves both directions. The flash row lists both chip IDs,
// then both erases, then both programming steps. QT_TRANSLATE_NOOP only marks a text for
// translation in the "QObject" context; the table holds the untranslated literal.
const JobKindInfo kJobKinds[] = {
    {dump_rom,
     {{"cpu_read", Native::CpuRead}, {"ppu_read", Native::PpuRead}},
     {{QT_TRANSLATE_NOOP("QObject", "Start dump PRG..."), "cpu_dump", kPrg, kWindowKey,
       QT_TRANSLATE_NOOP("QObject", "Dump PRG finish."), kAlways, P::None},
      {QT_TRANSLATE_NOOP("QObject", "Start dump CHR..."), "ppu_dump", kChr, kWindowKey,
       QT_TRANSLATE_NOOP("QObject", "Dump CHR finish."), kOnlyWithChr, P::None}},
     JobClass::Dump,
     kReadsWindow,
     kRefusesBlank,
     kNoFlashKey,
     kReadOnceWhenVouched,
     kSavesFile},
    {flash_rom,
     {{"ppu_write", Native::PpuWrite},
      {"flash_configure", Native::FlashConfigure},
      {"cpu_write_flash", Native::CpuWriteFlash},
      {"prg_flash", Native::PrgFlash},
      {"chr_flash", Native::ChrFlash},
      {"ppu_peek", Native::PpuPeek},
      {"flash_part", Native::FlashPart},
      {"prg_flash_at", Native::PrgFlashAt},
      {"chr_flash_at", Native::ChrFlashAt}},
     {{QT_TRANSLATE_NOOP("QObject", "Reading the PRG flash chip's ID..."), "cpu_flash_id", kPrg, kChr, nullptr, kAlways,
       P::None, C::Prg},
      {QT_TRANSLATE_NOOP("QObject", "Reading the CHR flash chip's ID..."), "ppu_flash_id", kChr, kChr, nullptr,
       kOnlyWithChr, P::None, C::Chr},
      {QT_TRANSLATE_NOOP("QObject", "Start erase PRG..."), "cpu_erase", kPrg, kPrg,
       QT_TRANSLATE_NOOP("QObject", "Erase PRG finish."), kAlways, P::Cpu},
      {QT_TRANSLATE_NOOP("QObject", "Start erase CHR..."), "ppu_erase", kChr, kChr,
       QT_TRANSLATE_NOOP("QObject", "Erase CHR finish."), kOnlyWithChr, P::Ppu},
      {QT_TRANSLATE_NOOP("QObject", "Start flash PRG..."), "cpu_flash", kPrg, kPrg,
       QT_TRANSLATE_NOOP("QObject", "Flash PRG finish."), kAlways, P::None},
      {QT_TRANSLATE_NOOP("QObject", "Start flash CHR..."), "ppu_flash", kChr, kChr,
       QT_TRANSLATE_NOOP("QObject", "Flash CHR finish."), kOnlyWithChr, P::None}},
     JobClass::Flash,
     kSkipsWindow,
     kTakesBlank,
     kNeedsFlashKey,
     kReadUntilAgreed,
     kKeepsFile},
    {read_sram,
     {{"ram_read_write", Native::CpuRead}, {"ram_put", Native::RamPut}},
     {{QT_TRANSLATE_NOOP("QObject", "Start read SRAM..."), "ram_dump", kPrg, kPrg,
       QT_TRANSLATE_NOOP("QObject", "SRAM read finish."), kAlways, P::None}},
     JobClass::Save,
     kReadsWindow,
     kTakesBlank,
     kNoFlashKey,
     kReadUntilAgreed,
     kSavesFile},
    {write_sram,
     {{"ram_read_write", Native::RamWrite}, {"ram_get", Native::RamGet}},
     {{QT_TRANSLATE_NOOP("QObject", "Start write SRAM..."), "ram_dump", kPrg, kPrg,
       QT_TRANSLATE_NOOP("QObject", "SRAM write finish."), kAlways, P::None}},
     JobClass::Save,
     kReadsWindow,
     kTakesBlank,
     kNoFlashKey,
     kReadUntilAgreed,
     kKeepsFile},
};

// After a flash job has programmed the cartridge it reads it back through
// the script's own dump entry points, so the board's banking decides what is
// read, as it does for a dump. Not a kind of its own: no button or command
// starts it, and its lines say what it is for.
const JobKindInfo kFlashReadBack = {
    flash_rom,
    {{"cpu_read", Native::CpuRead}, {"ppu_read", Native::PpuRead}},
    {{QT_TRANSLATE_NOOP("QObject", "Start reading back PRG..."), "cpu_dump", kPrg, kWindowKey,
      QT_TRANSLATE_NOOP("QObject", "PRG read back."), kAlways, P::None},
     {QT_TRANSLATE_NOOP("QObject", "Start reading back CHR..."), "ppu_dump", kChr, kWindowKey,
      QT_TRANSLATE_NOOP("QObject", "CHR read back."), kOnlyWithChr, P::None}},
    JobClass::Dump,
    kSkipsWindow,
    kTakesBlank,
    kNoFlashKey,
    kReadUntilAgreed,
    kKeepsFile};

} // namespace

const JobKindInfo& flashReadBackKind() { return kFlashReadBack; }

// The read-back record also carries flash_rom but is outside the table, so asking for flash_rom
// gives the flash job itself.
const JobKindInfo* findJobKind(int kind)
{
    for (const JobKindInfo& info : kJobKinds)
        if (info.kind == kind)
            return &info;
    // An int that names no row ends here, so a caller with an unchecked kind must test for null.
    return nullptr;
}

bool hasEraseWait(const JobKindInfo& kind)
{
    // A step with a null entry does not count. Among the records here only the flash row has
    // polls, on cpu_erase and ppu_erase.
    for (const EntryStep& step : kind.steps)
        if (step.entry != nullptr && step.erasePoll != EntryStep::Poll::None)
            return true;
    return false;
}

// The step must be the table's own element, not a copy: programming steps are recognised by
// address, and a copy of cpu_flash would come out as None.
StepEffect stepEffect(const EntryStep& step)
{
    // Erase and ID steps belong to the flash row too, so they must be sorted out before the search
    // below, which would call them programming.
    if (step.erasePoll != EntryStep::Poll::None)
        return StepEffect::Erases;
    if (step.chipId != EntryStep::ChipId::None)
        return StepEffect::Identifies;
    // The flash kind's other steps program; every other kind's steps leave
    // the ROM as it is.
    for (const EntryStep& s : findJobKind(flash_rom)->steps)
        if (&s == &step)
            return StepEffect::Programs;
    // The read-back's steps end here despite their flash_rom kind, since they are not elements of
    // the flash row.
    return StepEffect::None;
}

} // namespace kd::script
