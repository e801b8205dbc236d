#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "net/KQCommunicationDelegate.h"
#include "platform/Bytes.h"
#include "platform/Error.h"
#include "platform/MainQueue.h"

namespace kq::test {

inline constexpr std::chrono::seconds kEventWait{30};

// Polls `predicate` until it holds or `timeout` passes; for state that has no event of its own.
inline bool waitUntil(const std::function<bool()>& predicate,
                      std::chrono::milliseconds timeout = kEventWait) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!predicate()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs the main queue on this (the main) thread until `predicate` holds. Polls in short slices, because
// runUntil() wakes only for main-queue work and the predicate may watch other threads.
inline bool pumpMainUntil(const std::function<bool()>& predicate,
                          std::chrono::milliseconds timeout = kEventWait) {
    return waitUntil([&] { return MainQueue::shared().runUntil(predicate, std::chrono::milliseconds(1)); },
                     timeout);
}

// Records what a communicator tells its delegate. With holdFrames() on, the reader thread stays inside
// onReceiveData after recording a frame until releaseFrames(), as a slow consumer would.
class RecordingDelegate : public KQCommunicationDelegate {
public:
    void onConnect() override {
        std::lock_guard lock(m_mutex);
        ++m_connects;
        m_changed.notify_all();
    }

    void onDisconnect(const std::optional<Error>& error) override {
        std::lock_guard lock(m_mutex);
        m_disconnects.push_back(error);
        m_changed.notify_all();
    }

    void onReceiveData(const Bytes& frame) override {
        std::unique_lock lock(m_mutex);
        m_frames.push_back(frame);
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_holding; });
    }

    void onReceiveEnd() override {
        std::lock_guard lock(m_mutex);
        m_framesAtEnds.push_back(m_frames.size());
        m_changed.notify_all();
    }

    void holdFrames() {
        std::lock_guard lock(m_mutex);
        m_holding = true;
    }
    void releaseFrames() {
        std::lock_guard lock(m_mutex);
        m_holding = false;
        m_changed.notify_all();
    }

    bool waitForFrames(size_t count, std::chrono::milliseconds timeout = kEventWait) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_frames.size() >= count; });
    }
    bool waitForReceiveEnds(size_t count, std::chrono::milliseconds timeout = kEventWait) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_framesAtEnds.size() >= count; });
    }
    // For each end of the reading after a disconnect, how many frames had been handed on by then.
    std::vector<size_t> framesAtReceiveEnds() const {
        std::lock_guard lock(m_mutex);
        return m_framesAtEnds;
    }
    bool waitForConnects(size_t count, std::chrono::milliseconds timeout = kEventWait) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_connects >= count; });
    }
    bool waitForDisconnects(size_t count, std::chrono::milliseconds timeout = kEventWait) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_disconnects.size() >= count; });
    }

    std::vector<Bytes> frames() const {
        std::lock_guard lock(m_mutex);
        return m_frames;
    }
    std::vector<std::optional<Error>> disconnects() const {
        std::lock_guard lock(m_mutex);
        return m_disconnects;
    }
    size_t connects() const {
        std::lock_guard lock(m_mutex);
        return m_connects;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Bytes> m_frames;                      // guarded by m_mutex
    std::vector<std::optional<Error>> m_disconnects;  // guarded by m_mutex
    std::vector<size_t> m_framesAtEnds;               // guarded by m_mutex
    size_t m_connects = 0;                            // guarded by m_mutex
    bool m_holding = false;                           // guarded by m_mutex
};

}  // namespace kq::test
