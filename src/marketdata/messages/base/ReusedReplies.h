#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>

namespace kq {

// The replies of one class kept for reuse by the thread that parses them, so that the busiest pushes are not
// allocated and freed once per frame. A kept reply is handed out again only once nobody else holds it, and
// then it is destroyed and made anew where it lies: nothing of the frame it last held reaches the next one.
// A reply still held when its slot comes round again is left to its holders and the slot gets a new one.
//
// Replies taken here must not be watched through a weak_ptr: a weak holder could revive one while it is
// remade.
template <class T>
class ReusedReplies {
public:
    static constexpr size_t kSlots = 16;

    // A default-made T.
    static std::shared_ptr<T> take() {
        thread_local ReusedReplies replies;
        return replies.next();
    }

private:
    std::shared_ptr<T> next() {
#if defined(__SANITIZE_THREAD__)
        // ThreadSanitizer does not model a standalone fence, so it would take the reuse below for a race (and
        // GCC warns of the fence): under it every reply is new.
        return std::make_shared<T>();
#else
        std::shared_ptr<T>& slot = m_slots[m_cursor];
        m_cursor = (m_cursor + 1) % kSlots;
        if (slot && slot.use_count() == 1) {
            // The last other holder let go with a release; this pairs with it before the reply is touched.
            std::atomic_thread_fence(std::memory_order_acquire);
            T* reply = slot.get();
            std::destroy_at(reply);
            std::construct_at(reply);
            return slot;
        }
        slot = std::make_shared<T>();
        return slot;
#endif
    }

    std::array<std::shared_ptr<T>, kSlots> m_slots;
    size_t m_cursor = 0;
};

}  // namespace kq
