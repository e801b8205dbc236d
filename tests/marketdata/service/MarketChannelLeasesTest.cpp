#include "marketdata/service/MarketChannelLeases.h"

#include "marketdata/port/QuoteChannel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kq {
namespace {

constexpr int16_t kNews = QuoteChannel::kNews;
constexpr int16_t kTicks = QuoteChannel::kMarketTicks;

// Leases whose requests are recorded as "+channel" (open) and "-channel" (close), in the order the send
// queue would take them. `onSend` runs inside each send, as a send queue that calls back would.
struct LeasesFixture {
    std::vector<std::string> sent;
    std::function<void(int16_t channel, bool open)> onSend;
    std::shared_ptr<MarketChannelLeases> leases = std::make_shared<MarketChannelLeases>(
        [this](int16_t channel, bool open, const std::shared_ptr<void>&) {
            sent.push_back((open ? "+" : "-") + std::to_string(channel));
            if (onSend) {
                onSend(channel, open);
            }
        });
    std::vector<std::string> takeSent() { return std::exchange(sent, {}); }
};

std::string opened(int16_t channel) {
    return "+" + std::to_string(channel);
}
std::string closed(int16_t channel) {
    return "-" + std::to_string(channel);
}

// The first holder's open and the last one's close reach the server; a channel of a security is no lease's.
TEST(MarketChannelLeasesTest, TheFirstOpenAndTheLastCloseGoOut) {
    LeasesFixture f;
    EXPECT_FALSE(f.leases->lease(QuoteChannel::kLevel0));
    KQSubscription first = f.leases->lease(kNews);
    KQSubscription second = f.leases->lease(kNews);
    EXPECT_EQ(f.leases->holders(kNews), 2u);
    first.reset();
    EXPECT_EQ(f.takeSent(), (std::vector<std::string>{opened(kNews)}));
    second.reset();
    EXPECT_EQ(f.takeSent(), (std::vector<std::string>{closed(kNews)}));
    EXPECT_EQ(f.leases->holders(kNews), 0u);
}

// The requests go out with the lock released: a send queue that asks the leases again, or a holder that
// takes and lets go of a lease while a request goes out, does not wait on itself, and the requests keep the
// order they were asked for in.
TEST(MarketChannelLeasesTest, ASendThatReachesTheLeasesAgainKeepsTheOrder) {
    LeasesFixture f;
    std::vector<size_t> holdersHeard;
    KQSubscription ticks;
    f.onSend = [&](int16_t channel, bool open) {
        holdersHeard.push_back(f.leases->holders(channel));
        if (channel == kNews && open) {
            ticks = f.leases->lease(kTicks);
        } else if (channel == kTicks && open) {
            ticks.reset();
        }
    };
    KQSubscription news = f.leases->lease(kNews);
    EXPECT_EQ(f.takeSent(), (std::vector<std::string>{opened(kNews), opened(kTicks), closed(kTicks)}));
    EXPECT_EQ(holdersHeard, (std::vector<size_t>{1, 1, 0}));
    EXPECT_EQ(f.leases->holders(kTicks), 0u);
    news.reset();
    EXPECT_EQ(f.takeSent(), (std::vector<std::string>{closed(kNews)}));
}

// A log-in after a loss opens each channel held then once, those taken while the hold ended among them; the
// requests of the hold are moot. A log-in without a loss sends only what was asked for meanwhile.
TEST(MarketChannelLeasesTest, ALogInAfterALossOpensWhatIsHeldOnce) {
    struct Case {
        const char* name;
        bool lost;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"lost", true, {opened(kTicks), opened(kNews)}},
        {"kept", false, {opened(kTicks)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeasesFixture f;
        KQSubscription news = f.leases->lease(kNews);
        KQSubscription gone = f.leases->lease(kTicks);
        gone.reset();
        f.takeSent();
        KQSubscription ticks;
        f.leases->reopen([&] {
            ticks = f.leases->lease(kTicks);
            EXPECT_TRUE(f.sent.empty()) << "a lease taken while the hold ends waits for its outcome";
            return c.lost;
        });
        EXPECT_EQ(f.takeSent(), c.sent);
        EXPECT_EQ(f.leases->holders(kTicks), 1u);
    }
}

}  // namespace
}  // namespace kq
