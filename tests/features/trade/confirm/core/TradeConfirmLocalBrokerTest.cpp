/*
 * Drives placing, modifying and cancelling orders through TradeConfirmSending against a broker
 * running on the local machine, and checks what the user is told, what the broker's book holds and
 * what is left on the account. The fixture logs one proxy in, chooses a security and remembers the
 * orders already booked. Tests then build a request, hand it over with a Pending, and pump the
 * main queue until the recording presenter has something. Faults set on the broker's peer lose,
 * delay or cut off replies, and a manual clock runs out reply deadlines without real waiting.
 * Outcomes pile up in the shared presenter, so a test with several steps must empty it before
 * waiting for the next one.
 */
#include "LocalBrokerFixture.h"

#include "features/trade/core/ModifyOrderConfirmLimits.h"
#include "features/trade/core/TradeConfirmSending.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/BrokerMoney.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/MarketClock.h"
#include "support/LogFileLines.h"
#include "support/QueuedWork.h"
#include "trade/messages/ReqCancelOrder.h"
#include "trade/messages/ReqModifyOrder.h"
#include "trade/messages/ReqOrderFee.h"
#include "trade/messages/ReqPlaceOrder.h"
#include "trade/messages/ReqQueryCash.h"
#include "trade/messages/ReqQueryTodayOrder.h"
#include "trade/messages/TradeStuctData.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using localmarket::BrokerMoney;
using localmarket::SecurityUniverse;
using namespace TradeConfirmSending;

// A placed order's fate names the broker's order: the side, code and quantity it holds, and its number.
bool namesPlaced(const std::string& text, const localmarket::BrokerBook::Order& order) {
    // Side 1 is a buy and every other value reads as a sell.
    const std::string side = order.side == 1 ? "买入" : "卖出";
    const std::string number = "，委托号 " + order.orderId;
    // Starts-with and ends-with in one expression: rfind at position 0 can match only at the
    // start, and the size check comes before the compare because the subtraction would wrap around
    // on a text shorter than the number. The price between the two is deliberately left unchecked,
    // so a text with any price passes.
    return text.rfind(
               "已下单：" + side + " " + order.stockCode + " " + std::to_string(order.quantity) + "股 @ ",
               0) == 0 &&
           text.size() >= number.size() &&
           text.compare(text.size() - number.size(), number.size(), number) == 0;
}

// Stands in for the screen by keeping each text in the order it was shown, successes apart from
// alerts.
class RecordingPresenter final : public Presenter {
public:
    std::vector<std::string> successes;
    std::vector<std::string> alerts;
    void showSuccess(const std::string& text) override { successes.push_back(text); }
    void showAlert(const std::string& text) override { alerts.push_back(text); }
    // Counts both kinds, so a wait on shown() > 0 also ends when an alert comes in place of the
    // expected success. The check that follows then reports the wrong text instead of the wait
    // running to its limit.
    size_t shown() const { return successes.size() + alerts.size(); }
};

// The three confirmations' requests against the local broker, logged in as the trading window leaves it.
class ConfirmOnLocalBroker : public TradeLinkLocalBrokerTest {
protected:
    // Order matters here: the configuration goes in before the proxy is created, the proxy must
    // exist before session() can find it, and the orders already booked are noted last, once
    // nothing but the test itself is left to place one.
    void SetUp() override {
        TradeLinkLocalBrokerTest::SetUp();
        m_org = m_desk->settings().org;
        auto config = std::make_shared<JQWTradeConfig>();
        AppUser::defaultUser().setTrade_env(m_desk->settings().env);
        ASSERT_TRUE(config->readFromDic(m_desk->tradeConfig()));
        AppUser::defaultUser().setTradeConfigForOrg(config, m_org);
        std::string message;
        const auto host = ServerHost::serverWithHost("127.0.0.1", m_desk->port());
        ASSERT_TRUE(registry().creatTradeProxyForOrg(m_org, *host, &message)) << message;
        m_proxy = session(m_org);
        ASSERT_TRUE(m_proxy);
        ASSERT_TRUE(m_proxy->tradeLogins(deskLogin()));
        // The login state is set by hand, since the test logs the proxy in directly and no trading
        // window does it.
        m_proxy->setIsLogining(true);
        m_account = std::make_shared<UserTradeAccountInfor>();
        m_account->setOrg(m_org);
        m_account->setTradeaccount(m_desk->settings().account);
        m_account->setAe_account(m_desk->settings().account);
        m_account->setTradepassword(m_desk->settings().password);
        // The account is marked as logged in and registered under the same organisation as the
        // proxy, so that code looking up the user by organisation finds the account the requests
        // are built from.
        m_account->setBTradeLogin(true);
        AppUser::defaultUser().setTradeUserForKey(m_account, m_org);
        AppUser::defaultUser().setCurrTradeOrg(m_org);
        m_announcement = NotificationCenter::defaultCenter().addObserver(
            std::string(TradeProxy::kNotificationPlaceOrderSuccess), [this](const Notification& n) {
                // The address of m_form is the identity of this test's confirmation: pending()
                // puts it into each Pending, and announcements for another object are not counted.
                if (n.object == &m_form) ++m_announced;
            });
        pickSecurity();
        for (const auto& order : m_desk->book().orders(m_desk->settings().account))
            m_before.insert(order.orderId);
    }

