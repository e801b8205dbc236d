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

// Process-wide named notifications. Delivery runs on the poster's thread, in the order observers
// were added. Observers may be added or removed from any thread, including from inside a delivery:
// an observer removed during a delivery is not called again, not even later in that same delivery.
class NotificationCenter : public std::enable_shared_from_this<NotificationCenter> {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();
    static std::shared_ptr<NotificationCenter> create();

    // `name` empty observes every notification; `object` non-null observes only that sender's.
    [[nodiscard]] ObserverToken addObserver(std::string name, Handler handler, const void* object = nullptr);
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
