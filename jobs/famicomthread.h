// The job worker: runs one cartridge job (dump, flash, SRAM read or write)
// on a thread of its own and reports through three signals.
#pragma once

#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <memory>

// Not in a namespace: the translation context of its messages must be
// exactly "FamicomThread".
class FamicomThread : public QThread {
  Q_OBJECT

 public:
  // Values are fixed: the operations tab and the command line store them.
  enum JobKind : int {
    dump_rom = 0,
    flash_rom = 1,
    read_sram = 2,
    write_sram = 3,
  };

  explicit FamicomThread(QObject* parent = nullptr);
  ~FamicomThread() override;

  // Job parameters: written by the caller while no job runs, read by run().
  // 1 once the user asked to cancel; the only field written while a job runs.
  std::atomic<int> cancelRequested{0};
  QString filePath;    // target of dump_rom/read_sram, source of flash_rom/write_sram
  QString scriptPath;  // the mapper script, <app dir>/mapper/<number>.nut
  JobKind jobKind = dump_rom;
  int mapperNumber = 0;
  int prgSize = 0;  // flash_rom: from the image header; SRAM jobs: ramSize
  int chrSize = 0;  // flash_rom: from the image header
  int ramSize = 0;  // non-zero marks a battery-backed cartridge
  int mirroring = 0;  // VERTICAL 0, HORIZONTAL 1, AUTO 3, 4-SCREEN 4
  quint8 oldAdapter = 0;
  int bufferLength = 0;  // also the total of every progress report
  int prgCursor = 0;     // next PRG (or SRAM) byte in buffer
  int chrCursor = 0;     // next CHR byte in buffer
  quint32 prgCrc = 0;    // CRC-32 of CPU 0xE000-0xFFFF taken at preparation
  std::unique_ptr<uint8_t[]> buffer;  // exactly bufferLength bytes; null between jobs

  // Device faults seen by the natives during the script phase. The script is
  // not told (it carries on as before), but a job that saw one cannot claim
  // success.
  int shortReads = 0;     // cartridge reads that delivered fewer bytes than asked
  int failedSends = 0;    // flash or SRAM-write batches the dumper did not take
  int unstableReads = 0;  // cartridge reads that never read the same twice

  // A cartridge read through one of the device's read operations, checked:
  // the bytes are read again until two reads in a row agree, so a loose
  // contact cannot slip a wrong byte into a dump or save. Returns the count
  // delivered; 0 when the reads never agreed. Counts a short read in
  // shortReads and a read that never agreed in unstableReads.
  using ReadOp = uint32_t (*)(uint32_t address, uint8_t* buffer, uint32_t length);
  uint32_t readCartridge(ReadOp read, uint32_t address, uint8_t* buffer, uint32_t length);

  // Emits log with the text decoded as UTF-8, untranslated.
  void logText(const char* text);

  // IEEE 802.3 CRC-32; a length of 0 gives 0.
  static quint32 computeCrc32(const uint8_t* data, uint32_t length);

  // Replaces the file at path with the block: the bytes go to a temporary
  // file in the same folder that is renamed over the target only when
  // complete, so a failed save leaves an existing file untouched. Returns
  // the bytes written, 0 on failure.
  static uint32_t writeOutputFile(const QString& path, const uint8_t* data, uint32_t length);

  // Spins on the time of day (no sleeping, no events) until ms milliseconds
  // have passed; survives midnight.
  static void busyWait(int ms);

 signals:
  void log(QString text);
  void set_progress(int ile, int max);
  void error(int err);
  // A dump's two checksums, emitted right after their log lines, so that the
  // page can look them up in the catalogue (which sits above this layer).
  void dumped(quint32 prgCrc, quint32 chrCrc);

 public slots:
  void canceled();

 protected:
  void run() override;

 private:
  void fail(const QString& message);
  void finish(bool success);
};
