// The catalogue's part of a dump's record: the console's timing for an
// NES 2.0 header, the sizes a cartridge's rows allow before a job, and after
// it the entry matched and the warnings that need the rows (checksums known
// with other sizes or another mapper). Plain Qt Core, for the window and the
// command line alike; the lines are the caller's to log.
#pragma once

#include "report/dumpreport.h"
#include "runner/jobrequest.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kd::runner {

// The console a title's region tags name: PAL for European releases
// ("(Europe)", "(Germany)", ...), multiple-region when a European and
// another region share the row ("(USA, Europe)"), NTSC otherwise (Japan,
// USA, no tag).
kd::format::Timing timingForTitle(const QString& title);

// What the NES 2.0 header takes from the catalogue for the window key: the
// timing of the first row with the key (NTSC when none has it), and that
// row's board from data/nes2.tsv when the job runs the row's mapper.
void headerFacts(CatalogueFacts& facts, int mapper);

// Before a dump: a PRG or CHR size larger than every row with the key. No
// warning when no row has the key.
std::vector<kd::report::DumpWarning> sizeWarningsBeforeJob(std::uint32_t key, int prgSize, int chrSize);

// After a dump: fills the report's catalogue fields and program name, adds
// the catalogue's warnings to those of the bytes and returns them all, in
// the report's order, for the log. A dump whose checksums, sizes and mapper
// are those of a row is that row's known good dump: the warnings on its
// bytes alone (a blank bank, a repeated half) are the cartridge's own and
// are dropped.
std::vector<kd::report::DumpWarning> completeDumpReport(kd::report::DumpReport& report);

// The warnings as log lines.
QStringList warningLines(const std::vector<kd::report::DumpWarning>& warnings);

} // namespace kd::runner
