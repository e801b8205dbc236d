#include "platform/NotificationCenter.h"

#include "platform/Immortal.h"

#include <algorithm>
#include <atomic>

namespace kq {

struct NotificationCenter::Entry {
    uint64_t id;
    std::string name;
    const void* object;
    Handler handler;
    // Cleared on removal; a delivery already holding this entry checks it before calling.
    std::atomic<bool> active{true};
    // Serialises a call against removal, so removeObserver() returns only once no call of this
    // observer is running on another thread. Recursive: removal from inside the handler is fine.
    std::recursive_mutex callMutex;
};

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : m_center(std::move(other.m_center)), m_id(std::exchange(other.m_id, 0)) {}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
    if (this != &other) {
        reset();
        m_center = std::move(other.m_center);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

ObserverToken::~ObserverToken() {
    reset();
}

void ObserverToken::reset() {
    if (m_id == 0) {
        return;
    }
    if (auto center = m_center.lock()) {
        center->remove(m_id);
    }
    m_id = 0;
    m_center.reset();
}

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: tokens held by static objects may outlive main().
    static NotificationCenter& center = *makeImmortal<std::shared_ptr<NotificationCenter>>(create());
    return center;
}

std::shared_ptr<NotificationCenter> NotificationCenter::create() {
    return std::shared_ptr<NotificationCenter>(new NotificationCenter());
}

ObserverToken NotificationCenter::addObserver(std::string name, Handler handler, const void* object) {
    auto entry = std::make_shared<Entry>();
    entry->name = std::move(name);
    entry->object = object;
    entry->handler = std::move(handler);
    std::lock_guard lock(m_mutex);
    entry->id = m_nextId++;
    m_entries.push_back(entry);
    return ObserverToken(weak_from_this(), entry->id);
}

void NotificationCenter::removeObserver(ObserverToken& token) {
    token.reset();
}

void NotificationCenter::remove(uint64_t id) {
    std::shared_ptr<Entry> removed;
    {
        std::lock_guard lock(m_mutex);
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const auto& e) { return e->id == id; });
        if (it == m_entries.end()) {
            return;
        }
        removed = *it;
        m_entries.erase(it);
    }
    removed->active = false;
    // Wait out a call of this observer running on another thread.
    std::lock_guard wait(removed->callMutex);
}

void NotificationCenter::post(const Notification& notification) {
    std::vector<std::shared_ptr<Entry>> targets;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& e : m_entries) {
            if ((e->name.empty() || e->name == notification.name) && (!e->object || e->object == notification.object)) {
                targets.push_back(e);
            }
        }
    }
    for (const auto& e : targets) {
        std::lock_guard call(e->callMutex);
        if (e->active) {
            e->handler(notification);
        }
    }
}

void NotificationCenter::post(std::string name, const void* object, nlohmann::json userInfo) {
    post(Notification{std::move(name), object, std::move(userInfo)});
}

}  // namespace kq
