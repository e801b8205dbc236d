#pragma once

#include "platform/Asio.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace kq {

// The resolve-and-connect step the socket clients share, bound to one socket. Everything happens on the
// socket's io_context: the client calls it from the thread that runs that context and its handlers run
// there too, so the socket stays with whoever owns it.
class SocketConnector {
public:
    enum class Order {
        AsResolved,
        IPv6First,  // where a name has both
    };
    // Whether the attempt that made a handler is still the client's; empty: always.
    using Current = std::function<bool()>;
    using Done = std::function<void(std::error_code code)>;

    explicit SocketConnector(asio::ip::tcp::socket& socket);
    SocketConnector(const SocketConnector&) = delete;
    SocketConnector& operator=(const SocketConnector&) = delete;

    // Resolves `host` and connects the socket to the first of its endpoints that takes it. `done` gets the
    // resolve's or the connect's outcome, or timed_out when `timeOutSeconds` (if given) passes first; it
    // is not called, and the attempt goes no further, once `current` says the attempt is over.
    void connect(const std::string& host, int32_t port, Order order, std::optional<double> timeOutSeconds,
                 Current current, Done done);
    // Ends any attempt (its handlers see operation_aborted) and shuts the socket down and closes it.
    void close();

private:
    // Tries the endpoints from `next` on, in turn, as asio::async_connect would, each on a socket of its own.
    void connectFrom(std::shared_ptr<const std::vector<asio::ip::tcp::endpoint>> endpoints, size_t next,
                     std::function<bool()> isCurrent, Done done, std::error_code lastFailure);

    asio::ip::tcp::socket& m_socket;
    asio::ip::tcp::resolver m_resolver;
    asio::steady_timer m_timer;
};

}  // namespace kq
