#include "jobs/famicomthread.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <new>

#include "device/dumper.h"
#include "device/volume.h"
#include "format/crc32.h"
#include "format/ines.h"
#include "format/hostpath.h"
#include "jobs/outputfile.h"
#include "report/savecheck.h"
#include "script/scripthost.h"
#include "script/sequence.h"

namespace {

// The key block the dumper hands out; the cipher takes its first 8 bytes.
constexpr uint32_t kKeyBlockSize = 16;
constexpr uint32_t kPayloadKeySize = 8;
static_assert(kPayloadKeySize <= kKeyBlockSize);
using kd::device::kIdentifyAddress;
using kd::device::kIdentifyLength;
using kd::format::kInesHeaderSize;
using kd::script::Layout;
using kd::script::Verify;

} // namespace

FamicomThread::FamicomThread(QObject* parent)
    : QThread(parent)
{}

FamicomThread::~FamicomThread() = default;

void FamicomThread::canceled() { cancelRequested = 1; }

void FamicomThread::logText(const char* text) { emit log(QString::fromUtf8(text)); }

quint32 FamicomThread::computeCrc32(const uint8_t* data, uint32_t length) { return kd::format::crc32(data, length); }

quint32 FamicomThread::windowKey() const { return computeCrc32(link.window().data(), kIdentifyLength); }

void FamicomThread::busyWait(int ms) { kd::script::busyWait(ms); }

kd::script::ScriptRequest FamicomThread::scriptRequest() const
{
    kd::script::ScriptRequest request{jobKind, scriptPath, prgSize, chrSize, readingBack_ ? readBackKey_ : prgCrc};
    request.eraseLimitMs = eraseLimitMs;
    request.readBack = readingBack_;
    return request;
}

void FamicomThread::reportProgress(int done, int total)
{
    emit set_progress(progressBase_ + done, progressTotal_ > 0 ? progressTotal_ : total * progressRounds_);
}

uint32_t FamicomThread::writeOutputFile(const QString& path, const uint8_t* data, uint32_t length, QString* error)
{
    return kd::jobs::writeOutputFile(path, data, length, error);
}

bool FamicomThread::checkDestination(const QString& path, QString& reason)
{
    return kd::jobs::checkDestination(path, reason);
}

void FamicomThread::finish(bool success)
{
    phase_ = nullptr;
    buffer.reset();
    link.forget();
    emit set_progress(1, 1);
    emit error(success ? 1 : 0);
}

void FamicomThread::fail(const QString& message)
{
    emit log(message);
    finish(false);
}

bool FamicomThread::openLink()
{
    if (link.isOpen())
        return true;
    switch (link.open(oldAdapter)) {
    case kd::device::DeviceLink::Open::Ok: return true;
    case kd::device::DeviceLink::Open::NoDumper: fail(tr("Can not open DE Vedada.")); return false;
    case kd::device::DeviceLink::Open::InitError: break;
    }
    fail(tr("Initialize device error."));
    return false;
}

bool FamicomThread::checkSlot(const KindInfo& kind)
{
    if (!kind.readsWindow)
        return true;
    // The window the preparation read, or one read now. A window read once is
    // enough only for a dump the catalogue can vouch for; any other job reads
    // it again with the stability rule.
    const bool once = kind.readOnceWhenVouched && !vouchedChecksums.empty();
    const kd::device::ReadCheck outcome =
        link.hasWindow() && (once || link.windowChecked()) ? link.windowOutcome() : link.readWindow();
    if (outcome == kd::device::ReadCheck::Unstable) {
        fail(tr("The cassette is unstable, try to re-plug."));
        return false;
    }
    if (outcome == kd::device::ReadCheck::Short) {
        fail(tr("Read cartridge error."));
        return false;
    }
    // A dump of an empty slot would be a "dump" of open bus that reports
    // success. An SRAM job goes on: an erased flash cartridge with a battery
    // shows the same window and still has a save worth keeping.
    if (kind.refusesBlank && link.windowBlank()) {
        emit log(tr("Find black Cartridge."));
        fail(tr("Also maybe it's broken or not insert a cartrigde."));
        return false;
    }
    return true;
}

