/*
 * Drives TradingDepthFeed and TradeQuoteSummaryFeed over a recording manager and compares the
 * exact requests sent and quotes shown. A feed needs a stock code and to be on screen: with both,
 * and if the user's rights allow, it asks for a snapshot and opens a channel; losing either closes
 * the channel. deliver() plays the server, and a feed passes on the frames of its own code and
 * kinds. In m_manager->sent, "10006 E00700" is request type and code, and "channel E00700 1 8" is
 * code, action (1 open, 0 close) and channel. Both lists build up until cleared.
 */
#include "DepthTestPort.h"
#include "DepthTestRights.h"
#include "RecordingDataManager.h"
#include "features/trade/depth/core/TradeQuoteSummaryFeed.h"
#include "features/trade/depth/core/TradingDepthFeed.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kq::test {
namespace {

// Makes a frame with nothing but its type and code set. That is enough here, since the tests look
// at which frames get through and not at their figures.
template <class Frame>
std::shared_ptr<VEZBaseResponse> push(const std::string& code) {
    auto frame = std::make_shared<Frame>();
    frame->setType(Frame::kType);
    frame->setItemCode(code);
    return frame;
}

// The previous close is set 1 below the last price, so 350 gives 349.
std::shared_ptr<ItemReport> cached(const std::string& code, float nominal) {
    auto report = std::make_shared<ItemReport>();
    report->setStockCode(code);
    report->setNominal(nominal);
    report->setPrevclose(nominal - 1);
    return report;
}

// Holds the depth feed and the list of what it showed. The summary feed's tests derive from it and
// share the same user, manager and list.
class TradingDepthFeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerQuoteMessages();
        m_user.types = {{"E00700", "A"}, {"E13579", "W"}, {"EHSI", "I"}, {"EHSIF1", "F"}, {"NAAPL", "A"}};
        // Records the manager already holds: with one of these a feed can show a quote as soon as
        // it appears, before any frame is delivered.
        m_manager->reports["E00700"] = cached("E00700", 350);
        m_manager->reports["EHSI"] = cached("EHSI", 20000);
        // The feed is built once here, yet tests change m_user later and expect it to follow, so
        // rights() must read the live user and not a copy of its values.
        m_feed = TradingDepthFeed::create(m_user.rights(), m_port);
        m_feed->setReportHandler(
            [this](const std::shared_ptr<const QuoteSnapshot>& quote, bool fromSnapshot) {
                // fromSnapshot is true for a record the manager already held as well as for a
                // snapshot reply.
                m_shown.push_back(quote->code + (fromSnapshot ? " snapshot" : " push"));
            });
    }
    DepthTestUser m_user;
    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();
    std::shared_ptr<MarketDataPort> m_port = std::make_shared<DepthTestPort>(m_manager);
    std::shared_ptr<TradingDepthFeed> m_feed;
    std::vector<std::string> m_shown;
};

TEST_F(TradingDepthFeedTest, SwitchingClosesTheOldChannelAndOpensTheNewOnce) {
    // A code set while the feed is hidden is only remembered; nothing goes out until appear().
    m_feed->changeStockCode("E00700");
    EXPECT_TRUE(m_manager->sent.empty());
    m_feed->appear();
    EXPECT_EQ(m_manager->sent, (std::vector<std::string>{"10006 E00700", "channel E00700 1 8"}));
    EXPECT_EQ(m_shown, (std::vector<std::string>{"E00700 snapshot"}));
    EXPECT_TRUE(m_feed->isShowData());

    // The same code again changes nothing.
    EXPECT_FALSE(m_feed->changeStockCode("E00700"));
    EXPECT_EQ(m_manager->sent.size(), 2u);

    m_manager->sent.clear();
    // The old channel closes before the new code's requests go out, and the comparison checks that
    // order too.
    EXPECT_TRUE(m_feed->changeStockCode("EHSI"));
    EXPECT_EQ(m_manager->sent,
              (std::vector<std::string>{"channel E00700 0 8", "10006 EHSI", "channel EHSI 1 8"}));
    m_manager->sent.clear();
    // The empty code already closes the channel, so disappear() must not send a second close: one
    // entry is expected for the two calls. No subscription may be left at the manager afterwards.
    m_feed->changeStockCode("");
    m_feed->disappear();
    EXPECT_EQ(m_manager->sent, (std::vector<std::string>{"channel EHSI 0 8"}));
    EXPECT_EQ(m_manager->subscriberCount(), 0u);
}

