#pragma once

#include <atomic>

namespace kq {

// A value written by one thread while others read it, ordered against nothing else. The quote figures are
// each meaningful alone: a reader may see a report between two fields of one update, never a torn number.
template <class T>
class RelaxedAtomic {
public:
    RelaxedAtomic() = default;
    RelaxedAtomic(const RelaxedAtomic&) = delete;
    RelaxedAtomic& operator=(const RelaxedAtomic&) = delete;

    T load() const { return m_value.load(std::memory_order_relaxed); }
    void store(T value) { m_value.store(value, std::memory_order_relaxed); }

private:
    std::atomic<T> m_value{};
};

}  // namespace kq