// One block of exactly the job's length, cleared so that bytes a script
// never fills are saved as zeros rather than stale heap.
bool FamicomThread::allocate(qint64 length)
{
    if (length < 0 || length > INT_MAX)
        return false;
    bufferLength = static_cast<int>(length);
    buffer.reset(new (std::nothrow) uint8_t[static_cast<size_t>(length)]());
    return buffer != nullptr;
}

bool FamicomThread::loadUserFile()
{
    const QByteArray path = kd::format::hostPath(filePath);
    const uint32_t want = static_cast<uint32_t>(bufferLength);
    return kd::device::readHostFile(path.constData(), buffer.get(), want, 0) >= want;
}

bool FamicomThread::prepareBuffer(const KindInfo& kind, kd::script::ScriptPhase* phase)
{
    switch (kind.layout) {
    case Layout::Image: return layOutDump();
    case Layout::ImageFromFile: return loadFlashImage(kind);
    case Layout::Ram:
    case Layout::RamFromFile: return layOutSave(kind, phase);
    }
    fail(tr("Unknow operate."));
    return false;
}

bool FamicomThread::layOutDump()
{
    prgCursor = kInesHeaderSize;
    chrCursor = kInesHeaderSize + prgSize;
    if (prgSize < 0 || chrSize < 0 || !allocate(qint64(kInesHeaderSize) + prgSize + chrSize)) {
        fail(tr("Alloc memory failed."));
        return false;
    }
    return true;
}

bool FamicomThread::loadFlashImage(const KindInfo& kind)
{
    const QFileInfo info(filePath);
    if (!info.isFile() || info.size() > INT_MAX) {
        fail(tr("Load file failed."));
        return false;
    }
    if (!allocate(info.size())) {
        fail(tr("Alloc memory failed."));
        return false;
    }
    if (!loadUserFile()) {
        fail(tr("Load file failed."));
        return false;
    }
    // An image that declares more PRG or CHR than it holds would lead the
    // flash natives past the end of the block: refuse it before any key
    // request or script reaches the cartridge.
    kd::format::InesImage image;
    switch (kd::format::parseInesImage(buffer.get(), uint64_t(bufferLength), image)) {
    case kd::format::InesCheck::Ok: break;
    case kd::format::InesCheck::LengthError: fail(tr("ROM file length error.")); return false;
    case kd::format::InesCheck::FormatError: fail(tr("ROM File format not suppor.")); return false;
    }
    prgSize = image.prgSize;
    chrSize = image.chrSize;
    flashPrgOffset_ = int(image.prgOffset);
    if (!checkFlashImage(image))
        return false;
    if (kind.needsFlashKey) {
        // Without the device's key the chunks would go out enciphered under
        // a key the device does not hold; stop before anything is erased.
        uint8_t key[kKeyBlockSize] = {};
        kd::device::Dumper* dumper = link.dumper();
        if (dumper == nullptr || !dumper->fetchKeyBlock(key, kKeyBlockSize)) {
            fail(tr("Can not get the flash key from the device."));
            return false;
        }
        dumper->setPayloadKey(key, kPayloadKeySize);
    }
    const uint8_t* rom = buffer.get() + flashPrgOffset_;
    flashImage_.assign(rom, rom + prgSize + chrSize);
    // The bar covers the read-back too, so its total stays the same.
    progressTotal_ = bufferLength + int(kInesHeaderSize) + prgSize + chrSize;
    prgCursor = flashPrgOffset_;
    chrCursor = flashPrgOffset_ + prgSize;
    return true;
}

