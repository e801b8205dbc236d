#include <gtest/gtest.h>

#include "net/SocketConnector.h"
#include "peers/SilentListener.h"

#include "platform/Asio.h"

#include <fcntl.h>

#include <chrono>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

using asio::ip::tcp;
using kq::SocketConnector;
using namespace std::chrono_literals;

constexpr auto kConnectWait = 30s;

class SocketConnectorTest : public ::testing::Test {
protected:
    // Runs one attempt on this thread until it has an outcome. As in the clients, the attempt is over once
    // `done` has run, and a failure closes the socket.
    std::vector<std::error_code> attempt(const std::string& host, int32_t port,
                                         std::optional<double> timeOutSeconds) {
        std::vector<std::error_code> outcomes;
        m_connector.connect(
            host, port, SocketConnector::Order::IPv6First, timeOutSeconds,
            [&outcomes] { return outcomes.empty(); },
            [this, &outcomes](std::error_code code) {
                outcomes.push_back(code);
                if (code) {
                    m_connector.close();
                }
            });
        m_io.run_for(kConnectWait);
        return outcomes;
    }

    asio::io_context m_io;
    tcp::socket m_socket{m_io};
    SocketConnector m_connector{m_socket};
};

TEST_F(SocketConnectorTest, ConnectsOrReportsWhyNot) {
    asio::io_context listenerIo;
    tcp::acceptor open(listenerIo, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    // Bound but not listening: the kernel refuses a connection to it, and the port stays ours, where a port
    // closed again could be taken by a server of another test running meanwhile.
    tcp::socket bound(listenerIo, tcp::v4());
    bound.bind(tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    const uint16_t refusedPort = bound.local_endpoint().port();
    kq::peers::SilentListener silent;
    std::string startError;
    ASSERT_TRUE(silent.start(&startError)) << startError;

    struct Case {
        const char* name;
        uint16_t port;
        std::optional<double> timeOut;
        std::error_code expected;
    };
    const Case cases[] = {
        {"listening", open.local_endpoint().port(), 3.0, {}},
        {"refused", refusedPort, std::nullopt, asio::error::connection_refused},
        {"silent", silent.port(), 0.2, asio::error::timed_out},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcomes = attempt("127.0.0.1", c.port, c.timeOut);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0], c.expected) << outcomes[0].message();
        EXPECT_EQ(m_socket.is_open(), !c.expected);
        if (!c.expected) {
            EXPECT_EQ(m_socket.remote_endpoint().port(), c.port);
            // A program the terminal starts does not inherit the link.
            EXPECT_TRUE(::fcntl(m_socket.native_handle(), F_GETFD) & FD_CLOEXEC);
            m_connector.close();
        }
        m_io.restart();
    }
}

TEST_F(SocketConnectorTest, AnAttemptNoLongerCurrentGoesNoFurther) {
    asio::io_context listenerIo;
    tcp::acceptor open(listenerIo, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    int asked = 0;
    bool done = false;
    m_connector.connect(
        "127.0.0.1", open.local_endpoint().port(), SocketConnector::Order::AsResolved, 0.2,
        [&asked] {
            ++asked;
            return false;
        },
        [&done](std::error_code) { done = true; });
    // Both the resolve and the time-out ask, and neither goes on: the loop runs dry.
    m_io.run_for(kConnectWait);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(done);
    EXPECT_FALSE(m_socket.is_open());
}

}  // namespace
