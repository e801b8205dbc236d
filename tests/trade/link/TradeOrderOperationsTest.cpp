#include "TradeLinkFixture.h"

#include "trade/messages/ReqCancelOrder.h"
#include "trade/messages/ReqModifyOrder.h"
#include "trade/messages/ReqPlaceOrder.h"
#include "trade/messages/ReqQueryCash.h"
#include "trade/messages/ReqQueryHolding.h"
#include "trade/messages/ReqQueryTodayOrder.h"
#include "trade/messages/ReqQueryTodayTrade.h"
#include "trade/messages/TradeXml.h"

#include <atomic>

namespace kq::test {
namespace {

// The order family's operations against the broker's trade server peer: which requests go out, which slot
// each reply and push fills, and what the screens are told.
class TradeOrderOperationsTest : public TradeLinkTest {
protected:
    void SetUp() override {
        TradeLinkTest::SetUp();
        setHandler([this](TradeServerPeer::SessionId,
                          const PeerElement& request) -> std::optional<PeerElement> {
            ++m_requests;
            if (request.name == "today_trade") {
                // The fills of one order carry that order's number; the day's list another.
                const auto* extra = request.child("extra");
                PeerElement reply{"today_trade_response"};
                reply.add("result", "1");
                PeerElement records{"records"};
                records.add(
                    PeerElement{"row", {{"trade_id", extra ? "T-" + extra->attributes[0].second : "T-ALL"}}});
                reply.add(std::move(records));
                return reply;
            }
            if (request.name == "today_order") {
                PeerElement reply{"today_order_response"};
                reply.add("result", "1");
                PeerElement records{"records"};
                records.add(
                    PeerElement{"row", {{"order_id", "O1"}, {"order_status", "1"}, {"order_qty", "100"}}});
                records.add(PeerElement{"row", {{"order_id", "O2"}, {"order_status", "3"}}});
                records.add(PeerElement{"row", {{"order_id", "O3"}, {"order_status", "2"}}});
                reply.add(std::move(records));
                return reply;
            }
            if (request.name == "cash") {
                PeerElement reply{"cash_response"};
                reply.add("result", "1").add("currency_qty", "1");
                PeerElement records{"records"};
                records.add(
                    PeerElement{"row", {{"ccy_code", "HKD"}, {"balance", "100"}, {"withdraw", "90"}}});
                reply.add(std::move(records));
                return reply;
            }
            if (request.name == "cancel_order") {
                // Each order's own result: O3 is refused.
                const std::string id = request.childText("order_id");
                PeerElement reply{"cancel_order_response"};
                reply.add("result", id == "O3" ? "0" : "1").add("err_msg", id);
                return reply;
            }
            return demoAnswer(request);
        });
    }

    template <class Res>
    std::shared_ptr<Res> await(std::shared_ptr<Res>& slot) {
        EXPECT_TRUE(runUntil([&] { return slot != nullptr; }));
        return slot;
    }

    std::atomic<int> m_requests{0};
};

TEST_F(TradeOrderOperationsTest, HoldingsAndCashGoOutOnlyWhenAsked) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    const int before = m_requests;
    bool called = false;
    auto cash = std::make_shared<ReqQueryCash>();
    EXPECT_EQ(proxy->tradequerycash(cash, [&](auto) { called = true; }),
              proxy->tradeuserdata().querycashObj());
    auto holdings = std::make_shared<ReqQueryHolding>();
    EXPECT_EQ(proxy->tradequeryHolding(holdings, [&](auto) { called = true; }),
              proxy->tradeuserdata().queryholdingstockObj());
    settle(*proxy);
    EXPECT_FALSE(called);
    EXPECT_EQ(m_requests, before + 1) << "only the round trip went out";

