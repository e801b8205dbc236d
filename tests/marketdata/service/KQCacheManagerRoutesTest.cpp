/*
 * Hands ready-made reply and push messages to a KQCacheManager and checks where their contents end
 * up. The fixture gives the cache a group with one market and one stock, so a message carrying
 * that stock's code has a place to land, while E09999 stands for a code the model lacks. Results
 * are read back through the cache's getters or straight from the stock object the fixture shares
 * with it. Dates matter too: a tick reply dated past the market's day goes to the delegate instead
 * of the tick list.
 */
#include <gtest/gtest.h>

#include "foundation/DateUtils.h"
#include "marketdata/messages/history/RDSMONEYFLOW_ITEM_HISTORYResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Response.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/KQFreeTextTranslator.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQCacheManagerDelegate.h"
#include "support/TestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using kq::KQCacheManager;

// Written as yyyymmdd, so kDay + 1 is 20261217, still a real date. A value at a month's end would
// break that sum.
constexpr int32_t kDay = 20261216;
// The leading E matches the type of the market added in SetUp.
const std::string kCode = "E00700";

// Keeps each announced date in order, so a test can check both how often a day change was reported
// and for which day.
class DayLog : public kq::KQCacheManagerDelegate {
public:
    void onReceiveNextDayData(int32_t date) override { days.push_back(date); }
    std::vector<int32_t> days;
};

class KQCacheManagerRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto group = std::make_shared<kq::CMarketGroup>();
        group->addMarketWithType('E', m_data.path().string(), "HK");
        m_market = group->findMarketWithType('E');
        m_market->addToStockCopyFromStock(kCode, kq::CStock::create());
        // Looked up again instead of keeping the object passed in: the tests need the instance the
        // market holds, since they read from m_stock what the cache wrote.
        m_stock = m_market->findStockWithStockCode(kCode);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // null stock.
        ASSERT_NE(m_stock, nullptr);
        m_stock->baseInfo()->setName("TENCENT");
        m_cache.setMarketGroup(group);
        m_cache.setDelegate(m_days);
    }

    // Builds a message without parsing a frame, so the type number has to be set by hand. The
    // caller must pair the class with a number that belongs to it.
    template <class Message>
    static std::shared_ptr<Message> typed(int16_t type) {
        auto message = std::make_shared<Message>();
        message->setType(type);
        return message;
    }

    static std::shared_ptr<kq::ItemTradeTick> tick(int32_t id) {
        auto tick = std::make_shared<kq::ItemTradeTick>();
        tick->setItemCode(kCode);
        tick->setDate(kDay);
        // The time reads as hhmmss: id 3 gives 93003, or 09:30:03. Ids must stay below 60 for this
        // to remain a real time.
        tick->setTime(93000 + id);
        tick->setTickId(id);
        tick->setType(' ');
        // One price for all ticks, which the grouping by price in the tick test relies on.
        tick->setPrice(300);
        tick->setShares(100);
        return tick;
    }

    // Makes a reply with ids first to last, both included. The date goes to the reply and its
    // verify block, while the ticks themselves stay dated kDay.
    static std::shared_ptr<kq::VEZItemTodayTradeTicksExtResponse> ticksReply(int32_t date, int32_t first,
                                                                             int32_t last) {
        auto reply = typed<kq::VEZItemTodayTradeTicksExtResponse>(11036);
        reply->setStockCode(kCode);
        reply->setDate(date);
        reply->setTime(100000);
        kq::VEZItemTodayTradeTicksExtResponse::TradeTicks ticks;
        for (int32_t id = first; id <= last; ++id)
            ticks.push_back(tick(id));
        reply->setTradeTicks(std::move(ticks));
        // The verify block must agree with the list: ids 1 to 3 give startID 1, endID 3 and
        // tickSize 3 - 1 + 1 = 3.
        reply->getVerify().date = date;
        reply->getVerify().startID = first;
        reply->getVerify().endID = last;
        reply->getVerify().tickSize = last - first + 1;
        return reply;
    }

    // A push carries a single tick and, unlike ticksReply, sets neither a date nor a verify block.
    static std::shared_ptr<kq::VEZItemTodayTradeTicksExtResponse> tickPush(int32_t id) {
        auto push = typed<kq::VEZItemTodayTradeTicksExtResponse>(11040);
        push->setStockCode(kCode);
        push->setTradeTicks({tick(id)});
        return push;
    }

    // Declared first and so destroyed last: the directory outlasts the market that was given its
    // path and the cache that holds the group.
    kq::test::TempDir m_data;
    std::shared_ptr<kq::CMarket> m_market;
    std::shared_ptr<kq::CStock> m_stock;
    std::shared_ptr<DayLog> m_days = std::make_shared<DayLog>();
    KQCacheManager m_cache{kq::ReferenceTables::make()};
};

