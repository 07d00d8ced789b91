#pragma once
// Files the virtual dumper keeps outside its volume: the batch recording
// (--record DIR), the counters (--stats FILE) and the SRAM (.sav).

#include "device.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kd::vdev {

// DIR/batch-NNNNNN.bin holds each batch verbatim; DIR/batches.log gets one
// line per batch:
//   batch=000001 bytes=1024 packets=2 rejected=1 commands=init,rejected:crc
// Runs of the same entry are written once with a count: cpu_write*8.
class Recorder {
public:
    bool open(const std::string& dir, std::string& error);
    bool isOpen() const { return !m_dir.empty(); }
    const std::string& dir() const { return m_dir; }
    bool record(uint64_t index, const uint8_t* data, size_t size, const BatchReport& report, std::string& error);

    static std::string logLine(uint64_t index, const BatchReport& report);

private:
    std::string m_dir;
};

// Rewrites FILE (through a temporary file and a rename, so a reader never
// sees half of it) with "name value" lines: batches, packets, rejected, and
// the same three for the last batch.
bool writeStatsFile(const std::string& path, const DeviceStats& stats, const BatchReport& last, std::string& error);

// A missing file leaves `sram` as it is; a shorter file fills its start.
bool loadSramFile(const std::string& path, std::vector<uint8_t>& sram, std::string& error);
bool saveSramFile(const std::string& path, const std::vector<uint8_t>& sram, std::string& error);

} // namespace kd::vdev
