#include "jobs/dumpjob.h"

#include "device/dumper.h"
#include "format/crc32.h"
#include "format/ines.h"
#include "report/dumpcheck.h"
#include "report/linecheck.h"
#include "script/scripthost.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kd::jobs {

namespace {

using Cursor = kd::script::ScriptJob::Cursor;
using kd::format::kInesHeaderSize;

} // namespace

bool DumpJob::prepare()
{
    const int prg = m_job.jobPrgSize();
    const int chr = m_job.jobChrSize();
    m_job.cursor(Cursor::Prg) = kInesHeaderSize;
    m_job.cursor(Cursor::Chr) = kInesHeaderSize + prg;
    if (prg < 0 || chr < 0 || !m_job.allocate(qint64(kInesHeaderSize) + prg + chr)) {
        m_job.fail(tr("Alloc memory failed."));
        return false;
    }
    m_nes2Refused = !writeHeader();
    startDigests();
    return true;
}

void DumpJob::startDigests()
{
    if (!m_job.spec().dumpChecksums)
        return;
    m_digestThread = std::make_shared<kd::report::DumpDigestThread>(m_job.jobBytes(), kInesHeaderSize);
    m_streamed = int(kInesHeaderSize);
    m_streamBroken = false;
}

void DumpJob::bytesRead(kd::script::ScriptJob::Cursor, int at, int count)
{
    if (!m_digestThread || m_streamBroken)
        return;
    // The file's order is the block's: PRG from the header on, then CHR.
    if (at != m_streamed) {
        m_streamBroken = true;
        return;
    }
    const int prgEnd = int(kInesHeaderSize) + m_job.jobPrgSize();
    const int end = at + count;
    if (at < prgEnd)
        m_digestThread->prg(size_t(at), size_t(std::min(end, prgEnd) - at));
    if (end > prgEnd)
        m_digestThread->chr(size_t(std::max(at, prgEnd)), size_t(end - std::max(at, prgEnd)));
    m_streamed = end;
}

std::pair<quint32, quint32> DumpJob::readCrcs() const
{
    const uint8_t* prg = m_job.jobData() + kInesHeaderSize;
    const int prgSize = m_job.jobPrgSize();
    return {kd::format::crc32(prg, uint32_t(prgSize)), kd::format::crc32(prg + prgSize, uint32_t(m_job.jobChrSize()))};
}

bool DumpJob::runScript()
{
    // Every range the script reads into the block is kept with its reads,
    // for the record of each bank.
    m_job.bus().recordInto(m_job.jobData(), size_t(m_job.jobLength()));
    if (!m_kind.readOnceWhenVouched || m_job.spec().vouchedChecksums.empty())
        return m_job.runScript(nullptr);
    // A second round may follow, so the single read is only the first half
    // of the bar: progress never goes back within a job, and a dump the
    // catalogue vouches for jumps to the end.
    m_job.progress().rounds = 2;
    kd::device::DeviceLink& link = m_job.bus();
    link.setReadOnce(true);
    const bool ran = m_job.runScript(nullptr);
    link.setReadOnce(false);
    if (!ran)
        return false;
    m_confirmedByCatalogue = vouchedByCatalogue();
    if (m_confirmedByCatalogue)
        return true;
    // The start command again, and the slot checked again with the window
    // read by the stability rule: the chips with a reset of their own start
    // the second round as they started the first. A discrete board's latch
    // keeps the bank the first round selected last (nothing resets it), so
    // the window may now show another bank than the one the job's key was
    // taken from; it is judged only for being a stable, answering cartridge.
    // The key itself stays the one the job started with: the catalogue knew
    // it, so the single read that gave it was right.
    return m_job.startAgain() && m_job.runScript(nullptr);
}

