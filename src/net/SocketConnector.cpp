#include "net/SocketConnector.h"
#include "net/WaitDuration.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kq {

using asio::ip::tcp;

SocketConnector::SocketConnector(tcp::socket& socket)
    : m_socket(socket), m_resolver(socket.get_executor()), m_timer(socket.get_executor()) {}

void SocketConnector::connect(const std::string& host, int32_t port, Order order,
                              std::optional<double> timeOutSeconds, Current current, Done done) {
    auto isCurrent = [current = std::move(current)] { return !current || current(); };
    if (timeOutSeconds) {
        m_timer.expires_after(waitDuration(*timeOutSeconds));
        m_timer.async_wait([isCurrent, done](std::error_code code) {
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
                std::stable_partition(endpoints.begin(), endpoints.end(), [](const tcp::endpoint& endpoint) {
                    return endpoint.address().is_v6();
                });
            }
            asio::async_connect(m_socket, endpoints,
                                [this, isCurrent, done](std::error_code result, const tcp::endpoint&) {
                                    if (!isCurrent()) {
                                        return;
                                    }
                                    m_timer.cancel();
                                    done(result);
                                });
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
