#include "features/stockdetail/core/DetailQuote.h"
#include "features/stockdetail/core/DetailQuoteFeed.h"

#include "RecordingPort.h"
#include "StockDetailTestSupport.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Request.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/service/KQRDSRequestProxy.h"

namespace kq::test {
namespace {

class DetailQuoteFeedTest : public StockDetailFixture {
protected:
    void SetUp() override {
        StockDetailFixture::SetUp();
        registerQuoteMessages();
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        m_feed->setReportHandler(
            [this](const std::shared_ptr<const DetailQuote>& quote) { m_shown.push_back(quote->code()); });
        for (const char* code : {"E00700", "E00005"}) {
            auto report = std::make_shared<ItemReport>();
            report->setStockCode(code);
            m_manager->reports[code] = report;
        }
    }
    void TearDown() override {
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        StockDetailFixture::TearDown();
    }
    static std::shared_ptr<VEZBaseResponse> floatPush(const std::string& code) {
        auto push = std::make_shared<VEZ_TTFRAME_DATA_FLOAT_Response>();
        push->setType(VEZ_TTFRAME_DATA_FLOAT_Response::kType);
        push->setItemCode(code);
        return push;
    }

    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();
    std::shared_ptr<MarketDataPort> m_port =
        std::make_shared<RecordingPort>(m_manager, *m_tables->securities);
    std::shared_ptr<DetailQuoteFeed> m_feed = DetailQuoteFeed::create(QuoteReportDepth::kIndex, m_port);
    Strings m_shown;
};

TEST_F(DetailQuoteFeedTest, OnScreenItRequestsOnceAndKeepsTheTenLevelChannel) {
    m_feed->changeStockCode("E00700");
    EXPECT_TRUE(m_manager->sent.empty());  // off screen nothing is requested
    m_feed->appear();
    EXPECT_EQ(m_manager->sent, (Strings{"10006 E00700", "channel E00700 1 8"}));
    EXPECT_EQ(m_shown, (Strings{"E00700"}));  // the cached report at once
    m_feed->appear();
    EXPECT_EQ(m_manager->sent.size(), 2u);

    m_manager->sent.clear();
    EXPECT_FALSE(m_feed->changeStockCode("E00700"));
    EXPECT_TRUE(m_manager->sent.empty());
    EXPECT_TRUE(m_feed->changeStockCode("E00005"));
    EXPECT_EQ(m_manager->sent, (Strings{"channel E00700 0 8", "10006 E00005", "channel E00005 1 8"}));

    m_manager->sent.clear();
    m_feed->disappear();
    m_feed->disappear();
    EXPECT_EQ(m_manager->sent, (Strings{"channel E00005 0 8"}));
    EXPECT_EQ(m_manager->subscriberCount(), 0u);
}

TEST_F(DetailQuoteFeedTest, PushesForOtherCodesAreIgnored) {
    m_feed->changeStockCode("E00700");
    m_feed->appear();
    m_shown.clear();
    m_manager->deliver(floatPush("E00005"));
    EXPECT_TRUE(m_shown.empty());
    m_manager->deliver(floatPush("E00700"));
    EXPECT_EQ(m_shown, (Strings{"E00700"}));
    m_feed->disappear();
    m_manager->deliver(floatPush("E00700"));
    EXPECT_EQ(m_shown.size(), 1u);
}

TEST_F(DetailQuoteFeedTest, NoChannelWhereTheRightsWithholdIt) {
    m_feed->setChannelAllowed([](const std::string& code) { return code != "E00005"; });
    m_feed->changeStockCode("E00005");
    m_feed->appear();
    EXPECT_EQ(m_manager->sent, (Strings{"10006 E00005"}));
    m_manager->sent.clear();
    m_feed->disappear();
    EXPECT_TRUE(m_manager->sent.empty());  // nothing opened, nothing closed
}

TEST_F(DetailQuoteFeedTest, AnEmptyCodeSendsNothing) {
    m_feed->appear();
    m_feed->changeStockCode("");
    EXPECT_TRUE(m_manager->sent.empty());
    m_manager->deliver(floatPush(""));
    EXPECT_TRUE(m_shown.empty());
}

std::shared_ptr<VEZBaseResponse> statusPush(const std::string& code, char status) {
    auto push = std::make_shared<RDSTTFRAME_DATA_ZQXXResponse>();
    push->setType(RDSTTFRAME_DATA_ZQXXResponse::kType);
    push->setItemCode(code);
    push->setCStatus(status);
    return push;
}

std::shared_ptr<VEZBaseResponse> nightReply(bool night) {
    auto reply = std::make_shared<VEZ_NightTrade_Status_Response>();
    reply->setType(VEZ_NightTrade_Status_Request::kResponseType);
    reply->setNightTrade(night);
    return reply;
}

TEST_F(DetailQuoteFeedTest, StatusPushesOfTheCodeGiveTheirStateText) {
    Strings statuses;
    m_feed->setStatusHandler([&](const std::string& status) { statuses.push_back(status); });
    m_feed->changeStockCode("E00700");
    m_feed->appear();
    m_shown.clear();
    m_manager->deliver(statusPush("E00005", 'T'));
    EXPECT_TRUE(statuses.empty());
    m_manager->deliver(statusPush("E00700", 'S'));
    m_manager->deliver(statusPush("E00700", '?'));
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_FALSE(statuses[0].empty());
    EXPECT_EQ(statuses[1], "");  // an unknown letter clears the text
    EXPECT_TRUE(m_shown.empty());  // a status push is no quote
}

TEST_F(DetailQuoteFeedTest, AHongKongFutureAsksForTheNightSessionFirst) {
    stock("EHSIF", 'F', "恒指期货");
    m_manager->reports["EHSIF"] = std::make_shared<ItemReport>();
    std::vector<bool> nights;
    m_feed->setNightHandler([&](bool night) { nights.push_back(night); });
    m_feed->changeStockCode("EHSIF");
    m_feed->appear();
    EXPECT_EQ(m_manager->sent, (Strings{"10048 ", "10006 EHSIF", "channel EHSIF 1 8"}));
    m_manager->deliver(nightReply(true));
    m_manager->deliver(nightReply(false));
    EXPECT_EQ(nights, (std::vector<bool>{true, false}));

    // A stock asks nothing about the night and is told nothing of it.
    m_manager->sent.clear();
    m_feed->changeStockCode("E00700");
    EXPECT_EQ(m_manager->sent, (Strings{"channel EHSIF 0 8", "10006 E00700", "channel E00700 1 8"}));
    m_manager->deliver(nightReply(true));
    EXPECT_EQ(nights.size(), 2u);
}

}  // namespace
}  // namespace kq::test
