#include "marketdata/service/older/DispatchManager.h"

#include <algorithm>

namespace kq {

DispatchManager::Entry DispatchManager::entryOf(const Sender& sender, const std::string& stockCode,
                                                int16_t protocolType) {
    return Entry{DispatchObject::objectWithSender(std::weak_ptr<void>(sender), stockCode, protocolType),
                 sender};
}

bool DispatchManager::contains(const std::vector<Entry>& list, const Entry& entry) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Entry& held) { return held.object.isEqual(entry.object); });
}

// --- Completion handles

bool DispatchManager::addHandle(HandleResult handle) {
    std::lock_guard lock(m_mutex);
    const bool waiting = std::any_of(m_handles.begin(), m_handles.end(), [&](const HandleResult& held) {
        return held.isEqualToSelector(handle) && held.isEqualToItemCode(handle);
    });
    const bool registered = std::any_of(m_handles.begin(), m_handles.end(), [&](const HandleResult& held) {
        return held.isEqualToHandle(handle);
    });
    if (!registered) {
        m_handles.push_back(std::move(handle));
    }
    return !waiting;
}

bool DispatchManager::hasRequestFromServer(const HandleResult& handle) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_handles.begin(), m_handles.end(), [&](const HandleResult& held) {
        return held.isEqualToSelector(handle) && held.isEqualToItemCode(handle);
    });
}

bool DispatchManager::containsObject(const HandleResult& handle) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_handles.begin(), m_handles.end(),
                       [&](const HandleResult& held) { return held.isEqualToHandle(handle); });
}

std::vector<HandleResult> DispatchManager::takeHandlesLocked(Selector selector,
                                                             const std::string& stockCode) {
    std::vector<HandleResult> due;
    std::vector<HandleResult> kept;
    for (auto& handle : m_handles) {
        if (handle.selector() == selector && handle.itemCode() && *handle.itemCode() == stockCode) {
            due.push_back(std::move(handle));
        } else {
            kept.push_back(std::move(handle));
        }
    }
    m_handles = std::move(kept);
    return due;
}

bool DispatchManager::onCommandWithSelector(Selector selector, const std::string& stockCode,
                                            const HandleResult::Reply& reply) {
    std::vector<HandleResult> due;
    {
        std::lock_guard lock(m_mutex);
        due = takeHandlesLocked(selector, stockCode);
    }
    for (const auto& handle : due) {
        if (handle.mVEZCompletionBlock()) {
            handle.mVEZCompletionBlock()(reply);
        }
    }
    return !due.empty();
}

bool DispatchManager::onCommandFailureWithSelector(Selector selector, const std::string& stockCode) {
    return onCommandWithSelector(selector, stockCode, nullptr);
}

// --- Channel subscriptions

bool DispatchManager::addObject(const Sender& sender, const std::string& stockCode, int16_t protocolType) {
    const Entry entry = entryOf(sender, stockCode, protocolType);
    std::lock_guard lock(m_mutex);
    const bool first =
        std::none_of(m_dispatchObjects.begin(), m_dispatchObjects.end(), [&](const Entry& held) {
            return held.object.stockCode() == stockCode && held.object.protocolType() == protocolType;
        });
    if (!contains(m_dispatchObjects, entry)) {
        m_dispatchObjects.push_back(entry);
    }
    return first;
}

bool DispatchManager::removeObject(const Sender& sender, const std::string& stockCode, int16_t protocolType) {
    const Entry entry = entryOf(sender, stockCode, protocolType);
    std::lock_guard lock(m_mutex);
    std::erase_if(m_dispatchObjects, [&](const Entry& held) { return held.object.isEqual(entry.object); });
    return std::none_of(m_dispatchObjects.begin(), m_dispatchObjects.end(), [&](const Entry& held) {
        return held.object.stockCode() == stockCode && held.object.protocolType() == protocolType;
    });
}

bool DispatchManager::hasSubscribleChannel(int16_t protocolType, const std::string& stockCode) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_dispatchObjects.begin(), m_dispatchObjects.end(), [&](const Entry& held) {
        return held.object.stockCode() == stockCode && held.object.protocolType() == protocolType;
    });
}

// --- One-shot listeners