bool DumpJob::vouchedByCatalogue()
{
    const int prgSize = m_job.jobPrgSize();
    const int chrSize = m_job.jobChrSize();
    const int prgEnd = int(kInesHeaderSize) + prgSize;
    const bool whole = m_job.cursor(Cursor::Prg) == prgEnd && m_job.cursor(Cursor::Chr) == prgEnd + chrSize;
    kd::device::DeviceLink& link = m_job.bus();
    if (whole && !link.faults.deviceFailed()) {
        const std::pair<quint32, quint32> got = readCrcs();
        const Vouched& vouched = m_job.spec().vouchedChecksums;
        if (std::find(vouched.begin(), vouched.end(), got) != vouched.end()) {
            m_vouchedCrcs = got;
            return true;
        }
    }
    // Whatever went wrong, the second round decides, as a dump the catalogue
    // knows nothing of: every range read until two reads agree.
    m_job.logLine(tr("The dump read once does not match the catalogue's entry: reading it again, every range twice."));
    // The first round's checksums go: nothing hashes the block while it is
    // cleared.
    m_digestThread.reset();
    std::fill(m_job.jobData() + kInesHeaderSize, m_job.jobData() + m_job.jobLength(), uint8_t(0));
    m_job.cursor(Cursor::Prg) = kInesHeaderSize;
    m_job.cursor(Cursor::Chr) = prgEnd;
    startDigests();
    link.faults = kd::device::DeviceFaults();
    link.recordInto(m_job.jobData(), size_t(m_job.jobLength()));
    m_job.progress().base = m_job.jobLength();
    return false;
}

bool DumpJob::cartridgeStayed()
{
    // A cartridge pulled out, or losing contact, half way through a dump
    // leaves the rest of it open bus, which reads the same twice like any
    // ROM; another cartridge put in reads the same twice too. After the last
    // read, CPU 0xE000-0xFFFF of the cartridge still in its slot shows banks
    // of the dump just read, whichever its registers select: no start
    // command is sent, since none puts a discrete board's latch back where
    // the job found it, and none is needed. What it showed before the dump
    // does not matter.
    kd::device::DeviceLink& link = m_job.bus();
    kd::device::DeviceLink::Window now{};
    // A read that fails is counted as short or unstable and reported so.
    if (link.read(kd::device::Bus::Cpu, kd::device::kIdentifyAddress, now.data(), kd::device::kIdentifyLength)
        != kd::device::kIdentifyLength)
        return false;
    if (kd::report::windowInDump(now.data(), m_job.jobData() + kInesHeaderSize, m_job.jobPrgSize()))
        return true;
    m_job.logLine(tr("The cartridge did not stay in the slot: after the dump, CPU 0xE000-0xFFFF shows none of the "
                     "banks just read. The dump is not saved; %1 was left as it was.")
                      .arg(QDir::toNativeSeparators(m_job.spec().filePath)));
    return false;
}

namespace {

// The banks of one area of the block, bank bytes each, from the ranges read
// into it.
std::vector<kd::report::BankReads> banksOf(const std::vector<kd::device::RangeRead>& ranges, int start, int size,
                                           int bank)
{
    std::vector<kd::report::BankReads> banks(size_t(size > 0 ? (size + bank - 1) / bank : 0));
    for (const kd::device::RangeRead& r : ranges) {
        const int64_t from = std::max<int64_t>(r.at, start);
        const int64_t to = std::min<int64_t>(int64_t(r.at) + r.length, int64_t(start) + size);
        for (int64_t b = (from - start) / bank; from < to && b <= (to - 1 - start) / bank; ++b) {
            kd::report::BankReads& banked = banks[size_t(b)];
            banked.reads = std::max(banked.reads, r.reads);
            banked.disagreed = banked.disagreed || r.disagreed;
            banked.settled = banked.settled && r.outcome != kd::device::ReadCheck::Unstable;
        }
    }
    return banks;
}

} // namespace

