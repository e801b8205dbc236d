#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devconsole/client/VEZService.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "support/LogFileLines.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

namespace kq::test {

inline constexpr std::chrono::seconds kPeerWait{10};

// A test client connected to the market-data peer; the main queue is driven by the test.
class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static TempDir logFolder;
        Log::start("kq_devconsole_client_tests", logFolder.path().string());
        Log::flush();
        m_loggedBefore = logMarkNow();
        ASSERT_TRUE(peer.start());
        service.setServer(peer.host(), peer.port());
        ASSERT_TRUE(service.connectSocket());
        ASSERT_TRUE(runUntil([&] { return service.isConnected(); }));
        ASSERT_TRUE(peer.waitForConnections(1, kPeerWait));
    }

    static bool runUntil(const std::function<bool()>& predicate,
                         std::chrono::milliseconds timeout = std::chrono::milliseconds(kPeerWait)) {
        return MainQueue::shared().runUntil(predicate, timeout);
    }
    // A type no message has, for the marks below.
    static constexpr int16_t kMarkType = 31999;

    // Pushes a mark behind what the peer sent and runs until it is handed over: the link reads in order, so
    // whatever came before it has been handled by then.
    void passALaterPush() {
        bool marked = false;
        service.addActionWithDelegateType(
            kMarkType, [&](ByteView) { marked = true; }, nullptr);
        pushToClient(peers::FrameBuilder(kMarkType).build());
        ASSERT_TRUE(runUntil([&] { return marked; }));
        drainMainQueue();
    }
    // Writes a mark behind what the client queued and waits until the peer has read it: whatever the client
    // wrote before it has been read by then.
    void passALaterWrite() {
        drainMainQueue();
        const size_t before = peer.frames(kMarkType).size();
        service.writeBytes(peers::FrameBuilder(kMarkType).build(), 0);
        ASSERT_TRUE(peer.waitForFrames(kMarkType, before + 1, kPeerWait));
        drainMainQueue();
    }
    // Runs until a sweep has timed out a delegate made now with `timeOut` seconds (the service's own when
    // not given): every delegate due no later than it has been swept by then. The timers must run.
    void passASweep(std::optional<double> timeOut = std::nullopt) {
        const double kept = service.delegateTimeout();
        service.setDelegateTimeout(timeOut.value_or(kept));
        bool swept = false;
        service.addActionWithDelegateType(kMarkType, nullptr,
                                          [&](std::shared_ptr<VEZBaseResponse>) { swept = true; });
        service.setDelegateTimeout(kept);
        ASSERT_TRUE(runUntil([&] { return swept; }));
        drainMainQueue();
    }

    std::string loggedSinceSetUp() const { return logTextSince(m_loggedBefore); }
    // The discard lines the client logged since the test began.
    size_t discardLines() const {
        const std::string log = loggedSinceSetUp();
        size_t lines = 0;
        for (size_t at = 0; (at = log.find("bytes discarded", at)) != std::string::npos; ++at)
            ++lines;
        return lines;
    }

    // A fresh link, with the delegate table emptied.
    void reconnect() {
        service.disconnectSocket();
        ASSERT_TRUE(peer.waitForOpenConnectionsAtMost(0, kPeerWait));
        ASSERT_TRUE(service.connectSocket());
        ASSERT_TRUE(runUntil([&] { return service.isConnected(); }));
        ASSERT_TRUE(peer.waitForConnections(peer.acceptedCount(), kPeerWait));
        ASSERT_TRUE(runUntil([&] { return peer.openConnectionCount() == 1; }));
    }

    void pushToClient(const Bytes& bytes, std::vector<size_t> cuts = {}) {
        ASSERT_TRUE(peer.waitForConnections(1, kPeerWait));
        const auto open = peer.openConnections();
        ASSERT_FALSE(open.empty());
        ASSERT_TRUE(peer.push(open.front(), bytes, std::move(cuts), std::chrono::milliseconds(15)));
    }

    // Records every frame that reaches the delegate under `type`; the delegate is made again after each.
    struct Catcher {
        std::vector<Bytes> frames;
        int failures = 0;
    };
    void catchType(int64_t type, const std::shared_ptr<Catcher>& catcher) {
        service.addActionWithDelegateType(
            type,
            [this, type, catcher](ByteView frame) {
                catcher->frames.emplace_back(frame.begin(), frame.end());
                catchType(type, catcher);
            },
            [catcher](std::shared_ptr<VEZBaseResponse>) { ++catcher->failures; });
    }

    peers::MarketDataPeer peer;
    devconsole::VEZService service;
    LogMark m_loggedBefore;
};

inline Bytes joined(const std::vector<Bytes>& parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// An 11012 push (41 bytes): date, time, code, bid, bid quantity, ask, ask quantity.
inline Bytes level1Push(const std::string& code, float bid = 1.5f) {
    return peers::FrameBuilder(11012)
        .i32(20261219)
        .i32(93000)
        .fixedText(code, 11)
        .f32(bid)
        .f32(100)
        .f32(bid + 0.1f)
        .f32(200)
        .build();
}

}  // namespace kq::test
