// iNES images come from anywhere. Fuzzed here: the header check that runs
// when the user picks an image to flash, the header a dump writes (built from
// any numbers, it must read back), and the flash job's loading and size check
// with the input as the image file.
//
// The job runs against a stand-in volume up to the flash job's questions to
// its script, which does not exist, so the job ends before any erase; the
// script phase itself is left to the natives target.
#include "device/volume.h"
#include "format/ines.h"
#include "fuzz_job.h"

#include <QByteArray>
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace kdfuzz;
using kd::format::InesCheck;

namespace {

// Images of real size without making libFuzzer grow inputs to hundreds of
// KiB: the last input byte adds up to 15 units of filler after the input.
constexpr size_t kFillerUnit = 8192;
constexpr uint8_t kFillerUnitsMask = 0x0F;
constexpr uint8_t kFiller = 0xCC;

struct Environment {
    StandInVolume volume;
    ScratchDir files;
    std::string image = files.file("image.nes");
};

void checkHeaderOf(const uint8_t* data, size_t size)
{
    kd::format::InesImage image;
    const InesCheck check = kd::format::parseInesImage(data, size, image);
    if (size < kd::format::kInesHeaderSize) {
        KD_FUZZ_CHECK(check == InesCheck::LengthError);
        return;
    }
    if (std::memcmp(data, kd::format::kInesMagic, sizeof kd::format::kInesMagic) != 0) {
        KD_FUZZ_CHECK(check == InesCheck::FormatError);
        return;
    }
    const int high = kd::format::isNes2Header(data) ? (data[kd::format::kNes2MapperOffset] & 0x0F) << 8 : 0;
    KD_FUZZ_CHECK(image.mapper == (high | (data[7] & 0xF0) | (data[6] >> 4)));
    // A trainer (byte 6 bit 2) sits between the header and the PRG, which
    // the file must hold whole with the CHR.
    const size_t trainer = (data[kd::format::kInesFlags6Offset] & 0x04) ? 512 : 0;
    KD_FUZZ_CHECK(image.trainerSize == trainer);
    KD_FUZZ_CHECK(image.prgOffset == kd::format::kInesHeaderSize + trainer);
    KD_FUZZ_CHECK(image.chrOffset == image.prgOffset + uint32_t(image.prgSize));
    const bool whole = image.prgOffset + uint64_t(image.prgSize) + uint64_t(image.chrSize) <= size;
    KD_FUZZ_CHECK(check == (whole ? InesCheck::Ok : InesCheck::LengthError));
}

// A header built from any job fields is accepted and gives back the mapper
// number, the unit counts and the flag bits.
void checkBuiltHeader(FuzzedDataProvider& in)
{
    const int prg = in.ConsumeIntegral<int>();
    const int chr = in.ConsumeIntegral<int>();
    const int mapperNumber = in.ConsumeIntegral<int>();
    const int mirroring = in.ConsumeIntegralInRange<int>(-1, 5);
    const int ram = in.ConsumeIntegral<int>();
    uint8_t header[kd::format::kInesHeaderSize];
    std::memset(header, 0xCC, sizeof header);
    kd::format::buildInesHeader(prg, chr, mapperNumber, mirroring, ram, header);
    kd::format::InesImage back;
    KD_FUZZ_CHECK(kd::format::parseInesHeader(header, sizeof header, back) == InesCheck::Ok);
    KD_FUZZ_CHECK(back.mapper == (mapperNumber & 0xFF));
    KD_FUZZ_CHECK(back.prgSize == static_cast<uint8_t>(prg / kd::format::kInesPrgUnit) * kd::format::kInesPrgUnit);
    KD_FUZZ_CHECK(back.chrSize == static_cast<uint8_t>(chr / kd::format::kInesChrUnit) * kd::format::kInesChrUnit);
    const uint8_t flags = header[kd::format::kInesFlags6Offset] & 0x0F;
    uint8_t expected = 0;
    if (mirroring == kd::catalogue::kMirrorVertical)
        expected |= kd::format::kInesVertical;
    if (mirroring == kd::catalogue::kMirrorFourScreen)
        expected |= kd::format::kInesFourScreen;
    if (ram != 0)
        expected |= kd::format::kInesBattery;
    KD_FUZZ_CHECK(flags == expected);
    KD_FUZZ_CHECK((header[kd::format::kInesFlags7Offset] & 0x0F) == 0);
    for (uint32_t i = 8; i < kd::format::kInesHeaderSize; ++i)
        KD_FUZZ_CHECK(header[i] == 0);
}

// An NES 2.0 header built from any job fields either is refused whole or
// reads back with the same mapper and sizes.
void checkBuiltNes2Header(FuzzedDataProvider& in)
{
    const int prg = in.ConsumeIntegral<int>();
    const int chr = in.ConsumeIntegral<int>();
    const int mapperNumber = in.ConsumeIntegral<int>();
    const int mirroring = in.ConsumeIntegralInRange<int>(-1, 5);
    const int ram = in.ConsumeIntegral<int>();
    const int save = in.ConsumeIntegral<int>();
    const auto timing = static_cast<kd::format::Timing>(in.ConsumeIntegralInRange<int>(0, 3));
    const kd::format::Nes2Facts facts = kd::format::nes2FactsFor(mapperNumber, chr, ram, save, timing);
    uint8_t header[kd::format::kInesHeaderSize];
    std::memset(header, 0xCC, sizeof header);
    if (!kd::format::buildNes2Header(prg, chr, mapperNumber, mirroring, facts, header)) {
        for (uint8_t b : header)
            KD_FUZZ_CHECK(b == 0xCC);
        return;
    }
    KD_FUZZ_CHECK(kd::format::isNes2Header(header));
    kd::format::InesImage back;
    KD_FUZZ_CHECK(kd::format::parseInesHeader(header, sizeof header, back) == InesCheck::Ok);
    KD_FUZZ_CHECK(back.mapper == mapperNumber);
    KD_FUZZ_CHECK(back.prgSize == prg && back.chrSize == chr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Environment env;

    checkHeaderOf(data, size);
    FuzzedDataProvider in(data, size);
    checkBuiltHeader(in);
    checkBuiltNes2Header(in);

    // The file: the input, then the filler.
    std::vector<uint8_t> file(data, data + size);
    if (size > 0)
        file.resize(size + (data[size - 1] & kFillerUnitsMask) * kFillerUnit, kFiller);
    KD_FUZZ_CHECK(writeWholeFile(env.image, file.data(), file.size()));

    // The flash page's pre-check and the job read the whole file, with filler.
    checkHeaderOf(file.data(), file.size());

    InlineJob job;
    job.dumper().setExtraVolumes(env.volume.path());
    JobProbe probe(job);
    kd::jobs::JobSpec spec = job.jobSpec(FamicomThread::flash_rom, QString::fromStdString(env.image),
                                         QString::fromStdString(env.files.file("missing.nut")));
    spec.prgSize = 1; // the header's sizes replace these
    spec.chrSize = 1;
    // The mapper the header names, as the window and the command line take
    // it, so that a whole image reaches the script.
    int headerMapper = 0;
    if (file.size() >= kd::format::kInesHeaderSize)
        headerMapper = ((kd::format::isNes2Header(file.data()) ? file[kd::format::kNes2MapperOffset] & 0x0F : 0) << 8)
                       | (file[kd::format::kInesFlags7Offset] & 0xF0) | (file[kd::format::kInesFlags6Offset] >> 4);
    spec.mapperNumber = headerMapper;
    job.setJob(spec);
    job.runHere();
    KD_FUZZ_CHECK(probe.finished() == 0);
    KD_FUZZ_CHECK(job.buffer == nullptr);

    // The header as checkHeaderOf holds the one reader to it.
    kd::format::InesImage declared;
    const InesCheck check = kd::format::parseInesImage(file.data(), file.size(), declared);
    const int declaredPrg = declared.prgSize;
    const int declaredChr = declared.chrSize;
    if (check == InesCheck::FormatError) {
        KD_FUZZ_CHECK(probe.lines == QStringList{QStringLiteral("ROM File format not suppor.")});
    } else if (check == InesCheck::LengthError) {
        // Refused before any key request or script.
        KD_FUZZ_CHECK(probe.lines == QStringList{QStringLiteral("ROM file length error.")});
    } else if (declaredPrg == 0) {
        KD_FUZZ_CHECK(probe.lines == QStringList{QStringLiteral("The image has no PRG ROM: nothing to flash.")});
    } else {
        // Loaded, sized from the header, and handed to the script phase, whose
        // missing script ends it.
        KD_FUZZ_CHECK(job.prgSize == declaredPrg);
        KD_FUZZ_CHECK(job.chrSize == declaredChr);
        KD_FUZZ_CHECK(job.bufferLength == int(file.size()));
        KD_FUZZ_CHECK(probe.logged("dump core script error\n"));
    }
    return 0;
}
