#pragma once
// The dumper itself, without the file system around it: it executes batches
// of command packets against the inserted cartridge, answers "DUMP.ROM" and
// "K-DRIVER.DMP" reads, and keeps the counters and faults. The FUSE front
// end (main.cpp) only moves bytes between files and this class.

#include "board.h"

#include <openssl/blowfish.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kd::vdev {

namespace packet {
constexpr size_t kSize = 512;
constexpr size_t kMarker = 0;
constexpr size_t kGroup = 1;
constexpr size_t kCommand = 2;
constexpr size_t kOption = 3;
constexpr size_t kAddress = 4; // 32-bit little-endian; the device decodes 16 bits
constexpr size_t kLength = 8;  // 32-bit little-endian
constexpr size_t kData = 12;
constexpr size_t kCrc = 510; // high byte first
constexpr uint8_t kMarkerValue = 0x5A;
constexpr uint32_t kMaxChunk = 480;
constexpr size_t kCipherBlock = 8;
static_assert(kCrc + 2 == kSize, "the CRC closes the packet");
static_assert(kData + kMaxChunk <= kCrc, "a full chunk fits before the CRC");
} // namespace packet

enum class Command { Init, KeyRequest, CpuWrite, CpuFlashWrite, PpuWrite, PrgData, ChrData, FlashConfig };

// Why a packet was rejected; None for an accepted packet.
enum class Reject { None, Truncated, Marker, Crc, Command, Length, Reserved };
const char* rejectName(Reject reason);
const char* commandName(Command command);

// Checks one 512-byte packet. Sets `command` when the group/command pair is
// known (also for packets rejected later for length or reserved bytes).
Reject validatePacket(const uint8_t* packet, Command& command);

// Deciphers one 8-byte payload block: two little-endian 32-bit halves under
// Blowfish. OpenSSL packs halves big-endian, so each half is reversed around
// the call.
void decipherPayloadBlock(const BF_KEY& key, const uint8_t in[8], uint8_t out[8]);

struct Faults {
    bool unplugged = false;     // every file operation fails with EIO
    bool eraseHang = false;     // flash erases never complete
    bool noCartridge = false;   // reads 0xFF, cartridge writes go nowhere
    bool noKey = false;         // reads of the key block in K-DRIVER.DMP fail with EIO
    double flakyRate = 0.0;     // share of reads that return a corrupted byte
    double flashDropRate = 0.0; // share of flash byte programs the chip ignores (a worn or failing chip)
    double shortReadRate = 0.0; // share of DUMP.ROM reads that deliver only part of what was asked
    double sendFailRate = 0.0;  // share of CMD.CMD writes that fail with EIO (the batch is lost)
    // The save RAM's window reads one byte wrong, the same on every read
    // until the next command batch moves the fault elsewhere: a chip enable
    // that makes contact differently each time the board is driven. The
    // RAM keeps its true bytes.
    bool sramDrift = false;
    bool floatingBus = false; // an undriven data bus keeps what it last carried (Board::setFloatingBus)
    // The real power-on of a board whose bank registers are plain latches
    // without reset (Board::hasPlainLatches): the latches come up holding a
    // value drawn from the device's seed, and the start command leaves them
    // as they are. Off, such a board powers on as 0 and every start command
    // clears it, as the boards' comments give their power-on state. Turned
    // on, the cartridge in the slot powers on anew.
    bool latchesAnywhere = false;
    // Pages of the cartridge's chips whose cells sit at the threshold, as in
    // an EPROM losing its charge: a read there gives 0 or 1 by chance. One
    // cell of the page (drawn from the seed) does so, or every cell of it.
    struct WeakPage {
        bool chr = false;  // a 1 KiB page of CHR, else a 4 KiB page of PRG
        uint32_t page = 0; // its number: the chip offset divided by the page size
        bool everyCell = false;
        bool operator==(const WeakPage& o) const { return chr == o.chr && page == o.page && everyCell == o.everyCell; }
    };
    std::vector<WeakPage> weakPages;
    // Dirty contacts of the cartridge connector, on reads: a line of a bus
    // that reads one level whatever it should carry. An address line the
    // cartridge sees at a level makes it answer from the address with that
    // bit so; a data line at a level reads so in every byte.
    struct Contacts {
        uint16_t address0 = 0; // address lines seen as 0
        uint16_t address1 = 0; // ... as 1
        uint8_t data0 = 0;     // data lines that read 0
        uint8_t data1 = 0;     // ... 1
        bool operator==(const Contacts& o) const
        {
            return address0 == o.address0 && address1 == o.address1 && data0 == o.data0 && data1 == o.data1;
        }
    };
    Contacts cpuContacts; // A0-A14 (the cartridge has /ROMSEL for A15), D0-D7
    Contacts ppuContacts; // A0-A13, D0-D7
};

// How cmd_prg_data / cmd_chr_data reach the flash chip; see cmd_flash_config.
struct FlashConfig {
    uint16_t unlock1 = 0xD555;
    uint16_t unlock2 = 0xAAAA;
    uint16_t bankReg = 0;
    uint16_t banks = 0;
};

struct BatchReport {
    size_t bytes = 0;
    size_t packets = 0;
    size_t rejected = 0;
    std::vector<std::string> entries; // command names, or "rejected:<reason>"
};

