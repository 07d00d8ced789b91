#include "jobs/flashjob.h"

#include "device/dumper.h"
#include "format/crc32.h"
#include "script/scripthost.h"

#include <QFileInfo>
#include <QObject>

#include <climits>

namespace kd::jobs {

namespace {

using Cursor = kd::script::ScriptJob::Cursor;
using kd::format::kInesHeaderSize;

// The key block the dumper hands out; the cipher takes its first 8 bytes.
constexpr uint32_t kKeyBlockSize = 16;
constexpr uint32_t kPayloadKeySize = 8;
static_assert(kPayloadKeySize <= kKeyBlockSize);

} // namespace

bool FlashJob::prepare()
{
    const QFileInfo info(m_job.spec().filePath);
    if (!info.isFile() || info.size() > INT_MAX) {
        m_job.fail(tr("Load file failed."));
        return false;
    }
    if (!m_job.allocate(info.size())) {
        m_job.fail(tr("Alloc memory failed."));
        return false;
    }
    if (!m_job.loadUserFile()) {
        m_job.fail(tr("Load file failed."));
        return false;
    }
    // An image that declares more PRG or CHR than it holds would lead the
    // flash natives past the end of the block: refuse it before any key
    // request or script reaches the cartridge.
    kd::format::InesImage image;
    switch (kd::format::parseInesImage(m_job.jobData(), uint64_t(m_job.jobLength()), image)) {
    case kd::format::InesCheck::Ok: break;
    case kd::format::InesCheck::LengthError: m_job.fail(tr("ROM file length error.")); return false;
    case kd::format::InesCheck::FormatError: m_job.fail(tr("ROM File format not suppor.")); return false;
    }
    m_job.setJobSizes(image.prgSize, image.chrSize);
    m_prgOffset = int(image.prgOffset);
    if (!checkImage(image))
        return false;
    if (m_kind.needsFlashKey) {
        // Without the device's key the chunks would go out enciphered under
        // a key the device does not hold; stop before anything is erased.
        uint8_t key[kKeyBlockSize] = {};
        kd::device::Dumper* dumper = m_job.bus().dumper();
        if (dumper == nullptr || !dumper->fetchKeyBlock(key, kKeyBlockSize)) {
            m_job.fail(tr("Can not get the flash key from the device."));
            return false;
        }
        dumper->setPayloadKey(key, kPayloadKeySize);
    }
    const int prgSize = image.prgSize;
    const int chrSize = image.chrSize;
    const uint8_t* rom = m_job.jobData() + m_prgOffset;
    m_image.assign(rom, rom + prgSize + chrSize);
    // The bar covers the read-back too, and a second one for bytes that read
    // back wrong, so its total stays the same.
    m_job.progress().total = m_job.jobLength() + 2 * (int(kInesHeaderSize) + prgSize + chrSize);
    m_job.cursor(Cursor::Prg) = m_prgOffset;
    m_job.cursor(Cursor::Chr) = m_prgOffset + prgSize;
    return true;
}

bool FlashJob::checkImage(const kd::format::InesImage& image)
{
    const int mapperNumber = m_job.spec().mapperNumber;
    if (image.prgSize == 0) {
        m_job.fail(tr("The image has no PRG ROM: nothing to flash."));
        return false;
    }
    // An NES 2.0 header may name a mapper above 255, which no script of ours
    // is named by.
    if (image.mapper != mapperNumber) {
        if (!m_job.spec().mapperOverride) {
            m_job.fail(tr("The image is for mapper %1, not mapper %2: nothing was sent to the cartridge.")
                           .arg(image.mapper)
                           .arg(mapperNumber));
            return false;
        }
        m_job.logLine(tr("The image is for mapper %1; it is flashed with the mapper %2 script, as asked.")
                          .arg(image.mapper)
                          .arg(mapperNumber));
    }
    if (image.trainerSize != 0)
        m_job.logLine(
            tr("The image's %1-byte trainer is not written: a cartridge has no place for it.").arg(image.trainerSize));
    const kd::script::FlashScriptCheck check = kd::script::checkFlashScript(&m_job, image.prgSize, image.chrSize);
    switch (check.outcome) {
    case kd::script::FlashScriptCheck::Outcome::Ok: return true;
    case kd::script::FlashScriptCheck::Outcome::LoadFailed:
        m_job.fail(QObject::tr("dump core script error\n"));
        return false;
    case kd::script::FlashScriptCheck::Outcome::MissingEntries:
        m_job.fail(tr("The mapper %1 script cannot flash a cartridge: it has no %2. Nothing was sent to the cartridge.")
                       .arg(mapperNumber)
                       .arg(check.missing.join(QStringLiteral(", "))));
        return false;
    case kd::script::FlashScriptCheck::Outcome::SizeRefused:
        m_job.fail(tr("The mapper %1 script cannot flash this image: %2. Nothing was sent to the cartridge.")
                       .arg(mapperNumber)
                       .arg(check.reason));
        return false;
    }
    return false;
}

const uint8_t* FlashJob::imageRange(Cursor which, uint32_t offset, uint32_t length) const
{
    const uint64_t end = uint64_t(offset) + length;
    if (m_readingBack || end > imageSize(which))
        return nullptr;
    return m_image.data() + imageStart(which) + offset;
}

uint32_t FlashJob::imageSize(Cursor which) const
{
    return uint32_t(which == Cursor::Chr ? m_job.jobChrSize() : m_job.jobPrgSize());
}

uint32_t FlashJob::imageStart(Cursor which) const { return which == Cursor::Chr ? uint32_t(m_job.jobPrgSize()) : 0; }

void FlashJob::countFlashed(Cursor which, uint32_t programmed, uint32_t erased)
{
    (void)which;
    m_programmed += programmed;
    m_alreadyErased += erased;
}

void FlashJob::reportFlashProgress()
{
    // The flash steps' share of the bar is the image block's length, as it
    // is when the script programs through the cursors.
    const uint64_t sent = m_programmed + m_alreadyErased;
    const uint64_t total = m_toFlash > 0 ? m_toFlash : 1;
    const int length = m_job.jobLength();
    m_job.reportProgress(int(uint64_t(length) * (sent < total ? sent : total) / total), length);
}

bool FlashJob::chipIdentified(bool chr, const kd::script::ChipAnswer& answer)
{
    using Outcome = kd::script::ChipAnswer::Outcome;
    const QString socket = chr ? QStringLiteral("CHR") : QStringLiteral("PRG");
    switch (answer.outcome) {
    case Outcome::Failed:
        m_job.logLine(tr("The %1 flash chip could not be identified: nothing was erased or programmed.").arg(socket));
        return false;
    case Outcome::NoAnswer:
        m_job.logLine(
            tr("The %1 chip does not answer the flash ID command: it is mask ROM or an EPROM, or a flash chip "
               "whose write line the board does not connect. Nothing was erased or programmed.")
                .arg(socket));
        return false;
    case Outcome::Codes: break;
    }
    const kd::device::FlashChipInfo* chip = kd::device::findFlashChip(answer.manufacturer, answer.device);
    const auto hex = [](uint8_t code) { return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper(); };
    if (chip == nullptr) {
        m_job.logLine(tr("The %1 flash chip answers with manufacturer code 0x%2 and device code 0x%3, which are in no "
                         "row of the flash chip table: nothing was erased or programmed. docs/errors.md says how to "
                         "add a chip.")
                          .arg(socket, hex(answer.manufacturer), hex(answer.device)));
        return false;
    }
    const uint32_t kib = chip->size / 1024;
    m_job.logLine(chr ? tr("CHR flash chip: %1, %2 KiB").arg(QString::fromLatin1(chip->name)).arg(kib)
                      : tr("Flash chip: %1, %2 KiB").arg(QString::fromLatin1(chip->name)).arg(kib));
    const uint32_t needs = imageSize(chr ? Cursor::Chr : Cursor::Prg);
    if (needs > chip->size) {
        m_job.logLine(tr("The image's %1 KiB of %2 do not fit the %3 KiB %4: nothing was erased or programmed.")
                          .arg(needs / 1024)
                          .arg(socket, QString::number(kib), QString::fromLatin1(chip->name)));
        return false;
    }
    m_chips[chr ? 1 : 0] = chip;
    m_toFlash += chip->size;
    return true;
}

int FlashJob::eraseLimitMs(bool chr) const
{
    if (m_job.spec().eraseLimitMs > 0)
        return m_job.spec().eraseLimitMs;
    const kd::device::FlashChipInfo* chip = m_chips[chr ? 1 : 0];
    return chip != nullptr ? int(chip->chipEraseMaxMs) : 0;
}

bool FlashJob::verify()
{
    if (m_programmed + m_alreadyErased > 0)
        m_job.logLine(tr("%1 bytes programmed, %2 already erased.").arg(m_programmed).arg(m_alreadyErased));
    bool success = true;
    // The device takes every packet whether or not a chip is there, and an
    // empty slot reads like an erased one: only reading the whole cartridge
    // back shows that the image arrived.
    if (!m_job.bus().faults.any() && !readBack()) {
        success = false;
        if (m_job.deviceFaulted()) {
            m_job.reportDeviceTrouble();
            reportCartridgeState();
            return false;
        }
    }
    if (m_job.reportDeviceTrouble())
        success = false;
    return success;
}

bool FlashJob::readBackOnce()
{
    const int prgSize = m_job.jobPrgSize();
    const int chrSize = m_job.jobChrSize();
    // The cartridge is read into a block laid out as a dump's, each range
    // once when it reads as the image (a misread cannot make a wrong byte
    // look right), else again until two reads agree, by the bus's rule; a
    // byte that still differs is read again by a second read-back.
    m_job.progress().base += m_job.jobLength();
    if (!m_job.allocate(qint64(kInesHeaderSize) + prgSize + chrSize)) {
        m_job.logLine(tr("Alloc memory failed."));
        return false;
    }
    m_job.cursor(Cursor::Prg) = kInesHeaderSize;
    m_job.cursor(Cursor::Chr) = kInesHeaderSize + prgSize;
    // The key a dump script sees: the window's, the top 8 KiB of the CPU
    // bus, which on the boards the scripts flash hold the image's last 8 KiB
    // of PRG.
    const uint32_t top = uint32_t(qMin(prgSize, int(kd::device::kIdentifyLength)));
    m_readingBack = true;
    m_job.setReadBack(true, kd::format::crc32(m_image.data() + prgSize - top, top));
    kd::device::DeviceLink& link = m_job.bus();
    const uint8_t* block = m_job.jobData() + kInesHeaderSize;
    link.setExpected([this, block](const uint8_t* at, uint32_t length) -> const uint8_t* {
        const uintptr_t from = reinterpret_cast<uintptr_t>(at), start = reinterpret_cast<uintptr_t>(block);
        return from >= start && from - start + length <= m_image.size() ? m_image.data() + (from - start) : nullptr;
    });
    const bool ran = kd::script::runJobScript(&m_job);
    link.setExpected({});
    m_job.setReadBack(false, 0);
    if (!ran) {
        if (!m_job.deviceFaulted())
            m_job.logLine(tr("Flash verify failed: the cartridge could not be read back."));
        return false;
    }
    m_readingBack = false;
    return true;
}

std::vector<int> FlashJob::differences() const
{
    const uint8_t* back = m_job.jobData() + kInesHeaderSize;
    std::vector<int> differ;
    for (size_t i = 0; i < m_image.size(); ++i)
        if (back[i] != m_image[i])
            differ.push_back(int(i));
    return differ;
}

bool FlashJob::readBack()
{
    if (!readBackOnce())
        return false;
    std::vector<int> differ = differences();
    if (differ.empty())
        return true;
    // Read again: only a byte that reads wrong both times is wrong.
    const std::vector<int> first = differ;
    if (!readBackOnce())
        return false;
    const uint8_t* back = m_job.jobData() + kInesHeaderSize;
    differ.clear();
    for (int i : first)
        if (back[i] != m_image[size_t(i)])
            differ.push_back(i);
    if (differ.empty()) {
        m_job.logLine(tr("%1 bytes read back wrong once and right when read again: the cartridge holds the image.")
                          .arg(first.size()));
        return true;
    }
    const int prgSize = m_job.jobPrgSize();
    const int total = int(m_image.size());
    m_job.logLine(tr("Flash verify failed: the cartridge does not read back the image."));
    const int at = differ.front();
    const bool inPrg = at < prgSize;
    m_job.logLine(tr("%1 of %2 bytes differ; the first is %3 byte 0x%4 (0x%5 in the file).")
                      .arg(differ.size())
                      .arg(total)
                      .arg(inPrg ? QStringLiteral("PRG") : QStringLiteral("CHR"))
                      .arg(QString::number(inPrg ? at : at - prgSize, 16).toUpper())
                      .arg(QString::number(m_prgOffset + at, 16).toUpper()));
    return false;
}

void FlashJob::reportCartridgeState()
{
    const kd::script::EntryStep* step = m_job.lastStep();
    if (step != nullptr && !m_job.deviceFaulted() && m_job.cancelRequestedByUser()
        && kd::script::stepEffect(*step) == kd::script::StepEffect::Erases) {
        m_job.logLine(tr("Cancelled while the cartridge was erasing: it may be erased in part or in whole. "
                         "Flash it again to use it."));
        return;
    }
    if (!m_job.deviceFaulted() || step == nullptr)
        return;
    if (m_readingBack)
        m_job.logLine(tr("The image was programmed but could not be read back: flash it again to be sure of it."));
    else if (step->erasePoll != kd::script::EntryStep::Poll::None)
        m_job.logLine(tr("The cartridge may be erased in part or in whole: flash it again."));
    else
        m_job.logLine(tr("The cartridge holds part of the image: flash it again."));
}

} // namespace kd::jobs
