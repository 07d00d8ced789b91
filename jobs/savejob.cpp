#include "jobs/savejob.h"

#include "jobs/savebackups.h"
#include "report/savecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <vector>

namespace kd::jobs {

namespace {

using Cursor = kd::script::ScriptJob::Cursor;

} // namespace

bool SaveJob::prepare()
{
    m_phase = std::make_unique<kd::script::ScriptPhase>(&m_job);
    const int ramSize = m_job.spec().ramSize;
    // A board whose save is a chip of its own size (a serial EEPROM) says
    // so in its script: the file then has the chip's size, whatever the
    // settings chose, as emulators load it.
    // The script is asked in the phase that runs it afterwards, so it is
    // loaded once. (A size below 1 is refused as it always was, by the
    // allocation.)
    const int saveSize = ramSize > 0 ? m_phase->ramSize(ramSize) : ramSize;
    if (ramSize > 0 && saveSize < 0) {
        m_job.fail(tr("The mapper script did not give the size of the save."));
        return false;
    }
    if (saveSize != ramSize)
        m_job.logLine(tr("The cartridge keeps a save of %1 bytes.").arg(saveSize));
    m_job.cursor(Cursor::Prg) = 0;
    m_job.setJobSizes(saveSize, m_job.jobChrSize());
    if (!m_job.allocate(saveSize)) {
        m_job.fail(tr("Alloc memory failed."));
        return false;
    }
    // Every SRAM job reads or writes the save and then reads it once
    // more: the bar counts both from the start, and the read of a save a
    // Write RAM keeps first.
    m_job.progress().rounds = !readsCartridge() && m_job.spec().saveBackups.on() ? 3 : 2;
    if (readsCartridge())
        return true;
    if (!m_job.loadUserFile()) {
        m_job.fail(tr("Load file failed."));
        return false;
    }
    // Only the save's own bytes go to the cartridge; what a longer file
    // holds beyond them stays in the file.
    const qint64 fileSize = QFileInfo(m_job.spec().filePath).size();
    if (fileSize > saveSize)
        m_job.logLine(tr("The file holds %1 bytes and the save RAM %2: its first %2 bytes are written, the "
                         "other %3 ignored.")
                          .arg(fileSize)
                          .arg(saveSize)
                          .arg(fileSize - saveSize));
    return true;
}

bool SaveJob::runScript()
{
    if (!readsCartridge() && m_job.spec().saveBackups.on() && !keepCartridgeSave())
        return false;
    // A save read to keep it lent the Read RAM job's natives: the job's own
    // again, from the power-on state.
    m_phase->lend(m_kind.kind);
    return m_job.runScript(m_phase.get());
}

bool SaveJob::save()
{
    if (!readsCartridge())
        return true;
    return keepReplacedFile() && saveBlock();
}

bool SaveJob::keepCartridgeSave()
{
    m_job.logLine(tr("Reading the save the cartridge holds, to keep it before it is replaced."));
    uint8_t* block = m_job.jobData();
    const int length = m_job.jobLength();
    const std::vector<uint8_t> file(block, block + length);
    if (!readSaveIntoBlock()) {
        m_job.reportDeviceTrouble();
        m_job.fail(tr("The save on the cartridge could not be read, so it was not kept: nothing was written to the "
                      "cartridge."));
        return false;
    }
    m_job.progress().base += length;
    if (std::equal(file.begin(), file.end(), block)) {
        m_job.logLine(tr("The cartridge already holds this save: there is nothing to keep."));
    } else {
        QString path;
        QString error;
        if (!keepSaveBackup(m_job.spec().saveBackups, block, uint32_t(length), path, error)) {
            m_job.fail(tr("The save on the cartridge could not be kept (%1): nothing was written to the cartridge.")
                           .arg(error));
            return false;
        }
        m_job.logLine(tr("The save the cartridge held was kept in %1.").arg(QDir::toNativeSeparators(path)));
    }
    std::copy(file.begin(), file.end(), block);
    m_job.cursor(Cursor::Prg) = 0;
    // The write starts from the power-on state, as a Write RAM always does.
    m_job.cpuMemo().reset();
    if (!m_job.bus().restart(m_job.spec().oldAdapter)) {
        m_job.reportDeviceTrouble();
        m_job.fail(tr("Initialize device error."));
        return false;
    }
    return true;
}

bool SaveJob::keepReplacedFile()
{
    const QString& target = m_job.spec().filePath;
    if (!m_job.spec().saveBackups.on() || !QFileInfo(target).isFile())
        return true;
    const QString file = QDir::toNativeSeparators(target);
    QFile old(target);
    if (!old.open(QIODevice::ReadOnly)) {
        m_job.logLine(tr("%1 could not be read to keep it before it is replaced (%2): it was left as it was.")
                          .arg(file, old.errorString()));
        return false;
    }
    const QByteArray bytes = old.readAll();
    const uint8_t* block = m_job.jobData();
    if (bytes.size() == m_job.jobLength() && std::memcmp(bytes.constData(), block, size_t(bytes.size())) == 0)
        return true; // the same save: nothing is lost
    QString path;
    QString error;
    if (!keepSaveBackup(m_job.spec().saveBackups, reinterpret_cast<const uint8_t*>(bytes.constData()),
                        uint32_t(bytes.size()), path, error)) {
        m_job.logLine(tr("The save %1 held could not be kept (%2): it was left as it was.").arg(file, error));
        return false;
    }
    m_job.logLine(tr("The save %1 held was kept in %2.").arg(file, QDir::toNativeSeparators(path)));
    return true;
}

bool SaveJob::verify()
{
    bool success = true;
    if (readsCartridge()) {
        const int missing = m_job.jobLength() - m_job.cursor(Cursor::Prg);
        if (missing > 0) {
            m_job.logLine(tr("Incomplete SRAM read: %1 bytes were not read.").arg(missing));
            success = false;
        } else if (!m_job.bus().faults.any()) {
            success = verifySaveRead();
        }
    } else if (!m_job.bus().faults.any()) {
        success = verifySaveWritten();
    }
    if (m_job.reportDeviceTrouble())
        success = false;
    return success;
}

bool SaveJob::readSaveAgain()
{
    m_job.progress().base += m_job.jobLength();
    return readSaveIntoBlock();
}

bool SaveJob::readSaveIntoBlock()
{
    // The start command again: the device's cartridge interface and the
    // chips with a reset of their own start anew, so this pass drives the
    // board afresh and a contact that gives way shows. A discrete board's
    // latch keeps what the last pass left in it; the script selects what it
    // reads itself, on every pass.
    if (!m_job.bus().restart(m_job.spec().oldAdapter))
        return false;
    // Nothing an earlier pass learned of the bus holds.
    m_job.cpuMemo().reset();
    uint8_t* block = m_job.jobData();
    const int length = m_job.jobLength();
    std::fill(block, block + length, uint8_t(0));
    int& cursor = m_job.cursor(Cursor::Prg);
    cursor = 0;
    // The phase that ran the job, its script loaded once.
    if (m_phase == nullptr || !m_phase->runAs(kd::script::read_sram))
        return false;
    if (cursor < length) {
        m_job.logLine(tr("Incomplete SRAM read: %1 bytes were not read.").arg(length - cursor));
        return false;
    }
    return true;
}

bool SaveJob::verifySaveRead()
{
    const QString file = QDir::toNativeSeparators(m_job.spec().filePath);
    const uint8_t* block = m_job.jobData();
    const auto length = uint32_t(m_job.jobLength());
    uint8_t value = 0;
    // What no RAM reads like is no save: the user's backup must not give way
    // to it. An all-0xFF window does not refuse an SRAM job (an erased flash
    // cartridge with a battery shows one), so this is where an empty slot or
    // a board without battery RAM is found out.
    switch (kd::report::judgeSave(block, length, value)) {
    case kd::report::SaveAnswer::Answers: break;
    case kd::report::SaveAnswer::AllZero:
        m_job.logLine(tr("The save RAM reads 0x00 at every address: it looks new or erased. It is read again and "
                         "saved all the same."));
        break;
    case kd::report::SaveAnswer::SameByte:
        m_job.logLine(tr("The save RAM reads 0x%1 at every address: that is what an empty slot or a board without "
                         "battery RAM shows, not a save. Check that the cartridge sits firmly, the mapper and the RAM "
                         "size. %2 was left as it was.")
                          .arg(value, 2, 16, QLatin1Char('0'))
                          .arg(file));
        return false;
    case kd::report::SaveAnswer::AddressBus:
        m_job.logLine(tr("The save RAM reads as an open bus, each byte the high byte of its own address: no RAM "
                         "answered (an empty slot, a board without battery RAM, or RAM the mapper did not enable). "
                         "Check that the cartridge sits firmly, the mapper and the RAM size. %1 was left as it was.")
                          .arg(file));
        return false;
    }
    // Each range already read the same twice in a row; a contact that gives
    // way between ranges, or a RAM that loses its bytes, shows only when the
    // whole save is read once more.
    m_job.logLine(tr("Reading the save a second time to compare."));
    const std::vector<uint8_t> first(block, block + length);
    if (!readSaveAgain())
        return false;
    const kd::report::ByteDifference d = kd::report::compareBytes(first.data(), m_job.jobData(), length);
    if (d.count != 0) {
        m_job.logLine(tr("The save read differently twice: %1 bytes differ, the first at offset 0x%2. A loose contact "
                         "or a failing battery; clean the contacts, plug the cartridge in again and read again. %3 was "
                         "left as it was.")
                          .arg(d.count)
                          .arg(d.first, 4, 16, QLatin1Char('0'))
                          .arg(file));
        return false;
    }
    m_job.logLine(tr("Confirmed by reading: the save read the same twice."));
    return true;
}

bool SaveJob::verifySaveWritten()
{
    // The device takes every write whether or not RAM is there to keep it:
    // only reading the save back shows that it arrived.
    m_job.logLine(tr("Reading the save back to compare with the file."));
    const uint8_t* block = m_job.jobData();
    const int length = m_job.jobLength();
    const std::vector<uint8_t> file(block, block + length);
    if (!readSaveAgain())
        return false;
    const kd::report::ByteDifference d = kd::report::compareBytes(file.data(), m_job.jobData(), uint32_t(length));
    if (d.count != 0) {
        m_job.logLine(tr("The save RAM does not hold the file: %1 of its %2 bytes read back differently, the first at "
                         "offset 0x%3. An empty slot, a board without battery RAM, or a RAM size larger than the "
                         "cartridge's.")
                          .arg(d.count)
                          .arg(length)
                          .arg(d.first, 4, 16, QLatin1Char('0')));
        return false;
    }
    m_job.logLine(tr("Confirmed by reading: the save RAM reads back as the file."));
    return true;
}

void SaveJob::reportCartridgeState()
{
    if (readsCartridge() || !m_job.deviceFaulted() || m_job.lastStep() == nullptr)
        return;
    m_job.logLine(tr("The save RAM may now hold part old, part new data: write the save again."));
}

} // namespace kd::jobs
