/*
 * Delivers named notifications to registered handlers. Adding an observer stores a shared entry
 * under the centre's mutex and returns a token holding the entry's id and a weak link to the
 * centre; resetting or destroying the token takes that id to remove(). A post copies the matching
 * entries out under the lock and calls or queues them after releasing it, so a handler can post,
 * add or remove without locking the non-recursive mutex twice.
 */
#include "platform/NotificationCenter.h"

#include "platform/DispatchQueue.h"
#include "platform/Immortal.h"

#include <algorithm>
#include <atomic>

namespace kq {

// Fixed once added, but `active`; deliveries hold the entry itself, so removal only clears the flag.
struct NotificationCenter::Entry {
    uint64_t id = 0;
    std::string name;
    // A filter compared by address and not dereferenced here.
    const void* object = nullptr;
    std::shared_ptr<DispatchQueue> queue;
    Handler handler;
    // Cleared on removal; every call checks it just before it starts.
    std::atomic<bool> active{true};

    void call(const Notification& notification) const {
        if (active.load()) {
            handler(notification);
        }
    }
};

// Zeroing the source's id disarms it: reset() returns at once for id 0, so the moved-from token's
// destructor cannot remove the observer that now belongs here.
ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : m_center(std::move(other.m_center)), m_id(std::exchange(other.m_id, 0)) {}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
    if (this != &other) {
        // Without this the observer held so far would stay registered with no token left to remove
        // it.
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
    // A token that outlives its centre gets nothing from the lock and only clears itself.
    if (auto center = m_center.lock()) {
        center->remove(m_id);
    }
    m_id = 0;
    m_center.reset();
}

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: tokens held by static objects may outlive main(). The holder itself is kept, so the
    // centre stays reachable (and its tokens' weak links valid) to the end.
    static const auto& holder = makeImmortal<std::shared_ptr<NotificationCenter>>(create());
    return *holder;
}

// The private constructor makes this the way to get a centre, so a shared_ptr owns it, as
// weak_from_this() in addObserver() needs.
std::shared_ptr<NotificationCenter> NotificationCenter::create() {
    return std::shared_ptr<NotificationCenter>(new NotificationCenter());
}

ObserverToken NotificationCenter::addObserver(std::string name, Handler handler, const void* object) {
    return addObserver(std::move(name), nullptr, std::move(handler), object);
}

ObserverToken NotificationCenter::addObserver(std::string name, std::shared_ptr<DispatchQueue> queue,
                                              Handler handler, const void* object) {
    auto entry = std::make_shared<Entry>();
    entry->name = std::move(name);
    entry->object = object;
    entry->queue = std::move(queue);
    entry->handler = std::move(handler);
    std::lock_guard lock(m_mutex);
    // Ids count up from 1, leaving 0 to mean an empty token.
    entry->id = m_nextId++;
    m_entries.push_back(entry);
    return ObserverToken(weak_from_this(), entry->id);
}

void NotificationCenter::removeObserver(ObserverToken& token) {
    token.reset();
}

void NotificationCenter::remove(uint64_t id) {
    // Keeps the entry alive until the mutex is released: destroying its handler may destroy a
    // captured token, which would enter remove() again and deadlock.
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
    // Copies that post() took before the erase share this entry, so the flag still reaches them.
    removed->active = false;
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
    std::shared_ptr<const Notification> queued;  // one copy for every queued call
    for (const auto& e : targets) {
        if (!e->queue) {
            e->call(notification);
            continue;
        }
        if (!queued) {
            queued = std::make_shared<const Notification>(notification);
        }
        // The poster's notification may be gone when the queue runs this, so the call shares
        // ownership of the copy and the entry; the sender stays a bare pointer.
        e->queue->async([e, queued] { e->call(*queued); });
    }
}

void NotificationCenter::post(std::string name, const void* object, nlohmann::json userInfo) {
    post(Notification{std::move(name), object, std::move(userInfo)});
}

}  // namespace kq
