/*
 * Drives a terminal's trade session against a local broker and checks that three views of an order
 * agree: the broker's book, the terminal's store as pushes leave it, and fresh query replies.
 * SetUp connects and logs in the session and picks a security; the helpers then send requests and
 * run the main queue until the completion arrives. The tests cause limit and stop-loss fills
 * themselves with onTrade. Such a trade changes the book first and the store later, so the book
 * can be read at once while the store has to be polled. Prices and amounts are integers in
 * ten-thousandths, so 6170 stands for 0.617.
 */
#include "LocalBrokerFixture.h"

#include "localmarket/BrokerMoney.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "platform/ThreadPool.h"
#include "support/MarketDataLogin.h"
#include "trade/messages/ReqCancelOrder.h"
#include "trade/messages/ReqMaxbuy.h"
#include "trade/messages/ReqModifyOrder.h"
#include "trade/messages/ReqOrderFee.h"
#include "trade/messages/ReqPlaceOrder.h"
#include "trade/messages/ReqQueryCash.h"
#include "trade/messages/ReqQueryHolding.h"
#include "trade/messages/ReqQueryTodayOrder.h"
#include "trade/messages/ReqQueryTodayTrade.h"

#include <atomic>
#include <set>

namespace kq::test {
namespace {

using localmarket::BrokerBook;
using localmarket::BrokerMoney;
using localmarket::SecurityUniverse;

// Orders of the demo account through the terminal's session, filled by trades the test gives the broker.
class TradeOrderLocalBrokerTest : public TradeLinkLocalBrokerTest {
protected:
    // The base fixture has to be up first, as the desk and the connection come from it. A fatal
    // failure here, also one raised inside pickSecurity, keeps googletest from running the test
    // body, so the tests can rely on a logged-in m_proxy and a chosen security.
    void SetUp() override {
        TradeLinkLocalBrokerTest::SetUp();
        std::string message;
        m_proxy = connectToDesk(&message);
        ASSERT_TRUE(m_proxy) << message;
        ASSERT_TRUE(m_proxy->tradeLogins(deskLogin()));
        m_proxy->setIsLogining(true);
        pickSecurity();
    }

    // A Hong Kong security whose lot is cheap, with a limit far below the market so that the simulation
    // never fills it: only the trades the test gives do.
    void pickSecurity() {
        // A reference, not a copy: the pointers in the list point into this universe's own array,
        // and the subtraction below is only meaningful against that same array.
        const auto& universe = m_desk->book().universe();
        const auto list = universe.ofExchange(SecurityUniverse::Exchange::HongKong);
        // The first ten entries are passed over, so a list of ten or fewer ends in the failure
        // below.
        for (size_t i = 10; i < list.size(); ++i) {
            // The entry's position among all securities, not within the Hong Kong list. The book's
            // lastPrice and the desk's onTrade both take this index.
            const size_t index = static_cast<size_t>(list[i] - universe.securities().data());
            const int64_t last = m_desk->book().lastPrice(index);
            // Skips a lot worth more than 5000 and a price under 0.1. At 12340 with a lot of 500
            // the product is 6170000, which passes; at 150000 it is 75000000, which does not. The
            // lower bound also keeps m_limit at 500 or more, leaving room for the tests to go some
            // steps below it.
            if (last * list[i]->lot > 5000'0000 || last < 1000) {
                continue;
            }
            m_index = index;
            m_code = list[i]->bareCode();
            m_lot = list[i]->lot;
            // Half the last price, rounded down to a multiple of 10, which is 0.001: 12345 gives
            // 6172, then 6170.
            m_limit = last / 2 / 10 * 10;
            return;
        }
        FAIL() << "no cheap Hong Kong security";
    }

    // Starts a request with the demo account's credentials; the caller adds what the operation
    // needs. A new object comes back from each call, so requests do not share fields.
    template <class Req>
    std::shared_ptr<Req> accountRequest() const {
        auto request = std::make_shared<Req>();
        request->setUser_id(m_desk->settings().account);
        request->setPassword(m_desk->settings().password);
        return request;
    }

