/*
 * Exercises the request and update rules of TickListFeed without a network. The feed talks to a
 * RecordingPort over a RecordingDataManager, which logs each request as a line of text in `sent`
 * and passes test-made responses on through deliver(). Tests choose a security, call appear(),
 * then compare the log, the model and the number of reloads. Order matters in those comparisons,
 * because `sent` is matched as a whole list.
 */
#include "features/stockdetail/core/TickListFeed.h"

#include "RecordingPort.h"
#include "StockDetailTestSupport.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/service/KQRDSRequestProxy.h"

namespace kq::test {
namespace {

// The list's rules on a recording manager that holds reports but no ticks.
class TickListFeedTest : public StockDetailFixture {
protected:
    // The reports are filed with a code but no previous close, so a first showing has to ask for
    // the snapshot. Tests that want the close known set it on the report before appear().
    void SetUp() override {
        StockDetailFixture::SetUp();
        registerQuoteMessages();
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        for (const char* code : {"E00700", "E00005"}) {
            auto report = std::make_shared<ItemReport>();
            report->setStockCode(code);
            m_manager->reports[code] = report;
        }
        m_feed->setReloadHandler([this] { ++m_reloads; });
        // The handler reads m_permitted at the time of the call, so a test can withdraw the
        // permission after setup.
        m_feed->setChannelPermission([this](const std::string&, const std::string&) { return m_permitted; });
    }
    // The proxy is shared by the whole process and would otherwise keep this test's manager for
    // the next one.
    void TearDown() override {
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        StockDetailFixture::TearDown();
    }
    // The push carries just its type and code. The previous close and the grey flag come from the
    // manager's report, so a test must update the report before delivering it.
    static std::shared_ptr<VEZBaseResponse> floatPush(const std::string& code) {
        auto push = std::make_shared<VEZ_TTFRAME_DATA_FLOAT_Response>();
        push->setType(VEZ_TTFRAME_DATA_FLOAT_Response::kType);
        push->setItemCode(code);
        return push;
    }

    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();
    // Declared after m_manager because its initialiser uses it; members are built in declaration
    // order.
    std::shared_ptr<TickListFeed> m_feed = TickListFeed::create(std::make_shared<RecordingPort>(m_manager));
    bool m_permitted = true;
    int m_reloads = 0;
};

// In the log, 10006 is the snapshot request and 11035 the day's ticks. In a channel line the
// number after the code is 1 to open and 0 to close. The close for the old code must come before
// the requests for the new one.
TEST_F(TickListFeedTest, ShowingAsksForTheSnapshotTheTicksAndTheChannel) {
    m_feed->onItemChangeWithStockCode("E00700");
    EXPECT_TRUE(m_manager->sent.empty());  // hidden: nothing asked
    m_feed->appear();
    EXPECT_EQ(m_manager->sent, (Strings{"10006 E00700", "11035 E00700", "channel E00700 1 8"}));
    EXPECT_EQ(m_feed->model().stockCode(), "E00700");

    // The same code again changes nothing; another closes the old channel first.
    m_manager->sent.clear();
    m_feed->onItemChangeWithStockCode("E00700");
    EXPECT_TRUE(m_manager->sent.empty());
    m_feed->onItemChangeWithStockCode("E00005");
    EXPECT_EQ(m_manager->sent,
              (Strings{"channel E00700 0 8", "10006 E00005", "11035 E00005", "channel E00005 1 8"}));

    // No code: the channel closes, the list empties, nothing is asked.
    m_manager->sent.clear();
    m_feed->onItemChangeWithStockCode("");
    EXPECT_EQ(m_manager->sent, (Strings{"channel E00005 0 8"}));
    EXPECT_TRUE(m_feed->model().stockCode().empty());

    // Leaving the screen must also drop the feed's subscriptions, or a hidden list would go on
    // receiving pushes.
    m_feed->disappear();
    EXPECT_EQ(m_manager->subscriberCount(), 0u);
}

// A close of 350 is already in the report, so 10006 is absent from the log, yet the flag text "1"
// still has to reach the model.
TEST_F(TickListFeedTest, KnownPreviousCloseSkipsTheSnapshotButReadsTheGreyFlag) {
    m_manager->reports["E00700"]->setPrevclose(350);
    m_manager->reports["E00700"]->setAnpan("1");
    m_feed->onItemChangeWithStockCode("E00700");
    m_feed->appear();
    EXPECT_EQ(m_manager->sent, (Strings{"11035 E00700", "channel E00700 1 8"}));
    EXPECT_EQ(m_feed->model().prevClose(), 350);
    EXPECT_TRUE(m_feed->model().isAnPan());
}

// The push for E00005 must not cause a reload. The one for E00700 takes 350 and the flag with a
// single reload, and the later snapshot leaves 350 in place although the report now says 351.
TEST_F(TickListFeedTest, FirstPreviousCloseIsTakenOnceFromSnapshotOrFloatPush) {
    m_feed->onItemChangeWithStockCode("E00700");
    m_feed->appear();
    const int reloads = m_reloads;
    m_manager->reports["E00700"]->setPrevclose(350);
    m_manager->reports["E00700"]->setAnpan("Y");
    m_manager->deliver(floatPush("E00005"));
    EXPECT_EQ(m_reloads, reloads);
    m_manager->deliver(floatPush("E00700"));
    EXPECT_EQ(m_reloads, reloads + 1);
    EXPECT_EQ(m_feed->model().prevClose(), 350);
    EXPECT_TRUE(m_feed->model().isAnPan());
    // Later ones change nothing.
    m_manager->reports["E00700"]->setPrevclose(351);
    auto snapshot = std::make_shared<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>();
    snapshot->setType(11037);
    snapshot->setItemCode("E00700");
    m_manager->deliver(snapshot);
    EXPECT_EQ(m_reloads, reloads + 1);
    EXPECT_EQ(m_feed->model().prevClose(), 350);
}

// The permission guards both directions: no request goes out, and ticks handed in directly are not
// shown either.
TEST_F(TickListFeedTest, WithoutThePermissionNothingIsAskedAndTheListStaysEmpty) {
    m_permitted = false;
    m_feed->onItemChangeWithStockCode("E00700");
    m_feed->appear();
    EXPECT_TRUE(m_manager->sent.empty());
    m_feed->showitemTradeTick(JZVTickModel::TickList{std::make_shared<ItemTradeTick>()});
    EXPECT_TRUE(m_feed->model().ticksArray().empty());
}

// Emptying the ticks is not the same as choosing no code. The feed still knows its security and
// keeps the channel open, so pushes can go on arriving.
TEST_F(TickListFeedTest, CleanKeepsTheCodeAndTheChannel) {
    m_feed->onItemChangeWithStockCode("E00700");
    m_feed->appear();
    m_feed->showitemTradeTick(JZVTickModel::TickList{std::make_shared<ItemTradeTick>()});
    m_feed->clean();
    EXPECT_TRUE(m_feed->model().ticksArray().empty());
    EXPECT_EQ(m_feed->stockCode(), "E00700");
    EXPECT_TRUE(m_feed->isChannelOpen());
}

}  // namespace
}  // namespace kq::test
