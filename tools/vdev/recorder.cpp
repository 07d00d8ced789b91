#include "recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace kd::vdev {

namespace {
std::string sysError(const std::string& what) { return what + ": " + std::strerror(errno); }

bool makeDirs(const std::string& dir, std::string& error)
{
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos != dir.size() && dir[pos] != '/')
            continue;
        const std::string part = dir.substr(0, pos);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            error = sysError("cannot create " + part);
            return false;
        }
    }
    return true;
}

bool writeWhole(const std::string& path, const void* data, size_t size, std::string& error)
{
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.close();
        if (!out) {
            error = "cannot write " + tmp;
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = sysError("cannot rename " + tmp);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}
} // namespace

bool Recorder::open(const std::string& dir, std::string& error)
{
    if (!makeDirs(dir, error))
        return false;
    m_dir = dir;
    return true;
}

std::string Recorder::logLine(uint64_t index, const BatchReport& report)
{
    char head[96];
    std::snprintf(head, sizeof head,
                  "batch=%06llu bytes=%zu packets=%zu rejected=%zu commands=", static_cast<unsigned long long>(index),
                  report.bytes, report.packets, report.rejected);
    std::string line = head;
    for (size_t i = 0; i < report.entries.size();) {
        size_t run = 1;
        while (i + run < report.entries.size() && report.entries[i + run] == report.entries[i])
            ++run;
        if (i)
            line += ',';
        line += report.entries[i];
        if (run > 1)
            line += '*' + std::to_string(run);
        i += run;
    }
    return line;
}

bool Recorder::record(uint64_t index, const uint8_t* data, size_t size, const BatchReport& report, std::string& error)
{
    if (!isOpen())
        return true;
    char name[32];
    std::snprintf(name, sizeof name, "/batch-%06llu.bin", static_cast<unsigned long long>(index));
    std::ofstream bin(m_dir + name, std::ios::binary | std::ios::trunc);
    bin.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::ofstream log(m_dir + "/batches.log", std::ios::app);
    log << logLine(index, report) << '\n';
    bin.close();
    log.close();
    if (!bin || !log) {
        error = "cannot write the recording in " + m_dir;
        return false;
    }
    return true;
}

namespace {
// The counters of a page list, each after a blank.
std::string pageCounts(const std::vector<uint64_t>& counts)
{
    std::string out;
    for (uint64_t n : counts)
        out += ' ' + std::to_string(n);
    return out;
}
} // namespace

bool writeStatsFile(const std::string& path, const DeviceStats& stats, const BatchReport& last, std::string& error)
{
    std::ostringstream s;
    s << "batches " << stats.batches << '\n'
      << "packets " << stats.packets << '\n'
      << "rejected " << stats.rejected << '\n'
      << "init-batches " << stats.initBatches << '\n'
      << "dump-bytes-read " << stats.dumpBytesRead << '\n'
      << "key-file-bytes-read " << stats.keyFileBytesRead << '\n'
      << "flash-erases " << stats.flashErases << '\n'
      << "flash-bytes-programmed " << stats.flashBytesProgrammed << '\n'
      << "prg-page-reads" << pageCounts(stats.prgPageReads) << '\n'
      << "chr-page-reads" << pageCounts(stats.chrPageReads) << '\n'
      << "last-bytes " << last.bytes << '\n'
      << "last-packets " << last.packets << '\n'
      << "last-rejected " << last.rejected << '\n';
    const std::string text = s.str();
    return writeWhole(path, text.data(), text.size(), error);
}

bool loadSramFile(const std::string& path, std::vector<uint8_t>& sram, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        struct stat st;
        if (::stat(path.c_str(), &st) != 0 && errno == ENOENT)
            return true; // a new save file: the SRAM keeps its power-on content
        error = sysError("cannot open " + path);
        return false;
    }
    in.read(reinterpret_cast<char*>(sram.data()), static_cast<std::streamsize>(sram.size()));
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

bool saveSramFile(const std::string& path, const std::vector<uint8_t>& sram, std::string& error)
{
    return writeWhole(path, sram.data(), sram.size(), error);
}

} // namespace kd::vdev