TEST_F(TradingDepthFeedTest, PushesAndRepliesOfTheCodeOnly) {
    m_feed->changeStockCode("E00700");
    m_feed->appear();
    // appear() has already shown the held record, which would count as an extra entry below.
    m_shown.clear();
    // Two of the four frames get through. The first is for another code, and the third is of a
    // kind the depth feed does not take even for its own code.
    m_manager->deliver(push<RDSTTFRAME_DATA_BID_ASK_10Response>("E00005"));
    m_manager->deliver(push<RDSTTFRAME_DATA_BID_ASK_10Response>("E00700"));
    m_manager->deliver(push<VEZ_TTFRAME_DATA_FLOAT_Response>("E00700"));
    m_manager->deliver(push<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>("E00700"));
    EXPECT_EQ(m_shown, (std::vector<std::string>{"E00700 push", "E00700 snapshot"}));
}

TEST_F(TradingDepthFeedTest, DelayedHongKongUserStreamsNoStockWarrantOrCBBC) {
    m_user.hkAuthority = TradingQuoteRights::kHkDelayed;
    // The feed is shown first, so each change of code takes effect at once, and an empty sent list
    // means a refusal and not a hidden panel.
    m_feed->appear();
    for (const std::string code : {"E00700", "E13579"}) {
        m_manager->sent.clear();
        m_shown.clear();
        m_feed->changeStockCode(code);
        EXPECT_TRUE(m_manager->sent.empty()) << code;
        EXPECT_FALSE(m_feed->isShowData());
        // Another panel opened the channel: its pushes still do not reach this one.
        m_manager->deliver(push<RDSTTFRAME_DATA_BID_ASK_10Response>(code));
        EXPECT_TRUE(m_shown.empty()) << code;
    }
    // A Hong Kong index and a security of type F stream.
    m_manager->sent.clear();
    // No close comes before this code's requests, since neither refused code had opened a channel.
    m_feed->changeStockCode("EHSI");
    m_feed->changeStockCode("EHSIF1");
    EXPECT_EQ(m_manager->sent, (std::vector<std::string>{"10006 EHSI", "channel EHSI 1 8", "channel EHSI 0 8",
                                                         "10006 EHSIF1", "channel EHSIF1 1 8"}));
    // A US code streams only with US real-time rights.
    m_user.usRealTime = false;
    m_manager->sent.clear();
    // Only the close of the old channel is sent: the refused code gets neither a snapshot request
    // nor a channel.
    m_feed->changeStockCode("NAAPL");
    EXPECT_EQ(m_manager->sent, (std::vector<std::string>{"channel EHSIF1 0 8"}));
}

TEST_F(TradingDepthFeedTest, BothFeedsNeedTheirPort) {
    // A missing port is refused at creation, not at the first request.
    EXPECT_THROW(TradingDepthFeed::create(m_user.rights(), nullptr), std::invalid_argument);
    EXPECT_THROW(TradeQuoteSummaryFeed::create(m_user.rights(), nullptr), std::invalid_argument);
}

// The depth feed from the base stays hidden in the first two tests, so what is sent or shown there
// comes from the summary feed.
class TradeQuoteSummaryFeedTest : public TradingDepthFeedTest {
protected:
    void SetUp() override {
        // The base goes first: it registers the messages and fills the types and held records that
        // the summary feed's tests use.
        TradingDepthFeedTest::SetUp();
        m_summary = TradeQuoteSummaryFeed::create(m_user.rights(), m_port);
        m_summary->setReportHandler([this](const std::shared_ptr<const QuoteSnapshot>& quote, bool whole) {
            m_shown.push_back(quote->code + (whole ? " whole" : " push"));
        });
    }
    std::shared_ptr<TradeQuoteSummaryFeed> m_summary;
};

TEST_F(TradeQuoteSummaryFeedTest, QuoteChannelFollowsTheStockOnce) {
    // Here the feed is shown before it has a code, the reverse of the depth test, and the requests
    // wait for the code.
    m_summary->appear();
    m_summary->changeStockCode("E00700");
    EXPECT_EQ(m_manager->sent, (std::vector<std::string>{"18001 E00700", "channel E00700 1 6"}));
    EXPECT_EQ(m_shown, (std::vector<std::string>{"E00700 whole"}));
    m_manager->sent.clear();
    // The repeated code adds nothing, so the list below starts with the close for the switch.
    m_summary->changeStockCode("E00700");
    m_summary->changeStockCode("EHSI");
    EXPECT_EQ(m_manager->sent,
              (std::vector<std::string>{"channel E00700 0 6", "18001 EHSI", "channel EHSI 1 6"}));
    m_shown.clear();
    // Only this frame counts. The next is for the code just left, and the last is a depth push,
    // which this feed does not take even for its own code.
    m_manager->deliver(push<VEZ_TTFRAME_DATA_FLOAT_Response>("EHSI"));
    m_manager->deliver(push<VEZ_TTFRAME_DATA_LASTSNAPSHOT>("E00700"));
    m_manager->deliver(push<RDSTTFRAME_DATA_BID_ASK_10Response>("EHSI"));
    EXPECT_EQ(m_shown, (std::vector<std::string>{"EHSI push"}));

    // Hidden and shown again: the channel closes and opens again.
    m_manager->sent.clear();
    m_summary->disappear();
    // The code is kept while hidden, so appear() alone repeats the request and the open.
    m_summary->appear();
    EXPECT_EQ(m_manager->sent,
              (std::vector<std::string>{"channel EHSI 0 6", "18001 EHSI", "channel EHSI 1 6"}));
}