bool FamicomThread::layOutSave(const KindInfo& kind, kd::script::ScriptPhase* phase)
{
    // A board whose save is a chip of its own size (a serial EEPROM) says
    // so in its script: the file then has the chip's size, whatever the
    // settings chose, as emulators load it.
    // The script is asked in the phase that runs it afterwards, so it is
    // loaded once. (A size below 1 is refused as it always was, by the
    // allocation.)
    const int saveSize = ramSize > 0 && phase != nullptr ? phase->ramSize(ramSize) : ramSize;
    if (ramSize > 0 && saveSize < 0) {
        fail(tr("The mapper script did not give the size of the save."));
        return false;
    }
    if (saveSize != ramSize)
        emit log(tr("The cartridge keeps a save of %1 bytes.").arg(saveSize));
    prgCursor = 0;
    prgSize = saveSize;
    if (!allocate(saveSize)) {
        fail(tr("Alloc memory failed."));
        return false;
    }
    // Every SRAM job reads or writes the save and then reads it once
    // more: the bar counts both from the start.
    progressRounds_ = 2;
    if (kind.layout == Layout::RamFromFile) {
        if (!loadUserFile()) {
            fail(tr("Load file failed."));
            return false;
        }
        // Only the save's own bytes go to the cartridge; what a longer file
        // holds beyond them stays in the file.
        const qint64 fileSize = QFileInfo(filePath).size();
        if (fileSize > saveSize)
            emit log(tr("The file holds %1 bytes and the save RAM %2: its first %2 bytes are written, the "
                        "other %3 ignored.")
                         .arg(fileSize)
                         .arg(saveSize)
                         .arg(fileSize - saveSize));
    }
    return true;
}

bool FamicomThread::checkFlashImage(const kd::format::InesImage& image)
{
    if (prgSize == 0) {
        fail(tr("The image has no PRG ROM: nothing to flash."));
        return false;
    }
    // An NES 2.0 header may name a mapper above 255, which no script of ours
    // is named by.
    const int imageMapper = image.mapper;
    if (imageMapper != mapperNumber) {
        if (!mapperOverride) {
            fail(tr("The image is for mapper %1, not mapper %2: nothing was sent to the cartridge.")
                     .arg(imageMapper)
                     .arg(mapperNumber));
            return false;
        }
        emit log(tr("The image is for mapper %1; it is flashed with the mapper %2 script, as asked.")
                     .arg(imageMapper)
                     .arg(mapperNumber));
    }
    if (image.trainerSize != 0)
        emit log(
            tr("The image's %1-byte trainer is not written: a cartridge has no place for it.").arg(image.trainerSize));
    const kd::script::FlashScriptCheck check = kd::script::checkFlashScript(this, prgSize, chrSize);
    switch (check.outcome) {
    case kd::script::FlashScriptCheck::Outcome::Ok: return true;
    case kd::script::FlashScriptCheck::Outcome::LoadFailed: fail(QObject::tr("dump core script error\n")); return false;
    case kd::script::FlashScriptCheck::Outcome::MissingEntries:
        fail(tr("The mapper %1 script cannot flash a cartridge: it has no %2. Nothing was sent to the cartridge.")
                 .arg(mapperNumber)
                 .arg(check.missing.join(QStringLiteral(", "))));
        return false;
    case kd::script::FlashScriptCheck::Outcome::SizeRefused:
        fail(tr("The mapper %1 script cannot flash this image: %2. Nothing was sent to the cartridge.")
                 .arg(mapperNumber)
                 .arg(check.reason));
        return false;
    }
    return false;
}

void FamicomThread::reportCartridgeState()
{
    if (!deviceFaulted() || lastStep_ == nullptr)
        return;
    if (jobKind == write_sram) {
        emit log(tr("The save RAM may now hold part old, part new data: write the save again."));
        return;
    }
    if (jobKind != flash_rom)
        return;
    if (readingBack_)
        emit log(tr("The image was programmed but could not be read back: flash it again to be sure of it."));
    else if (lastStep_->erasePoll != kd::script::EntryStep::Poll::None)
        emit log(tr("The cartridge may be erased in part or in whole: flash it again."));
    else
        emit log(tr("The cartridge holds part of the image: flash it again."));
}

