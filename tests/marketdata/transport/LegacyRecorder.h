/*
 * Callbacks from the link become texts and frames behind one mutex, while a test blocks in a wait
 * or takes a copy of a list. Recording notifies the condition variable, which makes a waiter
 * recheck its condition. Totals run from construction or the last clear(), so a wait returns at
 * once if enough was already recorded.
 */
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RecordingDelegate.h"
#include "marketdata/transport/Communication.h"
#include "marketdata/transport/CommunicationDelegate.h"
#include "platform/Bytes.h"

namespace kq::test {

// Records what a legacy link tells its delegate, as short texts in order: "connect", "disconnect:<state>",
// "willReconnect:<state>", "change", "reconnected", "failure". Hooks let a test act as the session proxy
// would (reconnect after a loss, move to another server).
class LegacyRecorder : public CommunicationDelegate {
public:
    // The hooks and offersChange are read without m_mutex, so set them before callbacks can arrive
    // on another thread.
    std::function<void(int32_t state, Communication& comm)> onDisconnect;
    std::function<void()> onChange;
    bool offersChange = false;

    void socketDidConnectToHost(Communication& /*comm*/) override { note("connect"); }
    void socketDidDisConnectWithStates(int32_t state, Communication& comm) override {
        note("disconnect:" + std::to_string(state));
        // note() has released the mutex by now, so the hook may query this recorder without
        // deadlocking. A test woken by the note can run before the hook has finished.
        if (onDisconnect) onDisconnect(state, comm);
    }
    void socketWillReConnnectWithStates(int32_t state) override {
        note("willReconnect:" + std::to_string(state));
    }
    bool offersServerChange() const override { return offersChange; }
    void change2AnotherServer() override {
        note("change");
        if (onChange) onChange();
    }
    void socketDidReconnectToHost() override { note("reconnected"); }
    void socketReConnectToHostFailure() override { note("failure"); }
    void onReceiveData(const Bytes& frame) override {
        std::lock_guard lock(m_mutex);
        m_frames.push_back(frame);
        // Pushed under the same lock as the frame, so equal indexes in both lists describe one
        // delivery.
        m_frameThreads.push_back(std::this_thread::get_id());
        m_changed.notify_all();
    }

    std::vector<std::string> events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    size_t count(const std::string& event) const {
        std::lock_guard lock(m_mutex);
        return static_cast<size_t>(std::count(m_events.begin(), m_events.end(), event));
    }
    // Waits for a total, not for new events: after one "connect", waitFor("connect", 2) needs one
    // more. Returns false if the total is still short at the timeout.
    bool waitFor(const std::string& event, size_t times = 1, std::chrono::milliseconds timeout = kEventWait) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] {
            return static_cast<size_t>(std::count(m_events.begin(), m_events.end(), event)) >= times;
        });
    }
    bool waitForFrames(size_t count, std::chrono::milliseconds timeout = kEventWait) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_frames.size() >= count; });
    }
    std::vector<Bytes> frames() const {
        std::lock_guard lock(m_mutex);
        return m_frames;
    }
    std::vector<std::thread::id> frameThreads() const {
        std::lock_guard lock(m_mutex);
        return m_frameThreads;
    }
    // Empties the lists together, which keeps frames and threads paired; the hooks and
    // offersChange stay set.
    void clear() {
        std::lock_guard lock(m_mutex);
        m_events.clear();
        m_frames.clear();
        m_frameThreads.clear();
    }

private:
    void note(std::string event) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
        m_changed.notify_all();
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;            // guarded by m_mutex
    std::vector<Bytes> m_frames;                  // guarded by m_mutex
    std::vector<std::thread::id> m_frameThreads;  // guarded by m_mutex
};

}  // namespace kq::test