TEST_F(TradeQuoteSummaryFeedTest, USStockAtTheBasicPriceLevelKeepsNoChannel) {
    m_user.usPackage = false;
    m_summary->appear();
    m_summary->changeStockCode("NAAPL");
    // The snapshot is still requested and only the channel is withheld, so the next change of code
    // has no close to send.
    EXPECT_EQ(m_manager->sent, (std::vector<std::string>{"18001 NAAPL"}));
    m_manager->sent.clear();
    // With a record from the side lists: shown, no request, no channel.
    EXPECT_TRUE(m_summary->loadWithSnapshot("NMSFT"));
    EXPECT_TRUE(m_manager->sent.empty());
    // Loading the same code again returns false, as changeStockCode() does for an unchanged code.
    EXPECT_FALSE(m_summary->loadWithSnapshot("NMSFT"));
}

// Both feeds: a lost link makes the panel not current; the log-in after it asks for the snapshot again and
// the code's next update makes it current; a loss while hidden asks nothing until shown.
TEST_F(TradeQuoteSummaryFeedTest, LostLinkUntilTheCodesNextUpdate) {
    // The feeds from SetUp() were made over a port given no center, so both are built again over
    // one that can hear the notices. The new ones have no report handler, and only their states
    // are recorded.
    const auto center = NotificationCenter::create();
    const auto port = std::make_shared<DepthTestPort>(m_manager, center.get());
    m_feed = TradingDepthFeed::create(m_user.rights(), port);
    m_summary = TradeQuoteSummaryFeed::create(m_user.rights(), port);
    std::vector<std::string> states;
    // The handlers report changes only: appearing adds no entry, so the list starts with the loss.
    m_feed->setCurrentHandler([&](bool current) { states.push_back(current ? "depth back" : "depth lost"); });
    m_summary->setCurrentHandler(
        [&](bool current) { states.push_back(current ? "card back" : "card lost"); });
    m_feed->changeStockCode("E00700");
    m_summary->changeStockCode("E00700");
    m_feed->appear();
    m_summary->appear();
    // The notices' handlers run from the main queue.
    const auto run = [] { drainMainQueue(); };

    center->post(std::string(kNotificationDidDisconnect));
    run();
    EXPECT_EQ(states, (std::vector<std::string>{"depth lost", "card lost"}));
    EXPECT_FALSE(m_feed->isCurrent());
    m_manager->sent.clear();
    center->post(std::string(kNotificationDidReLogin));
    run();
    // The snapshots again; the channels are the service's to reopen.
    EXPECT_EQ(m_manager->sent, (std::vector<std::string>{"10006 E00700", "18001 E00700"}));
    // The update for E00005 must not count: if it brought the card back, "card back" would stand
    // before "depth back" below. The two frames for E00700 bring both panels back.
    m_manager->deliver(push<VEZ_TTFRAME_DATA_FLOAT_Response>("E00005"));
    m_manager->deliver(push<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>("E00700"));
    m_manager->deliver(push<VEZ_TTFRAME_DATA_FLOAT_Response>("E00700"));
    EXPECT_EQ(states, (std::vector<std::string>{"depth lost", "card lost", "depth back", "card back"}));

    // Hidden: lost, and nothing asked at the log-in; shown again, the usual requests.
    m_feed->disappear();
    center->post(std::string(kNotificationDidDisconnect));
    run();
    m_manager->sent.clear();
    center->post(std::string(kNotificationDidReLogin));
    run();
    // The one request is the card's, which is still shown. The depth feed was current before it
    // was hidden, so the false below shows that it took note of the loss all the same.
    EXPECT_EQ(m_manager->sent, (std::vector<std::string>{"18001 E00700"}));
    EXPECT_FALSE(m_feed->isCurrent());
}

}  // namespace
}  // namespace kq::test