    cash->setIsReqData(true);
    std::shared_ptr<ResQueryCash> reply;
    proxy->tradequerycash(cash, [&](auto r) { reply = r; });
    ASSERT_TRUE(await(reply));
    ASSERT_TRUE(reply->records());
    EXPECT_EQ(reply->currenyMap().at("HKD")->balance(), "100");
    EXPECT_EQ(m_requests, before + 2);
}

TEST_F(TradeOrderOperationsTest, FillsOfOneOrderGoToTheirOwnSlot) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    auto detail = std::make_shared<ReqQueryTodayTrade>();
    detail->setOrder_id("O1");
    detail->setMarket_code("HKG");
    std::shared_ptr<ResQueryTodayTrade> fills, day;
    proxy->tradequeryTodayOrderDetail(detail, [&](auto r) { fills = r; });
    ASSERT_TRUE(await(fills));
    proxy->tradequeryTodayTrade(std::make_shared<ReqQueryTodayTrade>(), [&](auto r) { day = r; });
    ASSERT_TRUE(await(day));
    EXPECT_EQ(fills->records()->front()->trade_id(), "T-O1");
    EXPECT_EQ(day->records()->front()->trade_id(), "T-ALL");
    proxy->readStore([](const TradeUserData& store) {
        EXPECT_EQ(store.querytodayorderObjDetail()->records()->front()->trade_id(), "T-O1");
        EXPECT_EQ(store.querytodaytradeObj()->records()->front()->trade_id(), "T-ALL");
    });
}

TEST_F(TradeOrderOperationsTest, PushesFillTheStoreAndAreAnnounced) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy && m_peer->waitForSessions(1, std::chrono::seconds(30)));
    const auto peerSession = m_peer->sessions().front();
    std::shared_ptr<ResQueryTodayOrder> orders;
    proxy->tradequeryTodayOrder(std::make_shared<ReqQueryTodayOrder>(), [&](auto r) { orders = r; });
    ASSERT_TRUE(await(orders));
    clearNotices();

    PeerElement push{"today_order_notify"};
    push.add("order_id", "O1")
        .add("order_status", "2")
        .add("filled_qty", "40")
        .add("order_time", "2026-12-18 10:00:00");
    ASSERT_TRUE(m_peer->push(peerSession, push));
    PeerElement cash{"cash_notify"};
    PeerElement rows{"records"};
    rows.add(PeerElement{"row", {{"ccy_code", "HKD"}, {"balance", "60"}}});
    cash.add(std::move(rows));
    ASSERT_TRUE(m_peer->push(peerSession, cash));
    PeerElement holdings{"holding_stock_response"};
    PeerElement holdingRows{"records"};
    holdingRows.add(PeerElement{"row", {{"market_code", "HKG"}, {"stock_code", "700"}, {"qty", "40"}}});
    holdings.add("result", "1").add(std::move(holdingRows));
    ASSERT_TRUE(m_peer->push(peerSession, holdings));
    ASSERT_TRUE(runUntil([&] { return noticeNames().size() >= 3; }));
    settle(*proxy);
    EXPECT_EQ(noticeNames(),
              (std::vector<std::string>{"tradepushtodayorder", "tradepushcash", "tradeholdchange"}));
    const auto notice = notices().front();
    EXPECT_EQ(notice.userInfo["org"], kOrg);
    EXPECT_EQ(notice.userInfo["order"]["order_id"], "O1");
    EXPECT_EQ(notice.userInfo["order"]["order_date"], "2026/12/18");
    EXPECT_EQ(notice.userInfo["order"]["filled_qty"], "40");
    EXPECT_FALSE(notice.userInfo["order"].contains("order_qty"));
    proxy->readStore([](const TradeUserData& store) {
        const auto& list = *store.querytodayorderObj()->records();
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list.front()->filled_qty(), "40");
        EXPECT_EQ(list.front()->order_qty(), std::nullopt);  // the push replaced the record whole
        // No cash reply yet: the push changes nothing.
        EXPECT_EQ(store.querycashObj()->records(), std::nullopt);
        EXPECT_EQ(store.queryholdingstockObj()->records()->front()->stock_code(), "00700");
    });
    // The order copy a completion got earlier is its own.
    EXPECT_EQ(orders->records()->front()->order_qty(), "100");
}

