// Real libcurl exchanges on two threads while the shell's fixture is made, set up, torn down and dropped
// again and again, as the shell's cases follow each other beside work a case left on the pools: nothing the
// fixture does (its folders, its settings) may write what a transfer reads meanwhile (the environment among
// them).
#include "ShellTest.h"

#include "localmarket/LocalMarket.h"
#include "platform/HttpClient.h"
#include "support/LocalMarketStart.h"

#include <atomic>
#include <thread>
#include <vector>

namespace kq::test {
namespace {

// The fixture as gtest runs it, made by hand.
class ShellFixture : public ShellTest {
public:
    void setUp() { SetUp(); }
    void tearDown() { TearDown(); }

private:
    void TestBody() override {}
};

TEST(ShellFixtureChurn, TransfersOnTwoThreadsOutliveFiveHundredFixtures) {
    constexpr int kFixtures = 500;
    TempDir dir;
    std::string error;
    const auto market = startLocalMarket(dir / "lm", &error);
    ASSERT_TRUE(market) << error;
    const std::string previousCa = HttpClient::caFile();
    HttpClient::setCaFile(market->caCertFile().string());

    std::atomic<bool> done{false};
    std::atomic<int> answered{0};
    std::vector<std::thread> transfers;
    for (int i = 0; i < 2; ++i) {
        transfers.emplace_back([&] {
            while (!done) {
                if (HttpClient::get(market->apiBaseUrl() + "/").ok()) ++answered;
            }
        });
    }
    for (int round = 0; round < kFixtures && !HasFatalFailure(); ++round) {
        ShellFixture fixture;
        fixture.setUp();
        fixture.tearDown();
    }
    // Both threads answered beside the fixtures, not only after them.
    const int beside = answered.load();
    done = true;
    for (auto& thread : transfers)
        thread.join();
    HttpClient::setCaFile(previousCa);
    EXPECT_GE(beside, 2);
}

}  // namespace
}  // namespace kq::test
