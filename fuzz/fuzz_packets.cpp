// The packet builders take address, value and data lists straight from
// mapper scripts. Fuzzed here: every builder with any lists, lengths and
// addresses, a raw framing call, key fetches and sends to a volume that is
// gone. Each batch that reaches the stand-in volume is checked byte for byte
// against packets built here independently (bitwise CRC, own layout).
#include "device/cipher.h"
#include "device/dumper.h"
#include "device/packets.h"
#include "device/volume.h"
#include "fuzz_support.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace kdfuzz;
namespace dev = kd::device;

namespace {

constexpr int kMaxOperations = 8;
constexpr uint32_t kMaxPairs = 24;         // the natives send at most 8; the builders take any count
constexpr uint32_t kMaxFlashLength = 4000; // spans several chunks and a short last one
constexpr uint32_t kMaxRunLength = 600;
constexpr uint32_t kCipherBlock = 8;

struct Environment {
    StandInVolume volume;
    std::vector<uint8_t> keyFile = readWholeFile(volume.file("K-DRIVER.DMP"));
    std::string gone = volume.path() + "/unplugged";
    // The fuzzer's dumper; the builders are const on it, the set-up is not.
    mutable dev::Dumper dumper;
    Environment() { dumper.setDumperVolume(volume.path()); }
};

// CRC-16/XMODEM bit by bit: deliberately not the table the device code uses.
KD_FUZZ_NOT_COVERED uint16_t crcBitwise(const uint8_t* data, size_t length)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc ^= uint16_t(data[i]) << 8;
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

using Packet = std::vector<uint8_t>;

Packet packet(uint8_t group, uint8_t command, uint32_t address, uint32_t length)
{
    Packet p(dev::kPacketSize, 0);
    p[1] = group;
    p[2] = command;
    p[4] = uint8_t(address);
    p[5] = uint8_t(address >> 8);
    p[8] = uint8_t(length);
    p[9] = uint8_t(length >> 8);
    return p;
}

void frame(Packet& p)
{
    p[0] = 0x5A;
    const uint16_t crc = crcBitwise(p.data(), 510);
    p[510] = uint8_t(crc >> 8);
    p[511] = uint8_t(crc);
}

// The send returned the batch's size and CMD.CMD holds exactly these packets.
void expectBatch(const Environment& env, uint32_t sent, std::vector<Packet> packets)
{
    std::vector<uint8_t> want;
    for (Packet& p : packets) {
        frame(p);
        want.insert(want.end(), p.begin(), p.end());
    }
    KD_FUZZ_CHECK(sent == want.size());
    KD_FUZZ_CHECK(readWholeFile(env.volume.file("CMD.CMD")) == want);
}

void byteWrites(const Environment& env, FuzzedDataProvider& in, int which)
{
    static constexpr uint8_t kCommands[] = {dev::cmd_cpu_write, dev::cmd_ppu_write, dev::cmd_cpu_flash_write};
    const uint32_t count = in.ConsumeIntegralInRange<uint32_t>(0, kMaxPairs);
    std::vector<int32_t> addresses(count), values(count);
    for (uint32_t i = 0; i < count; ++i) {
        addresses[i] = in.ConsumeIntegral<int32_t>();
        values[i] = in.ConsumeIntegral<int32_t>();
    }
    const dev::DeviceOps& ops = env.dumper.deviceOps();
    auto op = which == 0 ? ops.writeCpu : which == 1 ? ops.writePpu : ops.writeCpuFlash;
    const uint32_t sent = op(addresses.data(), values.data(), count);
    std::vector<Packet> packets;
    for (uint32_t i = 0; i < count; ++i) {
        Packet p = packet(dev::kGroupCartridge, kCommands[which], uint32_t(addresses[i]) & 0xFFFF, 1);
        p[12] = uint8_t(values[i]);
        packets.push_back(p);
    }
    // No pairs: an empty CMD.CMD and a count of 0.
    expectBatch(env, count == 0 ? 0 : sent, packets);
    KD_FUZZ_CHECK(count != 0 || sent == 0);
}

void flashData(const Environment& env, FuzzedDataProvider& in, bool chr)
{
    const uint32_t address = in.ConsumeIntegral<uint32_t>();
    const uint32_t length = in.ConsumeIntegralInRange<uint32_t>(0, kMaxFlashLength);
    // Exactly length bytes: a write past them is a heap overflow.
    std::vector<uint8_t> data(length);
    for (uint8_t& b : data)
        b = in.ConsumeIntegral<uint8_t>();
    std::vector<uint8_t> original = data;

    const dev::DeviceOps& ops = env.dumper.deviceOps();
    const uint32_t sent = (chr ? ops.flashChr : ops.flashPrg)(address, data.data(), length);

    // Erased flash already reads 0xFF: only the runs of other bytes are
    // programmed, each run cut into chunks of at most kFlashChunk.
    std::vector<Packet> packets;
    uint32_t o = 0;
    while (o < length) {
        if (original[o] == 0xFF) {
            ++o;
            continue;
        }
        uint32_t c = 0;
        while (o + c < length && c < dev::kFlashChunk && original[o + c] != 0xFF)
            ++c;
        Packet p = packet(dev::kGroupCartridge, chr ? dev::cmd_chr_data : dev::cmd_prg_data, (address + o) & 0xFFFF, c);
        uint8_t block[kCipherBlock];
        std::memset(block, 0xFF, sizeof block); // a short chunk is padded as erased flash
        std::memcpy(block, original.data() + o, std::min(c, kCipherBlock));
        env.dumper.cipher().encipherPayload(block, kCipherBlock);
        std::memcpy(p.data() + 12, original.data() + o, c);
        std::memcpy(p.data() + 12, block, kCipherBlock); // all 8 enciphered bytes go out
        packets.push_back(p);
        o += c;
    }
    if (packets.empty()) {
        // Nothing to program: no batch goes out, and every byte counts as
        // where it belongs (an empty request as nothing done).
        KD_FUZZ_CHECK(sent == length);
    } else {
        expectBatch(env, sent, packets);
    }
    // The caller's data is sent, never changed.
    KD_FUZZ_CHECK(data == original);
}

void byteRun(const Environment& env, FuzzedDataProvider& in)
{
    const uint32_t start = in.ConsumeIntegral<uint32_t>();
    const uint32_t length = in.ConsumeIntegralInRange<uint32_t>(0, kMaxRunLength);
    std::vector<uint8_t> data(length);
    for (uint8_t& b : data)
        b = in.ConsumeIntegral<uint8_t>();
    const uint32_t sent = env.dumper.deviceOps().writeCpuRun(start, data.data(), length);
    std::vector<Packet> packets;
    for (uint32_t i = 0; i < length; ++i) {
        Packet p = packet(dev::kGroupCartridge, dev::cmd_cpu_write, (start + i) & 0xFFFF, 1);
        p[12] = data[i];
        packets.push_back(p);
    }
    expectBatch(env, length == 0 ? 0 : sent, packets);
}

void flashConfig(const Environment& env, FuzzedDataProvider& in)
{
    uint32_t v[4];
    for (uint32_t& x : v)
        x = in.ConsumeIntegral<uint32_t>();
    const uint32_t sent = env.dumper.configureFlash(v[0], v[1], v[2], v[3]);
    Packet p = packet(dev::kGroupCartridge, dev::cmd_flash_config, 0, 0);
    for (int i = 0; i < 4; ++i) {
        p[12 + 4 * i] = uint8_t(v[i]);
        p[13 + 4 * i] = uint8_t(v[i] >> 8);
    }
    expectBatch(env, sent, {p});
}

void init(const Environment& env, FuzzedDataProvider& in)
{
    const uint8_t flag = in.ConsumeIntegral<uint8_t>();
    const uint32_t sent = env.dumper.initDevice(flag);
    Packet p = packet(dev::kGroupCartridge, dev::cmd_init, 0, 0);
    p[3] = flag;
    p[12] = flag;
    expectBatch(env, sent, {p});
}

void keyFetch(const Environment& env, FuzzedDataProvider& in)
{
    const uint32_t length = in.ConsumeIntegralInRange<uint32_t>(0, 2100);
    std::vector<uint8_t> block(length, 0xCC);
    const bool ok = env.dumper.fetchKeyBlock(block.data(), length);
    KD_FUZZ_CHECK(ok == (length != 0));
    KD_FUZZ_CHECK(std::equal(block.begin(), block.end(), env.keyFile.begin()));
    expectBatch(env, 512, {packet(dev::kGroupKey, dev::cmd_key_request, 0, 0)});
}

// A caller's block of whole packets and a stray tail: the packets are framed
// in place, the tail is sent as it is.
void rawFraming(const Environment& env, FuzzedDataProvider& in)
{
    const uint32_t whole = in.ConsumeIntegralInRange<uint32_t>(0, 3);
    const uint32_t tail = in.ConsumeBool() ? in.ConsumeIntegralInRange<uint32_t>(0, 511) : 0;
    std::vector<uint8_t> block(whole * dev::kPacketSize + tail);
    for (uint8_t& b : block)
        b = in.ConsumeIntegral<uint8_t>();
    std::vector<uint8_t> want = block;
    for (uint32_t i = 0; i < whole; ++i) {
        Packet p(want.begin() + i * 512, want.begin() + (i + 1) * 512);
        frame(p);
        std::copy(p.begin(), p.end(), want.begin() + i * 512);
    }
    const uint32_t sent = env.dumper.sendPackets(block.data(), uint32_t(block.size()));
    KD_FUZZ_CHECK(block == want);
    KD_FUZZ_CHECK(sent == block.size());
    KD_FUZZ_CHECK(readWholeFile(env.volume.file("CMD.CMD")) == want);
}

// The volume is gone: every send and read reports 0, nothing is written.
void unplugged(const Environment& env, FuzzedDataProvider& in)
{
    const std::string saved = env.dumper.dumperVolume();
    env.dumper.setDumperVolume(env.gone);
    const int32_t a = in.ConsumeIntegral<int32_t>(), v = in.ConsumeIntegral<int32_t>();
    uint8_t data[600];
    std::memset(data, 0xCC, sizeof data);
    KD_FUZZ_CHECK(env.dumper.deviceOps().writeCpu(&a, &v, 1) == 0);
    KD_FUZZ_CHECK(env.dumper.deviceOps().flashPrg(0x8000, data, sizeof data) == 0);
    KD_FUZZ_CHECK(env.dumper.deviceOps().writeCpuRun(0x6000, data, 3) == 0);
    KD_FUZZ_CHECK(env.dumper.configureFlash(1, 2, 3, 4) == 0);
    KD_FUZZ_CHECK(env.dumper.deviceOps().readCpu(0xE000, data, 1) == 0);
    KD_FUZZ_CHECK(env.dumper.deviceOps().readPpu(0, data, sizeof data) == 0);
    uint8_t key[16];
    std::memset(key, 0xCC, sizeof key);
    KD_FUZZ_CHECK(!env.dumper.fetchKeyBlock(key, sizeof key));
    for (uint8_t b : key)
        KD_FUZZ_CHECK(b == 0xCC); // the block keeps its content
    env.dumper.setDumperVolume(saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Environment env;
    static const bool installed = env.dumper.initDevice(0) == dev::kPacketSize;
    KD_FUZZ_CHECK(installed);

    FuzzedDataProvider in(data, size);
    // Every input starts from the same key, so a crash reproduces alone.
    const uint8_t zeroKey[8] = {};
    env.dumper.setPayloadKey(zeroKey, sizeof zeroKey);
    for (int n = 0; n < kMaxOperations && in.remaining_bytes() > 0; ++n) {
        const int operation = in.ConsumeIntegralInRange<int>(0, 11);
        switch (operation) {
        case 0:
        case 1:
        case 2: byteWrites(env, in, operation); break;
        case 3: flashData(env, in, false); break;
        case 4: flashData(env, in, true); break;
        case 5: byteRun(env, in); break;
        case 6: flashConfig(env, in); break;
        case 7: init(env, in); break;
        case 8: keyFetch(env, in); break;
        case 9: rawFraming(env, in); break;
        case 10: {
            const std::vector<uint8_t> key = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(1, 56));
            if (!key.empty())
                env.dumper.setPayloadKey(key.data(), uint32_t(key.size()));
            break;
        }
        case 11: unplugged(env, in); break;
        }
    }
    return 0;
}
