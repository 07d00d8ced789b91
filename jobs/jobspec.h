// One job as the worker takes it: every value a job reads, in one value that
// the runner hands the idle worker in one call (FamicomThread::setJob).
#pragma once

#include "device/link.h"
#include "format/ines.h"
#include "jobs/identifywindow.h"
#include "jobs/savebackups.h"
#include "script/jobkinds.h"
#include "script/sequence.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

namespace kd::jobs {

// The PRG and CHR checksums of catalogue rows: the dumps it vouches for.
using Vouched = std::vector<std::pair<quint32, quint32>>;

struct JobSpec {
    kd::script::JobKind jobKind = kd::script::dump_rom;
    QString filePath;   // target of dump_rom/read_sram, source of flash_rom/write_sram
    QString scriptPath; // the mapper script, <app dir>/mapper/<number>.nut
    int mapperNumber = 0;
    int prgSize = 0; // flash_rom: replaced by the image header's; SRAM jobs: by the save's size
    int chrSize = 0;
    int ramSize = 0;   // non-zero marks a battery-backed cartridge
    int mirroring = 0; // VERTICAL 0, HORIZONTAL 1, AUTO 3, 4-SCREEN 4
    quint8 oldAdapter = 0;
    // The job's link to the dumper as the preparation left it: bound to the
    // process's dumper and, once the preparation opened it, open, so that
    // the job sends no second start command.
    kd::device::DeviceLink link;
    // The identification window as the preparation read it; its key is the
    // job's prgCrc. Not read (a job started without preparation): the job
    // reads it when it checks the slot.
    IdentifyWindow window;
    // Dumps: the checksums the catalogue lists for the window's key (this
    // layer cannot ask the catalogue). With any, a dump reads every range
    // once and the catalogue vouches for it when its checksums are one of
    // these pairs; otherwise it is read again, every range twice.
    Vouched vouchedChecksums;
    // Dumps: the header to write, and what an NES 2.0 header takes from the
    // catalogue: the console's timing and a database's word on the board.
    kd::format::HeaderFormat headerFormat = kd::format::HeaderFormat::Ines1;
    kd::format::Timing timing = kd::format::Timing::Ntsc;
    std::optional<kd::format::Nes2Facts> knownBoard;
    // Dumps: the MD5, SHA-1 and SHA-256 of the dump's areas, for a report,
    // taken on a thread of their own as the ranges arrive. Off, the record
    // holds the CRC-32s alone, which the catalogue's word needs.
    bool dumpChecksums = true;
    // flash_rom: the user chose to flash the image with mapperNumber's script
    // although its header names another mapper. Without it such an image is
    // refused before anything is erased.
    bool mapperOverride = false;
    // The longest wait for one erase when the user set one; 0: the worst
    // case of the chip the flash job identifies.
    int eraseLimitMs = 0;
    // SRAM jobs: where the save a job replaces is kept (the cartridge's save
    // before a Write RAM, the .sav a Read RAM replaces); off: not kept.
    SaveBackups saveBackups;
    // A script error reports its call stack and locals, for a script's
    // author, instead of one line.
    bool debug = false;
};

} // namespace kd::jobs
