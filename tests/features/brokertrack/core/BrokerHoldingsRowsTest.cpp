/*
 * Drives BrokerHoldingsRows with hand-made replies and checks its rows, its two summary rows and
 * which replies it accepts. A test first sets the search, then offers a holding reply, and then
 * lays the day's estimate over the rows, either from net tick trades matched by broker name or
 * from one broker's trades matched by stock code. The search decides which reply counts, so it has
 * to come before the reply. The small builders below give holdings with simple sums, so that the
 * expected totals can be worked out by hand.
 */
#include "features/brokertrack/core/BrokerHoldingsRows.h"
#include "marketdata/messages/history/RDSBROKERTRADEITEMResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/VEZItemBrokerTradeRecord.h"
#include "marketdata/messages/history/VEZ_QueryBroker_BrokerHolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using Holder = BrokerHoldingsRows::Holder;
using Taken = BrokerHoldingsRows::Taken;

Holder holder(const std::string& name, const std::string& code, float shares) {
    BrokerHolderRecord record;
    // The code field has a fixed size, so the copy is bounded by the shorter of the two lengths.
    std::copy_n(code.begin(), std::min(code.size(), record.ItemCode.size()), record.ItemCode.begin());
    record.fHoldShare = shares;
    record.fHoldPer = 1;
    record.dayQty = -shares / 10;
    record.monthPer = 0.5f;
    auto row = std::make_shared<VEZ_QueryBroker_BrokerHolder>();
    row->setHolder(record);
    row->setNameOF(name);
    return row;
}

// The stock and broker codes are the ones a reply echoes from its request; callers leave empty the
// one that their kind of reply does not use.
std::shared_ptr<RDSSD_QueryBrokerResponse> reply(int16_t type, std::string code, std::string broker,
                                                 std::vector<Holder> rows) {
    auto out = std::make_shared<RDSSD_QueryBrokerResponse>();
    out->setType(type);
    out->setStockCode(std::move(code));
    out->setBrokerCode(std::move(broker));
    out->setHolderArray(std::move(rows));
    return out;
}

std::vector<Holder> brokers(size_t count) {
    std::vector<Holder> rows;
    for (size_t i = 0; i < count; ++i) {
        // Holdings grow with the index: 券商0 holds 100, 券商1 holds 200, so n brokers hold 100 * n *
        // (n + 1) / 2 together. The name carries the index, which lets an estimate address one
        // broker.
        rows.push_back(holder("券商" + std::to_string(i), "E00700", static_cast<float>(100 * (i + 1))));
    }
    return rows;
}

// The figure is given unsigned; whether it counts as bought or sold depends on which list of
// applyTickEstimate() it is put in.
std::shared_ptr<VEZItemBrokerTradeRecord> net(const std::string& name, double shares) {
    auto record = std::make_shared<VEZItemBrokerTradeRecord>();
    record->setBrokerName(name);
    record->setFShares(shares);
    return record;
}

TEST(BrokerHoldingsRowsTest, TheSummarySumsTheFirstTwentyInReplyOrderAndAll) {
    // One case has more than twenty brokers and one has fewer. 35 brokers hold 100 * 35 * 36 / 2 =
    // 63000 in all, and 12 hold 100 * 12 * 13 / 2 = 7800.
    struct Case {
        size_t brokers;
        float all;
    };
    // Holdings 100, 200, … sent largest first.
    for (const Case c : {Case{35, 63000}, Case{12, 7800}}) {
        BrokerHoldingsRows rows;
        rows.setSearch("E00700", "所有券商", true);
        // Reversed, the reply starts with the largest holding, so with 35 brokers the first twenty
        // run from 3500 down to 1600.
        auto rowsOfReply = brokers(c.brokers);
        std::reverse(rowsOfReply.begin(), rowsOfReply.end());
        ASSERT_EQ(
            rows.takeHoldingReply(*reply(RDSSD_QueryBrokerResponse::kByStockType, "E00700", "", rowsOfReply)),
            Taken::BrokersOfStock);
        // "nobody" has no row in the reply, so its 10 must not reach the total: 50 - 30 = 20, not
        // 10.
        rows.applyTickEstimate({net("券商0", 50)}, {net("券商1", 30), net("nobody", 10)});
        ASSERT_EQ(rows.summary().size(), 2u);
        // Summed from the reply's own order: 51000 for 35 brokers. With 12 the bound stops at the
        // last row, and the top row equals the total of 7800.
        const float reversedTop = [&] {
            float sum = 0;
            for (size_t i = 0; i < std::min<size_t>(20, c.brokers); ++i)
                sum += rowsOfReply[i]->fHoldShare();
            return sum;
        }();
        EXPECT_FLOAT_EQ(rows.summary()[0]->fHoldShare(), reversedTop) << c.brokers;
        EXPECT_FLOAT_EQ(rows.summary()[1]->fHoldShare(), c.all) << c.brokers;
        EXPECT_EQ(rows.summary()[0]->nameOF(), "前20大券商");
        EXPECT_EQ(rows.summary()[1]->nameOF(), "所有券商");
        // 券商0 bought 50 on balance, 券商1 sold 30; both are at the end of the reply when there are 35.
        EXPECT_FLOAT_EQ(rows.summary()[1]->fTodayHoldShare(), 20) << c.brokers;
        const auto& shown = rows.rows();
        // The result is dereferenced without a check, so only names present in the rows may be
        // asked for; 券商0 to 券商2 are in both cases.
        const auto find = [&shown](const std::string& name) {
            return *std::find_if(shown.begin(), shown.end(),
                                 [&](const Holder& h) { return h->nameOF() == name; });
        };
        EXPECT_FLOAT_EQ(find("券商0")->fTodayHoldShare(), 50);
        EXPECT_FLOAT_EQ(find("券商1")->fTodayHoldShare(), -30);
        EXPECT_FLOAT_EQ(find("券商2")->fTodayHoldShare(), 0);
    }
}

