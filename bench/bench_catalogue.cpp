// kdriver-bench-catalogue: how long the built-in catalogue takes to load,
// as a fresh process meets it. Every command-line run that names a cartridge
// pays this before it sends anything to the dumper, so it is measured in new
// processes: the program starts itself RUNS times, each child times its
// first loadCatalogue() (pages of the program faulted in included) and the
// first lookup after it (which also asks for the user's rows), and the
// parent prints the median, minimum and maximum. For comparison it then
// parses the same rows from the text tables in data/ in this process, as
// many times.
//
//   kdriver-bench-catalogue [RUNS]     (default 51)

#include "catalogue/catalogue.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kDefaultRuns = 51;
constexpr std::uint32_t kDonkeyKongKey = 0xA121D339; // a built-in row every reader knows
const char kChildOption[] = "--child";

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double toMs(qint64 ns) { return double(ns) / 1e6; }

// One fresh process's figures: "load_ns lookup_ns" on one line.
int child()
{
    QElapsedTimer timer;
    timer.start();
    const bool loaded = kd::catalogue::loadCatalogue();
    const qint64 load = timer.nsecsElapsed();
    kd::catalogue::CartridgeInfo info;
    timer.restart();
    const bool found = kd::catalogue::findCartridge(kDonkeyKongKey, info) != 0;
    const qint64 lookup = timer.nsecsElapsed();
    std::printf("%lld %lld\n", static_cast<long long>(load), static_cast<long long>(lookup));
    return loaded && found ? 0 : 1;
}

QByteArray readData(const char* name)
{
    QFile file(QStringLiteral(KD_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rows parsed from the text tables, as the catalogue once did at start.
double parseMs(int runs)
{
    const QByteArray records = readData("records.tsv");
    const QByteArray homebrew = readData("homebrew.tsv");
    const QByteArray details = readData("details.tsv");
    const QByteArray nes2 = readData("nes2.tsv");
    if (records.isEmpty() || details.isEmpty() || nes2.isEmpty())
        return -1;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        std::vector<kd::catalogue::CartridgeRecord> r;
        std::vector<kd::catalogue::CartridgeDetails> d;
        std::vector<kd::catalogue::CartridgeNes2> n;
        kd::catalogue::parseRecords(records, r);
        kd::catalogue::parseRecords(homebrew, r);
        kd::catalogue::parseDetails(details, d);
        kd::catalogue::parseNes2(nes2, n);
        ms.push_back(toMs(timer.nsecsElapsed()));
    }
    return median(ms);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], kChildOption) == 0)
        return child();
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : kDefaultRuns;

    std::vector<double> load, lookup;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildOption)});
        if (!process.waitForFinished() || process.exitCode() != 0) {
            std::fprintf(stderr, "kdriver-bench-catalogue: a child run failed\n");
            return 1;
        }
        const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 2)
            return 1;
        load.push_back(toMs(fields[0].toLongLong()));
        lookup.push_back(toMs(fields[1].toLongLong()));
    }
    const auto row = [](const char* what, const std::vector<double>& ms) {
        std::printf("  %-37s median %6.3f ms  min %6.3f ms  max %6.3f ms\n", what, median(ms),
                    *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()));
    };
    std::printf("catalogue, %d fresh processes (%zu records, %zu details, %zu NES 2.0 rows)\n", runs,
                kd::catalogue::records().size(), kd::catalogue::details().size(), kd::catalogue::nes2Facts().size());
    row("first load", load);
    row("first lookup after it", lookup);
    const double parsed = parseMs(runs);
    if (parsed >= 0)
        std::printf("  %-37s median %6.3f ms  (in this process, files already read)\n",
                    "the same rows parsed from data/*.tsv", parsed);
    return 0;
}
