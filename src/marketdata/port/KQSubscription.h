#pragma once

#include <functional>
#include <utility>

namespace kq {

// A subscription to the market-data service, held by the subscriber. Destroying (or resetting) it ends the
// subscription; a subscriber keeps it exactly as long as it wants to hear replies and pushes. Move-only.
class KQSubscription {
public:
    KQSubscription() = default;
    // `end` runs once, when the token is reset or destroyed.
    explicit KQSubscription(std::function<void()> end) : m_end(std::move(end)) {}
    KQSubscription(KQSubscription&& other) noexcept : m_end(std::exchange(other.m_end, nullptr)) {}
    KQSubscription& operator=(KQSubscription&& other) noexcept {
        if (this != &other) {
            reset();
            m_end = std::exchange(other.m_end, nullptr);
        }
        return *this;
    }
    KQSubscription(const KQSubscription&) = delete;
    KQSubscription& operator=(const KQSubscription&) = delete;
    ~KQSubscription() { reset(); }

    void reset() {
        if (auto end = std::exchange(m_end, nullptr)) {
            end();
        }
    }
    explicit operator bool() const { return static_cast<bool>(m_end); }

private:
    std::function<void()> m_end;
};

}  // namespace kq
