// kdriver-bench-digests: how fast the dump report's checksums run. Prints
// the speed of each hash as this build has it (report/digests.h) beside
// Qt 5's QCryptographicHash, then the time for all of a dump's areas (PRG,
// CHR, the ROM, the whole file) the way the report takes them now (the
// areas nested, one walk over the bytes) and the way it took them before
// (Qt's hashes and the CRC over each area on its own), for a 768 KiB MMC3
// dump and for the largest dump, 2 MiB PRG + 1 MiB CHR.
//
//   kdriver-bench-digests [REPETITIONS]     (default 21; figures are medians)

#include "format/crc32.h"
#include "report/digests.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kDefaultRepetitions = 21;
constexpr int kSpeedBytes = 8 * 1024 * 1024;
constexpr int kHeaderSize = 16;
constexpr double kMiB = 1024.0 * 1024.0;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median milliseconds of work over the repetitions.
double timeMs(int repetitions, const std::function<void()>& work)
{
    std::vector<double> ms;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(ms);
}

QByteArray noise(int size)
{
    std::mt19937 random(1);
    QByteArray out(size, '\0');
    for (char& c : out)
        c = char(random());
    return out;
}

const std::uint8_t* bytes(const QByteArray& a) { return reinterpret_cast<const std::uint8_t*>(a.constData()); }

// Keeps the compiler from dropping work whose result nobody reads.
volatile std::uint32_t g_sink;

// The report's areas as they were taken before: each area's CRC and each
// of Qt's hashes over it on its own.
void digestsBefore(const QByteArray& image, int prgSize, int chrSize)
{
    const auto area = [&](int offset, int size) {
        const QByteArray a = QByteArray::fromRawData(image.constData() + offset, size);
        g_sink = kd::format::crc32(bytes(a), std::uint32_t(size));
        for (auto algorithm : {QCryptographicHash::Md5, QCryptographicHash::Sha1, QCryptographicHash::Sha256})
            g_sink = std::uint8_t(QCryptographicHash::hash(a, algorithm).at(0));
    };
    area(kHeaderSize, prgSize);
    area(kHeaderSize + prgSize, chrSize);
    area(kHeaderSize, prgSize + chrSize);
    area(0, image.size());
}

void dumpScenario(const char* name, int prgSize, int chrSize, int repetitions)
{
    const QByteArray image = noise(kHeaderSize + prgSize + chrSize);
    const double before = timeMs(repetitions, [&] { digestsBefore(image, prgSize, chrSize); });
    const double now = timeMs(repetitions, [&] {
        g_sink = kd::report::dumpDigestsOf(bytes(image), kHeaderSize, prgSize, chrSize).file.crc32;
    });
    // Each hash takes PRG three times and CHR three times before; now PRG
    // twice (the file's and the ROM's hashes) and CHR three times.
    const double hashedBefore = 3.0 * (prgSize + chrSize) + kHeaderSize;
    const double hashedNow = 2.0 * prgSize + 3.0 * chrSize + kHeaderSize;
    std::printf("  %-30s before %7.2f ms (%.2f MiB per hash), now %6.2f ms (%.2f MiB per hash), %.1f x faster\n", name,
                before, hashedBefore / kMiB, now, hashedNow / kMiB, before / now);
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : kDefaultRepetitions;
    const QByteArray data = noise(kSpeedBytes);
    const double mib = kSpeedBytes / kMiB;

    std::printf("hashes, %d MiB, median of %d (MiB/s)\n", kSpeedBytes / (1024 * 1024), repetitions);
    const struct {
        const char* name;
        kd::report::HashAlgorithm ours;
        QCryptographicHash::Algorithm qt;
    } hashes[] = {
        {"MD5", kd::report::HashAlgorithm::Md5, QCryptographicHash::Md5},
        {"SHA-1", kd::report::HashAlgorithm::Sha1, QCryptographicHash::Sha1},
        {"SHA-256", kd::report::HashAlgorithm::Sha256, QCryptographicHash::Sha256},
    };
    for (const auto& h : hashes) {
        const double ours = timeMs(repetitions, [&] {
            kd::report::Hash hash(h.ours);
            hash.update(bytes(data), std::size_t(data.size()));
            g_sink = std::uint8_t(hash.finish().at(0));
        });
        const double qt =
            timeMs(repetitions, [&] { g_sink = std::uint8_t(QCryptographicHash::hash(data, h.qt).at(0)); });
        std::printf("  %-8s this build %7.0f   Qt 5 %7.0f   (%.1f x)\n", h.name, mib / (ours / 1000), mib / (qt / 1000),
                    qt / ours);
    }
    const double crc = timeMs(repetitions, [&] { g_sink = kd::format::crc32(bytes(data), kSpeedBytes); });
    std::printf("  %-8s this build %7.0f\n", "CRC-32", mib / (crc / 1000));
    const double all = timeMs(repetitions, [&] { g_sink = kd::report::digestsOf(bytes(data), kSpeedBytes).crc32; });
    std::printf("  %-8s this build %7.0f   (the four in one walk over the bytes)\n", "all four", mib / (all / 1000));

    std::printf("a dump's four areas (PRG, CHR, ROM, file), median of %d\n", repetitions);
    dumpScenario("MMC3 512 KiB + 256 KiB", 512 * 1024, 256 * 1024, repetitions);
    dumpScenario("largest, 2 MiB + 1 MiB", 2 * 1024 * 1024, 1024 * 1024, repetitions);
    return 0;
}