bool FamicomThread::readBack()
{
    // The cartridge is read into a block laid out as a dump's, once: a byte
    // that reads wrong fails the job either way, and a misread cannot make a
    // wrong byte look right.
    progressBase_ += bufferLength;
    if (!allocate(qint64(kInesHeaderSize) + prgSize + chrSize)) {
        emit log(tr("Alloc memory failed."));
        return false;
    }
    prgCursor = kInesHeaderSize;
    chrCursor = kInesHeaderSize + prgSize;
    // The key a dump script sees: the top 8 KiB of the CPU bus, which on the
    // boards the scripts flash hold the image's last 8 KiB of PRG.
    const uint32_t top = uint32_t(qMin(prgSize, int(kIdentifyLength)));
    readBackKey_ = computeCrc32(flashImage_.data() + prgSize - top, top);
    readingBack_ = true;
    link.setReadOnce(true);
    const bool ran = kd::script::runJobScript(this);
    link.setReadOnce(false);
    if (!ran) {
        if (!deviceFaulted())
            emit log(tr("Flash verify failed: the cartridge could not be read back."));
        return false;
    }
    readingBack_ = false;
    const uint8_t* back = buffer.get() + kInesHeaderSize;
    const int total = prgSize + chrSize;
    int differ = 0;
    int first = -1;
    for (int i = 0; i < total; ++i) {
        if (back[i] == flashImage_[size_t(i)])
            continue;
        if (first < 0)
            first = i;
        ++differ;
    }
    if (differ == 0)
        return true;
    emit log(tr("Flash verify failed: the cartridge does not read back the image."));
    const bool inPrg = first < prgSize;
    emit log(tr("%1 of %2 bytes differ; the first is %3 byte 0x%4 (0x%5 in the file).")
                 .arg(differ)
                 .arg(total)
                 .arg(inPrg ? QStringLiteral("PRG") : QStringLiteral("CHR"))
                 .arg(QString::number(inPrg ? first : first - prgSize, 16).toUpper())
                 .arg(QString::number(flashPrgOffset_ + first, 16).toUpper()));
    return false;
}

bool FamicomThread::reportDeviceTrouble()
{
    const kd::device::DeviceFaults& faults = link.faults;
    if (faults.unstableReads > 0)
        emit log(tr("The cassette is unstable, try to re-plug."));
    if (!faults.deviceFailed())
        return faults.unstableReads > 0;
    emit log(tr("Device error: %1 cartridge reads came back short and %2 command sends failed.")
                 .arg(link.faults.shortReads)
                 .arg(link.faults.failedSends));
    return true;
}

bool FamicomThread::runScript(kd::script::ScriptPhase* phase)
{
    // The script phase logs its own reason when it fails.
    const bool ran = phase != nullptr ? phase->run() : kd::script::runJobScript(this);
    scriptRan_ = true;
    if (ran)
        return true;
    reportDeviceTrouble();
    reportCartridgeState();
    finish(false);
    return false;
}

// Nothing between the link's window read and the first script phase writes
// to the cartridge: the preparation reads it right after the start command,
// and the worker's own checks only read.
const uint8_t* FamicomThread::untouchedWindow() const
{
    const bool whole = link.hasWindow() && link.windowOutcome() == kd::device::ReadCheck::Stable;
    return whole && !scriptRan_ ? link.window().data() : nullptr;
}