    // Runs an operation and the main queue until its completion came.
    template <class Res>
    std::shared_ptr<Res> wait(const std::function<void(TradeCompletion<Res>)>& operation) {
        // Kept where a completion that comes after the wait gave up still finds it.
        const auto reply = std::make_shared<std::shared_ptr<Res>>();
        // The completion holds its own share of the slot and refers to nothing on this stack
        // frame. Res has to be named by the caller, since it cannot be deduced from a lambda.
        operation([reply](std::shared_ptr<Res> r) { *reply = std::move(r); });
        // A failed wait is recorded without leaving the function, and the result is then null.
        EXPECT_TRUE(runUntil([&] { return *reply != nullptr; }));
        return *reply;
    }

    // Places a limit buy. The quantity goes out in shares, not lots: 2 lots of 500 are sent as
    // "1000". Side "1" is a buy and "2" a sell; trade type "2" is a limit order.
    std::shared_ptr<ResPlaceOrder> place(int64_t lots, int64_t limit) {
        auto order = accountRequest<ReqPlaceOrder>();
        order->setMarket_code("HKG");
        order->setStock_code(m_code);
        order->setOrder_side("1");
        order->setTrade_type("2");
        order->setOrder_price(BrokerMoney::format(limit));
        order->setOrder_qty(std::to_string(lots * m_lot));
        return wait<ResPlaceOrder>([&](auto done) { m_proxy->tradequeryPlaceOrder(order, done); });
    }

    // Beyond returning the reply, this gives the store the list that stored() searches, so the
    // tests call it before they wait for a status there.
    std::shared_ptr<ResQueryTodayOrder> todayOrders() {
        return wait<ResQueryTodayOrder>(
            [&](auto done) { m_proxy->tradequeryTodayOrder(accountRequest<ReqQueryTodayOrder>(), done); });
    }

    // The store's order of that number as the pushes left it: status and filled quantity.
    std::pair<std::string, std::string> stored(const std::string& orderId) const {
        // Stays a pair of empty strings while the store has no list or the order is not in it. A
        // poll comparing it with a real status therefore just goes on waiting.
        std::pair<std::string, std::string> found;
        m_proxy->readStore([&](const TradeUserData& store) {
            if (const auto& records = store.querytodayorderObj()->records()) {
                for (const auto& record : *records) {
                    if (record->order_id() == orderId) {
                        found = {record->order_status().value_or(""), record->filled_qty().value_or("")};
                    }
                }
            }
        });
        return found;
    }