// The tick pushes between two replies estimate the day again: the rows move and the summary with them, so the
// top brokers' changes always add up to the total row.
TEST(BrokerHoldingsRowsTest, ALaterEstimateMovesTheRowsAndTheSummaryWithThem) {
    BrokerHoldingsRows rows;
    rows.setSearch("E00700", "所有券商", true);
    rows.takeHoldingReply(*reply(RDSSD_QueryBrokerResponse::kByStockType, "E00700", "", brokers(3)));
    rows.applyTickEstimate({net("券商0", 39500), net("券商1", 15500)}, {net("券商2", 96000)});
    // 39500 + 15500 - 96000 = -41000.
    EXPECT_FLOAT_EQ(rows.summary()[1]->fTodayHoldShare(), -41000);
    // A new estimate replaces the former one instead of adding to it: 券商0 must read 80, not 39580.
    rows.applyTickEstimate({net("券商0", 80)}, {});
    EXPECT_FLOAT_EQ(rows.rows()[0]->fTodayHoldShare(), 80);
    float sum = 0;
    for (const auto& row : rows.rows())
        sum += row->fTodayHoldShare();
    EXPECT_FLOAT_EQ(rows.summary()[1]->fTodayHoldShare(), sum);
    // Three brokers all fall within the first twenty, so both summary rows must show the same
    // change.
    EXPECT_FLOAT_EQ(rows.summary()[0]->fTodayHoldShare(), sum);
}

// One reply reaches every screen that asked for the stock, each with its own estimate of the day: a screen's
// rows keep its estimate, so the top brokers' changes add up to its own summary whatever the others made.
TEST(BrokerHoldingsRowsTest, ScreensSharingAReplyKeepTheirOwnEstimateAndItsSum) {
    // Both objects take this same reply, so writing an estimate into its holders would show up in
    // the other screen's rows.
    const auto shared = reply(RDSSD_QueryBrokerResponse::kByStockType, "E00700", "", brokers(3));
    BrokerHoldingsRows first;
    BrokerHoldingsRows second;
    for (auto* rows : {&first, &second}) {
        rows->setSearch("E00700", "所有券商", true);
        ASSERT_EQ(rows->takeHoldingReply(*shared), Taken::BrokersOfStock);
    }
    first.applyTickEstimate({net("券商0", 39500), net("券商1", 15500)}, {net("券商2", 96000)});
    // The second screen's day comes to 12000 - 40000 - 9500 = -37500 against -41000 for the first,
    // so a mixed-up row would break one of the sums.
    second.applyTickEstimate({net("券商0", 12000)}, {net("券商1", 40000), net("券商2", 9500)});
    for (const auto* rows : {&first, &second}) {
        float sum = 0;
        for (const auto& row : rows->rows())
            sum += row->fTodayHoldShare();
        ASSERT_EQ(rows->summary().size(), 2u);
        EXPECT_FLOAT_EQ(rows->summary()[1]->fTodayHoldShare(), sum);
    }
    EXPECT_FLOAT_EQ(first.rows()[0]->fTodayHoldShare(), 39500);
    EXPECT_FLOAT_EQ((*shared->holderArray())[0]->fTodayHoldShare(), 0) << "the reply itself is never written";
}