bool FamicomThread::vouchedByCatalogue()
{
    const int prgEnd = int(kInesHeaderSize) + prgSize;
    const bool whole = prgCursor == prgEnd && chrCursor == prgEnd + chrSize;
    if (whole && !link.faults.deviceFailed()) {
        const uint8_t* prg = buffer.get() + kInesHeaderSize;
        const std::pair<quint32, quint32> got{computeCrc32(prg, uint32_t(prgSize)),
                                              computeCrc32(prg + prgSize, uint32_t(chrSize))};
        if (std::find(vouchedChecksums.begin(), vouchedChecksums.end(), got) != vouchedChecksums.end()) {
            vouchedCrcs_ = got;
            return true;
        }
    }
    // Whatever went wrong, the second round decides, as a dump the catalogue
    // knows nothing of: every range read until two reads agree.
    emit log(tr("The dump read once does not match the catalogue's entry: reading it again, every range twice."));
    std::fill(buffer.get(), buffer.get() + bufferLength, uint8_t(0));
    prgCursor = kInesHeaderSize;
    chrCursor = prgEnd;
    link.faults = kd::device::DeviceFaults();
    progressBase_ = bufferLength;
    return false;
}

bool FamicomThread::startSecondRound(const KindInfo& kind)
{
    // The first round's bank switches are still in the mapper: the window at
    // 0xE000 may now show another bank than the one the job's key was taken
    // from. The start command puts the cartridge back in its power-on state,
    // where the job began, and the slot check reads that window again with
    // the stability rule, so the blank and stability checks judge the bank
    // the key belongs to. The key itself stays the one the job started with:
    // the catalogue knew it, so the single read that gave it was right.
    link.forget();
    if (!openLink() || !checkSlot(kind))
        return false;
    scriptRan_ = false; // nothing has written to the cartridge since the start command
    return true;
}

bool FamicomThread::cartridgeStayed()
{
    // Only a window read with the stability rule says what the cartridge
    // showed at the start.
    if (!link.hasWindow() || !link.windowChecked() || link.windowOutcome() != kd::device::ReadCheck::Stable)
        return true;
    // A cartridge pulled out, or losing contact, half way through a dump
    // leaves the rest of it open bus, which reads the same twice like any
    // ROM. Back in its power-on state, as the job found it, the cartridge
    // must show the same top 8 KiB again.
    if (!link.restart(oldAdapter))
        return false;
    std::vector<uint8_t> now(kIdentifyLength);
    // A read that fails is counted as short or unstable and reported so.
    if (link.read(kd::device::Bus::Cpu, kIdentifyAddress, now.data(), kIdentifyLength) != kIdentifyLength)
        return false;
    if (std::equal(now.begin(), now.end(), link.window().begin()))
        return true;
    emit log(tr("The cartridge did not stay in the slot: read again from its power-on state, CPU 0xE000-0xFFFF "
                "no longer shows what it showed before the dump. The dump is not saved; %1 was left as it was.")
                 .arg(QDir::toNativeSeparators(filePath)));
    return false;
}

bool FamicomThread::verify(const KindInfo& kind)
{
    bool success = true;
    switch (kind.verify) {
    case Verify::None: break;
    case Verify::WholeImage: success = verifyDump(); break;
    case Verify::WholeRam: {
        const int missing = bufferLength - prgCursor;
        if (missing > 0) {
            emit log(tr("Incomplete SRAM read: %1 bytes were not read.").arg(missing));
            success = false;
        } else if (!link.faults.any()) {
            success = verifySaveRead();
        }
        break;
    }
    case Verify::RamReadBack:
        if (!link.faults.any())
            success = verifySaveWritten();
        break;
    case Verify::FlashReadBack:
        // The device takes every packet whether or not a chip is there, and an
        // empty slot reads like an erased one: only reading the whole
        // cartridge back shows that the image arrived.
        if (link.faults.any())
            break;
        if (!readBack()) {
            success = false;
            if (deviceFaulted()) {
                reportDeviceTrouble();
                reportCartridgeState();
                return false;
            }
        }
        break;
    }
    if (reportDeviceTrouble())
        success = false;
    return success;
}

