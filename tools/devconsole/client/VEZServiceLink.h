#pragma once

#include "platform/Asio.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/Bytes.h"
#include "platform/Error.h"

namespace kq::devconsole {

// The test client's TCP link: one socket on an io thread of its own, every event handed to the main queue.
// Reads run back to back once connected, so whatever the server writes reaches the main thread in arrival
// order; writes go out in the order they were given, without a time-out.
//
// close() ends the link for good: events still on their way to the main queue are not delivered after it.
class VEZServiceLink {
public:
    struct Events {
        std::function<void()> connected;
        std::function<void(Bytes)> read;
        // With an error unless the link was closed from this side.
        std::function<void(std::optional<Error>)> lost;
    };

    explicit VEZServiceLink(Events events);
    ~VEZServiceLink();
    VEZServiceLink(const VEZServiceLink&) = delete;
    VEZServiceLink& operator=(const VEZServiceLink&) = delete;

    // Starts one attempt; false when one is running or the link is up.
    bool connect(const std::string& host, uint16_t port, double timeOutSeconds);
    bool isConnected() const { return m_connected.load(); }
    // Nothing while not connected.
    void write(Bytes bytes);
    void close();

private:
    struct Shared;
    void readNext();
    void writeNext();
    void fail(const asio::error_code& code);

    asio::io_context m_io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> m_work;
    asio::ip::tcp::socket m_socket;
    asio::steady_timer m_connectTimer;
    std::thread m_thread;
    std::shared_ptr<Shared> m_shared;
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_connecting{false};
    // io thread only
    std::deque<Bytes> m_writes;
    bool m_writing = false;
    std::array<uint8_t, 64 * 1024> m_readBuffer{};
};

}  // namespace kq::devconsole
