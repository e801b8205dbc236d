#include <gtest/gtest.h>

#include "peers/HttpTestServer.h"
#include "platform/HttpClient.h"
#include "platform/SystemClock.h"
#include "support/ProcessThreads.h"

#include <chrono>
#include <thread>

namespace {

using kq::HttpClient;
using kq::peers::HttpTestServer;
using namespace std::chrono_literals;

// stop() ends the connections that clients keep open between requests at once; a reply still being made on
// one of them reaches its client all the same.
TEST(HttpTestServerStop, AReplyBeingMadeStillArrives) {
    HttpTestServer server;
    ASSERT_TRUE(server.start());
    HttpTestServer::Reply slow{200, {}, "late", "text/plain"};
    slow.delay = 30s;  // cut short by stop()
    server.route("GET", "/slow", slow);

    HttpClient::Response response;
    std::thread client([&] { response = HttpClient::get(server.url("/slow")); });
    EXPECT_TRUE(server.waitForRequests(1, 30s));
    server.stop();
    client.join();

    EXPECT_TRUE(response.isSuccess()) << response.error.description;
    EXPECT_EQ(response.text(), "late");
}

// Tests that count the process's threads take their first count after the servers started: every worker a
// server makes is there once start() returned, none comes later with the first request.
TEST(HttpTestServerStart, ItsWorkersAreThereOnceItReturns) {
    // The client times its unused connections on the process's timer thread: that one is not the server's.
    kq::SystemClock::shared();
    for (int round = 0; round < 20; ++round) {
        HttpTestServer server;
        ASSERT_TRUE(server.start());
        const auto afterStart = kq::test::threadsOfProcess();
        server.route("GET", "/ping", HttpTestServer::Reply{200, {}, "pong", "text/plain"});
        ASSERT_EQ(HttpClient::get(server.url("/ping")).text(), "pong");
        EXPECT_EQ(kq::test::threadsStartedSince(afterStart), "") << "round " << round;
    }
}

}  // namespace