    // The session under test, set in SetUp and used by the request helpers and by stored().
    std::shared_ptr<TradeProxy> m_proxy;
    // Position in the whole universe, as onTrade expects it.
    size_t m_index = 0;
    std::string m_code;
    // Shares in one lot of the chosen security; order quantities are multiples of it.
    int64_t m_lot = 1;
    // In ten-thousandths and a multiple of 10. BrokerMoney::format turns it into request text, and
    // dividing by 10000 gives the double that onTrade takes.
    int64_t m_limit = 0;
};

TEST_F(TradeOrderLocalBrokerTest, LimitBuyFillsPartlyThenFullyAndTheStoreFollows) {
    // Fee and maximum quantity first, as the ticket asks them.
    auto fee = accountRequest<ReqOrderFee>();
    fee->setMarket_code("HKG");
    fee->setStock_code(m_code);
    fee->setOrder_price(BrokerMoney::format(m_limit));
    fee->setOrder_qty(std::to_string(2 * m_lot));
    fee->setOrder_side("1");
    fee->setLots(std::to_string(m_lot));
    const auto fees = wait<ResQueryTradeFee>([&](auto done) { m_proxy->tradequeryPlaceOrderFee(fee, done); });
    ASSERT_EQ(fees->result(), 1) << fees->err_msg().value_or("");
    // Price times shares stays in ten-thousandths: 6170 for 2 lots of 500 is 6170000, an amount of
    // 617.
    EXPECT_EQ(fees->trade_value(), BrokerMoney::format(m_limit * 2 * m_lot));
    EXPECT_EQ(fees->ccy_code(), "HKD");
    auto maximum = accountRequest<ReqMaxbuy>();
    maximum->setMarket_code("HKG");
    maximum->setStock_code(m_code);
    maximum->setPrice(BrokerMoney::format(m_limit));
    maximum->setCcy_code("HKD");
    const auto most = wait<ResMaxBuy>([&](auto done) { m_proxy->tradeMaxBuy(maximum, done); });
    ASSERT_EQ(most->result(), 1) << most->err_msg().value_or("");
    EXPECT_GE(std::stoll(most->max_buy().value_or("0")), 2 * m_lot);

    // Today's list, cash and holdings held before the order, so that the pushes have something to change.
    todayOrders();
    auto cash = accountRequest<ReqQueryCash>();
    cash->setIsReqData(true);
    wait<ResQueryCash>([&](auto done) { m_proxy->tradequerycash(cash, done); });
    auto holdings = accountRequest<ReqQueryHolding>();
    holdings->setIsReqData(true);
    wait<ResQueryHoldingStock>([&](auto done) { m_proxy->tradequeryHolding(holdings, done); });

    const auto placed = place(2, m_limit);
    ASSERT_EQ(placed->result(), 1) << placed->err_msg().value_or("");
    const auto orders = m_desk->book().orders(m_desk->settings().account);
    ASSERT_FALSE(orders.empty());
    // The book lists the newest order last, so back() is the one just placed. Its number is the
    // key for all later lookups.
    const std::string orderId = orders.back().orderId;
    // Status "1" is an accepted order with nothing filled. Waiting for it here makes sure the
    // acceptance push has reached the store before the first trade sets off the next ones.
    ASSERT_TRUE(runUntil([&] { return stored(orderId).first == "1"; }));

    // A trade of one lot at the limit fills half of the two-lot order, which gives status "2".
    m_desk->onTrade(m_index, static_cast<double>(m_limit) / 10000, m_lot);
    ASSERT_TRUE(runUntil([&] {
        return stored(orderId) == std::pair<std::string, std::string>{"2", std::to_string(m_lot)};
    }));
    // Five lots trade but only one is still open, so the filled quantity has to stop at two lots
    // and the status becomes "3".
    m_desk->onTrade(m_index, static_cast<double>(m_limit) / 10000, 5 * m_lot);
    const std::string all = std::to_string(2 * m_lot);
    ASSERT_TRUE(runUntil([&] { return stored(orderId) == std::pair<std::string, std::string>{"3", all}; }));
    // The acceptance pushes order, holdings and cash; each fill those and the trade.
    const auto count = [&](const std::string& name) {
        // Read anew at every call, which lets the poll below see notices that arrive while it
        // runs.
        const auto names = noticeNames();
        return std::count(names.begin(), names.end(), name);
    };
    // One acceptance and two fills make three. The counts after settle are compared once rather
    // than polled, so the queue has to be worked off before them.
    ASSERT_TRUE(runUntil([&] { return count("tradepushcash") == 3 && count("tradeholdchange") == 3; }));
    settle(*m_proxy);
    EXPECT_EQ(count("tradepushtodayorder"), 3);
    EXPECT_EQ(count("tradeplaceordersucess"), 2);

    // The merged list shows what the broker holds and what a fresh reply lists.
    const auto book = m_desk->book().orders(m_desk->settings().account).back();
    EXPECT_EQ(book.filledQuantity, 2 * m_lot);
    const auto fresh = todayOrders();
    ASSERT_TRUE(fresh->records());
    const auto listed = std::find_if(fresh->records()->begin(), fresh->records()->end(),
                                     [&](const auto& r) { return r->order_id() == orderId; });
    ASSERT_NE(listed, fresh->records()->end());
    EXPECT_EQ((*listed)->filled_qty(), all);
    EXPECT_EQ((*listed)->order_status(), "3");
    EXPECT_EQ((*listed)->order_qty(), all);

    // Today's trades: the two fills, adding up to the order.
    const auto trades = wait<ResQueryTodayTrade>(
        [&](auto done) { m_proxy->tradequeryTodayTrade(accountRequest<ReqQueryTodayTrade>(), done); });
    ASSERT_TRUE(trades->records());
    int64_t filled = 0;
    size_t fills = 0;
    for (const auto& row : *trades->records()) {
        // Today's trades cover the whole account, so rows of other orders are left out. The query
        // further down names the order instead, and its reply must hold the two fills and nothing
        // else.
        if (row->order_id() == orderId) {
            filled += std::stoll(row->filled_qty().value_or("0"));
            ++fills;
        }
    }
    EXPECT_EQ(fills, 2u);
    EXPECT_EQ(filled, 2 * m_lot);
    auto detail = accountRequest<ReqQueryTodayTrade>();
    detail->setOrder_id(orderId);
    detail->setMarket_code("HKG");
    const auto ownFills =
        wait<ResQueryTodayTrade>([&](auto done) { m_proxy->tradequeryTodayOrderDetail(detail, done); });
    ASSERT_TRUE(ownFills->records());
    EXPECT_EQ(ownFills->records()->size(), 2u);

    // Holdings and cash as the pushes left them equal a fresh query.
    std::vector<std::pair<std::string, std::string>> pushedHoldings, freshHoldings;
    std::map<std::string, std::vector<std::optional<std::string>>> pushedCash, freshCash;
    // Keeps the rows in reply order. The vectors are compared element by element, so pushes must
    // leave the holdings in the same order as a fresh query lists them. Cash is keyed by currency
    // and does not depend on order.
    const auto holdingsOf = [](const ResQueryHoldingStock& reply, auto& out) {
        for (const auto& row : reply.records().value_or(TradeRecords{})) {
            out.emplace_back(row->stock_code().value_or(""), row->qty().value_or(""));
        }
    };
    const auto cashOf = [](const ResQueryCash& reply, auto& out) {
        for (const auto& [currency, row] : reply.currenyMap()) {
            // Market values follow the simulated prices between the two reads; the cash does not.
            out[currency] = {row->balance(), row->avail_balance(), row->frozen_bal(), row->usable_bal()};
        }
    };
    // Copied out before the fresh queries are sent, because their replies go to the same store and
    // would replace what the pushes left.
    m_proxy->readStore([&](const TradeUserData& store) {
        holdingsOf(*store.queryholdingstockObj(), pushedHoldings);
        cashOf(*store.querycashObj(), pushedCash);
    });
    holdingsOf(*wait<ResQueryHoldingStock>([&](auto done) { m_proxy->tradequeryHolding(holdings, done); }),
               freshHoldings);
    cashOf(*wait<ResQueryCash>([&](auto done) { m_proxy->tradequerycash(cash, done); }), freshCash);
    EXPECT_EQ(pushedHoldings, freshHoldings);
    EXPECT_EQ(pushedCash, freshCash);
    // The holding must equal exactly the two lots bought, which takes for granted that the account
    // held none of this security before.
    EXPECT_NE(std::find(freshHoldings.begin(), freshHoldings.end(), std::pair{m_code, all}),
              freshHoldings.end());
}

TEST_F(TradeOrderLocalBrokerTest, ModifyAndCancelAllEndWithTheirOwnResults) {
    for (int i = 0; i < 3; ++i) {
        // Three limits one step apart, for example 6170, 6160 and 6150, so that a trade at the
        // highest reaches only the first order.
        ASSERT_EQ(place(1, m_limit - 10 * i)->result(), 1);
    }
    // Today's orders at the broker (its book also holds the past week's).
    const auto book = [&] {
        // A copy of the account's orders, so erasing the older ones leaves the book alone. Each
        // call reads the current state, and the positions 0, 1 and 2 follow the order of placing.
        auto orders = m_desk->book().orders(m_desk->settings().account);
        std::erase_if(orders, [](const auto& o) { return o.date != BrokerBook::chinaNow().first; });
        return orders;
    };
    ASSERT_EQ(book().size(), 3u);
    const std::string first = book()[0].orderId, second = book()[1].orderId, third = book()[2].orderId;
    todayOrders();
    ASSERT_TRUE(runUntil([&] { return stored(third).first == "1"; }));

    // The first fills whole (a trade at its price reaches no lower limit).
    m_desk->onTrade(m_index, static_cast<double>(m_limit) / 10000, m_lot);
    ASSERT_TRUE(runUntil([&] { return stored(first).first == "3"; }));

    auto modify = accountRequest<ReqModifyOrder>();
    modify->setOrder_id(second);
    modify->setMarket_code("HKG");
    modify->setStock_code(m_code);
    modify->setOrder_side("1");
    // Moves the second order below the third, from 6160 to 6120 when m_limit is 6170, and doubles
    // its quantity. The order keeps its number and its place in the book, as the checks on
    // book()[1] show.
    modify->setOrder_price(BrokerMoney::format(m_limit - 50));
    modify->setOrder_qty(std::to_string(2 * m_lot));
    const auto modified = wait<ResModifyOrder>([&](auto done) { m_proxy->tradeModifyOrder(modify, done); });
    ASSERT_EQ(modified->result(), 1) << modified->err_msg().value_or("");
    // The reply carries the request's own message number, as text, which ties it to this request.
    EXPECT_EQ(modified->msgnum(), std::to_string(modify->msgnum()));
    EXPECT_EQ(book()[1].quantity, 2 * m_lot);
    EXPECT_EQ(book()[1].price, m_limit - 50);

    std::map<std::string, std::shared_ptr<ResCancelOrder>> results;
    // Carries the account's credentials but no order number; the cancel-all sends one request per
    // order.
    ReqCancelOrder prototype = *accountRequest<ReqCancelOrder>();
    const size_t sent = m_proxy->tradeCancelAllOrders(
        prototype, [&](auto order, auto reply) { results[order->order_id().value_or("")] = reply; });
    // The filled first order is not sent, which leaves the modified one and the third.
    EXPECT_EQ(sent, 2u);
    ASSERT_TRUE(runUntil([&] { return results.size() == 2; }));
    ASSERT_TRUE(results.count(second) && results.count(third));
    std::set<std::string> msgnums;
    for (const auto& [id, reply] : results) {
        EXPECT_EQ(reply->result(), 1) << id << " " << reply->err_msg().value_or("");
        EXPECT_FALSE(reply->timeout());
        msgnums.insert(reply->msgnum().value_or(""));
    }
    // Two different message numbers show that each cancel was completed by its own reply, not both
    // by the same one.
    EXPECT_EQ(msgnums.size(), 2u);
    EXPECT_EQ(book()[0].status, BrokerBook::kFilled);
    EXPECT_EQ(book()[1].status, BrokerBook::kCancelled);
    EXPECT_EQ(book()[2].status, BrokerBook::kCancelled);

    // The filled order cannot be cancelled: its own completion says why.
    auto late = accountRequest<ReqCancelOrder>();
    // Sent singly for an order already filled. The refusal has to arrive as an ordinary completion
    // with a text, so the wait ends with a reply.
    late->setOrder_id(first);
    const auto refused = wait<ResCancelOrder>([&](auto done) { m_proxy->tradeCancelOrder(late, done); });
    EXPECT_NE(refused->result(), 1);
    EXPECT_FALSE(refused->err_msg().value_or("").empty());
}

// Checks that outstanding trade replies occupy no thread of the blocking pool. All 200 cancels are
// held open while other work runs on that pool, and are completed only afterwards.
TEST_F(TradeOrderLocalBrokerTest, CancelAllOfTwoHundredParksNoPoolThread) {
    constexpr size_t kOrders = 200;
    for (size_t i = 0; i < kOrders; ++i) {
        // Twenty price levels with ten orders each. The lowest is m_limit - 190, still positive
        // because m_limit is at least 500.
        ASSERT_EQ(place(1, m_limit - 10 * static_cast<int64_t>(i % 20))->result(), 1);
    }
    todayOrders();
    // The broker keeps every cancel's reply until the test lets them go, and the replies' deadlines stand on
    // a clock of the test's own, so that all 200 are out at once and none times out meanwhile.
    const auto replyClock = std::make_shared<ManualClock>();
    // Changes the clock in a copy of the current timing, so the other settings stay as they were.
    // The test never advances this clock.
    auto timing = m_proxy->timing();
    timing.clock = replyClock;
    m_proxy->setTiming(timing);
    peers::TradeServerPeer::Fault held;
    held.kind = peers::TradeServerPeer::FaultKind::Hold;
    held.root = "cancel_order";
    // One hold for each cancel. With fewer, some replies would get through and the waiting count
    // could not stay at 200.
    held.count = static_cast<int>(kOrders);
    m_desk->peer().addFault(held);

    auto& pool = ThreadPool::blocking();
    const size_t poolBefore = pool.threadCount();
    // Shared with the completions, which outlive a failed assertion.
    auto results = std::make_shared<std::map<std::string, std::shared_ptr<ResCancelOrder>>>();
    const size_t sent = m_proxy->tradeCancelAllOrders(
        *accountRequest<ReqCancelOrder>(),
        [results](auto order, auto reply) { (*results)[order->order_id().value_or("")] = reply; });
    ASSERT_EQ(sent, kOrders);
    ASSERT_TRUE(
        runUntil([&] { return m_proxy->waitingCount() == kOrders && m_desk->peer().heldCount() == kOrders; },
                 std::chrono::seconds(20)));
    // Had each wait parked a thread, the pool would have grown with the 200 cancels.
    EXPECT_LE(pool.threadCount(), poolBefore) << "a trade reply is waited for on a pool thread";

    // Meanwhile the calls that run on the blocking pool answer: HTTP exchanges, and a market-data connection
    // and log-in to the local market.
    constexpr size_t kCalls = 8;
    auto answered = std::make_shared<std::atomic<size_t>>(0);
    HttpClient::Request request;
    request.url = m_market->apiBaseUrl() + "/";
    request.caFile = m_market->caCertFile().string();
    request.timeoutSeconds = 5;
    for (size_t i = 0; i < kCalls; ++i) {
        DispatchQueue::blocking()->async([answered, request] {
            // The response is not looked at: what counts is that the call got a thread and came
            // back, at the latest through its five-second limit.
            HttpClient::perform(request);
            ++*answered;
        });
    }
    registerQuoteMessages();
    // A clock apart from replyClock, so that the log-in cannot move the deadlines of the held
    // cancels.
    const auto marketClock = std::make_shared<ManualClock>();
    const auto manager = KQRDSDataManager::create(marketClock, NotificationCenter::create());
    std::string error;
    const auto link = logInDemoToMarketData(
        *manager, marketClock, *m_market->marketData(), "cancel-all",
        [&](const std::function<bool()>& loggedIn) { return runUntil(loggedIn, std::chrono::seconds(30)); },
        &error);
    EXPECT_TRUE(link) << error;
    ASSERT_TRUE(runUntil([&] { return *answered == kCalls; }, std::chrono::seconds(30)));
    // The proof that the calls above finished during the wait: all 200 cancels are still open and
    // no completion has run.
    EXPECT_EQ(m_proxy->waitingCount(), kOrders);
    EXPECT_TRUE(results->empty());
    if (link) link->disConnectServer();
    manager->setCommunicator(nullptr);

    m_desk->peer().releaseHeld();
    // The map is keyed by order number, so reaching 200 entries means that 200 different orders
    // were answered.
    ASSERT_TRUE(runUntil([&] { return results->size() == kOrders; }, std::chrono::seconds(20)));
    std::set<std::string> msgnums;
    for (const auto& [id, reply] : *results) {
        EXPECT_EQ(reply->result(), 1) << id << " " << reply->err_msg().value_or("");
        EXPECT_FALSE(reply->timeout()) << id;
        msgnums.insert(reply->msgnum().value_or(""));
    }
    EXPECT_EQ(msgnums.size(), kOrders);
    for (const auto& order : m_desk->book().orders(m_desk->settings().account)) {
        // The book also keeps orders of earlier days, which this cancel-all does not concern.
        if (order.date == BrokerBook::chinaNow().first) {
            EXPECT_EQ(order.status, BrokerBook::kCancelled) << order.orderId;
        }
    }
}

// A stop-loss order waits at the broker until a trade reaches its trigger, then becomes a limit order at its
// price; the pushes take the terminal's store through each step. The trades are the test's own, at prices the
// simulated market never reaches.
TEST_F(TradeOrderLocalBrokerTest, StopLossWaitsForItsTriggerThenTradesAsALimit) {
    const int64_t last = m_desk->book().lastPrice(m_index) / 10 * 10;
    ASSERT_GT(last, 1000);
    // With a last price of 12340, high is 24680 and low is 6170, one well above and one well below
    // the market.
    const int64_t high = 2 * last;
    const int64_t low = last / 2 / 10 * 10;
    struct Step {
        // The status and trade type below are those expected after this trade. Status "5" is
        // waiting for the trigger; type "4" is a stop-loss, which turns into "2", a limit order,
        // once triggered.
        int64_t price;  // of the test's trade of one lot
        std::string status;
        std::string tradeType;
    };
    const struct {
        const char* name;
        std::string side;
        int64_t stop;
        int64_t limit;
        std::vector<Step> steps;
    } cases[] = {
        {"buy, limit at its trigger", "1", high, high, {{last, "5", "4"}, {high, "3", "2"}}},
        {"buy, limit under its trigger",
         "1",
         high,
         low,
         {{last, "5", "4"}, {high, "1", "2"}, {low, "3", "2"}}},
        {"sell, limit at its trigger", "2", low, low, {{last, "5", "4"}, {low, "3", "2"}}},
    };
    todayOrders();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.side == "2") {
            // Something to sell: a lot bought at the market.
            auto buy = accountRequest<ReqPlaceOrder>();
            buy->setMarket_code("HKG");
            buy->setStock_code(m_code);
            buy->setOrder_side("1");
            // Type "6" is a market order and so carries no price. It is placed before the
            // stop-loss, which keeps the stop-loss last in the book for the back() calls below.
            buy->setTrade_type("6");
            buy->setOrder_qty(std::to_string(m_lot));
            ASSERT_EQ(
                wait<ResPlaceOrder>([&](auto done) { m_proxy->tradequeryPlaceOrder(buy, done); })->result(),
                1);
        }
        auto order = accountRequest<ReqPlaceOrder>();
        order->setMarket_code("HKG");
        order->setStock_code(m_code);
        order->setOrder_side(c.side);
        order->setTrade_type("4");
        order->setOrder_price(BrokerMoney::format(c.limit));
        // The trigger travels in the option price, apart from the limit in the order price.
        order->setOption_price(BrokerMoney::format(c.stop));
        order->setOrder_qty(std::to_string(m_lot));
        const auto placed =
            wait<ResPlaceOrder>([&](auto done) { m_proxy->tradequeryPlaceOrder(order, done); });
        ASSERT_EQ(placed->result(), 1) << placed->err_msg().value_or("");
        const std::string orderId = m_desk->book().orders(m_desk->settings().account).back().orderId;
        ASSERT_TRUE(runUntil([&] { return stored(orderId).first == "5"; }));
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.price);
            m_desk->onTrade(m_index, static_cast<double>(step.price) / 10000, m_lot);
            // Read straight after onTrade without running the queue, since the book has already
            // taken the trade in. The store follows by push and is polled below.
            const auto booked = m_desk->book().orders(m_desk->settings().account).back();
            ASSERT_EQ(booked.orderId, orderId);
            // The book's status is a number and the store's is text, with the same codes. On the
            // first step the store already shows "5", so it is this check that shows the order
            // still waiting after the trade.
            EXPECT_EQ(std::to_string(booked.status), step.status);
            EXPECT_EQ(booked.tradeType, step.tradeType);
            // The trigger stays on the order after it has become a limit order.
            EXPECT_EQ(booked.stopPrice, c.stop);
            ASSERT_TRUE(runUntil([&] { return stored(orderId).first == step.status; }));
        }
        // Today's list names the trigger the order kept.
        const auto listed = todayOrders();
        ASSERT_TRUE(listed->records());
        const auto row = std::find_if(listed->records()->begin(), listed->records()->end(),
                                      [&](const auto& r) { return r->order_id() == orderId; });
        ASSERT_NE(row, listed->records()->end());
        // Written with the three decimals of a Hong Kong price.
        EXPECT_EQ((*row)->stopLoss_price(), BrokerMoney::format(c.stop, 3));
        EXPECT_EQ((*row)->filled_qty(), std::to_string(m_lot));
    }

    // A stop-loss order needs its trigger.
    auto untriggered = accountRequest<ReqPlaceOrder>();
    // Same fields as the stop-loss buys above, except that no option price is set, so the missing
    // trigger is what the refusal is about.
    untriggered->setMarket_code("HKG");
    untriggered->setStock_code(m_code);
    untriggered->setOrder_side("1");
    untriggered->setTrade_type("4");
    untriggered->setOrder_price(BrokerMoney::format(low));
    untriggered->setOrder_qty(std::to_string(m_lot));
    const auto refused =
        wait<ResPlaceOrder>([&](auto done) { m_proxy->tradequeryPlaceOrder(untriggered, done); });
    EXPECT_NE(refused->result(), 1);
    EXPECT_FALSE(refused->err_msg().value_or("").empty());
}

}  // namespace
}  // namespace kq::test