// A price is taken only when the text holds the "OFFER PRICE: " label, an "HK$" and a space after
// the amount. If one is lacking, the stored price stays 0.
TEST_F(KQCacheManagerRoutesTest, TheOfferPriceIsReadOffTheFreeText) {
    const struct {
        const char* text;
        float offerPrice;
    } cases[] = {
        {"OFFER PRICE: HK$12.50 PER SHARE", 12.5f},
        {"HK$3.10 OFFER PRICE: ", 3.1f},  // the amount follows the first "HK$", wherever it stands
        {"OFFER PRICE: HK$0 PER SHARE", 0},
        {"OFFER PRICE: HK$12.50", 0},  // no space after the amount
        {"PRICE: HK$12.50 PER SHARE", 0},
        {"OFFER PRICE: 12.50 PER SHARE", 0},
    };
    for (const auto& c : cases) {
        // The stock is shared by all cases, so without this the 3.1 of the second case would still
        // be there when the third expects 0.
        m_stock->reportData()->setOfferPrice(0);
        auto message = typed<kq::RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse>(11024);
        message->setItemCode(kCode);
        message->setMessage(c.text);
        m_cache.onReceiveResponse(message);
        EXPECT_FLOAT_EQ(m_stock->reportData()->offerPrice(), c.offerPrice) << c.text;
        // The stock keeps the translator's result, not the raw message; where the translator has
        // none, the expected text is empty.
        EXPECT_EQ(
            m_stock->reportData()->freeText(),
            m_cache.referenceTables()->freeTextTranslator->translateWithStringValue(c.text).value_or(""))
            << c.text;
    }
}

