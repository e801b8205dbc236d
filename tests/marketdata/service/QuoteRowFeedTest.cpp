#include "marketdata/quotes/QuoteRowFeed.h"

#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/service/QuoteRouter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq {
namespace {

constexpr int16_t kChannel = 8;
constexpr int16_t kKind = VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType;

// A feed over a real router, recording the channel requests it queues ("+code" opens, "-code" closes)
// and the codes whose pushes reached the list.
struct FeedFixture {
    std::shared_ptr<QuoteRouter> router = std::make_shared<QuoteRouter>();
    std::vector<std::string> sent;
    std::vector<std::string> heard;
    QuoteRowFeed feed{{kChannel, {kKind}},
                      [this](const QuoteUpdate& update) { heard.push_back(update.code); }};

    FeedFixture() {
        QuoteRowFeed::Ports ports;
        ports.holdChannel = [this](const std::string& code, int16_t channel) {
            EXPECT_EQ(channel, kChannel);
            sent.push_back("+" + code);
            return KQSubscription([this, code] { sent.push_back("-" + code); });
        };
        ports.subscribeQuotes = [this](QuoteRowFeed::Codes codes, std::vector<int16_t> kinds,
                                       QuoteHandler handler) {
            return router->subscribe(std::move(codes), std::move(kinds), std::move(handler));
        };
        feed.setPorts(std::move(ports));
    }

    void push(const std::string& code) {
        QuoteUpdate update;
        update.kind = kKind;
        update.code = code;
        router->route(update);
    }
    std::vector<std::string> takeSent() { return std::exchange(sent, {}); }
};

TEST(QuoteRowFeedTest, ChannelsFollowTheViewByDifferenceEachCodeOnce) {
    FeedFixture f;
    f.feed.followVisibleCodes({"E00001", "E00002", "E00001"});
    EXPECT_EQ(f.takeSent(), (std::vector<std::string>{"+E00001", "+E00002"}));
    // Closes go before opens; a code still in view is neither closed nor opened again.
    f.feed.followVisibleCodes({"E00002", "E00003"});
    EXPECT_EQ(f.takeSent(), (std::vector<std::string>{"-E00001", "+E00003"}));
    // A view without codes (rows not laid out yet) keeps what is open.
    f.feed.followVisibleCodes({});
    EXPECT_TRUE(f.takeSent().empty());
    EXPECT_EQ(f.feed.channelCodes(), (QuoteRowFeed::Codes{"E00002", "E00003"}));
    f.feed.closeAllChannels();
    EXPECT_EQ(f.takeSent(), (std::vector<std::string>{"-E00002", "-E00003"}));
    f.feed.closeAllChannels();
    EXPECT_TRUE(f.takeSent().empty());
}

// A feed that goes without closing gives back what it held, each code once: no channel outlives its list.
TEST(QuoteRowFeedTest, AFeedThatGoesGivesBackEachChannelOnce) {
    std::vector<std::string> sent;
    {
        QuoteRowFeed feed({kChannel, {kKind}}, nullptr);
        QuoteRowFeed::Ports ports;
        ports.holdChannel = [&sent](const std::string& code, int16_t) {
            sent.push_back("+" + code);
            return KQSubscription([&sent, code] { sent.push_back("-" + code); });
        };
        feed.setPorts(std::move(ports));
        feed.followVisibleCodes({"E00001", "E00002"});
        feed.followVisibleCodes({"E00002", "E00003"});
        EXPECT_EQ(sent, (std::vector<std::string>{"+E00001", "+E00002", "-E00001", "+E00003"}));
        sent.clear();
    }
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"-E00002", "-E00003"}));
}

TEST(QuoteRowFeedTest, PushesReachTheListOnlyWhileShownForItsOpenChannels) {
    FeedFixture f;
    f.feed.followVisibleCodes({"E00001", "E00002"});
    f.push("E00001");
    EXPECT_TRUE(f.heard.empty()) << "not shown yet";
    f.feed.setListening(true);
    f.push("E00001");
    f.push("E00009");
    EXPECT_EQ(f.heard, (std::vector<std::string>{"E00001"}));
    f.feed.followVisibleCodes({"E00002"});
    f.push("E00001");
    f.push("E00002");
    EXPECT_EQ(f.heard, (std::vector<std::string>{"E00001", "E00002"}));
    f.feed.setListening(false);
    f.push("E00002");
    EXPECT_EQ(f.heard.size(), 2u);
    EXPECT_EQ(f.router->count(), 0u);
}

// A last-price push of `price` for `code`.
QuoteUpdate lastPush(const std::string& code, float price) {
    auto snapshot = std::make_shared<QuoteSnapshot>();
    snapshot->version = 1;
    snapshot->values[QuoteSnapshot::kLast] = price;
    snapshot->fieldVersions[QuoteSnapshot::kLast] = 1;
    QuoteUpdate update;
    update.kind = VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType;
    update.code = code;
    update.snapshot = snapshot;
    update.since = 1;
    return update;
}

// A list whose every row takes the pushes that come for it hears them beyond its own channels, and one
// subscription serves while its codes stay.
TEST(QuoteRowFeedTest, HeardCodesWidenThePushesNotTheChannels) {
    FeedFixture f;
    f.feed.setListening(true);
    f.feed.setHeardCodes(QuoteRowFeed::Codes{"E00001", "E00002", "E00003"});
    f.feed.followVisibleCodes({"E00001"});
    EXPECT_EQ(f.takeSent(), (std::vector<std::string>{"+E00001"}));
    EXPECT_EQ(f.router->count(), 1u);
    f.push("E00003");
    f.push("E00009");
    EXPECT_EQ(f.heard, (std::vector<std::string>{"E00003"}));
    f.feed.setHeardCodes(std::nullopt);
    f.push("E00003");
    f.push("E00001");
    EXPECT_EQ(f.heard, (std::vector<std::string>{"E00003", "E00001"}));
}

struct Row {
    float nominal() const { return price; }
    void setNominal(float value) { price = value; }
    int16_t rise() const { return move; }
    void setRise(int16_t value) { move = value; }
    void setZde(float value) { change = value; }
    void setZdf(float) {}
    float prvClose() const { return 10.0f; }
    float price = 0;
    int16_t move = 0;
    float change = 0;
};

// A push lands on the row of its code by the list's rules, and the list hears which row it changed; a push
// for a code without a row changes nothing.
TEST(QuoteRowFeedTest, APushLandsOnTheRowOfItsCode) {
    std::map<std::string, std::shared_ptr<Row>> rows{{"E00001", std::make_shared<Row>()}};
    std::vector<const Row*> landed;
    const QuoteHandler land = QuoteRowFeed::landingOn(
        [&](const std::string& code) {
            const auto found = rows.find(code);
            return found == rows.end() ? nullptr : found->second;
        },
        {.rise = QuotePushRules::Rise::kOnPrice, .changeAgainstRowClose = true},
        [&](const Row& row) { landed.push_back(&row); });
    QuoteUpdate update = lastPush("E00001", 12.5f);
    land(update);
    land(lastPush("E00002", 9.0f));
    EXPECT_EQ(rows["E00001"]->price, 12.5f);
    EXPECT_EQ(rows["E00001"]->move, 1);
    EXPECT_FLOAT_EQ(rows["E00001"]->change, 2.5f);
    EXPECT_EQ(landed, (std::vector<const Row*>{rows["E00001"].get()}));
}

}  // namespace
}  // namespace kq
