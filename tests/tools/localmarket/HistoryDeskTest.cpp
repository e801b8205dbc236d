#include "localmarket/HistoryDesk.h"

#include "LoopbackClient.h"
#include "Records.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/VEZItemHisDataDayRequest.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteRequest.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemHistoryDataRequest.h"
#include "marketdata/messages/history/VEZItemHistoryDataResponse.h"
#include "marketdata/model/records/DayBarData.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kq {
namespace {

using localmarket::DemoAccounts;
using localmarket::HistoryDesk;
using localmarket::MarketDataServer;
using localmarket::QuoteDesk;
using localmarket::SecurityUniverse;
using test::LoopbackClient;

// The history requests of the terminal's own message classes against the local market over loopback, read
// back with its reply classes.
class HistoryDeskTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_desk = std::make_shared<QuoteDesk>(m_universe, 11, 1e-9);
        m_server = std::make_unique<MarketDataServer>(DemoAccounts::parse("demo:demo1234"), m_dir.path());
        m_server->attachQuoteDesk(m_desk);
        std::string error;
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_client = LoopbackClient::connect(m_server->port());
        ASSERT_TRUE(m_client);
        ASSERT_TRUE(m_client->send(test::Records::loginA(11017, "demo", "demo1234")));
        ASSERT_TRUE(m_client->take(10002));
    }

    std::shared_ptr<VEZItemHisDataDayResponse> days(const std::string& code, int32_t begin = 0,
                                                    int32_t end = 0, int32_t count = 0) {
        VEZItemHisDataDayRequest request;
        request.setItemCode(code);
        request.setBeginDate(begin);
        request.setEndDate(end);
        request.setRecCount(count);
        EXPECT_TRUE(m_client->send(request.toData()));
        const auto frame = m_client->take(HistoryDesk::kTypeDayReply);
        if (!frame)
            return nullptr;
        auto reply = std::make_shared<VEZItemHisDataDayResponse>();
        EXPECT_TRUE(reply->appendData(*frame));
        EXPECT_TRUE(reply->isFinished());
        return reply;
    }
    std::shared_ptr<VEZItemHisDataMinuteResponse> minutes(const std::string& code, int32_t period,
                                                          int32_t end = 0) {
        VEZItemHisDataMinuteRequest request;
        request.setItemCode(code);
        request.setPeriodArg(period);
        request.setEndDate(end);
        EXPECT_TRUE(m_client->send(request.toData()));
        const auto frame = m_client->take(HistoryDesk::kTypeMinuteReply);
        if (!frame)
            return nullptr;
        auto reply = std::make_shared<VEZItemHisDataMinuteResponse>();
        EXPECT_TRUE(reply->appendData(*frame));
        EXPECT_TRUE(reply->isFinished());
        return reply;
    }

    const SecurityUniverse m_universe = SecurityUniverse::generate(11);
    test::TempDir m_dir;
    std::shared_ptr<QuoteDesk> m_desk;
    std::unique_ptr<MarketDataServer> m_server;
    std::shared_ptr<LoopbackClient> m_client;
};

TEST_F(HistoryDeskTest, DayHistoryIsTheFilesBarsAfterWhatTheClientHolds) {
    const auto* security = m_universe.find("E00700");
    ASSERT_TRUE(security);
    const auto stored = m_desk->history().dayBars(*security);
    ASSERT_EQ(stored.size(), static_cast<size_t>(localmarket::DataRootWriter::kHistoryDays));

    const auto whole = days("E00700");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->itemCode(), "E00700");
    ASSERT_EQ(whole->days().size(), stored.size());
    EXPECT_EQ(whole->days().front()->date(), stored.front().date);
    EXPECT_EQ(whole->days().back()->date(), stored.back().date);
    EXPECT_FLOAT_EQ(whole->days().back()->close(), stored.back().close);
    EXPECT_DOUBLE_EQ(whole->days().back()->share(), stored.back().share);

    // Holding up to bar 399: the hundred after it. Holding up to a date the server lacks: everything again.
    const auto rest = days("E00700", stored.front().date, stored[399].date, 400);
    ASSERT_TRUE(rest);
    ASSERT_EQ(rest->days().size(), 100u);
    EXPECT_EQ(rest->days().front()->date(), stored[400].date);
    const auto again = days("E00700", 20000101, 20000102, 2);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->days().size(), stored.size());

    const auto unknown = days("E99999");
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(unknown->days().empty());
}

