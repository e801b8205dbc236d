#pragma once

// What the legacy session proxy's tests share: a delegate that records what the proxy tells it, small reply
// and request classes of the tests' own, and a fixture with a proxy on a manual clock linked to a peer.

#include <gtest/gtest.h>

#include "RecordingDelegate.h"
#include "foundation/ServerHost.h"
#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/transport/Communication.h"
#include "marketdata/transport/CommunicationDelegate.h"
#include "marketdata/transport/VEZProxy.h"
#include "marketdata/transport/VEZProxyDelegate.h"
#include "net/MarketDataFrame.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "platform/ByteReader.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kq::test {

// Records, as short texts in order, what the proxy tells its delegate: "<operation>:<frame type>" for
// frames ("BID_ASK_1:11012", "response:12345", "fileUpdate:11081"), "logout", "fileChanged:<name>",
// "disconnect:<state>", "willReconnect:<state>", "reconnected".
class ProxyRecorder : public VEZProxyDelegate, public CommunicationDelegate {
public:
    void onReceiveTTFRAME_DATA_BID_ASK_1(const Bytes& f) override { frame("BID_ASK_1", f); }
    void onReceiveTTFRAME_DATA_BID_ASK_5(const Bytes& f) override { frame("BID_ASK_5", f); }
    void onReceiveTTFRAME_DATA_BID_ASK_5_EXT(const Bytes& f) override { frame("BID_ASK_5_EXT", f); }
    void onReceiveTTFRAME_DATA_BID_ASK_10(const Bytes& f) override { frame("BID_ASK_10", f); }
    void onReceiveTTFRAME_DATA_BROKERSLIST(const Bytes& f) override { frame("BROKERSLIST", f); }
    void onReceiveTTFRAME_DATA_TRADETICK_EXT(const Bytes& f) override { frame("TRADETICK_EXT", f); }
    void onReceiveTTFRAME_DATA_SHARE_TURNOVER(const Bytes& f) override { frame("SHARE_TURNOVER", f); }
    void onReceiveTTFRAME_DATA_LASTSNAPSHOT(const Bytes& f) override { frame("LASTSNAPSHOT", f); }
    void onReceiveTTFRAME_DATA_DOUBLE(const Bytes& f) override { frame("DOUBLE", f); }
    void onReceiveTTFRAME_DATA_FLOAT(const Bytes& f) override { frame("FLOAT", f); }
    void onReceiveTTFRAME_DATA_INT(const Bytes& f) override { frame("INT", f); }
    void onReceiveTTFRAME_DATA_ZQXX(const Bytes& f) override { frame("ZQXX", f); }
    void onReceiveTTFRAME_DATA_INDEX_DATA_EX(const Bytes& f) override { frame("INDEX_DATA_EX", f); }
    void onReceiveTTFRAME_DATA_Index_DataExElement(const Bytes& f) override {
        frame("Index_DataExElement", f);
    }
    void onReceiveComboSeries_PushItemData(const Bytes& f) override { frame("ComboSeries", f); }
    void onReceiveTTFRAME_DATA_NightTrade_Status(const Bytes& f) override { frame("NightTrade_Status", f); }
    void onReceiveTTFRAME_DATA_NIGHTTRADE(const Bytes& f) override { frame("NIGHTTRADE", f); }
    void onReceiveLogout() override { note("logout"); }
    void onReceiveFileChanged(const std::string& name) override { note("fileChanged:" + name); }
    void onReceiveResponseData(const Bytes& f) override {
        if (onResponse) onResponse(f);
        frame("response", f);
    }
    void onNotify_FileUpdate(const Bytes& f) override { frame("fileUpdate", f); }

    void socketDidDisConnectWithStates(int32_t state, Communication&) override {
        note("disconnect:" + std::to_string(state));
    }
    void socketWillReConnnectWithStates(int32_t state) override {
        note("willReconnect:" + std::to_string(state));
    }
    void socketDidReconnectToHost() override { note("reconnected"); }
    void onReceiveData(const Bytes&) override { note("onReceiveData"); }

