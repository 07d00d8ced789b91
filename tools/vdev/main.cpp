// kdriver-vdev: a FUSE file system that behaves like the dumper's volume.
// The root holds CMD.CMD, DUMP.ROM and K-DRIVER.DMP; what each file
// operation does happens in VirtualVolume (volume.h), the same as for a
// program in the same process; this file only hands FUSE's callbacks to it.

#define FUSE_USE_VERSION 31
#include "board_registry.h"
#include "control.h"
#include "volume.h"

#include <fuse.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace kd::vdev;

namespace {

struct Options {
    std::string mountPoint;
    VolumeSettings volume;
    bool foreground = false;
    bool debug = false;
};

// The one volume this process serves; FUSE's callbacks take no context of
// ours, so they reach it here.
VirtualVolume* g = nullptr;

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

void vDestroy(void*) { g->finish(); }

int vGetattr(const char* path, struct stat* st, struct fuse_file_info*)
{
    VolumeFileStatus status;
    if (int r = g->getattr(volumeFile(path), status))
        return r;
    std::memset(st, 0, sizeof *st);
    st->st_uid = ::getuid();
    st->st_gid = ::getgid();
    st->st_atime = st->st_mtime = st->st_ctime = g->startedAt();
    if (status.directory) {
        st->st_mode = S_IFDIR | 0755;
        st->st_nlink = 2;
        return 0;
    }
    st->st_mode = S_IFREG | (status.writable ? 0644 : 0444);
    st->st_size = static_cast<off_t>(status.size);
    st->st_nlink = 1;
    st->st_blksize = 512;
    st->st_blocks = (st->st_size + 511) / 512;
    return 0;
}

int vReaddir(const char* path, void* buf, fuse_fill_dir_t fill, off_t, struct fuse_file_info*, enum fuse_readdir_flags)
{
    if (int r = g->listRoot(volumeFile(path)))
        return r;
    for (const char* name : {".", ".."})
        fill(buf, name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    for (const char* name : volumeFileNames())
        fill(buf, name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    return 0;
}

int vOpen(const char* path, struct fuse_file_info* fi)
{
    if (int r = g->open(volumeFile(path), fi->flags))
        return r;
    fi->direct_io = 1;
    return 0;
}

int vCreate(const char* path, mode_t, struct fuse_file_info* fi)
{
    if (int r = g->create(volumeFile(path)))
        return r;
    fi->direct_io = 1;
    return 0;
}

int vTruncate(const char* path, off_t size, struct fuse_file_info*)
{
    return g->truncate(volumeFile(path), static_cast<int64_t>(size));
}

int vRead(const char* path, char* buf, size_t size, off_t off, struct fuse_file_info*)
{
    if (off < 0)
        return -EINVAL;
    return g->read(volumeFile(path), static_cast<uint64_t>(off), reinterpret_cast<uint8_t*>(buf), size);
}

int vWrite(const char* path, const char* buf, size_t size, off_t off, struct fuse_file_info*)
{
    if (off < 0)
        return -EFBIG;
    return g->write(volumeFile(path), static_cast<uint64_t>(off), reinterpret_cast<const uint8_t*>(buf), size);
}

int vFlush(const char* path, struct fuse_file_info*) { return g->flush(volumeFile(path)); }

int vRelease(const char* path, struct fuse_file_info*) { return g->release(volumeFile(path)); }

int vFsync(const char* path, int, struct fuse_file_info*) { return g->touch(volumeFile(path)); }

// The time stamps are ignored; their type is whatever the FUSE callback
// this fills takes.
template <typename Stamps>
int vUtimens(const char* path, const Stamps*, struct fuse_file_info*)
{
    return g->touch(volumeFile(path));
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
        const std::string arg = w.kind == ControlWord::Kind::Rate   ? "=RATE"
                                : w.kind == ControlWord::Kind::List ? std::string("=") + w.example
                                                                    : "";
        text += sep + std::string(w.name) + arg + " (" + w.help + ")";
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
        const std::string arg = w.kind == ControlWord::Kind::Switch ? " on|off"
                                : w.kind == ControlWord::Kind::Rate ? " RATE"
                                : w.kind == ControlWord::Kind::File ? " FILE|none"
                                : w.kind == ControlWord::Kind::List ? std::string(" ") + w.example + "|none"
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
                 "                        nrom-flash, 4: mmc3-flash, ...; mapper 30 is always\n"
                 "                        flash); the image becomes the flash chips' initial content\n"
                 "      --flash-chip NAME the part in a flash board's PRG socket, and in its CHR\n"
                 "                        socket unless --chr-flash-chip names another (chips below)\n"
                 "      --chr-flash-chip NAME  the part in a flash board's CHR socket\n"
                 "  -s, --sram FILE       battery SRAM backed by FILE (.sav): loaded at start,\n"
                 "                        written back at unmount and on 'save-sram'. Gives the\n"
                 "                        board SRAM even when the image has no battery bit\n"
                 "  -e, --erase-time MS   duration of every flash chip or sector erase (default:\n"
                 "                        the chip's typical times from its data sheet)\n"
                 "  -F, --fault FAULT     %s\n"
                 "  -c, --control FILE    %s\n"
                 "  -S, --stats FILE      counters (batches, packets, rejected, batches with a\n"
                 "                        start command, bytes read from DUMP.ROM and from\n"
                 "                        K-DRIVER.DMP, flash erases started and bytes\n"
                 "                        programmed, reads of each PRG and CHR page, and\n"
                 "                        the same for the last batch)\n"
                 "                        rewritten after every batch\n"
                 "  -l, --latency MODEL   answer as slowly as a USB dumper: sleep per command\n"
                 "                        file and per KiB read. full: 1 ms and 1 ms (USB full\n"
                 "                        speed), high: 0.25 ms and 0.033 ms (high speed), or\n"
                 "                        CMD_MS,KIB_MS (default: memory speed)\n"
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
    std::fprintf(out, "\nFlash chips (by default a board's usual part, most often the SST39SF040):\n");
    for (const FlashChipModel& m : flashChipModels())
        std::fprintf(out, "  %-12s %3u KiB, ID %02X %02X, %u KiB sectors\n", m.name, unsigned(m.size / 1024),
                     unsigned(m.manufacturerId), unsigned(m.deviceId), unsigned(m.sectorSize / 1024));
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
    enum { kOptFlash = 1000, kOptSeed, kOptFlashChip, kOptChrFlashChip };
    static const struct option longOptions[] = {{"image", required_argument, nullptr, 'i'},
                                                {"board", required_argument, nullptr, 'b'},
                                                {"flash", no_argument, nullptr, kOptFlash},
                                                {"flash-chip", required_argument, nullptr, kOptFlashChip},
                                                {"chr-flash-chip", required_argument, nullptr, kOptChrFlashChip},
                                                {"sram", required_argument, nullptr, 's'},
                                                {"erase-time", required_argument, nullptr, 'e'},
                                                {"fault", required_argument, nullptr, 'F'},
                                                {"control", required_argument, nullptr, 'c'},
                                                {"stats", required_argument, nullptr, 'S'},
                                                {"latency", required_argument, nullptr, 'l'},
                                                {"seed", required_argument, nullptr, kOptSeed},
                                                {"record", required_argument, nullptr, 'r'},
                                                {"foreground", no_argument, nullptr, 'f'},
                                                {"verbose", no_argument, nullptr, 'v'},
                                                {"debug", no_argument, nullptr, 'd'},
                                                {"help", no_argument, nullptr, 'h'},
                                                {nullptr, 0, nullptr, 0}};
    int c;
    while ((c = getopt_long(argc, argv, "i:b:s:e:F:c:S:l:r:fvdh", longOptions, nullptr)) != -1) {
        char* end = nullptr;
        switch (c) {
        case 'i': o.volume.image = optarg; break;
        case 'b': o.volume.board = optarg; break;
        case kOptFlash: o.volume.flash = true; break;
        case kOptFlashChip: o.volume.prgChip = optarg; break;
        case kOptChrFlashChip: o.volume.chrChip = optarg; break;
        case 's': o.volume.sram = optarg; break;
        case 'e':
            o.volume.eraseMs = std::strtol(optarg, &end, 10);
            if (*end || o.volume.eraseMs < 0) {
                std::fprintf(stderr, "kdriver-vdev: --erase-time needs milliseconds\n");
                exitCode = 2;
                return false;
            }
            break;
        case 'F': o.volume.faults.push_back(optarg); break;
        case 'c': o.volume.control = optarg; break;
        case 'S': o.volume.stats = optarg; break;
        case 'l': {
            std::string error;
            if (!parseLatency(optarg, o.volume.latency, error)) {
                std::fprintf(stderr, "kdriver-vdev: %s\n", error.c_str());
                exitCode = 2;
                return false;
            }
            break;
        }
        case kOptSeed:
            o.volume.seed = std::strtoull(optarg, &end, 0);
            if (*end) {
                std::fprintf(stderr, "kdriver-vdev: --seed needs a number\n");
                exitCode = 2;
                return false;
            }
            o.volume.seeded = true;
            break;
        case 'r': o.volume.record = optarg; break;
        case 'f': o.foreground = true; break;
        case 'v': o.volume.verbose = true; break;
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
    if (optind < argc && o.volume.image.empty())
        o.volume.image = argv[optind++];
    if (o.mountPoint.empty() || optind < argc) {
        usage(stderr);
        exitCode = 2;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    static Options options;
    int exitCode = 0;
    if (!parseOptions(argc, argv, options, exitCode))
        return exitCode;
    VolumeSettings& v = options.volume;
    // A daemon changes to "/", so every path we keep must be absolute.
    for (std::string* p : {&v.sram, &v.record, &v.control, &v.stats})
        *p = absolute(*p);

    struct stat st;
    if (::stat(options.mountPoint.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "kdriver-vdev: mount point %s is not a directory\n", options.mountPoint.c_str());
        return 1;
    }
    static VirtualVolume volume;
    g = &volume;
    std::string error;
    if (!volume.start(v, error)) {
        std::fprintf(stderr, "kdriver-vdev: %s\n", error.c_str());
        return 1;
    }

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

    std::vector<std::string> args = {argv[0], options.mountPoint, "-s", "-o",
                                     "auto_unmount,fsname=kdriver-vdev,subtype=kdriver-vdev"};
    if (options.foreground)
        args.push_back("-f");
    if (options.debug)
        args.push_back("-d");
    std::vector<char*> fuseArgv;
    for (std::string& a : args)
        fuseArgv.push_back(a.data());
    fuseArgv.push_back(nullptr);
    return fuse_main(static_cast<int>(args.size()), fuseArgv.data(), &ops, nullptr);
}
