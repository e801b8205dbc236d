/*
 * Frames that the communicator delivers through onReceiveData are queued under a mutex, and a test
 * pulls them out by predicate or by type, blocking until a match arrives or the timeout ends.
 * Frames nobody asked for stay queued in arrival order, so a test may take replies in a different
 * order from the one they came in.
 */
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "net/KQCommunicationDelegate.h"
#include "net/KQCommunicator.h"
#include "platform/Bytes.h"

namespace kq::test {

inline constexpr std::chrono::seconds kServerWait{10};

// The terminal's communicator on a loopback connection, with every frame it cuts kept for the test.
class LoopbackClient : public KQCommunicationDelegate, public std::enable_shared_from_this<LoopbackClient> {
public:
    // The delegate is passed as a shared_ptr, so the client must already be owned by one before
    // connecting. A failed connection gives nullptr.
    static std::shared_ptr<LoopbackClient> connect(uint16_t port) {
        auto client = std::make_shared<LoopbackClient>();
        client->m_comm.setDelegate(client);
        client->m_comm.setEndpoint("127.0.0.1", port);
        if (!client->m_comm.connectServerWithTimeOut(3.0)) return nullptr;
        return client;
    }

    LoopbackClient() : m_comm("localmarketTest") {}
    ~LoopbackClient() override { m_comm.disConnectServer(); }

    void onConnect() override {}
    void onDisconnect(const std::optional<Error>&) override {}
    void onReceiveData(const Bytes& frame) override {
        std::lock_guard lock(m_mutex);
        m_frames.push_back(frame);
        m_changed.notify_all();
    }

    bool send(const Bytes& frame) { return m_comm.sendData(frame, 0); }
    KQCommunicator& communicator() { return m_comm; }

    // Bytes 4 and 5 hold the type, low byte first: 0x34, 0x12 gives 0x1234. Frames under 6 bytes
    // yield 0, so take(0) matches them too.
    static int16_t typeOf(const Bytes& frame) {
        return frame.size() < 6 ? 0 : static_cast<int16_t>(frame[4] | frame[5] << 8);
    }

    // The first frame not yet taken that `accept` takes, waiting for it; taken frames are not seen again.
    std::optional<Bytes> take(const std::function<bool(const Bytes&)>& accept,
                              std::chrono::milliseconds timeout = kServerWait) {
        std::unique_lock lock(m_mutex);
        std::optional<Bytes> found;
        // The predicate runs before the first wait, so a frame already queued returns at once. It
        // runs with m_mutex held, so `accept` must not call take, and it may see the same frame
        // again on each wake-up.
        m_changed.wait_for(lock, timeout, [&] {
            for (auto it = m_frames.begin(); it != m_frames.end(); ++it) {
                if (accept(*it)) {
                    found = std::move(*it);
                    m_frames.erase(it);
                    // Returning here matters, as erase has invalidated the iterator.
                    return true;
                }
            }
            return false;
        });
        // Empty if the timeout passed without a match.
        return found;
    }
    std::optional<Bytes> take(int16_t type, std::chrono::milliseconds timeout = kServerWait) {
        return take([type](const Bytes& frame) { return typeOf(frame) == type; }, timeout);
    }

private:
    KQCommunicator m_comm;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Bytes> m_frames;  // guarded by m_mutex
};

}  // namespace kq::test