    void TearDown() override {
        // The observer's lambda holds this, so it is dropped before anything else is taken down.
        // The user is shared by the whole process, and an account or current organisation left
        // there would be seen by the next test.
        m_announcement.reset();
        AppUser::defaultUser().setTradeUserForKey(nullptr, m_org);
        AppUser::defaultUser().setCurrTradeOrg(std::nullopt);
        TradeLinkLocalBrokerTest::TearDown();
    }

    // A Hong Kong security priced so that the demo cash buys a lot, ordered far below the market so that it
    // stays open.
    void pickSecurity() {
        const auto& universe = m_desk->book().universe();
        for (const auto* security : universe.ofExchange(SecurityUniverse::Exchange::HongKong)) {
            // The price is looked up by position in the universe, which the pointer difference
            // gives. This holds as long as ofExchange() hands out pointers into securities()
            // itself and not to copies.
            const int64_t last =
                m_desk->book().lastPrice(static_cast<size_t>(security - universe.securities().data()));
            // Works in the broker's integer money units. A last price of 50000 with a lot of 400
            // makes 20000000 and is accepted, while a lot of 500 makes 25000000 and is passed
            // over. The lower bound keeps the halved price well above zero, so that a later test
            // can still take 0.1 off it.
            if (last < 20000 || last * security->lot > 2000'0000) continue;
            m_code = security->bareCode();
            m_lot = security->lot;
            // Half the last price cut to one decimal: 12.37 becomes 12.3. Rounding toward zero can
            // only move a buy further below the market, never nearer to it.
            m_price = Decimal::fromString(BrokerMoney::format(last / 2))
                          .rounded(1, Decimal::RoundingMode::TowardZero);
            return;
        }
        // FAIL leaves this function only, and SetUp goes on after it. The fatal failure it records
        // still keeps the test body from running with an empty code.
        FAIL() << "no Hong Kong security";
    }

    // A limit buy of one lot at the chosen price. Tests that need a different order copy this and
    // change a field, as the one for a held order does with the quantity.
    ReqOrderFee record() const {
        ReqOrderFee order;
        order.setTrade_type("2");
        order.setOrder_pricetype("限价盘");
        order.setOrder_side("1");
        order.setMarket_code("HKG");
        order.setStock_code(m_code);
        order.setOrder_price(m_price.toString());
        order.setOrder_qty(std::to_string(m_lot));
        order.setCcy_code("HKD");
        return order;
    }

    // What travels with a request until its outcome is known. The typed password matters to the
    // tests where the order does not succeed: they check that it did not replace the one on the
    // account. Asking every time is the choice a success is expected to write to the account.
    Pending pending(Kind kind, std::string typed = {}) {
        Pending p;
        p.kind = kind;
        p.org = m_org;
        p.account = m_account;
        p.typed = std::move(typed);
        p.askEveryTime = true;
        p.form = &m_form;
        p.outlet = {m_presenter, 10ms};
        return p;
    }

    // The orders of the account this test placed, oldest first; the demo account starts with some.
    std::vector<localmarket::BrokerBook::Order> orders() const {
        std::vector<localmarket::BrokerBook::Order> mine;
        for (auto& order : m_desk->book().orders(m_desk->settings().account)) {
            // Filtering by number and not by position keeps front(), back() and size() meaningful
            // in the tests, whatever the demo account starts with.
            if (!m_before.count(order.orderId)) mine.push_back(std::move(order));
        }
        return mine;
    }

    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        // Replies, alerts and announcements arrive through the main queue, so a test has to wait
        // here for them and not sleep. False means the limit passed first, which is why callers
        // assert the result.
        return MainQueue::shared().runUntil(done, limit);
    }