// Replies are matched by their kind and the mode as well as by the codes they echo: a by-stock reply of the
// same stock no longer replaces one broker's rows in that stock, and a reply of an earlier search is dropped.
TEST(BrokerHoldingsRowsTest, OnlyTheReplyOfTheCurrentSearchIsTaken) {
    const auto byStock = reply(RDSSD_QueryBrokerResponse::kByStockType, "E00700", "", brokers(4));
    const auto byBroker =
        reply(RDSSD_QueryBrokerResponse::kByBrokerType, "", "中海", {holder("", "E00005", 9)});
    const auto inStock = reply(RDSSD_QueryBrokerResponse::kBrokerInStockType, "E00700", "中海",
                               {holder("中海", "E00700", 1), holder("中海", "E00700", 2)});
    const auto otherStock = reply(RDSSD_QueryBrokerResponse::kByStockType, "E00005", "", brokers(2));
    const auto changes = reply(RDSSD_QueryBrokerResponse::kHoldingChangesType, "", "", brokers(2));

    // One broker in one stock: of the replies tried here only the kind for that pair fits, even
    // though byStock echoes the same stock and byBroker the same broker.
    BrokerHoldingsRows rows;
    rows.setSearch("E00700", "中海", false);
    EXPECT_EQ(rows.takeHoldingReply(*byStock), Taken::Nothing);
    EXPECT_EQ(rows.takeHoldingReply(*byBroker), Taken::Nothing);
    EXPECT_EQ(rows.takeHoldingReply(*changes), Taken::Nothing);
    EXPECT_TRUE(rows.rows().empty());
    EXPECT_EQ(rows.takeHoldingReply(*inStock), Taken::BrokerInStock);
    EXPECT_EQ(rows.rows().size(), 2u);
    // Offered again now that rows are present, the by-stock reply must neither be taken nor
    // disturb the two rows.
    EXPECT_EQ(rows.takeHoldingReply(*byStock), Taken::Nothing);
    EXPECT_EQ(rows.rows().size(), 2u);

    // The same reply objects are judged afresh after each setSearch(): byStock, refused before, is
    // now the one that fits, and inStock is refused.
    rows.setSearch("E00700", "所有券商", true);
    EXPECT_EQ(rows.takeHoldingReply(*otherStock), Taken::Nothing);
    EXPECT_EQ(rows.takeHoldingReply(*inStock), Taken::Nothing);
    EXPECT_EQ(rows.takeHoldingReply(*byStock), Taken::BrokersOfStock);

    // With no stock, the search is for all the holdings of one broker. The right kind of reply is
    // still refused when it echoes another broker.
    rows.setSearch("", "中海", false);
    EXPECT_EQ(rows.takeHoldingReply(*byStock), Taken::Nothing);
    EXPECT_EQ(rows.takeHoldingReply(*reply(RDSSD_QueryBrokerResponse::kByBrokerType, "", "新泰", {})),
              Taken::Nothing);
    EXPECT_EQ(rows.takeHoldingReply(*byBroker), Taken::StocksOfBroker);
}

TEST(BrokerHoldingsRowsTest, TheBrokersTradesOfTheDayFillItsStocksEstimate) {
    BrokerHoldingsRows rows;
    rows.setSearch("", "中海", false);
    // These rows have no broker name, as the trades of the day are matched to them by stock code.
    rows.takeHoldingReply(
        *reply(RDSSD_QueryBrokerResponse::kByBrokerType, "", "中海",
               {holder("", "E00700", 9), holder("", "E00005", 9), holder("", "E00388", 9)}));
    auto trade = [](const std::string& code, float shares) {
        auto row = std::make_shared<RDSBROKERTRADEITEMResponse>();
        row->setItemCode(code);
        row->setFShare(shares);
        return row;
    };
    VEZBrokerTradeTodayResponse today;
    today.setType(VEZBrokerTradeTodayResponse::kSharesType);
    today.setBrokerCode("新泰");
    today.setBuys({trade("E00700", 300)});
    EXPECT_FALSE(rows.takeTradeToday(today)) << "another broker";
    today.setBrokerCode("中海");
    today.setBuys({});
    EXPECT_FALSE(rows.takeTradeToday(today)) << "no records";
    // E99999 is not among the broker's holdings, so its trade has no row to fill and the three
    // rows stay as they are.
    today.setBuys({trade("E00700", 300), trade("E99999", 5)});
    today.setSells(VEZBrokerTradeTodayResponse::Rows{trade("E00005", 40)});
    EXPECT_TRUE(rows.takeTradeToday(today));
    // Bought shares count up and sold shares count down; E00388 had no trade and reads 0.
    EXPECT_FLOAT_EQ(rows.rows()[0]->fTodayHoldShare(), 300);
    EXPECT_FLOAT_EQ(rows.rows()[1]->fTodayHoldShare(), -40);
    EXPECT_FLOAT_EQ(rows.rows()[2]->fTodayHoldShare(), 0);
}

TEST(BrokerHoldingsRowsTest, AHostileReplyOfTenThousandRowsIsCut) {
    BrokerHoldingsRows rows;
    rows.setSearch("E00700", "所有券商", true);
    EXPECT_EQ(
        rows.takeHoldingReply(*reply(RDSSD_QueryBrokerResponse::kByStockType, "E00700", "", brokers(10000))),
        Taken::BrokersOfStock);
    // The reply is still accepted, but rows beyond kMaxRows are not kept.
    EXPECT_EQ(rows.rows().size(), BrokerHoldingsRows::kMaxRows);
    rows.applyTickEstimate({}, {});
    // The reply is in ascending order here, so its first twenty hold 100 to 2000, which is 100 *
    // 20 * 21 / 2 = 21000: the top row follows reply order and does not look for the largest
    // holdings.
    EXPECT_FLOAT_EQ(rows.summary()[0]->fHoldShare(), 21000);
}

}  // namespace
}  // namespace kq