bool FamicomThread::verifyDump()
{
    bool success = true;
    const int missingPrg = int(kInesHeaderSize) + prgSize - prgCursor;
    const int missingChr = int(kInesHeaderSize) + prgSize + chrSize - chrCursor;
    // A dump is good only when the catalogue vouched for it or every range
    // read the same twice; the log says which, ahead of the checksums.
    bool confirmed = missingPrg <= 0 && missingChr <= 0 && !link.faults.any();
    // What the catalogue vouches for cannot be an emptied slot; bytes that
    // only read the same twice can.
    if (confirmed && !confirmedByCatalogue_ && !cartridgeStayed()) {
        confirmed = false;
        success = false;
    }
    if (confirmed)
        emit log(confirmedByCatalogue_
                     ? tr("Confirmed by the catalogue: its entry has these PRG and CHR checksums, every range "
                          "was read once.")
                     : tr("Confirmed by reading: every range read the same twice."));
    writeHeader();
    const uint8_t* prg = buffer.get() + kInesHeaderSize;
    const auto [prgCrc32, chrCrc32] = confirmedByCatalogue_
                                          ? vouchedCrcs_
                                          : std::pair<quint32, quint32>{computeCrc32(prg, uint32_t(prgSize)),
                                                                        computeCrc32(prg + prgSize, uint32_t(chrSize))};
    emit log(tr("PRG CRC: 0x") + QString::number(prgCrc32, 16));
    emit log(tr("CHR CRC: 0x") + QString::number(chrCrc32, 16));
    recordDump(confirmed);
    emit dumped(prgCrc32, chrCrc32);
    if (missingPrg > 0 || missingChr > 0) {
        emit log(tr("Incomplete dump: %1 PRG bytes and %2 CHR bytes were not read.")
                     .arg(qMax(missingPrg, 0))
                     .arg(qMax(missingChr, 0)));
        success = false;
    }
    return success;
}

void FamicomThread::writeHeader()
{
    kd::format::buildInesHeader(prgSize, chrSize, mapperNumber, mirroring, ramSize, buffer.get());
    if (headerFormat != kd::format::HeaderFormat::Nes2)
        return;
    // The save's own size, for boards whose save is a chip (a serial EEPROM):
    // the header's PRG-NVRAM is that chip.
    const int saveSize = ramSize > 0 ? kd::script::scriptRamSizeAt(scriptPath, ramSize) : 0;
    const kd::format::Nes2Facts facts =
        kd::format::nes2FactsFor(mapperNumber, chrSize, ramSize, saveSize, timing, knownBoard ? &*knownBoard : nullptr);
    if (!kd::format::buildNes2Header(prgSize, chrSize, mapperNumber, mirroring, facts, buffer.get()))
        emit log(tr("NES 2.0 cannot describe these sizes: the file has an iNES 1.0 header."));
}

void FamicomThread::recordDump(bool confirmed)
{
    kd::report::DumpReport& r = lastReport;
    r = kd::report::DumpReport();
    r.valid = true;
    r.version = QStringLiteral(KD_VERSION);
    r.finishedUtc = QDateTime::currentDateTimeUtc();
    const std::string volume = link.dumper() != nullptr ? link.dumper()->dumperVolume() : std::string();
    r.volume = QString::fromStdString(volume);
    r.firmware = link.dumper() != nullptr ? kd::report::firmwareIdentification(*link.dumper(), volume) : QString();
    r.windowKey = prgCrc;
    r.file = QFileInfo(filePath).absoluteFilePath();
    r.mapper = mapperNumber;
    r.mirroring = mirroring;
    r.prgSize = prgSize;
    r.chrSize = chrSize;
    r.ramSize = ramSize;
    r.oldAdapter = oldAdapter != 0;
    r.header =
        kd::format::isNes2Header(buffer.get()) ? kd::format::HeaderFormat::Nes2 : kd::format::HeaderFormat::Ines1;
    r.headerBytes = QByteArray(reinterpret_cast<const char*>(buffer.get()), int(kInesHeaderSize));
    r.confirmedByCatalogue = confirmed && confirmedByCatalogue_;
    r.confirmedByReading = confirmed && !confirmedByCatalogue_;
    r.readsPerRange = !confirmed ? 0 : confirmedByCatalogue_ ? 1 : 2;
    r.image = QByteArray(reinterpret_cast<const char*>(buffer.get()), bufferLength);
    const uint8_t* prg = r.prgData();
    kd::report::digestImage(r);
    r.warnings = kd::report::checkDumpData(prg, prgSize, r.chrData(), chrSize);
}

