#include "ShellTest.h"

#include "peers/HttpTestServer.h"
#include "platform/HttpClient.h"

#include <atomic>
#include <thread>
#include <vector>

namespace kq::test {
namespace {

// The shell's fixture, made and ended by hand.
class ShellFixture : public ShellTest {
public:
    using ShellTest::SetUp;
    using ShellTest::spinUntil;
    using ShellTest::TearDown;
    void TestBody() override {}
};

// libcurl reads the proxy variables at every transfer and the resolver reads the environment inside every
// look-up, without a lock: a fixture that gave each case its folders by writing the environment crashed
// them now and then. Its set-up and tear-down now beside two threads of real transfers, again and again.
TEST(ShellFixtureBesideTransfersTest, SetUpsNeverMeetATransferReadingIt) {
    peers::HttpTestServer server;
    server.route("GET", "/ping", peers::HttpTestServer::Reply{200, {}, "pong"});
    ASSERT_TRUE(server.start());
    std::atomic<bool> stop{false};
    std::atomic<int> answered{0};
    std::vector<std::thread> transfers;
    for (int i = 0; i < 2; ++i) {
        transfers.emplace_back([&] {
            while (!stop.load()) {
                if (HttpClient::get(server.url("/ping")).status == 200) answered.fetch_add(1);
            }
        });
    }
    for (int round = 0; round < 500; ++round) {
        ShellFixture fixture;
        fixture.SetUp();
        fixture.TearDown();
    }
    // The transfers ran throughout, not only before the first round.
    const int before = answered.load();
    ASSERT_TRUE(ShellFixture::spinUntil([&] { return answered.load() > before + 2; }));
    stop = true;
    for (std::thread& transfer : transfers)
        transfer.join();
    EXPECT_GT(answered.load(), 0);
}

}  // namespace
}  // namespace kq::test