bool DispatchManager::subscribProtocolType(int16_t protocolType, const std::string& stockCode,
                                           const Sender& sender) {
    const Entry entry = entryOf(sender, stockCode, protocolType);
    std::lock_guard lock(m_mutex);
    if (!contains(m_subscribers, entry)) {
        m_subscribers.push_back(entry);
    }
    return std::none_of(m_dispatchObjects.begin(), m_dispatchObjects.end(), [&](const Entry& held) {
        return held.object.stockCode() == stockCode && held.object.protocolType() == protocolType;
    });
}

void DispatchManager::onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response, int64_t type,
                                        const std::string& stockCode) {
    std::vector<std::shared_ptr<VEZDataManagerDelegate>> due;
    {
        std::lock_guard lock(m_mutex);
        std::vector<Entry> kept;
        for (auto& listener : m_subscribers) {
            auto delegate = listener.delegate.lock();
            if (!delegate) {
                continue;
            }
            if (listener.object.protocolType() == type && listener.object.stockCode() == stockCode) {
                due.push_back(std::move(delegate));
            } else {
                kept.push_back(std::move(listener));
            }
        }
        m_subscribers = std::move(kept);
    }
    for (const auto& delegate : due) {
        delegate->onReceiveResponse(response);
    }
}

void DispatchManager::clean() {
    // Dropped outside the lock: a handle may hold the last reference to a sender whose destructor calls back.
    std::vector<HandleResult> handles;
    std::vector<Entry> objects;
    std::vector<Entry> subscribers;
    {
        std::lock_guard lock(m_mutex);
        handles.swap(m_handles);
        objects.swap(m_dispatchObjects);
        subscribers.swap(m_subscribers);
    }
}

size_t DispatchManager::handleCount() const {
    std::lock_guard lock(m_mutex);
    return m_handles.size();
}

size_t DispatchManager::dispatchObjectCount() const {
    std::lock_guard lock(m_mutex);
    return m_dispatchObjects.size();
}

size_t DispatchManager::subscriberCount() const {
    std::lock_guard lock(m_mutex);
    return m_subscribers.size();
}

// --- Forwarding

void DispatchManager::forward(const std::optional<std::string>& stockCode, const Call& call) {
    std::vector<std::shared_ptr<VEZDataManagerDelegate>> due;
    {
        std::lock_guard lock(m_mutex);
        // Gone subscribers at the head are purged, up to the first live one.
        const auto firstLive = std::find_if(m_dispatchObjects.begin(), m_dispatchObjects.end(),
                                            [](const Entry& held) { return !held.delegate.expired(); });
        m_dispatchObjects.erase(m_dispatchObjects.begin(), firstLive);
        for (const auto& held : m_dispatchObjects) {
            if (stockCode && held.object.stockCode() != *stockCode) {
                continue;
            }
            if (auto delegate = held.delegate.lock()) {
                due.push_back(std::move(delegate));
            }
        }
    }
    for (const auto& delegate : due) {
        call(*delegate);
    }
}

void DispatchManager::onReceiveTickData(const TickList& ticks, const std::string& stockCode) {
    forward(stockCode, [&](VEZDataManagerDelegate& d) { d.onReceiveTickData(ticks, stockCode); });
}

void DispatchManager::onReceiveNewTickData(const Tick& tick, float prevClose, const std::string& stockCode) {
    forward(stockCode,
            [&](VEZDataManagerDelegate& d) { d.onReceiveNewTickData(tick, prevClose, stockCode); });
}

void DispatchManager::onReceiveL10Data(const Report& report, const std::string& stockCode) {
    forward(stockCode, [&](VEZDataManagerDelegate& d) { d.onReceiveL10Data(report, stockCode); });
}

void DispatchManager::onReceiveLastSnapShot(const Report& report, const std::string& stockCode) {
    forward(stockCode, [&](VEZDataManagerDelegate& d) { d.onReceiveLastSnapShot(report, stockCode); });
}

void DispatchManager::onReceiveBrokerList(const std::shared_ptr<VEZItemBrokersListResponse>& list,
                                          const std::string& stockCode) {
    forward(stockCode, [&](VEZDataManagerDelegate& d) { d.onReceiveBrokerList(list, stockCode); });
}