bool FamicomThread::readSaveAgain()
{
    if (!link.restart(oldAdapter))
        return false;
    // The start command switched the banks: nothing the first pass learned
    // of the bus holds.
    cpuMemo().reset();
    std::fill(buffer.get(), buffer.get() + bufferLength, uint8_t(0));
    prgCursor = 0;
    progressBase_ += bufferLength;
    // The phase that ran the job, its script loaded once.
    if (phase_ == nullptr || !phase_->runAs(read_sram))
        return false;
    if (prgCursor < bufferLength) {
        emit log(tr("Incomplete SRAM read: %1 bytes were not read.").arg(bufferLength - prgCursor));
        return false;
    }
    return true;
}

bool FamicomThread::verifySaveRead()
{
    const QString file = QDir::toNativeSeparators(filePath);
    uint8_t value = 0;
    // What no RAM reads like is no save: the user's backup must not give way
    // to it. An all-0xFF window does not refuse an SRAM job (an erased flash
    // cartridge with a battery shows one), so this is where an empty slot or
    // a board without battery RAM is found out.
    switch (kd::report::judgeSave(buffer.get(), uint32_t(bufferLength), value)) {
    case kd::report::SaveAnswer::Answers: break;
    case kd::report::SaveAnswer::SameByte:
        emit log(tr("The save RAM reads 0x%1 at every address: that is what an empty slot or a board without "
                    "battery RAM shows, not a save. Check that the cartridge sits firmly, the mapper and the RAM "
                    "size. %2 was left as it was.")
                     .arg(value, 2, 16, QLatin1Char('0'))
                     .arg(file));
        return false;
    case kd::report::SaveAnswer::AddressBus:
        emit log(tr("The save RAM reads as an open bus, each byte the high byte of its own address: no RAM "
                    "answered (an empty slot, a board without battery RAM, or RAM the mapper did not enable). "
                    "Check that the cartridge sits firmly, the mapper and the RAM size. %1 was left as it was.")
                     .arg(file));
        return false;
    }
    // Each range already read the same twice in a row; a contact that gives
    // way between ranges, or a RAM that loses its bytes, shows only when the
    // whole save is read once more.
    emit log(tr("Reading the save a second time to compare."));
    const std::vector<uint8_t> first(buffer.get(), buffer.get() + bufferLength);
    if (!readSaveAgain())
        return false;
    const kd::report::ByteDifference d = kd::report::compareBytes(first.data(), buffer.get(), uint32_t(bufferLength));
    if (d.count != 0) {
        emit log(tr("The save read differently twice: %1 bytes differ, the first at offset 0x%2. A loose contact "
                    "or a failing battery; clean the contacts, plug the cartridge in again and read again. %3 was "
                    "left as it was.")
                     .arg(d.count)
                     .arg(d.first, 4, 16, QLatin1Char('0'))
                     .arg(file));
        return false;
    }
    emit log(tr("Confirmed by reading: the save read the same twice."));
    return true;
}