void DumpJob::takeBankReads()
{
    kd::device::DeviceLink& link = m_job.bus();
    const int prgStart = int(kInesHeaderSize);
    const int prgSize = m_job.jobPrgSize();
    m_prgReads = banksOf(link.recorded(), prgStart, prgSize, kd::report::kPrgCheckBank);
    m_chrReads = banksOf(link.recorded(), prgStart + prgSize, m_job.jobChrSize(), kd::report::kChrCheckBank);
    // Where each settled range came from on its bus, for the line check.
    m_spans.clear();
    for (const kd::device::RangeRead& r : link.recorded()) {
        if (r.outcome != kd::device::ReadCheck::Stable || r.at < uint32_t(prgStart))
            continue;
        const bool chr = r.at >= uint32_t(prgStart + prgSize);
        kd::report::ReadSpan span;
        span.area = chr ? kd::report::RomArea::Chr : kd::report::RomArea::Prg;
        span.address = r.address;
        span.length = r.count;
        span.offset = r.at - uint32_t(chr ? prgStart + prgSize : prgStart);
        m_spans.push_back(span);
    }
    link.recordInto(nullptr, 0);
}

void DumpJob::reportUnsettledBanks()
{
    const QString prg = kd::report::unsettledBanks(m_prgReads);
    const QString chr = kd::report::unsettledBanks(m_chrReads);
    QStringList areas;
    if (!prg.isEmpty())
        areas << tr("PRG %1 (banks of %2 KiB)").arg(prg).arg(kd::report::kPrgCheckBank / 1024);
    if (!chr.isEmpty())
        areas << tr("CHR %1 (banks of %2 KiB)").arg(chr).arg(kd::report::kChrCheckBank / 1024);
    if (areas.isEmpty())
        return;
    m_job.logLine(tr("Banks that never read the same twice in %1 reads: %2. The cartridge does not make good "
                     "contact: clean its contacts, put it in firmly and dump again.")
                      .arg(kd::device::kMostReads)
                      .arg(areas.join(QStringLiteral("; "))));
}

bool DumpJob::verify()
{
    takeBankReads();
    bool success = true;
    const int prgSize = m_job.jobPrgSize();
    const int chrSize = m_job.jobChrSize();
    const int missingPrg = int(kInesHeaderSize) + prgSize - m_job.cursor(Cursor::Prg);
    const int missingChr = int(kInesHeaderSize) + prgSize + chrSize - m_job.cursor(Cursor::Chr);
    // A dump is good only when the catalogue vouched for it or every range
    // read the same twice; the log says which, ahead of the checksums.
    bool confirmed = missingPrg <= 0 && missingChr <= 0 && !m_job.bus().faults.any();
    // What the catalogue vouches for cannot be an emptied slot; bytes that
    // only read the same twice can.
    if (confirmed && !m_confirmedByCatalogue && !cartridgeStayed()) {
        confirmed = false;
        success = false;
    }
    if (confirmed)
        m_job.logLine(m_confirmedByCatalogue
                          ? tr("Confirmed by the catalogue: its entry has these PRG and CHR checksums, every range "
                               "was read once.")
                          : tr("Confirmed by reading: every range read the same twice."));
    if (m_nes2Refused)
        m_job.logLine(tr("NES 2.0 cannot describe these sizes: the file has an iNES 1.0 header."));
    const auto [prgCrc, chrCrc] = m_confirmedByCatalogue ? m_vouchedCrcs : readCrcs();
    m_job.logLine(tr("PRG CRC: 0x") + kd::format::crc32Text(prgCrc));
    m_job.logLine(tr("CHR CRC: 0x") + kd::format::crc32Text(chrCrc));
    m_job.reportDump(record(confirmed, {prgCrc, chrCrc}));
    if (missingPrg > 0 || missingChr > 0) {
        m_job.logLine(tr("Incomplete dump: %1 PRG bytes and %2 CHR bytes were not read.")
                          .arg(qMax(missingPrg, 0))
                          .arg(qMax(missingChr, 0)));
        success = false;
    }
    reportUnsettledBanks();
    if (m_job.reportDeviceTrouble())
        success = false;
    return success;
}