void DispatchManager::onReceiveTTFRAME_DATA_BID_ASK_1(
    const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_1Response>& message, float prevClose,
    const std::string& stockCode) {
    forward(stockCode, [&](VEZDataManagerDelegate& d) {
        d.onReceiveTTFRAME_DATA_BID_ASK_1(message, prevClose, stockCode);
    });
}

void DispatchManager::onReceiveTTFRAME_DATA_BID_ASK_5_EXT(
    const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>& message, float prevClose,
    const std::string& stockCode) {
    forward(stockCode, [&](VEZDataManagerDelegate& d) {
        d.onReceiveTTFRAME_DATA_BID_ASK_5_EXT(message, prevClose, stockCode);
    });
}

void DispatchManager::onReceiveTTFRAME_DATA_BID_ASK_10(
    const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_10Response>& message, float prevClose,
    const std::string& stockCode) {
    forward(stockCode, [&](VEZDataManagerDelegate& d) {
        d.onReceiveTTFRAME_DATA_BID_ASK_10(message, prevClose, stockCode);
    });
}

void DispatchManager::onReceiveTTFRAME_DATA_SHARE_TURNOVER(
    const std::shared_ptr<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>& message, float prevClose,
    const std::string& stockCode) {
    forward(stockCode, [&](VEZDataManagerDelegate& d) {
        d.onReceiveTTFRAME_DATA_SHARE_TURNOVER(message, prevClose, stockCode);
    });
}

void DispatchManager::onReceiveTTFRAME_DATA_LASTSNAPSHOT(
    const std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT>& message, float prevClose,
    const std::string& stockCode) {
    forward(stockCode, [&](VEZDataManagerDelegate& d) {
        d.onReceiveTTFRAME_DATA_LASTSNAPSHOT(message, prevClose, stockCode);
    });
}

void DispatchManager::onReceiveTTFRAME_DATA_DOUBLE(
    const std::shared_ptr<VEZ_TTFRAME_DATA_DOUBLE_Response>& message, float prevClose,
    const std::string& stockCode) {
    forward(stockCode, [&](VEZDataManagerDelegate& d) {
        d.onReceiveTTFRAME_DATA_DOUBLE(message, prevClose, stockCode);
    });
}

void DispatchManager::onReceiveTTFRAME_DATA_FLOAT(
    const std::shared_ptr<VEZ_TTFRAME_DATA_FLOAT_Response>& message, float prevClose,
    const std::string& stockCode) {
    forward(stockCode,
            [&](VEZDataManagerDelegate& d) { d.onReceiveTTFRAME_DATA_FLOAT(message, prevClose, stockCode); });
}

void DispatchManager::onReceiveTTFRAME_DATA_INT(const std::shared_ptr<VEZ_TTFRAME_DATA_INT_Response>& message,
                                                float prevClose, const std::string& stockCode) {
    forward(stockCode,
            [&](VEZDataManagerDelegate& d) { d.onReceiveTTFRAME_DATA_INT(message, prevClose, stockCode); });
}

void DispatchManager::onReceiveTTFRAME_DATA_ZQXX(const std::shared_ptr<RDSTTFRAME_DATA_ZQXXResponse>& message,
                                                 const std::string& stockCode) {
    forward(stockCode, [&](VEZDataManagerDelegate& d) { d.onReceiveTTFRAME_DATA_ZQXX(message, stockCode); });
}

void DispatchManager::onReceiveComboSeries_PushItemData(
    const std::shared_ptr<VEZ_VAZFrame_PushItemData>& message, float prevClose,
    const std::string& stockCode) {
    forward(stockCode, [&](VEZDataManagerDelegate& d) {
        d.onReceiveComboSeries_PushItemData(message, prevClose, stockCode);
    });
}

void DispatchManager::onReceiveTTFRAME_DATA_NIGHTTRADE(
    const std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse>& message, float prevClose,
    const std::string& stockCode) {
    forward(stockCode, [&](VEZDataManagerDelegate& d) {
        d.onReceiveTTFRAME_DATA_NIGHTTRADE(message, prevClose, stockCode);
    });
}

void DispatchManager::onReceiveTTFRAME_DATA_NightTrade_Status(
    const std::shared_ptr<VEZ_NightTrade_Status_Response>& message) {
    forward(std::nullopt,
            [&](VEZDataManagerDelegate& d) { d.onReceiveTTFRAME_DATA_NightTrade_Status(message); });
}

}  // namespace kq