bool FamicomThread::verifySaveWritten()
{
    // The device takes every write whether or not RAM is there to keep it:
    // only reading the save back shows that it arrived.
    emit log(tr("Reading the save back to compare with the file."));
    const std::vector<uint8_t> file(buffer.get(), buffer.get() + bufferLength);
    if (!readSaveAgain())
        return false;
    const kd::report::ByteDifference d = kd::report::compareBytes(file.data(), buffer.get(), uint32_t(bufferLength));
    if (d.count != 0) {
        emit log(tr("The save RAM does not hold the file: %1 of its %2 bytes read back differently, the first at "
                    "offset 0x%3. An empty slot, a board without battery RAM, or a RAM size larger than the "
                    "cartridge's.")
                     .arg(d.count)
                     .arg(bufferLength)
                     .arg(d.first, 4, 16, QLatin1Char('0')));
        return false;
    }
    emit log(tr("Confirmed by reading: the save RAM reads back as the file."));
    return true;
}

bool FamicomThread::save(const KindInfo& kind)
{
    // Only a whole, clean read replaces the user's file: an earlier good dump
    // or save is worth more than a broken new one.
    if (!kind.savesFile)
        return true;
    const uint32_t length = static_cast<uint32_t>(bufferLength);
    QString reason;
    if (writeOutputFile(filePath, buffer.get(), length, &reason) < length) {
        emit log(tr("Save file error."));
        emit log(tr("Saving %1 failed: %2").arg(QDir::toNativeSeparators(filePath), reason));
        return false;
    }
    return true;
}

void FamicomThread::startFresh()
{
    cancelRequested = 0;
    prgCursor = 0;
    chrCursor = 0;
    buffer.reset();
    lastReport = kd::report::DumpReport();
    flashImage_.clear();
    flashPrgOffset_ = int(kInesHeaderSize);
    readingBack_ = false;
    lastStep_ = nullptr;
    scriptRan_ = false;
    confirmedByCatalogue_ = false;
    progressBase_ = 0;
    progressRounds_ = 1;
    progressTotal_ = 0;
    link.faults = kd::device::DeviceFaults();
    link.setReadOnce(false);
}

bool FamicomThread::readOnceForTheCatalogue(const KindInfo& kind, bool& vouched)
{
    // A second round may follow, so the single read is only the first half
    // of the bar: progress never goes back within a job, and a dump the
    // catalogue vouches for jumps to the end.
    progressRounds_ = 2;
    link.setReadOnce(true);
    const bool ran = runScript();
    link.setReadOnce(false);
    if (!ran)
        return false;
    vouched = vouchedByCatalogue();
    return vouched || startSecondRound(kind);
}

void FamicomThread::run()
{
    startFresh();
    const KindInfo* kind = kd::script::findJobKind(jobKind);
    if (kind == nullptr) {
        link.forget();
        return fail(tr("Unknow operate."));
    }
    // A file that cannot be saved would be found out only after the whole
    // job; the preparation checks it too, this guards a worker started
    // without one.
    QString destination;
    if (kind->savesFile && !checkDestination(filePath, destination))
        return fail(destination);
    if (!openLink() || !checkSlot(*kind))
        return;
    // A save's size may be the script's to say (ram_size): its phase is made,
    // and the script loaded, before the block is laid out, and runs in the
    // same interpreter afterwards.
    const bool ramLayout = kind->layout == Layout::Ram || kind->layout == Layout::RamFromFile;
    std::unique_ptr<kd::script::ScriptPhase> phase;
    if (ramLayout)
        phase = std::make_unique<kd::script::ScriptPhase>(this);
    if (!prepareBuffer(*kind, phase.get()))
        return;
    phase_ = phase.get();
    bool vouched = false;
    if (kind->readOnceWhenVouched && !vouchedChecksums.empty() && !readOnceForTheCatalogue(*kind, vouched))
        return;
    if (!vouched && !runScript(phase.get()))
        return;
    confirmedByCatalogue_ = vouched;
    const bool success = verify(*kind) && save(*kind);
    finish(success);
}