bool DumpJob::writeHeader()
{
    const JobSpec& spec = m_job.spec();
    const int prgSize = m_job.jobPrgSize();
    const int chrSize = m_job.jobChrSize();
    uint8_t* header = m_job.jobData();
    kd::format::buildInesHeader(prgSize, chrSize, spec.mapperNumber, spec.mirroring, spec.ramSize, header);
    if (spec.headerFormat != kd::format::HeaderFormat::Nes2)
        return true;
    // The save's own size, for boards whose save is a chip (a serial EEPROM):
    // the header's PRG-NVRAM is that chip.
    const int saveSize = spec.ramSize > 0 ? kd::script::scriptRamSizeAt(spec.scriptPath, spec.ramSize) : 0;
    const kd::format::Nes2Facts facts = kd::format::nes2FactsFor(
        spec.mapperNumber, chrSize, spec.ramSize, saveSize, spec.timing, spec.knownBoard ? &*spec.knownBoard : nullptr);
    return kd::format::buildNes2Header(prgSize, chrSize, spec.mapperNumber, spec.mirroring, facts, header);
}

kd::report::DumpReport DumpJob::record(bool confirmed, std::pair<quint32, quint32> crcs)
{
    const JobSpec& spec = m_job.spec();
    const int prgSize = m_job.jobPrgSize();
    const int chrSize = m_job.jobChrSize();
    const uint8_t* block = m_job.jobData();
    const int length = m_job.jobLength();
    kd::report::DumpReport r;
    r.valid = true;
    r.version = QStringLiteral(KD_VERSION);
    r.finishedUtc = QDateTime::currentDateTimeUtc();
    const kd::device::Dumper* dumper = m_job.bus().dumper();
    const std::string volume = dumper != nullptr ? dumper->dumperVolume() : std::string();
    r.volume = QString::fromStdString(volume);
    r.firmware = dumper != nullptr ? kd::report::foundFirmwareIdentification(*dumper) : QString();
    r.windowKey = m_job.jobWindowKey();
    r.file = QFileInfo(spec.filePath).absoluteFilePath();
    r.mapper = spec.mapperNumber;
    r.mirroring = spec.mirroring;
    r.prgSize = prgSize;
    r.chrSize = chrSize;
    r.ramSize = spec.ramSize;
    r.oldAdapter = spec.oldAdapter != 0;
    r.header = kd::format::isNes2Header(block) ? kd::format::HeaderFormat::Nes2 : kd::format::HeaderFormat::Ines1;
    r.headerBytes = QByteArray(reinterpret_cast<const char*>(block), int(kInesHeaderSize));
    r.confirmedByCatalogue = confirmed && m_confirmedByCatalogue;
    r.confirmedByReading = confirmed && !m_confirmedByCatalogue;
    r.readsPerRange = !confirmed ? 0 : m_confirmedByCatalogue ? 1 : 2;
    r.prgReads = m_prgReads;
    r.chrReads = m_chrReads;
    r.readLimit = kd::device::kMostReads;
    // The block itself, not a copy: nothing writes it any more.
    r.image = m_job.jobBytes();
    const uint8_t* prg = r.prgData();
    if (m_digestThread && !m_streamBroken && m_streamed == length) {
        // Every byte went to the checksums as it came; they finish on their
        // own thread, and whoever writes a report waits for them.
        m_digestThread->close();
        r.pendingDigests = std::move(m_digestThread);
    }
    m_digestThread.reset();
    if (r.pendingDigests || !spec.dumpChecksums) {
        r.prg.crc32 = crcs.first;
        r.chr.crc32 = crcs.second;
    } else {
        kd::report::digestImage(r);
    }
    r.warnings = kd::report::checkDumpData(prg, prgSize, r.chrData(), chrSize);
    for (const kd::report::DumpWarning& w : kd::report::readWarnings(m_prgReads, m_chrReads))
        r.warnings.push_back(w);
    // Bytes the catalogue vouched for are the cartridge's: no line of the
    // dumper failed them.
    if (!m_confirmedByCatalogue)
        for (const kd::report::DumpWarning& w : kd::report::checkLines(prg, prgSize, r.chrData(), chrSize, m_spans))
            r.warnings.push_back(w);
    return r;
}

} // namespace kd::jobs