// A broker of the generic back-office family: its states say which orders are open.
TEST_F(TradeOrderOperationsTest, CancelAllSendsOneRequestPerOpenOrder) {
    std::string message;
    ASSERT_TRUE(connect(&message, "KQLM")) << message;
    const auto proxy = session("KQLM");
    ASSERT_TRUE(proxy && proxy->tradeLogins(demoLogin()));
    std::shared_ptr<ResQueryTodayOrder> orders;
    proxy->tradequeryTodayOrder(std::make_shared<ReqQueryTodayOrder>(), [&](auto r) { orders = r; });
    ASSERT_TRUE(await(orders));
    ReqCancelOrder prototype;
    prototype.setUser_id("D001");
    prototype.setPassword("pw");
    std::map<std::string, std::pair<int32_t, std::string>> results;
    std::set<std::string> msgnums;
    EXPECT_EQ(proxy->tradeCancelAllOrders(
                  prototype,
                  [&](std::shared_ptr<TradeStuctData> order, std::shared_ptr<ResCancelOrder> r) {
                      results[order->order_id().value_or("")] = {r->result(), r->err_msg().value_or("")};
                      msgnums.insert(r->msgnum().value_or(""));
                  }),
              2u);
    ASSERT_TRUE(runUntil([&] { return results.size() == 2; }));
    // The filled order O2 is not asked; each completion has its own order's result and number.
    EXPECT_EQ(results,
              (std::map<std::string, std::pair<int32_t, std::string>>{{"O1", {1, "O1"}}, {"O3", {0, "O3"}}}));
    EXPECT_EQ(msgnums.size(), 2u);
}

TEST_F(TradeOrderOperationsTest, ALateReplyChangesNoSlot) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    auto timing = proxy->timing();
    timing.replyTimeOut = 0.2;
    proxy->setTiming(timing);
    m_peer->addFault({TradeServerPeer::FaultKind::Hold, "place_order", 1, 0});
    std::shared_ptr<ResPlaceOrder> placed;
    proxy->tradequeryPlaceOrder(std::make_shared<ReqPlaceOrder>(), [&](auto r) { placed = r; });
    ASSERT_TRUE(await(placed));
    EXPECT_TRUE(placed->timeout());
    EXPECT_EQ(placed->result(), TradeProxy::kResultNoReply);
    m_peer->releaseHeld();
    ASSERT_TRUE(runUntil([&] { return m_peer->heldCount() == 0; }));
    // The link reads in order: once a later request's reply is in, the late one has been read.
    ASSERT_TRUE(change(*proxy, "D001"));
    proxy->readStore([](const TradeUserData& store) {
        EXPECT_EQ(store.placeorderObj()->msgnum(), std::nullopt);
        EXPECT_EQ(store.placeorderObj()->result(), 0);
    });
}

TEST_F(TradeOrderOperationsTest, OnAClosedLinkCancelDoesNothingAndModifyCleansUp) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    proxy->setIsLogining(false);
    proxy->disconnectServer();
    ASSERT_TRUE(runUntil([&] { return !proxy->isConnected() && session() == nullptr; }));
    settle(*proxy);
    clearNotices();
    proxy->setIsLogining(true);
    bool called = false;
    proxy->tradeCancelOrder(std::make_shared<ReqCancelOrder>(), [&](auto) { called = true; });
    settle(*proxy);
    EXPECT_TRUE(noticeNames().empty());
    proxy->tradeModifyOrder(std::make_shared<ReqModifyOrder>(), [&](auto) { called = true; });
    ASSERT_TRUE(runUntil([&] { return noticeNames().size() == 2; }));
    EXPECT_EQ(noticeNames(), (std::vector<std::string>{"tradeClean", "TRADEDisconnectServer"}));
    EXPECT_FALSE(called);
}