    // Places the record's order and waits for its report; the order as the book holds it.
    std::optional<localmarket::BrokerBook::Order> placeOne() {
        const auto request =
            placeOrderRequest(record(), *m_account, m_org, *m_account->Tradepassword(), nullptr, {});
        // Gives nothing if the request was not sent, if nothing was shown in time, or if the book
        // holds no order of this test. An alert also ends the wait, so a caller that cares about
        // the text must check it. The text stays in the presenter, and a later wait on shown()
        // returns at once unless it is cleared.
        if (sendPlaceOrder(m_proxy, request, pending(Kind::Place)) != Handover::Sent) return std::nullopt;
        if (!runUntil([&] { return m_presenter->shown() > 0; })) return std::nullopt;
        const auto now = orders();
        if (now.empty()) return std::nullopt;
        return now.back();
    }

    // Turns a booked order into the row a list would hand to the modify and cancel confirmations.
    // The filled quantity is always written as zero, so the row is true to the book only for an
    // order without fills.
    std::shared_ptr<TradeStuctData> rowOf(const localmarket::BrokerBook::Order& order) const {
        auto row = std::make_shared<TradeStuctData>();
        row->setOrder_id(order.orderId);
        row->setMarket_code("HKG");
        row->setStock_code(order.stockCode);
        row->setOrder_side(std::to_string(order.side));
        row->setTrade_type("2");
        row->setOrder_price(BrokerMoney::format(order.price));
        row->setOrder_qty(std::to_string(order.quantity));
        row->setFilled_qty("0");
        row->setCcy_code("HKD");
        return row;
    }

    // The replies' 13-s deadlines on a clock that moves only when the test says so.
    void waitRepliesOnTheManualClock() {
        // The timing is read, changed and put back, so settings other than the time-out and the
        // clock stay as they were. Call it before sending the request whose reply is to be lost.
        // The cancel test calls it after placeOne(), which leaves that first order on the ordinary
        // clock.
        auto timing = m_proxy->timing();
        timing.replyTimeOut = 13;
        timing.clock = m_clock;
        m_proxy->setTiming(timing);
    }

