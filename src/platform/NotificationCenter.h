#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// A named notification with its sender (opaque, may be null) and a user-info dictionary.
struct Notification {
    std::string name;
    const void* object = nullptr;
    nlohmann::json userInfo = nlohmann::json::object();
};

class DispatchQueue;
class NotificationCenter;

// Keeps one observer registered; destroying or resetting it removes the observer, so a closed
// screen can never be called again.
class ObserverToken {
public:
    ObserverToken() = default;
    ObserverToken(ObserverToken&& other) noexcept;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken();

    void reset();
    bool isActive() const { return m_id != 0; }

private:
    friend class NotificationCenter;
    ObserverToken(std::weak_ptr<NotificationCenter> center, uint64_t id) : m_center(std::move(center)), m_id(id) {}

    std::weak_ptr<NotificationCenter> m_center;
    uint64_t m_id = 0;
};

// Process-wide named notifications. Each observer names the queue its handler runs on (screens take
// the main queue); one without a queue is called on the poster's thread. Observers are called in the
// order they were added (per queue), and may be added or removed from any thread, also from inside a
// delivery.
//
// Removal never waits for a handler: a handler may itself be waiting for the thread that removes it.
// Once removed, an observer is not called again, not even later in a delivery already under way or by
// a delivery already queued; a call that is running on another thread at that moment finishes on its
// own. An observer whose handler touches what its owner frees therefore removes it on the observer's
// own queue (a screen on the main queue), where no call of it can be running.
class NotificationCenter : public std::enable_shared_from_this<NotificationCenter> {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();
    static std::shared_ptr<NotificationCenter> create();

    // `name` empty observes every notification; `object` non-null observes only that sender's.
    [[nodiscard]] ObserverToken addObserver(std::string name, Handler handler, const void* object = nullptr);
    // The same, called on `queue` (null: on the poster's thread).
    [[nodiscard]] ObserverToken addObserver(std::string name, std::shared_ptr<DispatchQueue> queue,
                                            Handler handler, const void* object = nullptr);
    void removeObserver(ObserverToken& token);

    void post(const Notification& notification);
    void post(std::string name, const void* object = nullptr, nlohmann::json userInfo = nlohmann::json::object());

private:
    friend class ObserverToken;
    NotificationCenter() = default;
    struct Entry;
    void remove(uint64_t id);

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Entry>> m_entries;  // guarded by m_mutex
    uint64_t m_nextId = 1;                          // guarded by m_mutex
};

}  // namespace kq
