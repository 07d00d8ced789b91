#include "report/digestthread.h"

#include <QThread>

#include <algorithm>

namespace kd::report {

namespace {

// The most the thread hashes between two looks at whether a waiter wants
// the rest: at idle priority on a busy core a step may take long to finish.
constexpr std::size_t kStep = 4096;
// The thread is woken once this much waits, not after every range: a dump
// then wakes it a few times instead of hundreds. Each wake-up of the
// sleeping thread slowed the job's next command file by 35-40 us of its
// 0.5 ms under a USB high-speed device's timing here (the hashing itself,
// on another core, did not), 3 ms of a 90 ms dump.
constexpr std::size_t kWakeBytes = 256 * 1024;

const std::uint8_t* bytesOf(const QByteArray& block)
{
    return reinterpret_cast<const std::uint8_t*>(block.constData());
}

} // namespace

DumpDigestThread::DumpDigestThread(const QByteArray& block, std::size_t headerSize)
    : m_block(block)
    , m_headerSize(std::min(headerSize, std::size_t(block.size())))
    , m_thread(QThread::create([this]() { run(); }))
{
    m_thread->start(QThread::IdlePriority);
}

DumpDigestThread::~DumpDigestThread()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ranges.clear();
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread->wait();
}

void DumpDigestThread::post(Area area, std::size_t offset, std::size_t size)
{
    if (size == 0 || offset + size > std::size_t(m_block.size()))
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_closed)
            return;
        m_ranges.push_back(Range{area, offset, size});
        m_waiting += size;
        if (m_waiting < kWakeBytes)
            return;
        m_waiting = 0;
    }
    m_wake.notify_one();
}

void DumpDigestThread::close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
        m_waiting = 0;
    }
    // The rest is hashed now, before anyone asks for it.
    m_wake.notify_one();
}

DumpDigester& DumpDigestThread::digester()
{
    if (!m_digester)
        m_digester.emplace(bytesOf(m_block), m_headerSize);
    return *m_digester;
}

void DumpDigestThread::hashStep(Range& range)
{
    const std::size_t n = std::min(range.size, kStep);
    const std::uint8_t* data = bytesOf(m_block) + range.offset;
    if (range.area == Area::Chr)
        digester().chr(data, n);
    else if (!digester().prg(data, n))
        m_inOrder = false;
    range.offset += n;
    range.size -= n;
}

void DumpDigestThread::run()
{
    digester();
    for (;;) {
        Range range{};
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this]() { return m_stop || !m_ranges.empty(); });
            if (m_stop)
                return;
            range = m_ranges.front();
            m_ranges.pop_front();
        }
        // Outside the lock: the job hands over the next range meanwhile.
        hashStep(range);
        if (range.size > 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ranges.push_front(range);
        }
    }
}

std::optional<DumpDigests> DumpDigestThread::wait()
{
    std::lock_guard<std::mutex> result(m_resultMutex);
    if (m_done)
        return m_result;
    std::deque<Range> left;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
        m_stop = true;
    }
    m_wake.notify_one();
    // The thread ends once it has put down its step; its state is ours then.
    m_thread->wait();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        left.swap(m_ranges);
    }
    for (Range& range : left)
        while (range.size > 0)
            hashStep(range);
    m_done = true;
    if (m_inOrder)
        m_result = digester().finish();
    return m_result;
}

} // namespace kd::report