    // Moves the clock to just before the one deadline set, where nothing is shown yet, and then past it.
    void runOutTheReplyTime() {
        // The deadline has to be registered before the clock moves, or it would be counted from
        // the advanced time and the two steps would not reach it. Together they make 13100 ms:
        // 12900 falls short of the 13 s and the other 200 pass it. Callers wrap this in
        // ASSERT_NO_FATAL_FAILURE, because an ASSERT here ends only this function.
        ASSERT_TRUE(runUntil([&] { return m_clock->pendingCount() == 1; }));
        m_clock->advance(12900ms);
        // What the clock brought due is posted by now.
        drainMainQueue();
        EXPECT_EQ(m_presenter->shown(), 0u) << "told before the 13 s are out";
        m_clock->advance(200ms);
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::string m_org;
    std::shared_ptr<TradeProxy> m_proxy;
    std::shared_ptr<UserTradeAccountInfor> m_account;
    std::shared_ptr<RecordingPresenter> m_presenter = std::make_shared<RecordingPresenter>();
    ObserverToken m_announcement;
    int m_announced = 0;
    // Only its address is used, as the form's identity; the value is never read.
    int m_form = 0;
    std::set<std::string> m_before;
    std::string m_code;
    int64_t m_lot = 1;
    Decimal m_price;
};

TEST_F(ConfirmOnLocalBroker, PlacedOrderIsReportedAnnouncedAndBooked) {
    // Taken before the order, so that the check below shows that placing used up exactly one
    // message number.
    const int32_t before = m_proxy->msgnum();
    const auto placed = placeOne();
    ASSERT_TRUE(placed);
    ASSERT_EQ(m_presenter->successes, std::vector<std::string>{"下单成功"});
    EXPECT_EQ(m_proxy->msgnum(), before + 1);
    EXPECT_EQ(placed->quantity, m_lot);
    // The book keeps an integer price, so it is formatted and parsed back to be compared as a
    // Decimal with the price that was asked for.
    EXPECT_EQ(Decimal::fromString(BrokerMoney::format(placed->price)), m_price);
    // The announcement comes through the notification centre and may still be queued when the
    // success text is already there, hence a wait of its own.
    EXPECT_TRUE(runUntil([&] { return m_announced == 1; }));
    // The password row's choice is kept after the success: asked every time, so not remembered.
    EXPECT_FALSE(m_account->isRemindPassword());
}

TEST_F(ConfirmOnLocalBroker, ModifyThenCancelAnOpenOrder) {
    const auto placed = placeOne();
    ASSERT_TRUE(placed);
    // Without this the wait after the modification would end at once on the text left by
    // placeOne().
    m_presenter->successes.clear();
    const auto row = rowOf(*placed);
    // Both fields change, so the book can show that each of them arrived. A price of 12.3 becomes
    // 12.2, still far below the market, and the order stays open to be cancelled.
    const std::string newPrice = (m_price - Decimal::fromString("0.1")).toString();
    const std::string newQuantity = std::to_string(m_lot * 2);
    auto modify =
        modifyOrderRequest(*row, *m_account, m_org, *m_account->Tradepassword(), newPrice, newQuantity);
    ASSERT_EQ(sendModifyOrder(m_proxy, modify, pending(Kind::Modify)), Handover::Sent);
    ASSERT_TRUE(runUntil([&] { return m_presenter->shown() > 0; }));
    ASSERT_EQ(m_presenter->successes, std::vector<std::string>{"改单成功"}) << m_presenter->alerts.size();
    EXPECT_EQ(orders().back().quantity, m_lot * 2);
    EXPECT_EQ(Decimal::fromString(BrokerMoney::format(orders().back().price)), Decimal::fromString(newPrice));

    m_presenter->successes.clear();
    // The row is built again from the book, so the cancel names the order as it stands after the
    // modification.
    auto cancel = cancelOrderRequest(*rowOf(orders().back()), *m_account, m_org, *m_account->Tradepassword());
    ASSERT_EQ(sendCancelOrder(m_proxy, cancel, pending(Kind::Cancel)), Handover::Sent);
    ASSERT_TRUE(runUntil([&] { return m_presenter->shown() > 0; }));
    ASSERT_EQ(m_presenter->successes, std::vector<std::string>{"撤单成功"});
    EXPECT_FALSE(orders().back().open());
    // One announcement each for the placing, the modification and the cancel: all three post the
    // same place-order notification.
    EXPECT_TRUE(runUntil([&] { return m_announced == 3; }));
}

TEST_F(ConfirmOnLocalBroker, RefusalKeepsTheAccountAsItWas) {
    // Set to the opposite of what pending() asks for. A refusal that applied the choice anyway
    // would turn it off and be caught below.
    m_account->setBRemindpwd(true);
    const auto request = placeOrderRequest(record(), *m_account, m_org, "not-the-password", nullptr, {});
    // The wrong password goes both into the request and into the Pending as the typed one, so the
    // later check on the account would see it if a refused password were kept.
    ASSERT_EQ(sendPlaceOrder(m_proxy, request, pending(Kind::Place, "not-the-password")), Handover::Sent);
    ASSERT_TRUE(runUntil([&] { return m_presenter->shown() > 0; }));
    ASSERT_EQ(m_presenter->alerts.size(), 1u);
    EXPECT_TRUE(m_presenter->successes.empty());
    EXPECT_TRUE(orders().empty());
    EXPECT_TRUE(m_account->isRemindPassword());
    EXPECT_EQ(m_account->Tradepassword(), m_desk->settings().password);
    // An announcement would be queued with the alert.
    drainMainQueue();
    EXPECT_EQ(m_announced, 0);
}

TEST_F(ConfirmOnLocalBroker, TimeOutSaysTheOutcomeIsUnknownAndResendsNothing) {
    m_account->setBRemindpwd(true);
    waitRepliesOnTheManualClock();
    // The broker books the order and withholds its answer, which the book confirms further down.
    // From this side, that cannot be told apart from an order that never arrived.
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Silence, "place_order", 1, 0});
    const auto request =
        placeOrderRequest(record(), *m_account, m_org, *m_account->Tradepassword(), nullptr, {});
    ASSERT_EQ(sendPlaceOrder(m_proxy, request, pending(Kind::Place, "typed-then-lost")), Handover::Sent);
    ASSERT_NO_FATAL_FAILURE(runOutTheReplyTime());
    ASSERT_TRUE(runUntil([&] { return m_presenter->shown() > 0; }));
    // The alert claims neither success nor failure. The account must also be untouched at this
    // point, since the typed password has not been proved right.
    EXPECT_EQ(m_presenter->alerts, std::vector<std::string>{"下单结果未知，请查看当日委托"});
    EXPECT_TRUE(m_account->isRemindPassword());
    EXPECT_EQ(m_account->Tradepassword(), m_desk->settings().password);
    // Nothing goes out again on its own; today's orders tell the user once that the broker took it.
    ASSERT_TRUE(runUntil([&] { return m_presenter->successes.size() == 1; }));
    // A resend would reach the broker before a later request, and its outcome would be out by then.
    settle(*m_proxy);
    EXPECT_EQ(m_presenter->alerts.size(), 1u);
    ASSERT_EQ(orders().size(), 1u);
    ASSERT_EQ(m_presenter->successes.size(), 1u);
    EXPECT_TRUE(namesPlaced(m_presenter->successes.front(), orders().front()))
        << m_presenter->successes.front();
    // A fate learnt from today's orders is shown as a success text but is not announced to the
    // form.
    EXPECT_EQ(m_announced, 0);
}