struct DeviceStats {
    uint64_t batches = 0;
    uint64_t packets = 0;
    uint64_t rejected = 0;
    // Batches that held a start command: how often the program opened the
    // link or put the cartridge back in its power-on state.
    uint64_t initBatches = 0;
    // Bytes delivered from DUMP.ROM and from K-DRIVER.DMP: what the program
    // made the link carry.
    uint64_t dumpBytesRead = 0;
    uint64_t keyFileBytesRead = 0;
    // The flash chips' erases started and bytes programmed, PRG and CHR
    // socket together: what a flash made the chips do. The volume fills
    // them in from the board's chips.
    uint64_t flashErases = 0;
    uint64_t flashBytesProgrammed = 0;
    // DUMP.ROM reads that reached each 4 KiB page of the PRG chip and each
    // 1 KiB page of CHR (ROM or RAM) of the cartridge in the slot, counted
    // once per read however many of its bytes a read took: how often the
    // program read each bank.
    std::vector<uint64_t> prgPageReads;
    std::vector<uint64_t> chrPageReads;
};

class VirtualDevice {
public:
    static constexpr uint32_t kDumpSize = 0x10000;
    static constexpr uint32_t kPpuWindowEnd = 0x4000; // DUMP.ROM below: PPU bus, above: CPU bus
    // The pages the read counters and weak pages count in.
    static constexpr uint32_t kPrgPage = 0x1000;
    static constexpr uint32_t kChrPage = 0x0400;
    static constexpr uint32_t kIdFileSize = 0x10000;
    static constexpr uint32_t kIdOffset = 0x8000;
    static constexpr size_t kKeyBlockSize = 16;
    static constexpr size_t kKeySize = 8;
    // "KDRV", then the firmware version major.minor, rest of the 16 bytes 0.
    static constexpr uint8_t kIdMagic[4] = {'K', 'D', 'R', 'V'};
    static constexpr uint8_t kFirmwareMajor = 3;
    static constexpr uint8_t kFirmwareMinor = 0;

    // A null board is an empty slot.
    VirtualDevice(std::unique_ptr<Board> board, uint64_t seed);

    BatchReport executeBatch(const uint8_t* data, size_t size);
    // Both return the count delivered: the files are 64 KiB.
    size_t readDump(uint32_t offset, uint8_t* out, size_t length);
    size_t readIdFile(uint32_t offset, uint8_t* out, size_t length);

    void setFaults(const Faults& faults);
    // True with the probability given, from the device's seeded generator,
    // so a run with the same seed draws the same faults.
    bool chance(double rate);
    const Faults& faults() const { return m_faults; }
    const DeviceStats& stats() const { return m_stats; }
    const FlashConfig& flashConfig() const { return m_flash; }
    const std::array<uint8_t, kKeyBlockSize>& keyBlock() const { return m_keyBlock; }
    bool oldAdapter() const { return m_oldAdapter; }
    Board* board() { return m_board.get(); }
    // Takes the cartridge out and puts `board` in (null: the slot stays
    // empty), returning the one taken out. A cartridge put in starts in its
    // power-on state, as one inserted into a powered slot does.
    std::unique_ptr<Board> swapCartridge(std::unique_ptr<Board> board);

private:
    bool cartridgePresent() const { return m_board && !m_faults.noCartridge; }
    // Power comes up on the cartridge in the slot: its registers as after a
    // reset, its plain latches drawn when they come up anywhere.
    void powerOnCartridge();
    void moveDrift();
    // What DUMP.ROM reads at address with no cartridge to drive the bus.
    uint8_t undriven(uint32_t address) const;
    void execute(Command command, const uint8_t* packet);
    void programChunk(bool chr, uint16_t address, const uint8_t* data, uint32_t length);
    void programByte(bool chr, uint16_t address, uint8_t value);
    void flashCycle(bool chr, uint16_t address, uint8_t value);
    void selectBank(uint8_t value);
    void newKey();

    std::unique_ptr<Board> m_board;
    Faults m_faults;
    DeviceStats m_stats;
    FlashConfig m_flash;
    bool m_oldAdapter = false;
    std::array<uint8_t, kKeyBlockSize> m_keyBlock{};
    BF_KEY m_key{};
    // What the script last wrote to each CPU address with cmd_cpu_write: the
    // device restores the bank register from it after each unlock sequence.
    std::vector<uint8_t> m_lastCpuWrite;
    std::mt19937_64 m_rng;
    // sramDrift: the CPU address that reads wrong and the bits flipped there.
    uint16_t m_driftAddress = 0;
    uint8_t m_driftFlip = 0;
    // weakPages: the offset in its page and the bit of the one weak cell,
    // drawn when the pages are set.
    uint32_t m_weakOffset = 0;
    int m_weakBit = 0;
    // What a weak page gives a read of the byte at its chip offset.
    uint8_t weakRead(bool chr, int64_t chipOffset, uint8_t value);
    // The read counters: the pages one DUMP.ROM read reached.
    void countPage(std::vector<uint64_t>& counters, std::vector<bool>& reached, int64_t chipOffset, uint32_t page,
                   uint32_t chipSize);
};

} // namespace kd::vdev
