// The job's byte block: one heap block of the job's length, cleared when it
// is made, so that bytes a script never fills are saved as zeros rather
// than stale heap. A dump's record and the thread that takes its checksums
// share it (bytes()) instead of copying it: the job writes the block only
// before it hands it on, and once the worker lets go, whoever holds it last
// frees it.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <new>

namespace kd::jobs {

class ImageBuffer {
public:
    // The block anew: length bytes, all 0; false (and none) when it cannot be
    // had.
    bool allocate(int length)
    {
        reset();
        try {
            m_bytes = QByteArray(length, '\0');
        } catch (const std::bad_alloc&) {
            return false;
        }
        // Taken once: a write through it never detaches the bytes from those
        // who share them, so nothing written after they were handed on goes
        // unseen by them (the job writes nothing then).
        m_data = reinterpret_cast<uint8_t*>(m_bytes.data());
        return true;
    }
    void reset()
    {
        m_bytes = QByteArray();
        m_data = nullptr;
    }
    uint8_t* get() const { return m_data; }
    // The block, sharing its storage; empty when there is none.
    QByteArray bytes() const { return m_bytes; }
    bool operator==(std::nullptr_t) const { return m_data == nullptr; }
    bool operator!=(std::nullptr_t) const { return m_data != nullptr; }

private:
    QByteArray m_bytes;
    uint8_t* m_data = nullptr;
};

} // namespace kd::jobs