TEST_F(ConfirmOnLocalBroker, ACancelWhoseReplyIsLostIsToldAsACancel) {
    const auto placed = placeOne();
    ASSERT_TRUE(placed);
    m_presenter->successes.clear();
    // Both lists are emptied, because the checks below expect exactly one alert and one success
    // from the cancel.
    m_presenter->alerts.clear();
    waitRepliesOnTheManualClock();
    // The broker cancels the order and its answer never comes: today's orders tell.
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Silence, "cancel_order", 1, 0});
    const auto cancel = cancelOrderRequest(*rowOf(*placed), *m_account, m_org, *m_account->Tradepassword());
    ASSERT_EQ(sendCancelOrder(m_proxy, cancel, pending(Kind::Cancel)), Handover::Sent);
    ASSERT_NO_FATAL_FAILURE(runOutTheReplyTime());
    ASSERT_TRUE(runUntil([&] { return m_presenter->successes.size() == 1; }));
    EXPECT_EQ(m_presenter->alerts, std::vector<std::string>{"撤单结果未知，请查看当日委托"});
    const std::string& fate = m_presenter->successes.front();
    // The fate must speak of a cancelled buy. Wording it as a placed order would be wrong here
    // although the same order number is found in the list.
    EXPECT_EQ(fate.rfind("已撤单：买入 " + m_code + " " + std::to_string(m_lot) + "股 @ ", 0), 0u) << fate;
    EXPECT_NE(fate.find("，委托号 " + placed->orderId), std::string::npos) << fate;
    ASSERT_EQ(orders().size(), 1u);
    EXPECT_EQ(orders().front().status, localmarket::BrokerBook::kCancelled);
}

TEST_F(ConfirmOnLocalBroker, SameOrderWaitsWhileTheFirstIsChecked) {
    waitRepliesOnTheManualClock();
    // The reply is lost after the broker took the order; the list that tells comes a little later.
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Silence, "place_order", 1, 0});
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Delay, "today_order", 1, 500});
    // Builds a new request on each call, so the sender has to recognise the repeated order by its
    // content and not by the object.
    const auto same = [&] {
        return placeOrderRequest(record(), *m_account, m_org, *m_account->Tradepassword(), nullptr, {});
    };
    ASSERT_EQ(sendPlaceOrder(m_proxy, same(), pending(Kind::Place)), Handover::Sent);
    ASSERT_NO_FATAL_FAILURE(runOutTheReplyTime());
    ASSERT_TRUE(runUntil([&] { return m_presenter->shown() > 0; }));
    EXPECT_EQ(m_presenter->alerts, std::vector<std::string>{"下单结果未知，请查看当日委托"});
    // Held means the second request does not go out while the first one's fate is open. The
    // delayed list keeps it open long enough for this line, and the book holding two orders
    // further down shows that this one never reached the broker.
    EXPECT_EQ(sendPlaceOrder(m_proxy, same(), pending(Kind::Place)), Handover::Held);
    ReqOrderFee other = record();
    // Twice the quantity is enough to make it a different order, which is not held back. Its
    // deadline is on the manual clock too, and as the clock is not moved again it cannot run out.
    other.setOrder_qty(std::to_string(2 * m_lot));
    const auto another =
        placeOrderRequest(other, *m_account, m_org, *m_account->Tradepassword(), nullptr, {});
    EXPECT_EQ(sendPlaceOrder(m_proxy, another, pending(Kind::Place)), Handover::Sent);

    // One text is the first order's fate and the other is the ordinary success of the second
    // order. They may come in either order, so the check below searches both.
    ASSERT_TRUE(runUntil([&] { return m_presenter->successes.size() == 2; }));
    const auto booked = orders();
    ASSERT_EQ(booked.size(), 2u);
    // The two orders differ in quantity, which picks out the first one wherever the book lists it.
    const auto& first = booked.front().quantity == m_lot ? booked.front() : booked.back();
    EXPECT_TRUE(std::any_of(m_presenter->successes.begin(), m_presenter->successes.end(),
                            [&](const std::string& text) { return namesPlaced(text, first); }));
    // Known now: the same order goes through.
    EXPECT_EQ(sendPlaceOrder(m_proxy, same(), pending(Kind::Place)), Handover::Sent);
    ASSERT_TRUE(runUntil([&] { return orders().size() == 3; }));
}