// The record is made from the nine properties 600 to 608 together; two of them give no partial
// record. The incomplete message has to go first, because a record left by the whole one would
// hide a wrongly accepted partial one.
TEST_F(KQCacheManagerRoutesTest, FinancePropertiesMakeTheFinanceRecordOrNothing) {
    auto incomplete = typed<kq::VEZ_ITEM_PROPS_Response>(11033);
    incomplete->setItemCode(kCode);
    incomplete->setPropsID({600, 601});
    incomplete->setPropsVal({"1", "2"});
    m_cache.onReceiveResponse(incomplete);
    EXPECT_EQ(m_cache.financeDYOfStockCode(kCode), nullptr);

    auto whole = typed<kq::VEZ_ITEM_PROPS_Response>(11033);
    whole->setItemCode(kCode);
    whole->setPropsID({600, 601, 602, 603, 604, 605, 606, 607, 608});
    whole->setPropsVal({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    m_cache.onReceiveResponse(whole);
    EXPECT_NE(m_cache.financeDYOfStockCode(kCode), nullptr);
}

TEST_F(KQCacheManagerRoutesTest, NightTradeAndMoneyFlowHistoryAreKeptAsTheyCame) {
    auto night = typed<kq::RDSTTFRAME_DATA_NIGHTTRADEResponse>(11042);
    night->setItemCode(kCode);
    m_cache.onReceiveResponse(night);
    // Comparing shared pointers checks identity: the cache must hand back this very message, not
    // an equal copy.
    EXPECT_EQ(m_cache.NIGHTTRADEROfStockCode(kCode), night);

    auto history = typed<kq::RDSMONEYFLOW_ITEM_HISTORYResponse>(12130);
    history->setItemCode(kCode);
    m_cache.onReceiveResponse(history);
    EXPECT_EQ(m_cache.getItemHistoryMoneyflowWithStockCode(kCode), history);

    // A history for another code must not displace the one kept for kCode.
    auto other = typed<kq::RDSMONEYFLOW_ITEM_HISTORYResponse>(12130);
    other->setItemCode("E09999");
    m_cache.onReceiveResponse(other);
    EXPECT_EQ(m_cache.getItemHistoryMoneyflowWithStockCode(kCode), history);
}

// Follows the tick count through each way in: 3 from the reply, 1 from a direct append, 0 from its
// repeat and 1 from a push through onReceiveResponse, which makes 5.
TEST_F(KQCacheManagerRoutesTest, TickRepliesAndPushesBuildTheDaysTicks) {
    m_cache.onReceiveResponse(ticksReply(kDay, 1, 3));
    ASSERT_TRUE(m_cache.itemTradeTickOfStockCode(kCode));
    EXPECT_EQ(m_cache.itemTradeTickOfStockCode(kCode)->size(), 3u);
    EXPECT_EQ(m_cache.getRequestTickDataOfStockCode(kCode)->size(), 3u);

    // The return value is the number of ticks added, so a repeated id shows up as 0 and leaves the
    // list as it was.
    EXPECT_EQ(m_cache.appendTickDataWithResponse(*tickPush(4)), 1);
    EXPECT_EQ(m_cache.appendTickDataWithResponse(*tickPush(4)), 0) << "a repeated id";
    m_cache.onReceiveResponse(tickPush(5));
    EXPECT_EQ(m_cache.itemTradeTickOfStockCode(kCode)->size(), 5u);
    const auto byPrice = m_cache.getTickDataHashTableWithStockCode(kCode);
    ASSERT_TRUE(byPrice);
    // Entries are grouped by price, and all five ticks cost 300.
    EXPECT_EQ(byPrice->size(), 1u) << "one price";
    // Replies and pushes for the market's own day must not announce a day change.
    EXPECT_TRUE(m_days->days.empty());

    // A reply of a later day than the market's is not merged: it starts the day change.
    m_cache.onReceiveResponse(ticksReply(kDay + 1, 1, 2));
    // Merging would be easy to miss, as ids 1 and 2 are already in the list; the recorded date
    // below is what shows the reply took the other route.
    EXPECT_EQ(m_cache.itemTradeTickOfStockCode(kCode)->size(), 5u);
    EXPECT_EQ(m_days->days, (std::vector<int32_t>{kDay + 1}));
}

// Names in the rows are overwritten from the model when the page arrives. A row whose code the
// model lacks loses the name it came with, and handling it adds no stock to the market.
TEST_F(KQCacheManagerRoutesTest, PageSnapshotRowsTakeTheModelsNames) {
    auto page = typed<kq::VEZQueryPageSnapShotResponse>(kq::VEZQueryPageSnapShotResponse::kTypePlain);
    auto known = std::make_shared<kq::SnapShotInternet>();
    known->setItemCode(kCode);
    auto unknown = std::make_shared<kq::SnapShotInternet>();
    unknown->setItemCode("E09999");
    unknown->setStockName("stale");
    // The test keeps its own pointers to both rows, so it sees the changes the cache makes in
    // them.
    page->setSnapShots(std::vector<std::shared_ptr<kq::SnapShotInternet>>{known, unknown});
    m_cache.onReceiveResponse(page);
    EXPECT_EQ(known->stockName(), "TENCENT");
    EXPECT_NE(unknown->stockName(), "stale");
    EXPECT_EQ(m_market->stockArray().size(), 1u) << "no security is made for a row";
}

// For an unknown code each getter falls back to a neutral answer: today's date, time 0, false, an
// empty list or a null JSON value. None of the calls may fail for lack of a stock.
TEST_F(KQCacheManagerRoutesTest, ACodeTheModelLacksAnswersNothing) {
    const std::string code = "E09999";
    EXPECT_EQ(m_cache.marketDateWithStockCode(code), kq::DateUtils::today());
    EXPECT_EQ(m_cache.marketTimeWithStockCode(code), 0);
    EXPECT_FALSE(m_cache.isAnpanForStockCode(code));
    EXPECT_FALSE(m_cache.isOpenMarketWithStockCode(code));
    EXPECT_FALSE(m_cache.itemTradeTickOfStockCode(code));
    EXPECT_FALSE(m_cache.getTickDataHashTableWithStockCode(code));
    EXPECT_FALSE(m_cache.getAllBrokerWithStockCode(code, kq::CBnFile(), 0, nullptr));
    EXPECT_FALSE(m_cache.getItemChartingWithStockCode(code, 1, 0, this));
    EXPECT_TRUE(m_cache.getOpenTimeWithStockCode(code).empty());
    EXPECT_TRUE(m_cache.trendDicOfStockCode(code).is_null());
    // Storing under an unknown code is dropped silently, so the read that follows is still null.
    m_cache.setTrendDic({{"k", 1}}, code);
    EXPECT_TRUE(m_cache.trendDicOfStockCode(code).is_null());

    // The security of a market without a grey-market calendar for the day is not on the grey market.
    EXPECT_FALSE(m_cache.isAnpanForStockCode(kCode));
    // The same value is kept for a known code, which shows that the code, not the value, caused
    // the drop above.
    m_cache.setTrendDic({{"k", 1}}, kCode);
    EXPECT_EQ(m_cache.trendDicOfStockCode(kCode), (nlohmann::json{{"k", 1}}));
    // A known stock gets today's date as well while its market has received no dated message.
    EXPECT_EQ(m_cache.marketDateWithStockCode(kCode), kq::DateUtils::today()) << "no date yet";
}

}  // namespace
