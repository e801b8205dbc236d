/*
 * Lifecycle callbacks become texts through record(), while frames and ping requests are stored or
 * counted directly. One mutex guards it all, and the thread of each event or frame is checked on
 * arrival. Nothing here signals a waiter, so tests have to poll the getters, for instance with
 * pumpMainUntil(), which also keeps the main queue running.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "RecordingDelegate.h"
#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/transport/KQSmartCommunicationDelegate.h"
#include "marketdata/transport/MarketDataPing.h"
#include "platform/MainQueue.h"

namespace kq::test {

// Records, in order, what the keep-alive and reconnect decorator tells its delegate on the main queue, and
// supplies the keep-alive frame.
class RecordingSmartDelegate : public KQSmartCommunicationDelegate {
public:
    void onConnect() override { record("connect"); }
    // The error decides the text: with one it is "loss", without one "disconnect".
    void onDisconnect(const std::optional<Error>& error) override { record(error ? "loss" : "disconnect"); }
    void onReceiveData(const Bytes& frame) override {
        std::lock_guard lock(m_mutex);
        m_frames.push_back(frame);
        // Equals the size of frames() exactly when all frames so far arrived on the main thread.
        m_framesOnMain += MainQueue::isMainThread() ? 1 : 0;
    }
    // Every frame shows the server alive unless the test says which do not.
    bool receiveShowingLife(const Bytes& frame) override {
        // Must run before the lock below is taken, because onReceiveData() locks the same
        // non-recursive mutex.
        onReceiveData(frame);
        std::function<bool(const Bytes&)> showsLife;
        {
            std::lock_guard lock(m_mutex);
            // Copied out so that the predicate runs unlocked; it may then call the getters or
            // setShowsLife() without deadlock.
            showsLife = m_showsLife;
        }
        // An unset predicate counts as a sign of life. The frame is recorded whatever the answer.
        return !showsLife || showsLife(frame);
    }
    void setShowsLife(std::function<bool(const Bytes&)> showsLife) {
        std::lock_guard lock(m_mutex);
        m_showsLife = std::move(showsLife);
    }
    void socketWillReConnnect() override { record("willReconnect"); }
    void socketDidReconnectToHost() override { record("didReconnect"); }
    void socketReConnectToHostFailure() override { record("failure"); }
    Bytes pingDataForTag(int* tag) override {
        std::lock_guard lock(m_mutex);
        ++m_pingRequests;
        // The tag pointer is optional; the request is counted and the frame returned even when it
        // is null.
        if (tag) *tag = kFrameTypePing;
        return MarketDataPing::frame();
    }

    std::vector<std::string> events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    size_t count(const std::string& event) const {
        std::lock_guard lock(m_mutex);
        return static_cast<size_t>(std::count(m_events.begin(), m_events.end(), event));
    }
    std::vector<Bytes> frames() const {
        std::lock_guard lock(m_mutex);
        return m_frames;
    }
    size_t framesOnMain() const {
        std::lock_guard lock(m_mutex);
        return m_framesOnMain;
    }
    size_t pingRequests() const {
        std::lock_guard lock(m_mutex);
        return m_pingRequests;
    }
    bool eventsOffMain() const {
        std::lock_guard lock(m_mutex);
        return m_offMain;
    }

private:
    void record(const std::string& event) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(event);
        // Sticky: one event off the main thread keeps this true for good. Frames and ping requests
        // do not touch it.
        m_offMain = m_offMain || !MainQueue::isMainThread();
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;  // guarded by m_mutex
    std::vector<Bytes> m_frames;        // guarded by m_mutex
    size_t m_framesOnMain = 0;          // guarded by m_mutex
    size_t m_pingRequests = 0;          // guarded by m_mutex
    bool m_offMain = false;             // guarded by m_mutex
    std::function<bool(const Bytes&)> m_showsLife;  // guarded by m_mutex
};

}  // namespace kq::test