TEST_F(ConfirmOnLocalBroker, ARequestOutIsCountedUntilItsCompletionRan) {
    // The delay keeps the request out long enough for the count of one to be seen.
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Delay, "place_order", 1, 400});
    std::vector<size_t> posted;
    // The observer writes into posted, which is declared before the token and therefore outlives
    // it.
    const auto token = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationOutstanding), [&](const Notification& notification) {
            posted.push_back(notification.userInfo.at(std::string(kUserInfoCount)).get<size_t>());
        });
    const auto request =
        placeOrderRequest(record(), *m_account, m_org, *m_account->Tradepassword(), nullptr, {});
    ASSERT_EQ(sendPlaceOrder(m_proxy, request, pending(Kind::Place)), Handover::Sent);
    EXPECT_EQ(outstanding(), 1u);
    ASSERT_TRUE(runUntil([&] { return m_presenter->shown() > 0; }));
    EXPECT_EQ(outstanding(), 0u);
    // Two posts are expected, one as the count rises and one as it falls. They are waited for
    // separately because outstanding() changes without waiting for the notifications to be
    // delivered.
    ASSERT_TRUE(runUntil([&] { return posted.size() == 2; }));
    EXPECT_EQ(posted.back(), 0u);
    // A request the link never took leaves no count behind.
    m_proxy->disconnectServer();
    EXPECT_EQ(sendPlaceOrder(m_proxy, request, pending(Kind::Place)), Handover::NotSent);
    EXPECT_EQ(outstanding(), 0u);
}

TEST_F(ConfirmOnLocalBroker, DroppedLinkWhileWaitingIsAnUnknownOutcome) {
    // The link is cut while the reply is awaited. The request had already left, so the user is
    // told that the outcome is unknown and not that the order failed. No deadline has to run out
    // for this.
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Drop, "place_order", 1, 0});
    const auto request =
        placeOrderRequest(record(), *m_account, m_org, *m_account->Tradepassword(), nullptr, {});
    ASSERT_EQ(sendPlaceOrder(m_proxy, request, pending(Kind::Place)), Handover::Sent);
    ASSERT_TRUE(runUntil([&] { return m_presenter->shown() > 0; }));
    EXPECT_EQ(m_presenter->alerts, std::vector<std::string>{"下单结果未知，请查看当日委托"});
    EXPECT_TRUE(m_presenter->successes.empty());
}

// Killed after OK with the request filed and never sent: the next run tells the order's fate once the
// broker's list has come, naming the order by side, code, quantity, price and the time it was sent.
TEST_F(ConfirmOnLocalBroker, ARestartTellsTheFateOfTheDroppedOrderByName) {
    TempDir dir;
    const auto file = dir.path() / "trade" / "order_ledger.json";
    // Puts the shared ledger and the language back however the test ends, including an ASSERT that
    // returns early. It is declared after the directory and so destroyed before it: the ledger has
    // left the file by the time the directory goes.
    struct Closed {
        std::shared_ptr<TradeOrderLedger> ledger;
        ~Closed() {
            ledger->setRestoredWatcher(nullptr);
            ledger->open({});
            Bundle::setPreferredLanguage("");
        }
    } closed{m_ledger};
    // The watcher is in place before any file is opened, so the fates of restored orders have
    // somewhere to go.
    tellRestoredFates(*m_ledger, m_presenter);
    const std::string order = m_code + " " + std::to_string(m_lot);
    // Written as the ticket writes it, whatever the request carried.
    const std::string price = m_price.toFixed(2);
    const struct {
        const char* language;
        std::string alert;
    } runs[] = {
        {"", "未找到委托：买入 " + order + "股 @ " + price + "（13:05:37）"},
        {"en", "Not found at the broker: Buy " + order + " shares @ " + price + " (13:05:37)"},
    };
    for (const auto& run : runs) {
        Bundle::setPreferredLanguage(run.language);
        // Leaves the file of the previous pass before another ledger writes to it. The killed
        // ledger is likewise gone, by the end of its block, before this one opens the file.
        m_ledger->open({});
        {
            // The run that was killed: its file holds the intent, filed before the request would have left,
            // and the broker's clock as that run measured it (with ours), which tells the order's time on it.
            TradeOrderLedger killed;
            ASSERT_TRUE(killed.open(file));
            // On the second pass the file still holds what the first one left, and only the new
            // intent should be told.
            killed.clear();
            const TradeMoment measured = killed.now();
            // The broker's clock is stated as equal to our own, so the time in the alert is the
            // intent's own, with no shift.
            killed.brokerTimeStated(m_org, measured.wall, measured, measured);
            TradeOrderIntent intent;
            intent.org = m_org;
            intent.account = m_desk->settings().account;
            intent.marketCode = "HKG";
            intent.stockCode = m_code;
            intent.side = "1";
            intent.price = price;
            intent.quantity = std::to_string(m_lot);
            intent.msgnum = 7;
            // The time is written as hours, minutes and seconds in one number: 130537 is the
            // 13:05:37 in the expected alerts.
            intent.sentAt = MarketClock::at(MarketClock::today(), 130537);
            killed.record(intent);
        }
        ASSERT_TRUE(m_ledger->open(file));
        m_presenter->alerts.clear();
        // Today's orders, as the lists ask for them after a login.
        auto list = std::make_shared<ReqQueryTodayOrder>();
        list->setUser_id(m_desk->settings().account);
        // No completion is passed: the ledger has to learn of the list by itself. The intent was
        // never sent to the broker, so the list lacks it and the fate is "not found".
        m_proxy->tradequeryTodayOrder(list, nullptr);
        ASSERT_TRUE(runUntil([&] { return m_presenter->shown() > 0; }));
        EXPECT_EQ(m_presenter->alerts, std::vector<std::string>{run.alert});
        EXPECT_TRUE(m_presenter->successes.empty());
    }
}