    // Called on the delivery queue before a reply-path frame is recorded.
    std::function<void(const Bytes&)> onResponse;

    std::vector<std::string> events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    bool waitFor(const std::string& event, std::chrono::milliseconds timeout = kEventWait) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] {
            return std::find(m_events.begin(), m_events.end(), event) != m_events.end();
        });
    }
    // Runs the main queue meanwhile, for the events that arrive there.
    bool drainFor(const std::string& event) {
        return pumpMainUntil([&] {
            std::lock_guard lock(m_mutex);
            return std::find(m_events.begin(), m_events.end(), event) != m_events.end();
        });
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_events.clear();
    }

private:
    void frame(const std::string& what, const Bytes& f) {
        note(what + ":" + std::to_string(MarketDataFrame::readHeadPadded(f).type));
    }
    void note(std::string event) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
        m_changed.notify_all();
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;  // guarded by m_mutex
};

// A request of the tests: its types and body as given; toData() packs head and body.
class TestRequest : public VEZBaseRequest {
public:
    TestRequest(int16_t type, int16_t responseType, Bytes body = {}) : m_body(std::move(body)) {
        setType(type);
        setResponseType(responseType);
    }
    Bytes toData() const override { return MarketDataFrame::make(type(), m_body); }
    // For the items-data operation, which builds its reply with the request's data type.
    int32_t dataType() const { return m_dataType; }
    void setDataType(int32_t dataType) { m_dataType = dataType; }

private:
    Bytes m_body;
    int32_t m_dataType = 0;
};

// A one-frame reply: keeps the body after the head.
class PlainReply : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "PlainReply";
    static std::shared_ptr<PlainReply> objectWithData(ByteView frame) {
        auto reply = VEZBaseResponse::objectWithData<PlainReply>(frame);
        if (reply) reply->body.assign(frame.begin() + kFrameHeadSize, frame.end());
        return reply;
    }
    // The items-data form.
    static std::shared_ptr<PlainReply> objectWithData(ByteView frame, int32_t dataType) {
        auto reply = objectWithData(frame);
        if (reply) reply->dataType = dataType;
        return reply;
    }
    Bytes body;
    int32_t dataType = -1;
};

// A reply joined from several frames: the first body's int16 says how many frames make the reply; every
// frame's int16 is kept. A frame without its int16 is refused.
class JoinedReply : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "JoinedReply";
    static std::shared_ptr<JoinedReply> objectWithData(ByteView frame) {
        auto reply = std::make_shared<JoinedReply>();
        return reply->appendData(frame) ? reply : nullptr;
    }
    bool appendData(ByteView frame) override {
        if (frame.size() < kFrameHeadSize + 2) return false;
        ByteReader reader(frame);
        reader.skip(kFrameHeadSize);
        const int16_t value = reader.readInt16();
        if (values.empty()) expected = value;
        values.push_back(value);
        types.push_back(MarketDataFrame::readHeadPadded(frame).type);
        setFinished(static_cast<int16_t>(values.size()) >= expected);
        return true;
    }
    int16_t expected = 0;
    std::vector<int16_t> values;
    std::vector<int16_t> types;
};

inline Bytes frameOf(int16_t type, std::initializer_list<int16_t> values = {}) {
    peers::FrameBuilder builder(type);
    for (const int16_t value : values) builder.i16(value);
    return builder.build();
}

// A frame of `type` whose body is `values` and then zero bytes up to `size` bytes in all: the shortest log-in
// and account replies that still parse.
inline Bytes paddedFrameOf(int16_t type, size_t size, std::initializer_list<int16_t> values = {}) {
    peers::FrameBuilder builder(type);
    for (const int16_t value : values) builder.i16(value);
    const size_t body = size - peers::FrameBuilder::kHeadSize;
    if (builder.body().size() < body) builder.bytes(Bytes(body - builder.body().size(), 0));
    return builder.build();
}

