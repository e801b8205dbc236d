/*
 * Turns a host name into a connected socket: connect() resolves the name, orders the endpoints and
 * passes them to connectFrom(), which tries one and moves on to the next from the connect's
 * handler. One timer spans the resolve and all the connects. The resolve and connect handlers hold
 * a plain pointer to the connector, so it must outlive them.
 */
#include "net/SocketConnector.h"
#include "net/WaitDuration.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>
#include <vector>

namespace kq {

using asio::ip::tcp;

namespace {

// asio opens its sockets without close-on-exec, so a program the terminal starts (a browser for a link) would
// hold the link open after the terminal ends: each attempt's socket is made here with the flag set at once.
std::error_code openCloseOnExec(tcp::socket& socket, const tcp& protocol) {
    std::error_code ignored;
    // assign() refuses a socket that is already open, so the previous endpoint's descriptor has to
    // go first.
    socket.close(ignored);
    const int fd = ::socket(protocol.family(), protocol.type() | SOCK_CLOEXEC, protocol.protocol());
    if (fd < 0) {
        return {errno, asio::error::get_system_category()};
    }
    std::error_code code;
    socket.assign(protocol, fd, code);
    // The socket owns the descriptor only once assign() has succeeded; after a failure it would
    // leak unless closed here.
    if (code) {
        ::close(fd);
    }
    return code;
}

}  // namespace

SocketConnector::SocketConnector(tcp::socket& socket)
    : m_socket(socket), m_resolver(socket.get_executor()), m_timer(socket.get_executor()) {}

void SocketConnector::connect(const std::string& host, int32_t port, Order order,
                              std::optional<double> timeOutSeconds, Current current, Done done) {
    // An empty `current` becomes a test that is always true, so the handlers can call it
    // unchecked.
    auto isCurrent = [current = std::move(current)] { return !current || current(); };
    if (timeOutSeconds) {
        m_timer.expires_after(waitDuration(*timeOutSeconds));
        m_timer.async_wait([isCurrent, done](std::error_code code) {
            // A cancelled wait arrives with an error code and reports nothing.
            if (!code && isCurrent()) {
                done(asio::error::timed_out);
            }
        });
    }
    m_resolver.async_resolve(
        host, std::to_string(port),
        [this, order, isCurrent, done](std::error_code code, const tcp::resolver::results_type& results) {
            if (!isCurrent()) {
                return;
            }
            if (code) {
                done(code);
                return;
            }
            std::vector<tcp::endpoint> endpoints;
            for (const auto& entry : results) {
                endpoints.push_back(entry.endpoint());
            }
            if (order == Order::IPv6First) {
                // Stable, so the resolver's order holds within each family: v4a, v6a, v4b, v6b
                // becomes v6a, v6b, v4a, v4b.
                std::stable_partition(endpoints.begin(), endpoints.end(), [](const tcp::endpoint& endpoint) {
                    return endpoint.address().is_v6();
                });
            }
            connectFrom(std::make_shared<const std::vector<tcp::endpoint>>(std::move(endpoints)), 0,
                        isCurrent, done, asio::error::not_found);
        });
}

void SocketConnector::connectFrom(std::shared_ptr<const std::vector<tcp::endpoint>> endpoints, size_t next,
                                  std::function<bool()> isCurrent, Done done, std::error_code lastFailure) {
    // No endpoint is left: the last one's error is reported, or not_found when the list was empty.
    if (next == endpoints->size()) {
        m_timer.cancel();
        done(lastFailure);
        return;
    }
    const tcp::endpoint& endpoint = (*endpoints)[next];
    // A socket that cannot be opened, say for an address family the system lacks, counts as a
    // failed endpoint.
    if (const std::error_code code = openCloseOnExec(m_socket, endpoint.protocol())) {
        connectFrom(std::move(endpoints), next + 1, std::move(isCurrent), std::move(done), code);
        return;
    }
    m_socket.async_connect(endpoint, [this, endpoints, next, isCurrent, done](std::error_code result) {
        if (!isCurrent()) {
            return;
        }
        // An aborted connect ends the attempt: trying the next endpoint would open the socket
        // again after close().
        if (!result || result == asio::error::operation_aborted) {
            m_timer.cancel();
            done(result);
            return;
        }
        connectFrom(endpoints, next + 1, isCurrent, done, result);
    });
}

void SocketConnector::close() {
    m_resolver.cancel();
    m_timer.cancel();
    std::error_code ignored;
    m_socket.shutdown(tcp::socket::shutdown_both, ignored);
    m_socket.close(ignored);
}

}  // namespace kq