TEST_F(ConfirmOnLocalBroker, LinkDownSendsNothingAndSaysSo) {
    m_proxy->disconnectServer();
    // Read after the link is down and compared at the end: three refused requests must not use up
    // a message number.
    const int32_t before = m_proxy->msgnum();
    const auto request =
        placeOrderRequest(record(), *m_account, m_org, *m_account->Tradepassword(), nullptr, {});
    EXPECT_EQ(sendPlaceOrder(m_proxy, request, pending(Kind::Place)), Handover::NotSent);
    auto row = std::make_shared<TradeStuctData>();
    // The order number and the passwords are placeholders, as none of these requests reaches a
    // broker that would check them.
    row->setOrder_id("1");
    EXPECT_EQ(
        sendCancelOrder(m_proxy, cancelOrderRequest(*row, *m_account, m_org, "x"), pending(Kind::Cancel)),
        Handover::NotSent);
    EXPECT_EQ(sendModifyOrder(m_proxy, modifyOrderRequest(*row, *m_account, m_org, "x", "1", "1"),
                              pending(Kind::Modify)),
              Handover::NotSent);
    EXPECT_EQ(m_proxy->msgnum(), before);
}

TEST_F(ConfirmOnLocalBroker, ThreePriceEditsSendOneMaxBuy) {
    auto cash = std::make_shared<ReqQueryCash>();
    cash->setUser_id(m_account->Tradeaccount());
    cash->setIsReqData(true);
    bool cashed = false;
    m_proxy->tradequerycash(cash, [&](auto) { cashed = true; });
    // The cash reply is in before the limits are created, so the wait further down concerns the
    // maximum-buy query alone.
    ASSERT_TRUE(runUntil([&] { return cashed; }));

    const auto placed = placeOne();
    ASSERT_TRUE(placed);
    auto limits = ModifyOrderConfirmLimits::create(rowOf(*placed), KQRDSDataManager::create(), registry());
    // Supplies the lot size and currency directly, so the result does not depend on market data
    // arriving.
    limits->setFactsLookup([this](const std::string&) {
        return ModifyOrderConfirmLimits::Facts{m_lot, "HKD"};
    });
    limits->setMaxBuyDelay(100ms);
    std::vector<ModifyOrderConfirmRules::Caption> captions;
    limits->setCaptionHandler([&](const auto& caption) { captions.push_back(caption); });
    // start() sets the first wait and the two calls after it renew it, which makes three requests
    // for one query.
    limits->start();
    limits->delayRequestMaxBuy();
    limits->delayRequestMaxBuy();
    // Every wait set going above ends before a mark set after them for as long (the main queue keeps equal
    // deadlines in order): once the mark has run, a second query would have been sent.
    bool waitsOver = false;
    MainQueue::shared().asyncAfter(100ms, [&] { waitsOver = true; });
    ASSERT_TRUE(runUntil([&] { return waitsOver && !captions.empty(); }));
    EXPECT_EQ(limits->queriesSent(), 1);
    ASSERT_EQ(captions.size(), 1u);
    // Only the label is compared, as the number depends on the demo cash. It must still be
    // positive and a whole number of lots: with a lot of 400, 1200 passes and 1300 does not.
    EXPECT_EQ(captions.front().text.rfind("可买:", 0), 0u) << captions.front().text;
    EXPECT_GT(limits->fmaxBuy(), 0);
    EXPECT_EQ(limits->fmaxBuy() % m_lot, 0);
}

