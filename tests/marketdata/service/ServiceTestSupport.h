#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/service/KQGroupManagerDelegate.h"
#include "marketdata/service/KQRequestPackage.h"
#include "marketdata/service/QuoteRouter.h"
#include "net/MarketDataFrame.h"
#include "platform/MainQueue.h"

namespace kq::test {

using namespace std::chrono_literals;
inline constexpr std::chrono::milliseconds kServiceWait = 30s;

inline bool waitFor(const std::function<bool()>& predicate, std::chrono::milliseconds timeout = kServiceWait) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!predicate()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

inline bool pumpUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout = kServiceWait) {
    return waitFor([&] { return MainQueue::shared().runUntil(predicate, 1ms); }, timeout);
}

// A plain request of a given type whose frame is its head alone, with `tag` as a body so that the peer's log
// tells requests of one type apart.
class TaggedRequest : public VEZBaseRequest {
public:
    TaggedRequest(int16_t type, int32_t tag) : m_tag(tag) { setType(type); }
    Bytes toData() const override {
        Bytes body(4);
        for (int i = 0; i < 4; ++i) body[i] = static_cast<uint8_t>(static_cast<uint32_t>(m_tag) >> (8 * i));
        return MarketDataFrame::make(type(), body);
    }
    int32_t tag() const { return m_tag; }

private:
    int32_t m_tag;
};

// The writer behind a send queue under test: writes are written down in order. With hold() the next write
// stays inside writeToComm until release(), as a blocked socket would keep it.
class RecordingWriter : public KQGroupManagerDelegate {
public:
    struct Write {
        int16_t type;
        int32_t tag;  // TaggedRequest's tag, or the channel request's action
        std::string code;
    };

    bool writeToComm(const std::shared_ptr<KQRequestPackage>& package) override {
        std::unique_lock lock(m_mutex);
        Write write{package->request()->type(), -1, {}};
        if (const auto tagged = std::dynamic_pointer_cast<TaggedRequest>(package->request())) {
            write.tag = tagged->tag();
        } else if (const auto channel =
                       std::dynamic_pointer_cast<RDSREQUEST_ITEM_CHANNELRequest>(package->request())) {
            write.tag = channel->actionType();
            write.code = channel->itemcode();
        }
        m_writes.push_back(write);
        m_changed.notify_all();
        if (m_hold) {
            ++m_blocked;
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return !m_hold; });
            --m_blocked;
        }
        return m_accept;
    }
    void hold() {
        std::lock_guard lock(m_mutex);
        m_hold = true;
    }
    void release() {
        std::lock_guard lock(m_mutex);
        m_hold = false;
        m_changed.notify_all();
    }
    void setAccept(bool accept) {
        std::lock_guard lock(m_mutex);
        m_accept = accept;
    }
    bool waitForBlocked() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kServiceWait, [&] { return m_blocked > 0; });
    }
    bool waitForWrites(size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kServiceWait, [&] { return m_writes.size() >= count; });
    }
    std::vector<Write> writes() const {
        std::lock_guard lock(m_mutex);
        return m_writes;
    }
    std::vector<int32_t> tags() const {
        std::vector<int32_t> out;
        for (const auto& write : writes()) out.push_back(write.tag);
        return out;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Write> m_writes;
    bool m_hold = false;
    bool m_accept = true;
    int m_blocked = 0;
};

// A screen on the routed road that records what reaches it and on which thread. A quote push that waited
// merged with the earlier ones of its kind and code counts for every push it stands for (its `since` to its
// snapshot's version), so that nothing is lost in the count.
class RecordingSubscriber {
public:
    QuoteHandler handler() {
        return [this](const QuoteUpdate& update) { hear(update); };
    }
    void hear(const QuoteUpdate& update) {
        std::lock_guard lock(m_mutex);
        if (update.message) {
            m_responseTypes.push_back(update.kind);
            const bool merged = isRowPushType(update.kind) && update.snapshot && update.since > 0 &&
                                update.since <= update.snapshot->version;
            m_pushes += merged ? update.snapshot->version - update.since + 1 : 1;
        } else {
            m_rawTypes.push_back(MarketDataFrame::readHeadPadded(update.frame).type);
        }
        m_offMain = m_offMain || !MainQueue::isMainThread();
    }
    // One a reply or push heard.
    std::vector<int16_t> responseTypes() const {
        std::lock_guard lock(m_mutex);
        return m_responseTypes;
    }
    // The replies and pushes the heard ones stand for.
    size_t pushes() const {
        std::lock_guard lock(m_mutex);
        return m_pushes;
    }
    std::vector<int16_t> rawTypes() const {
        std::lock_guard lock(m_mutex);
        return m_rawTypes;
    }
    bool calledOffMain() const {
        std::lock_guard lock(m_mutex);
        return m_offMain;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<int16_t> m_responseTypes;
    std::vector<int16_t> m_rawTypes;
    size_t m_pushes = 0;
    bool m_offMain = false;
};

}  // namespace kq::test
