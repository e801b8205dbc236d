#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>

namespace kq {

// Lets one caller at a time through for each key. Frames of the legacy session carry no request id, so an
// exchange owns its reply type from its write until its wait ends; the turn is held across the write and
// the wait, which a lock must not be.
class VEZTurnstile {
public:
    // Held by the caller whose turn it is; leaving the scope lets the next one through.
    class Turn {
    public:
        Turn(VEZTurnstile& turnstile, int64_t key) : m_turnstile(&turnstile), m_key(key) {}
        ~Turn() { m_turnstile->leave(m_key); }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        VEZTurnstile* m_turnstile;  // outlives the turn: turns live in the owner's calls
        int64_t m_key;
    };

    VEZTurnstile() = default;
    VEZTurnstile(const VEZTurnstile&) = delete;
    VEZTurnstile& operator=(const VEZTurnstile&) = delete;

    // Waits until no one else holds `key`'s turn.
    [[nodiscard]] Turn enter(int64_t key = 0);

private:
    void leave(int64_t key);

    std::mutex m_mutex;
    std::condition_variable m_left;
    std::set<int64_t> m_taken;  // guarded by m_mutex
};

}  // namespace kq