inline std::shared_ptr<ServerHost> endpointOf(const peers::MarketDataPeer& peer,
                                              const std::string& key = "site") {
    auto server = ServerHost::serverWithHost(peer.host(), peer.port());
    server->setKey(key);
    return server;
}

// Observes the proxy's notifications: "<name>" or "<name>:<userInfo as JSON>".
class NotificationLog {
public:
    NotificationLog() {
        for (const std::string_view name :
             {kNotificationDidDisconnect, kNotificationWillReConnect, VEZSession::kNotificationDidReConnect,
              kNotificationReConnectFailure, kNotificationDidReLogin, kNotificationLogout}) {
            m_tokens.push_back(NotificationCenter::defaultCenter().addObserver(
                std::string(name), [this](const Notification& notification) {
                    std::lock_guard lock(m_mutex);
                    m_posted.push_back(notification.userInfo.empty()
                                           ? notification.name
                                           : notification.name + ":" + notification.userInfo.dump());
                }));
        }
    }
    std::vector<std::string> posted() const {
        std::lock_guard lock(m_mutex);
        return m_posted;
    }
    bool has(const std::string& entry) const {
        const auto all = posted();
        return std::find(all.begin(), all.end(), entry) != all.end();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_posted;  // guarded by m_mutex
    std::vector<ObserverToken> m_tokens;
};

// A proxy on a manual clock, its delegate, and a peer it can connect to.
class VEZProxyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_peer.start());
        m_proxy = VEZProxy::create(m_clock);
        m_proxy->setDelegate(m_recorder);
    }

    void TearDown() override {
        // Whatever still waits on the manual clock is let go before the proxy goes. The link goes first:
        // work queued behind a released exchange then finds it down and does not put a new deadline on a
        // clock that nobody moves any more.
        m_proxy->disconnectServer();
        m_clock->advance(std::chrono::hours(1));
        MainQueue::shared().drain();
    }

    // Runs `call` on a thread of its own; when it has not returned within the event wait, the clock is moved
    // on by an hour to release it and the test fails.
    template <class Result>
    Result blocking(std::function<Result()> call) {
        auto task = std::async(std::launch::async, std::move(call));
        if (task.wait_for(kEventWait) != std::future_status::ready) {
            ADD_FAILURE() << "a blocking call did not return";
            m_clock->advance(std::chrono::hours(1));
        }
        return task.get();
    }

    // Connects the proxy's link to the peer; the id of the peer's side.
    peers::MarketDataPeer::ConnectionId connect() {
        const size_t before = m_peer.acceptedCount();
        EXPECT_TRUE(blocking<bool>([this] { return m_proxy->connectToHost(endpointOf(m_peer)); }));
        EXPECT_TRUE(
            waitUntil([&] { return m_peer.acceptedCount() > before && m_peer.openConnectionCount() > 0; }));
        const auto open = m_peer.openConnections();
        return open.empty() ? 0 : open.back();
    }

    // Moves the clock once a waiter has put its deadline on it: a waiter writes before it starts waiting, so
    // the peer may see the request before the deadline exists.
    void advanceWhenWaiting(Clock::Duration by, size_t deadlines = 1) {
        EXPECT_TRUE(waitUntil([&] { return m_clock->pendingCount() >= deadlines; }));
        m_clock->advance(by);
    }

    // Starts `call` on a thread; the test lets it finish by answering or by moving the clock.
    template <class Result>
    std::future<Result> start(std::function<Result()> call) {
        return std::async(std::launch::async, std::move(call));
    }

    template <class Result>
    Result finish(std::future<Result>& task) {
        if (task.wait_for(kEventWait) != std::future_status::ready) {
            ADD_FAILURE() << "a blocking call did not return";
            m_clock->advance(std::chrono::hours(1));
        }
        return task.get();
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    peers::MarketDataPeer m_peer;
    std::shared_ptr<ProxyRecorder> m_recorder = std::make_shared<ProxyRecorder>();
    std::shared_ptr<VEZProxy> m_proxy;
};

}  // namespace kq::test