// The ledger is the one its owner made the registry with, for every session it makes; a session made
// outside the registry has one of its own.
TEST_F(TradeOrderOperationsTest, AnOrderIsFiledInTheLedgerItsSessionWasMadeWith) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    ASSERT_EQ(proxy->orderLedger(), m_ledger);
    EXPECT_EQ(registry().orderLedger(), m_ledger);
    const auto outside = TradeProxy::create(kOrg);
    EXPECT_TRUE(outside->orderLedger());
    EXPECT_NE(outside->orderLedger(), m_ledger);

    auto request = std::make_shared<ReqPlaceOrder>();
    request->setUser_id("D001");
    std::shared_ptr<ResPlaceOrder> placed;
    proxy->tradequeryPlaceOrder(request, [&](auto r) { placed = r; });
    ASSERT_TRUE(await(placed));
    const int32_t msgnum = request->msgnum();
    ASSERT_NE(msgnum, 0);
    EXPECT_TRUE(m_ledger->find(kOrg, msgnum));
    EXPECT_FALSE(outside->orderLedger()->find(kOrg, msgnum));
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

TradeXmlElement documentOf(const std::string& text) {
    auto root = TradeXml::parse(text);
    EXPECT_TRUE(root) << text;
    return root.value_or(TradeXmlElement{});
}

// The store: one object per slot, each at its own row; a clean-up empties the lists the session's loss
// makes stale (holdings and currency balances to none) and keeps the rest, the rates and history included.
TEST(TradeStoreTest, SlotsAndTheCleanUpOfTheOrderFamily) {
    for (size_t i = 0; i < kTradeSlotCount; ++i) {
        EXPECT_EQ(static_cast<size_t>(TradeTable::slotRows()[i].slot), i) << TradeTable::slotRows()[i].name;
    }
    TradeUserData store;
    for (const auto& row : TradeTable::slotRows()) {
        EXPECT_NE(store.slot(row.slot), nullptr) << row.name;
    }
    const std::string rows = R"(<records><row order_id="1" ccy_code="HKD"/></records>)";
    for (const char* root :
         {"today_order_response", "today_trade_response", "history_order_response", "history_trade_response",
          "holding_stock_response", "cash_response", "currency_response"}) {
        const auto slot = TradeTable::slotForReplyRoot(root);
        ASSERT_TRUE(slot) << root;
        store.slot(*slot)->parseXmlData(
            documentOf(std::string("<") + root + "><result>1</result>" + rows + "</" + root + ">"));
    }
    store.queryFundingcurrencyObj()->parseXmlData(documentOf(
        R"(<query_dd_response><exrate><row base_ccy="HKD" fore_ccy="USD" value="7.8"/></exrate></query_dd_response>)"));
    store.clearLists();
    EXPECT_TRUE(store.querytodayorderObj()->records()->empty());
    EXPECT_TRUE(store.querytodaytradeObj()->records()->empty());
    EXPECT_TRUE(store.querycashObj()->records()->empty());
    EXPECT_TRUE(store.querycashObj()->currenyMap().empty());
    EXPECT_TRUE(store.queryFundingcurrencyObj()->records()->empty());
    EXPECT_EQ(store.queryFundingcurrencyObj()->ccyMap()->at("USD"), "7.8");
    EXPECT_EQ(store.queryholdingstockObj()->records(), std::nullopt);
    EXPECT_EQ(store.currencyRes()->list(), std::nullopt);
    EXPECT_EQ(store.queryhistoryorderObj()->records()->size(), 1u);
    EXPECT_EQ(store.queryhistorytradeObj()->records()->size(), 1u);
    // Without a marked number, the day's trades take every trade reply.
    EXPECT_EQ(TradeTable::slotForReplyRoot("today_trade_response"), TradeSlot::querytodaytradeObj);
}

}  // namespace
}  // namespace kq::test
