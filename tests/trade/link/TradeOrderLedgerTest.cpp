#include <gtest/gtest.h>

#include "platform/MainQueue.h"
#include "trade/link/TradeOrderLedger.h"

#include <chrono>
#include <vector>

namespace kq::test {
namespace {

using LedgerIntent = TradeOrderIntent;
using LedgerState = TradeOrderIntent::State;

class TradeOrderLedgerTest : public ::testing::Test {
protected:
    void SetUp() override { m_ledger.clear(); }

    static MarketClock::WallTime sentAt() { return MarketClock::at(20261219, 103000); }

    static LedgerIntent place(int32_t msgnum) {
        LedgerIntent intent;
        intent.kind = LedgerIntent::Kind::Place;
        intent.org = "WUE";
        intent.account = "demo01";
        intent.stockCode = "00700";
        intent.side = "1";
        intent.price = "300.2";
        intent.quantity = "100";
        intent.msgnum = msgnum;
        intent.sentAt = sentAt();
        return intent;
    }

    static TradeOrderRow row(std::string id, std::string time = "10:30:02") {
        return {std::move(id), "00700", "1", "300.200", "100", "1", "2026/12/19", std::move(time)};
    }

    void drain() {
        MainQueue::shared().runUntil([] { return false; }, std::chrono::milliseconds(10));
    }

    TradeOrderLedger m_ledger;
};

TEST_F(TradeOrderLedgerTest, RowsMatchByFieldsTimeWindowAndOrderNumber) {
    LedgerIntent modify = place(0);
    modify.kind = LedgerIntent::Kind::Modify;
    modify.orderId = "10000007";
    modify.price = "299";
    LedgerIntent cancel = modify;
    cancel.kind = LedgerIntent::Kind::Cancel;
    const auto withPrice = [](TradeOrderRow r, std::string price) {
        r.price = std::move(price);
        return r;
    };
    const auto withStatus = [](TradeOrderRow r, std::string status) {
        r.status = std::move(status);
        return r;
    };
    struct Case {
        const char* what;
        LedgerIntent intent;
        TradeOrderRow row;
        bool matches;
    };
    const Case cases[] = {
        {"place: same fields, price written with more digits", place(0), row("1"), true},
        {"place: another price", place(0), withPrice(row("1"), "300.4"), false},
        {"place: ordered an hour before", place(0), row("1", "09:30:02"), false},
        {"place: the broker's clock a minute behind", place(0), row("1", "10:29:05"), true},
        {"place: date and time in one field", place(0), row("1", "2026/12/19 10:30:40"), true},
        {"place: a row of yesterday", place(0),
         [&] {
             auto r = row("1");
             r.date = "2026/12/18";
             return r;
         }(),
         false},
        {"place: a row without a time", place(0), row("1", ""), true},
        {"modify: the order with the new price", modify, withPrice(row("10000007"), "299.000"), true},
        {"modify: the order still at the old price", modify, row("10000007"), false},
        {"modify: another order", modify, withPrice(row("10000008"), "299"), false},
        {"cancel: the order cancelled", cancel, withStatus(row("10000007"), "4"), true},
        {"cancel: the order waiting for the cancel", cancel, withStatus(row("10000007"), "10"), true},
        {"cancel: the order still queued", cancel, row("10000007"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TradeOrderLedger::matches(c.intent, c.row), c.matches) << c.what;
    }
}

TEST_F(TradeOrderLedgerTest, EachRowGoesToOneIntentAndEachWatcherHearsOnce) {
    m_ledger.record(place(120));
    m_ledger.record(place(121));
    m_ledger.record(place(122));
    EXPECT_FALSE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.20", "100"));
    for (const int32_t msgnum : {120, 121, 122}) {
        EXPECT_TRUE(m_ledger.markUnknown("WUE", msgnum));
    }
    EXPECT_TRUE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.20", "100"));
    EXPECT_FALSE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.20", "200"));
    EXPECT_FALSE(m_ledger.holdsIdentical("WUE", "demo02", "00700", "1", "300.20", "100"));

    std::vector<LedgerIntent> told;
    for (const int32_t msgnum : {120, 121, 122}) {
        m_ledger.whenSettled("WUE", msgnum, [&](const LedgerIntent& intent) { told.push_back(intent); });
    }
    // Two equal orders at the broker: the two oldest intents get one each, the third none.
    const auto ended = m_ledger.reconcile("WUE", "demo01", {row("10000001"), row("10000002")});
    ASSERT_EQ(ended.size(), 3u);
    drain();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0].state, LedgerState::Accepted);
    EXPECT_EQ(told[1].state, LedgerState::Accepted);
    EXPECT_NE(told[0].orderId, told[1].orderId);
    EXPECT_EQ(told[2].state, LedgerState::Refused);
    EXPECT_FALSE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.20", "100"));

    // Ended intents stay as they are: a second reconciliation or a late reply changes nothing.
    EXPECT_TRUE(m_ledger.reconcile("WUE", "demo01", {}).empty());
    EXPECT_FALSE(m_ledger.settleLate("WUE", 122, true));
    m_ledger.whenSettled("WUE", 122, [&](const LedgerIntent& intent) { told.push_back(intent); });
    drain();
    EXPECT_EQ(told.size(), 4u);
    EXPECT_EQ(told[3].state, LedgerState::Refused);
}

TEST_F(TradeOrderLedgerTest, AnAcceptedEqualOrderKeepsItsRowFromAnUnknownOne) {
    m_ledger.record(place(120));
    m_ledger.settle("WUE", 120, true);
    // The next session numbers from 120 again: the first intent stays.
    m_ledger.record(place(120));
    m_ledger.markUnknown("WUE", 120);
    // Only the first reached the broker: the one row in the list is the first's.
    m_ledger.reconcile("WUE", "demo01", {row("10000001")});
    EXPECT_EQ(m_ledger.find("WUE", 120)->state, LedgerState::Refused);
    m_ledger.reconcile("WUE", "demo01", {row("10000001"), row("10000002")});
    m_ledger.record(place(121));
    m_ledger.markUnknown("WUE", 121);
    m_ledger.reconcile("WUE", "demo01", {row("10000001"), row("10000002")});
    EXPECT_EQ(m_ledger.find("WUE", 121)->orderId, "10000002");
}

TEST_F(TradeOrderLedgerTest, LateRefusalsSettleAtOnceLateAcceptancesAwaitTheirRow) {
    m_ledger.record(place(130));
    m_ledger.record(place(131));
    m_ledger.markUnknown("WUE", 130);
    m_ledger.markUnknown("WUE", 131);
    EXPECT_TRUE(m_ledger.settleLate("WUE", 130, false));
    EXPECT_EQ(m_ledger.find("WUE", 130)->state, LedgerState::Refused);

    EXPECT_TRUE(m_ledger.settleLate("WUE", 131, true));
    EXPECT_EQ(m_ledger.find("WUE", 131)->state, LedgerState::Unknown);
    // Accepted by its reply even when the list does not show it (yet).
    m_ledger.reconcile("WUE", "demo01", {});
    EXPECT_EQ(m_ledger.find("WUE", 131)->state, LedgerState::Accepted);

    // A reply in time ends a sent intent; the reply of an unknown one too.
    m_ledger.record(place(132));
    EXPECT_TRUE(m_ledger.settle("WUE", 132, true));
    EXPECT_FALSE(m_ledger.markUnknown("WUE", 132));
    EXPECT_EQ(m_ledger.find("WUE", 132)->state, LedgerState::Accepted);
}

}  // namespace
}  // namespace kq::test
