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
        }
        generation = entry.generation;
    }
    return KQSubscription([weak = weak_from_this(), key = member.get(), generation] {
        if (const auto self = weak.lock()) {
            std::lock_guard lock(self->m_mutex);
            const auto it = self->m_dispatchObjects.find(key);
            if (it != self->m_dispatchObjects.end() && it->second.generation == generation) {
                self->m_dispatchObjects.erase(it);
            }
        }
    });
}

bool KQDispatchManager::removeDispatchObject(const KQDispatchProtocol* object) {
    if (!object) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    return m_dispatchObjects.erase(object) > 0;
}

void KQDispatchManager::removeAllObjects() {
    std::lock_guard lock(m_mutex);
    m_dispatchObjects.clear();
}

size_t KQDispatchManager::count() const {
    std::lock_guard lock(m_mutex);
    return m_dispatchObjects.size();
}

std::map<const KQDispatchProtocol*, std::weak_ptr<KQDispatchProtocol>> KQDispatchManager::snapshot() const {
    std::map<const KQDispatchProtocol*, std::weak_ptr<KQDispatchProtocol>> members;
    std::lock_guard lock(m_mutex);
    for (const auto& [key, member] : m_dispatchObjects) {
        members.emplace(key, member.object);
    }
    return members;
}

void KQDispatchManager::onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response) {
    for (const auto& [key, weak] : snapshot()) {
        if (const auto member = weak.lock()) {
            member->onReceiveResponse(response);
        }
    }
}

bool KQDispatchManager::onReceiveRowData(const Bytes& frame) {
    bool taken = false;
    for (const auto& [key, weak] : snapshot()) {
        if (const auto member = weak.lock()) {
            taken = member->onReceiveRowData(frame) || taken;
        }
    }
    return taken;
}

}  // namespace kq