TEST_F(HistoryDeskTest, ItemHistoryOfDaysCarriesTheSameBarsInItsOwnRecords) {
    VEZItemHistoryDataRequest request;
    request.setItemCode("B600000");
    request.setHisDataType(0);
    request.setDayCount(-1);
    ASSERT_TRUE(m_client->send(request.toData()));
    const auto frame = m_client->take(HistoryDesk::kTypeItemHistoryReply);
    ASSERT_TRUE(frame);
    auto reply = std::make_shared<VEZItemHistoryDataResponse>();
    ASSERT_TRUE(reply->appendData(*frame));
    EXPECT_TRUE(reply->isFinished());
    EXPECT_EQ(reply->itemCode(), "B600000");
    const auto stored = m_desk->history().dayBars(*m_universe.find("B600000"));
    ASSERT_EQ(reply->dayBars().size(), stored.size());
    EXPECT_EQ(reply->dayBars().back()->date(), stored.back().date);
    EXPECT_FLOAT_EQ(reply->dayBars().back()->close(), stored.back().close);
}

TEST_F(HistoryDeskTest, MinuteHistoryWalksEachDayOpenToCloseAcrossSessions) {
    const auto* security = m_universe.find("E00700");
    const auto stored = m_desk->history().dayBars(*security);
    std::map<int32_t, HistoryDesk::DayBar> byDate;
    for (const auto& day : stored)
        byDate[day.date] = day;

    // Hong Kong: 09:30 to 12:00 and 13:00 to 16:00, 151 and 181 one-minute bars; 10 and 12 quarter hours.
    struct Case {
        int32_t period;
        size_t days;
        size_t barsADay;
        int32_t firstTime;
        int32_t lastTime;
    };
    for (const Case& c : {Case{1, HistoryDesk::kOneMinuteDays, 332, 930, 1600},
                          Case{15, HistoryDesk::kQuarterHourDays, 22, 945, 1600}}) {
        const auto reply = minutes("E00700", c.period);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->itemCode(), "E00700");
        EXPECT_EQ(reply->periodArg(), c.period);
        EXPECT_EQ(reply->dayCount(), static_cast<int32_t>(c.days));
        ASSERT_EQ(reply->days().size(), c.days * c.barsADay) << c.period;
        EXPECT_EQ(reply->days().back()->date(), stored.back().date);
        for (size_t d = 0; d < c.days; ++d) {
            const auto& first = *reply->days()[d * c.barsADay];
            const auto& last = *reply->days()[d * c.barsADay + c.barsADay - 1];
            const auto& day = byDate.at(first.date());
            EXPECT_EQ(first.time(), c.firstTime);
            EXPECT_EQ(last.time(), c.lastTime);
            EXPECT_FLOAT_EQ(first.open(), day.open);
            EXPECT_FLOAT_EQ(last.close(), day.close);
            for (size_t i = 0; i < c.barsADay; ++i) {
                const auto& bar = *reply->days()[d * c.barsADay + i];
                EXPECT_GE(bar.low(), day.low - 1e-4f);
                EXPECT_LE(bar.high(), day.high + 1e-4f);
                EXPECT_GT(bar.share(), 0);
            }
        }
    }
    // Holding the days up to the one before the last: only the last comes.
    const auto rest = minutes("E00700", 1, stored[stored.size() - 2].date);
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->dayCount(), 1);
    EXPECT_EQ(rest->days().size(), 332u);
}

}  // namespace
}  // namespace kq
