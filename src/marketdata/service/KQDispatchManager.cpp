/*
 * Keeps a set of weakly held subscribers and relays each reply or raw frame to those still alive.
 * Adding a subscriber hands back a token whose end removes it, and the set can also be changed
 * directly by address. A relay walks a list taken under m_mutex and calls the members after the
 * lock is let go, so a member removed meanwhile may still get that one call.
 */
#include "marketdata/service/KQDispatchManager.h"

namespace kq {

KQSubscription KQDispatchManager::addDispatchObject(std::weak_ptr<KQDispatchProtocol> object) {
    const auto member = object.lock();
    if (!member) {
        return {};
    }
    uint64_t generation = 0;
    {
        std::lock_guard lock(m_mutex);
        auto& entry = m_dispatchObjects[member.get()];
        if (entry.object.expired()) {
            // A new membership (or the address of a member that has gone is reused).
            entry.object = object;
            entry.generation = m_nextGeneration++;
            m_snapshot.reset();
        }
        generation = entry.generation;
    }
    // The token holds the bare address and the generation, so it keeps neither the manager nor the
    // member alive. If a member of generation 1 dies and its address comes back as generation 2,
    // the old token finds 2 and leaves the newcomer in.
    return KQSubscription([weak = weak_from_this(), key = member.get(), generation] {
        if (const auto self = weak.lock()) {
            std::lock_guard lock(self->m_mutex);
            const auto it = self->m_dispatchObjects.find(key);
            if (it != self->m_dispatchObjects.end() && it->second.generation == generation) {
                self->m_dispatchObjects.erase(it);
                self->m_snapshot.reset();
            }
        }
    });
}

bool KQDispatchManager::removeDispatchObject(const KQDispatchProtocol* object) {
    if (!object) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_snapshot.reset();
    return m_dispatchObjects.erase(object) > 0;
}

void KQDispatchManager::removeAllObjects() {
    std::lock_guard lock(m_mutex);
    m_dispatchObjects.clear();
    m_snapshot.reset();
}

size_t KQDispatchManager::count() const {
    std::lock_guard lock(m_mutex);
    return m_dispatchObjects.size();
}

std::shared_ptr<const KQDispatchManager::Members> KQDispatchManager::snapshot() const {
    std::lock_guard lock(m_mutex);
    if (!m_snapshot) {
        auto members = std::make_shared<Members>();
        members->reserve(m_dispatchObjects.size());
        for (const auto& [key, member] : m_dispatchObjects) {
            members->push_back(member.object);
        }
        m_snapshot = std::move(members);
    }
    return m_snapshot;
}

void KQDispatchManager::onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response) {
    const auto members = snapshot();
    for (const auto& weak : *members) {
        if (const auto member = weak.lock()) {
            member->onReceiveResponse(response);
        }
    }
}

bool KQDispatchManager::onReceiveRowData(const Bytes& frame) {
    bool taken = false;
    const auto members = snapshot();
    for (const auto& weak : *members) {
        if (const auto member = weak.lock()) {
            // The call stands left of ||, so every living member sees the frame even after one has
            // taken it.
            taken = member->onReceiveRowData(frame) || taken;
        }
    }
    return taken;
}

}  // namespace kq
