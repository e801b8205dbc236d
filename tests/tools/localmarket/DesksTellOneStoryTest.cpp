#include "localmarket/BrokerHoldingsDesk.h"
#include "localmarket/BrokerQueueDesk.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/FuturesDesk.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/RankingDesk.h"
#include "localmarket/SecurityFigures.h"
#include "localmarket/SecurityUniverse.h"
#include "localmarket/Wire.h"
#include "localmarket/WireCodes.h"
#include "marketdata/reference/CGroupFile.h"
#include "peers/FrameBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kq::localmarket {
namespace {

// The desks of one local market, after a day of trading: what one screen shows of a security, another
// shows alike.
class DesksTellOneStoryTest : public ::testing::Test {
protected:
    DesksTellOneStoryTest() {
        KeyFigureSecurities::addTo(m_universe);
        FuturesDesk::addTo(m_universe, m_hours->today(SecurityUniverse::Exchange::HongKong));
        m_desk = std::make_unique<QuoteDesk>(m_universe, 7, 1e-9, m_hours);
        m_desk->tick(20000);
    }

    std::shared_ptr<const MarketHours> m_hours =
        std::make_shared<const MarketHours>(MarketHours::Mode::Session);
    SecurityUniverse m_universe = SecurityUniverse::generate(LocalMarketSettings::kDefaultSeed);
    std::unique_ptr<QuoteDesk> m_desk;
};

// A seat's history by publish date: each row's change of a day is the step from the row before it, of a
// week five such steps, of a month twenty, so the changes make the holdings the rows show.
TEST_F(DesksTellOneStoryTest, ASeatsDailyChangesMakeItsHoldings) {
    const BrokerHoldingsDesk& holdings = m_desk->brokerHoldings();
    size_t compared = 0, histories = 0, flat = 0;
    for (const size_t stock : holdings.stocks()) {
        for (size_t broker = 0; broker < BrokerHoldingsDesk::brokers().size(); ++broker) {
            std::set<float> dayChanges;
            for (int back = 0; back < BrokerHoldingsDesk::kPublishedDays; ++back) {
                const auto row = holdings.holding(stock, broker, back);
                if (!row) continue;
                SCOPED_TRACE(m_universe.securities()[stock].code + " " +
                             BrokerHoldingsDesk::brokers()[broker] + " " + std::to_string(back));
                const auto dayBefore = holdings.holding(stock, broker, back + 1);
                const auto weekBefore = holdings.holding(stock, broker, back + BrokerHoldingsDesk::kWeekDays);
                const auto monthBefore =
                    holdings.holding(stock, broker, back + BrokerHoldingsDesk::kMonthDays);
                ASSERT_TRUE(dayBefore && weekBefore && monthBefore);
                EXPECT_FLOAT_EQ(row->dayQty, row->shares - dayBefore->shares);
                EXPECT_FLOAT_EQ(row->weekQty, row->shares - weekBefore->shares);
                EXPECT_FLOAT_EQ(row->monthQty, row->shares - monthBefore->shares);
                EXPECT_NEAR(row->dayPer, row->percent - dayBefore->percent, 1e-3);
                EXPECT_GE(row->shares, 0);
                dayChanges.insert(row->dayQty);
                ++compared;
            }
            if (dayChanges.empty()) continue;
            ++histories;
            // The days differ: not one change written on every row of a history.
            flat += dayChanges.size() == 1 ? 1 : 0;
        }
    }
    EXPECT_GT(compared, 1000u);
    EXPECT_LT(flat, histories / 20);
}

// The brokers' holdings of a stock are parts of the share base its page values it by: each broker's
// percentage is its shares over that base, and all of them together hold no more than the issue.
TEST_F(DesksTellOneStoryTest, BrokersHoldPartsOfTheStocksShareBase) {
    const BrokerHoldingsDesk& holdings = m_desk->brokerHoldings();
    size_t held = 0;
    double most = 0;
    for (const size_t stock : holdings.stocks()) {
        const auto& security = m_universe.securities()[stock];
        SCOPED_TRACE(security.code);
        const auto finance = SecurityFigures::financeOf(security);
        double shares = 0;
        for (size_t broker = 0; broker < BrokerHoldingsDesk::brokers().size(); ++broker) {
            const auto row = holdings.holding(stock, broker);
            if (!row) continue;
            ASSERT_TRUE(finance) << "holdings of a stock with no share base";
            EXPECT_NEAR(row->percent, row->shares / finance->totalShares * 100, 1e-3);
            shares += row->shares;
            ++held;
        }
        if (!finance) continue;
        EXPECT_LT(shares, finance->totalShares);
        most = std::max(most, shares / finance->totalShares);
    }
    EXPECT_GT(held, 500u);
    EXPECT_GT(most, 0.2) << "the brokers together hold a fair part of some issue";
}

// The broker queue is the stock exchange's: futures and indices have none, so no seat stands in theirs, and
// a seat's positions name only securities whose queue shows it.
TEST_F(DesksTellOneStoryTest, OnlyTheStockExchangesSecuritiesHaveABrokerQueue) {
    std::set<int16_t> seats;
    size_t queued = 0;
    for (size_t i = 0; i < m_universe.securities().size(); ++i) {
        const auto& security = m_universe.securities()[i];
        if (security.exchange != SecurityUniverse::Exchange::HongKong) continue;
        SCOPED_TRACE(security.code);
        const auto quote = m_desk->simulation().quote(i);
        const bool any = quote.bidQueue[0] != 0 || quote.askQueue[0] != 0;
        const bool exchangeTraded = security.type != 'F' && security.type != 'I';
        EXPECT_EQ(BrokerQueueDesk::hasQueue(security), exchangeTraded);
        if (!exchangeTraded) {
            EXPECT_FALSE(any) << "a queue of seats on the futures exchange";
            continue;
        }
        queued += any ? 1 : 0;
        for (const int16_t entry : quote.bidQueue) {
            if (entry > 0 && BrokerHoldingsDesk::brokerOfSeat(entry)) seats.insert(entry);
        }
    }
    EXPECT_GT(queued, 100u);
    for (const int16_t seat : seats) {
        for (const auto& at : m_desk->brokerHoldings().seatPositions(seat)) {
            const auto* security = m_universe.find(at.code);
            ASSERT_TRUE(security) << at.code;
            EXPECT_TRUE(BrokerQueueDesk::hasQueue(*security)) << seat << " in the queue of " << at.code;
        }
    }
}

// The rankings rank the listings: a grey-market venue's copy is never ranked beside them.
TEST_F(DesksTellOneStoryTest, RankingsListNoGreyMarketVenueCopy) {
    const MarketSimulation& simulation = m_desk->simulation();
    const RankingDesk ranking(m_universe, [&](size_t i) { return simulation.quote(i); });
    size_t copies = 0;
    for (const auto& security : m_universe.securities()) {
        if (security.venueCopyOf.empty()) continue;
        ++copies;
        for (const int32_t type : {1, 11})
            EXPECT_FALSE(RankingDesk::belongs(security, 69, type)) << security.code;
    }
    EXPECT_GT(copies, 0u);
    for (const int32_t type : {1, 11}) {
        for (int32_t kind = 0; kind <= 8; ++kind) {
            const Bytes request = peers::FrameBuilder(RankingDesk::kTypeRequest)
                                      .u8(69)
                                      .i32(type)
                                      .i32(kind)
                                      .i16(RankingDesk::kMaxRows)
                                      .build();
            const auto replies = ranking.answer(request);
            ASSERT_EQ(replies.size(), 1u);
            const Bytes& reply = replies.front();
            const int16_t rows = Wire::int16At(reply, 15);
            ASSERT_GT(rows, 0);
            for (int16_t row = 0; row < rows; ++row) {
                const std::string code = Wire::textAt(reply, 17 + static_cast<size_t>(row) * 18, 9);
                const auto* security = m_universe.find(code);
                ASSERT_TRUE(security) << code;
                EXPECT_TRUE(security->venueCopyOf.empty()) << code << " ranked, kind " << kind;
            }
        }
    }
}

// Today's grey market is that of the listing of the next trading day: the security master lists it after
// today, it has no day bars before its first day and no accounts of a listed company yet; a stock listed
// long ago is no grey-market security of the day.
TEST_F(DesksTellOneStoryTest, TheGreyMarketOfTheDayIsTheListingOfTomorrow) {
    const int32_t today = m_hours->today(SecurityUniverse::Exchange::HongKong);
    CGroupFile group;
    group.readData(DataRootWriter::groupFile(m_universe, today));
    ASSERT_FALSE(FuturesDesk::greyMarketCodes().empty());
    for (const std::string& code : FuturesDesk::greyMarketCodes()) {
        SCOPED_TRACE(code);
        const auto* security = m_universe.find(code);
        ASSERT_TRUE(security);
        const auto item = group.FindItem2(code);
        ASSERT_TRUE(item);
        EXPECT_GT(item->listingDate(), today);
        EXPECT_TRUE(FuturesDesk::listsAfterToday(*security));
        EXPECT_TRUE(DataRootWriter::dayBars(m_universe, *security, today).empty());
        EXPECT_FALSE(SecurityFigures::financeOf(*security)) << "a price/earnings ratio before its first day";
        // Its 52-week range is its grey-market day's: no year of trading behind it.
        const Bytes ask = peers::FrameBuilder(0)
                              .i32(SecurityFigures::kItemsExtData)
                              .i32(1)
                              .fixedText(code, kCodeWidth)
                              .build();
        const auto ranges =
            SecurityFigures::itemsData(m_desk->simulation(), *m_hours, SecurityFigures::kItemsExtData, ask);
        ASSERT_EQ(ranges.size(), 1u);
        const auto quote =
            m_desk->simulation().quote(static_cast<size_t>(security - m_universe.securities().data()));
        const float low52 = Wire::at<float>(ranges[0], 81), high52 = Wire::at<float>(ranges[0], 85);
        EXPECT_FLOAT_EQ(high52, std::max(security->previousClose, quote.high));
        EXPECT_FLOAT_EQ(
            low52, quote.low > 0 ? std::min(security->previousClose, quote.low) : security->previousClose);
        for (const auto& [venue, name] : FuturesDesk::greyMarketVenues()) {
            const auto* copy = m_universe.find("E" + venue + code.substr(1));
            ASSERT_TRUE(copy) << name;
            EXPECT_TRUE(DataRootWriter::dayBars(m_universe, *copy, today).empty()) << copy->code;
        }
    }
    const auto listed = group.FindItem2("E00388");
    ASSERT_TRUE(listed);
    EXPECT_LE(listed->listingDate(), today);
    EXPECT_FALSE(DataRootWriter::dayBars(m_universe, *m_universe.find("E00388"), today).empty());
    for (const auto& [venue, name] : FuturesDesk::greyMarketVenues())
        EXPECT_FALSE(m_universe.find("E" + venue + "00388")) << name << " quotes a stock listed long ago";
}

// Each firm of the broker-number file has a name of its own in both languages, so that a list of seats or
// brokers tells every one apart.
TEST(BrokerNamesTest, EveryFirmHasANameOfItsOwn) {
    std::set<std::string> shortNames, fullNames, englishNames;
    for (int firm = 0; firm < DataRootWriter::kBrokerCount; ++firm) {
        const auto name = DataRootWriter::brokerName(firm);
        EXPECT_TRUE(shortNames.insert(name.shortName).second) << name.shortName;
        EXPECT_TRUE(fullNames.insert(name.full).second) << name.full;
        EXPECT_TRUE(englishNames.insert(name.english).second) << name.english;
    }
    EXPECT_EQ(BrokerHoldingsDesk::brokers().size(), static_cast<size_t>(DataRootWriter::kBrokerCount));
    for (int firm = 0; firm < DataRootWriter::kBrokerCount; ++firm) {
        const int seat = DataRootWriter::brokerNumber(firm);
        EXPECT_EQ(BrokerHoldingsDesk::brokerOfSeat(seat), static_cast<size_t>(firm)) << seat;
    }
}

}  // namespace
}  // namespace kq::localmarket
