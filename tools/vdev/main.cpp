// kdriver-vdev: a FUSE file system that behaves like the dumper's volume.
// The root holds CMD.CMD, DUMP.ROM and K-DRIVER.DMP; everything the device
// does happens in VirtualDevice, this file only serves the files.

#define FUSE_USE_VERSION 31
#include <fuse.h>

#include "board_registry.h"
#include "control.h"
#include "device.h"
#include "ines.h"
#include "recorder.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <getopt.h>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace kd::vdev;

namespace {

constexpr char kCmdName[] = "/CMD.CMD";
constexpr char kDumpName[] = "/DUMP.ROM";
constexpr char kIdName[] = "/K-DRIVER.DMP";
// Far above any batch the program sends (a whole 512 KiB chip is about
// 560 KiB of packets), low enough that a runaway writer cannot eat memory.
constexpr size_t kMaxBatch = 16 * 1024 * 1024;

enum class File { None, Root, Cmd, Dump, Id };

struct Options {
    std::string mountPoint;
    std::string image;
    std::string board;
    std::string sram;
    std::string record;
    std::string control;
    std::string stats;
    std::vector<std::string> faults;
    bool flash = false;
    bool foreground = false;
    bool debug = false;
    bool verbose = false;
    bool seeded = false;
    uint64_t seed = 0;
    long eraseMs = 2000;
};

struct State {
    Options options;
    std::unique_ptr<VirtualDevice> device;
    Recorder recorder;
    std::mutex mutex;
    std::vector<uint8_t> cmd; // the content of CMD.CMD: the last batch
    bool cmdPending = false;  // written since created/truncated, not executed yet
    std::string control;      // the control text last applied
    Faults baseFaults;        // from --fault; the control file adds to these
    // The cartridge in the slot, as the control file names it: empty for
    // the command line's, kNoCartridge for none, else the image's path.
    std::string inserted;
    // Cartridges out of the slot, by the same name, each with the SRAM its
    // battery keeps; the command line's is kept under "".
    std::map<std::string, std::unique_ptr<Board>> shelf;
    BatchReport lastReport;
    time_t mounted = 0;
};

State* g = nullptr;

File which(const char* path)
{
    if (std::strcmp(path, "/") == 0)
        return File::Root;
    if (std::strcmp(path, kCmdName) == 0)
        return File::Cmd;
    if (std::strcmp(path, kDumpName) == 0)
        return File::Dump;
    if (std::strcmp(path, kIdName) == 0)
        return File::Id;
    return File::None;
}

void saveSram()
{
    // The .sav belongs to the command line's cartridge, in the slot or not.
    Board* board = g->inserted.empty() ? g->device->board() : g->shelf.count("") ? g->shelf[""].get() : nullptr;
    if (g->options.sram.empty() || !board || !board->hasSram())
        return;
    std::string error;
    if (!saveSramFile(g->options.sram, *board->sram(), error))
        std::fprintf(stderr, "kdriver-vdev: %s\n", error.c_str());
}

// Builds the board of a cartridge put in through the control file: the
// image's mapper on mask ROM, with SRAM when the image has a battery.
std::unique_ptr<Board> makeCartridge(const std::string& path, std::string& error)
{
    InesImage image;
    if (!loadInes(path, image, error))
        return nullptr;
    const BoardInfo* info = findBoard(image.mapper, false);
    if (!info) {
        error = "mapper " + std::to_string(image.mapper) + " is not modelled";
        return nullptr;
    }
    BoardSetup setup;
    setup.prg = image.prg;
    setup.chr = image.chr;
    setup.mirroring = image.mirroring;
    setup.sram = image.battery;
    setup.eraseTime = std::chrono::milliseconds(g->options.eraseMs);
    return info->make(setup);
}

// Takes the cartridge in the slot out onto the shelf and puts `name` in: a
// cartridge seen before comes back from the shelf with its SRAM, a new one
// is built from its image. A cartridge that cannot be built leaves the
// slot as it was.
void insertCartridge(const std::string& name)
{
    if (name == g->inserted)
        return;
    std::unique_ptr<Board> next;
    if (name != kNoCartridge) {
        auto kept = g->shelf.find(name);
        if (kept != g->shelf.end()) {
            next = std::move(kept->second);
            g->shelf.erase(kept);
        } else if (!name.empty()) { // the command line's slot may have been empty
            std::string path = name;
            if (path[0] != '/') {
                const size_t slash = g->options.control.rfind('/');
                path = g->options.control.substr(0, slash + 1) + path;
            }
            std::string error;
            next = makeCartridge(path, error);
            if (!next) {
                std::fprintf(stderr, "kdriver-vdev: control: cartridge %s: %s\n", name.c_str(), error.c_str());
                return;
            }
        }
    }
    std::unique_ptr<Board> out = g->device->swapCartridge(std::move(next));
    if (out)
        g->shelf[g->inserted] = std::move(out);
    g->inserted = name;
}

// The control file is read at the start of every file operation, so a
// fault written into it holds for the very next access to the volume. It
// states the faults in force: whenever it changes, the faults start again
// from the command line's and its lines apply in order. A change that no
// file operation saw is thereby never half-applied.
void pollControl()
{
    if (g->options.control.empty())
        return;
    std::ifstream in(g->options.control);
    if (!in)
        return;
    std::stringstream text;
    text << in.rdbuf();
    if (text.str() == g->control)
        return;
    g->control = text.str();
    Faults faults = g->baseFaults;
    ControlEffect effect;
    std::string error;
    if (!applyControlText(g->control, faults, effect, error))
        std::fprintf(stderr, "kdriver-vdev: control: %s\n", error.c_str());
    g->device->setFaults(faults);
    insertCartridge(effect.cartridge);
    if (effect.saveSram)
        saveSram();
}

// Common entry of every operation: the control file first, then the fault
// that makes the whole volume fail. The root stays visible so that the mount
// point itself can still be inspected and unmounted.
int enter(File f)
{
    pollControl();
    if (f == File::None)
        return -ENOENT;
    if (g->device->faults().unplugged && f != File::Root)
        return -EIO;
    return 0;
}

void writeStats()
{
    if (g->options.stats.empty())
        return;
    std::string error;
    if (!writeStatsFile(g->options.stats, g->device->stats(), g->lastReport, error))
        std::fprintf(stderr, "kdriver-vdev: %s\n", error.c_str());
}

void runBatch()
{
    g->cmdPending = false;
    g->lastReport = g->device->executeBatch(g->cmd.data(), g->cmd.size());
    const uint64_t index = g->device->stats().batches;
    std::string error;
    if (!g->recorder.record(index, g->cmd.data(), g->cmd.size(), g->lastReport, error))
        std::fprintf(stderr, "kdriver-vdev: %s\n", error.c_str());
    writeStats();
    if (g->options.verbose)
        std::fprintf(stderr, "%s\n", Recorder::logLine(index, g->lastReport).c_str());
}

void startBatch()
{
    g->cmd.clear();
    g->cmdPending = true;
}

void* vInit(struct fuse_conn_info* conn, struct fuse_config* cfg)
{
    (void)conn;
    // Nothing may be cached: every read must reach the cartridge model, and
    // the size of CMD.CMD changes with each batch.
    cfg->direct_io = 1;
    cfg->kernel_cache = 0;
    cfg->attr_timeout = 0;
    cfg->entry_timeout = 0;
    cfg->negative_timeout = 0;
    return nullptr;
}

void vDestroy(void*)
{
    std::lock_guard<std::mutex> lock(g->mutex);
    saveSram();
}

int vGetattr(const char* path, struct stat* st, struct fuse_file_info*)
{
    std::lock_guard<std::mutex> lock(g->mutex);
    const File f = which(path);
    if (int r = enter(f))
        return r;
    std::memset(st, 0, sizeof *st);
    st->st_uid = ::getuid();
    st->st_gid = ::getgid();
    st->st_atime = st->st_mtime = st->st_ctime = g->mounted;
    switch (f) {
    case File::Root:
        st->st_mode = S_IFDIR | 0755;
        st->st_nlink = 2;
        return 0;
    case File::Cmd:
        st->st_mode = S_IFREG | 0644;
        st->st_size = static_cast<off_t>(g->cmd.size());
        break;
    case File::Dump:
        st->st_mode = S_IFREG | 0444;
        st->st_size = VirtualDevice::kDumpSize;
        break;
    case File::Id:
        st->st_mode = S_IFREG | 0444;
        st->st_size = VirtualDevice::kIdFileSize;
        break;
    case File::None: return -ENOENT;
    }
    st->st_nlink = 1;
    st->st_blksize = 512;
    st->st_blocks = (st->st_size + 511) / 512;
    return 0;
}

int vReaddir(const char* path, void* buf, fuse_fill_dir_t fill, off_t, struct fuse_file_info*, enum fuse_readdir_flags)
{
    std::lock_guard<std::mutex> lock(g->mutex);
    const File f = which(path);
    if (f != File::Root)
        return f == File::None ? -ENOENT : -ENOTDIR;
    pollControl();
    if (g->device->faults().unplugged)
        return -EIO;
    for (const char* name : {".", "..", kCmdName + 1, kDumpName + 1, kIdName + 1})
        fill(buf, name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    return 0;
}

int vOpen(const char* path, struct fuse_file_info* fi)
{
    std::lock_guard<std::mutex> lock(g->mutex);
    const File f = which(path);
    if (int r = enter(f))
        return r;
    if (f == File::Root)
        return -EISDIR;
    if (f != File::Cmd && (fi->flags & O_ACCMODE) != O_RDONLY)
        return -EACCES;
    if (f == File::Cmd && (fi->flags & O_TRUNC))
        startBatch();
    fi->direct_io = 1;
    return 0;
}

int vCreate(const char* path, mode_t, struct fuse_file_info* fi)
{
    std::lock_guard<std::mutex> lock(g->mutex);
    const File f = which(path);
    if (f == File::None)
        return -EACCES; // the volume holds exactly its three files
    if (int r = enter(f))
        return r;
    if (f != File::Cmd)
        return -EACCES;
    startBatch();
    fi->direct_io = 1;
    return 0;
}

int vTruncate(const char* path, off_t size, struct fuse_file_info*)
{
    std::lock_guard<std::mutex> lock(g->mutex);
    const File f = which(path);
    if (int r = enter(f))
        return r;
    if (f != File::Cmd)
        return -EACCES;
    if (size < 0 || static_cast<size_t>(size) > kMaxBatch)
        return -EFBIG;
    if (size == 0)
        startBatch();
    else
        g->cmd.resize(static_cast<size_t>(size), 0);
    return 0;
}

int vRead(const char* path, char* buf, size_t size, off_t off, struct fuse_file_info*)
{
    std::lock_guard<std::mutex> lock(g->mutex);
    const File f = which(path);
    if (int r = enter(f))
        return r;
    if (off < 0)
        return -EINVAL;
    size = std::min<size_t>(size, INT_MAX);
    uint8_t* out = reinterpret_cast<uint8_t*>(buf);
    const uint64_t offset = static_cast<uint64_t>(off);
    switch (f) {
    case File::Dump: {
        if (offset >= VirtualDevice::kDumpSize)
            return 0;
        // A read cut short: whole 512-byte sectors, half of what was asked.
        if (g->device->chance(g->device->faults().shortReadRate))
            size = (size / 2) & ~size_t(511);
        return static_cast<int>(g->device->readDump(static_cast<uint32_t>(offset), out, size));
    }
    case File::Id:
        if (g->device->faults().noKey && offset < VirtualDevice::kKeyBlockSize)
            return -EIO;
        return offset >= VirtualDevice::kIdFileSize
                   ? 0
                   : static_cast<int>(g->device->readIdFile(static_cast<uint32_t>(offset), out, size));
    case File::Cmd: {
        if (offset >= g->cmd.size())
            return 0;
        const size_t n = std::min<size_t>(size, g->cmd.size() - offset);
        std::memcpy(out, g->cmd.data() + offset, n);
        return static_cast<int>(n);
    }
    default: return -EISDIR;
    }
}

int vWrite(const char* path, const char* buf, size_t size, off_t off, struct fuse_file_info*)
{
    std::lock_guard<std::mutex> lock(g->mutex);
    const File f = which(path);
    if (int r = enter(f))
        return r;
    if (f != File::Cmd)
        return -EACCES;
    if (off < 0 || static_cast<uint64_t>(off) + size > kMaxBatch)
        return -EFBIG;
    // A send that fails on the bus: the writer is told, the batch is lost.
    if (g->device->chance(g->device->faults().sendFailRate)) {
        g->cmd.clear();
        g->cmdPending = false;
        return -EIO;
    }
    const size_t end = static_cast<size_t>(off) + size;
    if (g->cmd.size() < end)
        g->cmd.resize(end, 0);
    std::memcpy(g->cmd.data() + off, buf, size);
    g->cmdPending = true;
    return static_cast<int>(size);
}

// close() in the writer returns after flush; release comes later and
// asynchronously. Executing here means the writer's next read already sees
// the batch's effect.
int vFlush(const char* path, struct fuse_file_info*)
{
    std::lock_guard<std::mutex> lock(g->mutex);
    const File f = which(path);
    if (int r = enter(f))
        return r;
    // A flush before any data arrived is a second descriptor closing (a
    // shell forks after opening the redirection), not the end of a batch.
    if (f == File::Cmd && g->cmdPending && !g->cmd.empty())
        runBatch();
    return 0;
}

int vRelease(const char* path, struct fuse_file_info*)
{
    std::lock_guard<std::mutex> lock(g->mutex);
    // A writer that never flushed (it cannot, normally) still gets its batch.
    if (which(path) == File::Cmd && g->cmdPending && !g->cmd.empty() && !g->device->faults().unplugged)
        runBatch();
    return 0;
}

int vFsync(const char* path, int, struct fuse_file_info*)
{
    std::lock_guard<std::mutex> lock(g->mutex);
    return enter(which(path));
}

// The time stamps are ignored; their type is whatever the FUSE callback
// this fills takes.
template <typename Stamps>
int vUtimens(const char* path, const Stamps*, struct fuse_file_info*)
{
    std::lock_guard<std::mutex> lock(g->mutex);
    return enter(which(path));
}

// `text` broken into lines of at most 80 columns, every line after the
// first indented to the option descriptions' column.
std::string wrapHelp(const std::string& text)
{
    constexpr size_t kIndent = 24, kWidth = 80;
    std::string out, line;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (!line.empty() && kIndent + line.size() + 1 + word.size() > kWidth) {
            out += line + "\n" + std::string(kIndent, ' ');
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

// The --fault and --control descriptions, from the table of control words.
std::string faultHelp()
{
    std::string text = "start with a fault (may be repeated):";
    const char* sep = " ";
    for (const ControlWord& w : controlWords()) {
        if (w.kind == ControlWord::Kind::Action || w.kind == ControlWord::Kind::File)
            continue;
        text += sep + std::string(w.name) + (w.kind == ControlWord::Kind::Rate ? "=RATE" : "") + " (" + w.help + ")";
        sep = ", ";
    }
    return wrapHelp(text);
}

std::string controlHelp()
{
    std::string text = "control file outside the volume, re-read before every file operation. It lists the "
                       "faults in force on top of --fault, one per line:";
    const char* sep = " ";
    for (const ControlWord& w : controlWords()) {
        const char* arg = w.kind == ControlWord::Kind::Switch ? " on|off"
                          : w.kind == ControlWord::Kind::Rate ? " RATE"
                          : w.kind == ControlWord::Kind::File ? " FILE|none"
                                                              : "";
        text += sep + ("'" + std::string(w.name) + arg + "'");
        if (w.kind == ControlWord::Kind::Action || w.kind == ControlWord::Kind::File)
            text += std::string(" (") + w.help + ")";
        sep = ", ";
    }
    return wrapHelp(text
                    + ". A relative FILE is taken from the control file's folder; without a "
                      "'cartridge' line the slot holds the command line's cartridge. Rewrite the whole "
                      "file to change the faults. Created empty if missing");
}

void usage(FILE* out)
{
    const std::string fault = faultHelp(), control = controlHelp();
    std::fprintf(out,
                 "Usage: kdriver-vdev [options] MOUNTPOINT [IMAGE.nes]\n"
                 "\n"
                 "Mounts a virtual dumper at MOUNTPOINT: CMD.CMD, DUMP.ROM and K-DRIVER.DMP\n"
                 "behave like the device's volume, with the cartridge IMAGE inserted.\n"
                 "Without an image (and without --board) the slot is empty: reads give 0xFF.\n"
                 "\n"
                 "Options:\n"
                 "  -i, --image FILE      cartridge image (iNES .nes); same as the 2nd argument\n"
                 "  -b, --board NAME      board to emulate instead of the image's mapper:\n"
                 "                        a name below or a mapper number\n"
                 "      --flash           use the flash variant of the image's board (mapper 0:\n"
                 "                        nrom-flash, 4: mmc3-flash; mapper 30 is always flash);\n"
                 "                        the image becomes the flash chips' initial content\n"
                 "  -s, --sram FILE       battery SRAM backed by FILE (.sav): loaded at start,\n"
                 "                        written back at unmount and on 'save-sram'. Gives the\n"
                 "                        board SRAM even when the image has no battery bit\n"
                 "  -e, --erase-time MS   duration of a flash chip or sector erase (default 2000)\n"
                 "  -F, --fault FAULT     %s\n"
                 "  -c, --control FILE    %s\n"
                 "  -S, --stats FILE      counters (batches, packets, rejected, batches with a\n"
                 "                        start command, and the same for the last batch)\n"
                 "                        rewritten after every batch\n"
                 "      --seed N          seed for key blocks and flaky reads (default: random)\n"
                 "  -r, --record DIR      write each batch to DIR/batch-NNNNNN.bin and one line\n"
                 "                        per batch to DIR/batches.log\n"
                 "  -f, --foreground      stay in the foreground (default: run as a daemon)\n"
                 "  -v, --verbose         print each batch's log line on stderr\n"
                 "  -d, --debug           FUSE debug output (implies --foreground)\n"
                 "  -h, --help            this text\n"
                 "\n"
                 "Boards:\n",
                 fault.c_str(), control.c_str());
    for (const BoardInfo& b : boardList())
        std::fprintf(out, "  %-12s %s\n", b.name, b.description);
    std::fprintf(out, "\n"
                      "The file system unmounts itself when the process ends (auto_unmount);\n"
                      "stop it with 'fusermount3 -u MOUNTPOINT' or by signalling the process.\n");
}

std::string absolute(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd))
        return path;
    return std::string(cwd) + "/" + path;
}

bool parseOptions(int argc, char** argv, Options& o, int& exitCode)
{
    enum { kOptFlash = 1000, kOptSeed };
    static const struct option longOptions[] = {{"image", required_argument, nullptr, 'i'},
                                                {"board", required_argument, nullptr, 'b'},
                                                {"flash", no_argument, nullptr, kOptFlash},
                                                {"sram", required_argument, nullptr, 's'},
                                                {"erase-time", required_argument, nullptr, 'e'},
                                                {"fault", required_argument, nullptr, 'F'},
                                                {"control", required_argument, nullptr, 'c'},
                                                {"stats", required_argument, nullptr, 'S'},
                                                {"seed", required_argument, nullptr, kOptSeed},
                                                {"record", required_argument, nullptr, 'r'},
                                                {"foreground", no_argument, nullptr, 'f'},
                                                {"verbose", no_argument, nullptr, 'v'},
                                                {"debug", no_argument, nullptr, 'd'},
                                                {"help", no_argument, nullptr, 'h'},
                                                {nullptr, 0, nullptr, 0}};
    int c;
    while ((c = getopt_long(argc, argv, "i:b:s:e:F:c:S:r:fvdh", longOptions, nullptr)) != -1) {
        char* end = nullptr;
        switch (c) {
        case 'i': o.image = optarg; break;
        case 'b': o.board = optarg; break;
        case kOptFlash: o.flash = true; break;
        case 's': o.sram = optarg; break;
        case 'e':
            o.eraseMs = std::strtol(optarg, &end, 10);
            if (*end || o.eraseMs < 0) {
                std::fprintf(stderr, "kdriver-vdev: --erase-time needs milliseconds\n");
                exitCode = 2;
                return false;
            }
            break;
        case 'F': o.faults.push_back(optarg); break;
        case 'c': o.control = optarg; break;
        case 'S': o.stats = optarg; break;
        case kOptSeed:
            o.seed = std::strtoull(optarg, &end, 0);
            if (*end) {
                std::fprintf(stderr, "kdriver-vdev: --seed needs a number\n");
                exitCode = 2;
                return false;
            }
            o.seeded = true;
            break;
        case 'r': o.record = optarg; break;
        case 'f': o.foreground = true; break;
        case 'v': o.verbose = true; break;
        case 'd': o.debug = o.foreground = true; break;
        case 'h':
            usage(stdout);
            exitCode = 0;
            return false;
        default:
            usage(stderr);
            exitCode = 2;
            return false;
        }
    }
    if (optind < argc)
        o.mountPoint = argv[optind++];
    if (optind < argc && o.image.empty())
        o.image = argv[optind++];
    if (o.mountPoint.empty() || optind < argc) {
        usage(stderr);
        exitCode = 2;
        return false;
    }
    return true;
}

// The board in the slot: the one --board names, else the image's mapper's;
// none (an empty slot) without either. image is nullptr without an image.
bool chooseBoard(const Options& o, const InesImage* image, const BoardInfo*& info, std::string& error)
{
    info = nullptr;
    if (!o.board.empty()) {
        info = findBoard(o.board, o.flash);
        if (!info) {
            error = "unknown board '" + o.board + "' (see --help)";
            return false;
        }
    } else if (image) {
        info = findBoard(image->mapper, o.flash);
        if (!info) {
            error = "mapper " + std::to_string(image->mapper) + " is not modelled; choose one with --board";
            return false;
        }
    }
    if (info && o.flash && !info->flash)
        std::fprintf(stderr, "kdriver-vdev: board %s has no flash variant; using mask ROM\n", info->name);
    if (info && !image && !info->flash) {
        error = std::string("board ") + info->name + " needs a cartridge image";
        return false;
    }
    return true;
}

bool buildDevice(State& s, std::string& error)
{
    const Options& o = s.options;
    InesImage image;
    const bool haveImage = !o.image.empty();
    if (haveImage && !loadInes(o.image, image, error))
        return false;
    const BoardInfo* info = nullptr;
    if (!chooseBoard(o, haveImage ? &image : nullptr, info, error))
        return false;

    std::unique_ptr<Board> board;
    if (info) {
        BoardSetup setup;
        setup.prg = image.prg;
        setup.chr = image.chr;
        setup.mirroring = image.mirroring;
        setup.sram = image.battery || !o.sram.empty();
        setup.eraseTime = std::chrono::milliseconds(o.eraseMs);
        board = info->make(setup);
        if (board->hasSram() && !o.sram.empty() && !loadSramFile(o.sram, *board->sram(), error))
            return false;
    }
    const uint64_t seed = o.seeded ? o.seed : (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    s.device = std::make_unique<VirtualDevice>(std::move(board), seed);

    Faults faults;
    for (const std::string& f : o.faults) {
        if (!applyFaultOption(f, faults, error)) {
            error = "--fault " + f + ": " + error;
            return false;
        }
    }
    s.baseFaults = faults;
    s.device->setFaults(faults);

    if (!o.record.empty() && !s.recorder.open(o.record, error))
        return false;
    if (!o.control.empty()) {
        struct stat st;
        if (::stat(o.control.c_str(), &st) != 0)
            std::ofstream(o.control).flush();
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    static State state;
    g = &state;
    int exitCode = 0;
    if (!parseOptions(argc, argv, state.options, exitCode))
        return exitCode;
    Options& o = state.options;
    // A daemon changes to "/", so every path we keep must be absolute.
    for (std::string* p : {&o.sram, &o.record, &o.control, &o.stats})
        *p = absolute(*p);

    struct stat st;
    if (::stat(o.mountPoint.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "kdriver-vdev: mount point %s is not a directory\n", o.mountPoint.c_str());
        return 1;
    }
    std::string error;
    if (!buildDevice(state, error)) {
        std::fprintf(stderr, "kdriver-vdev: %s\n", error.c_str());
        return 1;
    }
    state.mounted = std::time(nullptr);
    pollControl();
    writeStats();

    struct fuse_operations ops {};
    ops.init = vInit;
    ops.destroy = vDestroy;
    ops.getattr = vGetattr;
    ops.readdir = vReaddir;
    ops.open = vOpen;
    ops.create = vCreate;
    ops.truncate = vTruncate;
    ops.read = vRead;
    ops.write = vWrite;
    ops.flush = vFlush;
    ops.release = vRelease;
    ops.fsync = vFsync;
    ops.utimens = vUtimens;

    std::vector<std::string> args = {argv[0], o.mountPoint, "-s", "-o",
                                     "auto_unmount,fsname=kdriver-vdev,subtype=kdriver-vdev"};
    if (o.foreground)
        args.push_back("-f");
    if (o.debug)
        args.push_back("-d");
    std::vector<char*> fuseArgv;
    for (std::string& a : args)
        fuseArgv.push_back(a.data());
    fuseArgv.push_back(nullptr);
    return fuse_main(static_cast<int>(args.size()), fuseArgv.data(), &ops, nullptr);
}
