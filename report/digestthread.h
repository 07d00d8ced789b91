// A dump's checksums taken on a thread of their own while the dump is read:
// the job hands over each range of the block as it arrives, and the ranges
// are hashed while the job's next reads wait on the device, woken a few
// hundred KiB at a time and once more when the last range has come. The
// thread runs
// at idle priority, so that it takes only time the job and the device leave
// unused (on a machine with one free core it would otherwise slow the dump
// it hashes), and the job's outcome does not wait for it: the dump's record
// carries it, and a report waits for the digests only when it is written.
// The waiter then hashes what is left itself, at its own priority, once the
// thread has put down the few KiB it holds. The thread keeps the block alive
// (it shares its storage); a range handed over must not change afterwards.
#pragma once

#include "report/digests.h"

#include <QByteArray>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

class QThread;

namespace kd::report {

class DumpDigestThread {
public:
    // block's first headerSize bytes are hashed first, as a DumpDigester
    // takes them; PRG and CHR follow in the same block.
    DumpDigestThread(const QByteArray& block, std::size_t headerSize);
    // Drops what is left to hash and waits for the thread.
    ~DumpDigestThread();
    DumpDigestThread(const DumpDigestThread&) = delete;
    DumpDigestThread& operator=(const DumpDigestThread&) = delete;

    // The next size bytes of PRG (or CHR) at offset of the block, in the
    // file's order: all of PRG, then CHR. Bytes that come out of that order
    // (PRG once CHR has begun) make the digests unusable, and wait() says so.
    void prg(std::size_t offset, std::size_t size) { post(Area::Prg, offset, size); }
    void chr(std::size_t offset, std::size_t size) { post(Area::Chr, offset, size); }
    // No more ranges come.
    void close();

    // The digests of every byte handed over (closing first); nothing when
    // they came out of order. From any thread, as often as asked.
    std::optional<DumpDigests> wait();

private:
    enum class Area { Prg, Chr };
    struct Range {
        Area area;
        std::size_t offset;
        std::size_t size;
    };

    void post(Area area, std::size_t offset, std::size_t size);
    void run();
    // Hashes one step of range; what is left of it stays in front.
    void hashStep(Range& range);
    // The digests begun with the header. Made by whoever hashes first: the
    // library's set-up for the first digest of a process takes a while,
    // and the thread can spend it while the job waits on the device.
    DumpDigester& digester();

    const QByteArray m_block;
    const std::size_t m_headerSize;
    // The thread's until it has ended, then the waiter's.
    std::optional<DumpDigester> m_digester;
    bool m_inOrder = true; // no PRG came after CHR

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Range> m_ranges;
    std::size_t m_waiting = 0; // bytes handed over since the thread was last woken
    bool m_closed = false;
    bool m_stop = false; // the thread puts its step down and ends

    std::mutex m_resultMutex; // the first wait() takes over and keeps the result
    bool m_done = false;
    std::optional<DumpDigests> m_result;

    std::unique_ptr<QThread> m_thread; // last: it starts once the rest is set up
};

} // namespace kd::report