TEST_F(ConfirmOnLocalBroker, SellOrderShowsItsMaximumSellAtOnce) {
    auto row = std::make_shared<TradeStuctData>();
    row->setOrder_side("2");
    row->setStock_code(m_code);
    row->setMarket_code("HKG");
    row->setOrder_qty("300");
    auto limits = ModifyOrderConfirmLimits::create(row, KQRDSDataManager::create(), registry());
    std::vector<ModifyOrderConfirmRules::Caption> captions;
    limits->setCaptionHandler([&](const auto& caption) { captions.push_back(caption); });
    limits->start();
    // The queue is not pumped between start() and this check, so the caption must have been given
    // during the call. For a sell the order's own quantity is the maximum shown, and no query is
    // needed.
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions.front().text, "可卖:300");
    EXPECT_EQ(limits->fmaxSell(), 300);
    EXPECT_EQ(limits->queriesSent(), 0);
}

TEST_F(ConfirmOnLocalBroker, NoTradePasswordReachesTheLogOrTheSettings) {
    Log::start("kq_trading_confirm_core_tests", ::testing::TempDir() + "kq_trading_confirm_logs");
    // Marked after the log is started, so the search below covers what this test causes to be
    // written.
    const test::LogMark logged = test::logMarkNow();
    const std::string sentinel = m_desk->settings().password;
    const auto placed = placeOne();
    ASSERT_TRUE(placed);
    const auto row = rowOf(*placed);
    m_presenter->successes.clear();
    auto modify =
        modifyOrderRequest(*row, *m_account, m_org, sentinel, m_price.toString(), std::to_string(m_lot * 2));
    ASSERT_EQ(sendModifyOrder(m_proxy, modify, pending(Kind::Modify, sentinel)), Handover::Sent);
    // Success and alert both end this wait and the next. The texts are not checked, because this
    // test is about what gets written down.
    ASSERT_TRUE(runUntil([&] { return m_presenter->shown() > 0; }));
    m_presenter->successes.clear();
    ASSERT_EQ(sendCancelOrder(m_proxy, cancelOrderRequest(*row, *m_account, m_org, sentinel),
                              pending(Kind::Cancel, sentinel)),
              Handover::Sent);
    ASSERT_TRUE(runUntil([&] { return m_presenter->shown() > 0; }));
    // The range query carries the password too.
    // The local broker answers under any organisation: the range query's broker logs in as the last.
    const std::string range(ModifyOrderConfirmRules::kRangeOrg);
    std::string message;
    const auto host = ServerHost::serverWithHost("127.0.0.1", m_desk->port());
    ASSERT_TRUE(registry().creatTradeProxyForOrg(range, *host, &message)) << message;
    ASSERT_TRUE(session(range)->tradeLogins(deskLogin()));
    session(range)->setIsLogining(true);
    // The range query uses another organisation, so that one needs its own session, the account
    // registered under it, and to be the current one.
    AppUser::defaultUser().setTradeUserForKey(m_account, range);
    AppUser::defaultUser().setCurrTradeOrg(range);
    auto limits = ModifyOrderConfirmLimits::create(row, KQRDSDataManager::create(), registry());
    std::vector<ModifyOrderConfirmRules::Caption> captions;
    limits->setCaptionHandler([&](const auto& caption) { captions.push_back(caption); });
    limits->queryModifyRange();
    EXPECT_EQ(limits->queriesSent(), 1);
    // The query has its answer and what that queued has run: all it logs is written.
    ASSERT_TRUE(runUntil([&] { return session(range)->waitingCount() == 0; }));
    drainMainQueue();
    // TearDown clears only the fixture's own organisation, so the range entry is removed here and
    // the current organisation is set back.
    AppUser::defaultUser().setTradeUserForKey(nullptr, range);
    AppUser::defaultUser().setCurrTradeOrg(m_org);

    const std::string text = test::logTextSince(logged);
    // Guards the next check: a log with nothing in it would pass the search without proving
    // anything.
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find(sentinel), std::string::npos);
    // Nothing of it is written among the settings either.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && std::filesystem::exists(config)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(config)) {
            if (!entry.is_regular_file()) continue;
            // Each file is read whole as raw bytes, so the search does not depend on the format
            // the settings are kept in.
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream body;
            body << file.rdbuf();
            EXPECT_EQ(body.str().find(sentinel), std::string::npos) << entry.path();
        }
    }
}

}  // namespace
}  // namespace kq::test
