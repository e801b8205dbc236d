#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace kq {

// Holds the current immutable snapshot of a table that a reload replaces while other threads read it. A
// reader takes its own reference and keeps a whole table for as long as it holds it; a reload builds the
// new table aside and swaps it in. The lock guards only the pointer, never the work on a table, and the
// replaced table is released outside it. (std::atomic<std::shared_ptr> would do the same, but the standard
// library's lock-bit form of it is opaque to ThreadSanitizer, which must be able to check these tables.)
template <typename T>
class SnapshotSlot {
public:
    SnapshotSlot() = default;
    explicit SnapshotSlot(std::shared_ptr<const T> value) : m_value(std::move(value)) {}
    SnapshotSlot(const SnapshotSlot&) = delete;
    SnapshotSlot& operator=(const SnapshotSlot&) = delete;

    std::shared_ptr<const T> load() const {
        std::lock_guard lock(m_mutex);
        return m_value;
    }

    void store(std::shared_ptr<const T> value) {
        {
            std::lock_guard lock(m_mutex);
            m_value.swap(value);
        }
        // `value` now holds the replaced table, released here without the lock.
    }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const T> m_value;  // guarded by m_mutex
};

}  // namespace kq
