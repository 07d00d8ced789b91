// Save files come from anywhere. Fuzzed here: the SRAM-write job with the
// input as the .sav file and any SRAM size the job could be given, through
// loading, the script phase and the byte run to the device, against a
// stand-in volume. What reaches the device must be the file's first bytes,
// and the job reads them back: the stand-in's DUMP.ROM shows them at 0x6000,
// as a save RAM that took them would.
#include "device/packets.h"
#include "fuzz_job.h"

#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

using namespace kdfuzz;

namespace {

constexpr uint32_t kSramBase = 0x6000; // where the script writes the SRAM
// Sizes the settings panel offers, and odd ones around them.
constexpr int kPanelSizes[] = {0, 1, 2048, 8192};
constexpr int kMaxOddSize = 2100;

struct Environment {
    StandInVolume volume;
    std::vector<uint8_t> dump = readWholeFile(volume.file("DUMP.ROM"));
    ScratchDir files;
    std::string sav = files.file("game.sav");
    std::string script = files.file("sram.nut");
    Environment()
    {
        const char source[] = "function ram_dump(d, size, same) { ram_read_write(d, 0x6000, size); }\n";
        KD_FUZZ_CHECK(writeWholeFile(script, source, sizeof source - 1));
    }
};

uint32_t field16(const uint8_t* packet, uint32_t offset)
{
    return packet[offset] | (uint32_t(packet[offset + 1]) << 8);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Environment env;
    FuzzedDataProvider in(data, size);

    const int ramSize =
        in.ConsumeBool() ? in.PickValueInArray(kPanelSizes) : in.ConsumeIntegralInRange<int>(-16, kMaxOddSize);
    const bool present = in.ConsumeIntegralInRange<int>(0, 31) != 0;
    const std::vector<uint8_t> sav = in.ConsumeRemainingBytes<uint8_t>();
    std::remove(env.sav.c_str());
    if (present)
        KD_FUZZ_CHECK(writeWholeFile(env.sav, sav.data(), sav.size()));
    std::remove(env.volume.file("CMD.CMD").c_str());
    std::vector<uint8_t> shown = env.dump;
    if (present && ramSize > 0 && sav.size() >= size_t(ramSize))
        std::copy(sav.begin(), sav.begin() + ramSize, shown.begin() + kSramBase);
    KD_FUZZ_CHECK(writeWholeFile(env.volume.file("DUMP.ROM"), shown.data(), shown.size()));

    InlineJob job;
    job.dumper().setExtraVolumes(env.volume.path());
    JobProbe probe(job);
    // The write step's batch, before the read-back sends its own.
    std::vector<uint8_t> batch;
    bool batchTaken = false;
    QObject::connect(
        &job, &FamicomThread::log, &job,
        [&](const QString& line) {
            if (line != QStringLiteral("SRAM write finish.") || batchTaken)
                return;
            batch = readWholeFile(env.volume.file("CMD.CMD"));
            batchTaken = true;
        },
        Qt::DirectConnection);
    kd::jobs::JobSpec spec =
        job.jobSpec(FamicomThread::write_sram, QString::fromStdString(env.sav), QString::fromStdString(env.script));
    spec.ramSize = ramSize;
    job.setJob(spec);
    job.runHere();
    const int outcome = probe.finished();
    KD_FUZZ_CHECK(job.buffer == nullptr);

    if (ramSize < 0) {
        KD_FUZZ_CHECK(outcome == 0);
        KD_FUZZ_CHECK(probe.lines == QStringList{QStringLiteral("Alloc memory failed.")});
        return 0;
    }
    const size_t available = present ? sav.size() : 0;
    if (available < size_t(ramSize)) {
        KD_FUZZ_CHECK(outcome == 0);
        KD_FUZZ_CHECK(probe.lines == QStringList{QStringLiteral("Load file failed.")});
        return 0;
    }

    KD_FUZZ_CHECK(outcome == 1);
    KD_FUZZ_CHECK(job.prgCursor == ramSize);
    // One cpu_write packet per SRAM byte, in one batch, from the file's start.
    KD_FUZZ_CHECK(batchTaken);
    KD_FUZZ_CHECK(batch.size() == size_t(ramSize) * kd::device::kPacketSize);
    for (int i = 0; i < ramSize; ++i) {
        const uint8_t* p = batch.data() + size_t(i) * kd::device::kPacketSize;
        KD_FUZZ_CHECK(p[kd::device::kMarkerOffset] == kd::device::kMarker);
        KD_FUZZ_CHECK(p[kd::device::kCommandOffset] == kd::device::cmd_cpu_write);
        KD_FUZZ_CHECK(field16(p, kd::device::kAddressOffset) == ((kSramBase + uint32_t(i)) & 0xFFFF));
        KD_FUZZ_CHECK(field16(p, kd::device::kLengthOffset) == 1);
        KD_FUZZ_CHECK(p[kd::device::kDataOffset] == sav[size_t(i)]);
        const uint16_t crc = kd::device::crc16Xmodem(p, kd::device::kCrcOffset);
        KD_FUZZ_CHECK(p[kd::device::kCrcOffset] == (crc >> 8) && p[kd::device::kCrcOffset + 1] == (crc & 0xFF));
    }
    return 0;
}
