#include "../../orders/OrderListsBroker.h"
#include "LocalBrokerFixture.h"

#include "features/trade/core/TradeConfirmSending.h"
#include "features/trade/core/TradeLowerTabs.h"
#include "features/trade/core/TradeOrderTicket.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/core/TradeWindowSession.h"
#include "foundation/AppSetting.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/ServerHost.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/BrokerMoney.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "peers/MarketDataPeer.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/ThreadPool.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"
#include "trade/messages/ReqOrderFee.h"
#include "trade/messages/ReqQueryHolding.h"
#include "trade/messages/ResPlaceOrder.h"
#include "trade/messages/ResQueryTradeFee.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using localmarket::BrokerMoney;
using localmarket::SecurityUniverse;

// Writes down what the ticket showed and answers its questions from a script (OK when the script is empty).
class RecordingPresenter : public TradeOrderTicketPresenter {
public:
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    std::vector<std::string> feeFailures;
    int repeatWarnings = 0;
    int loginsNeeded = 0;
    bool goOnAfterFeeFailure = true;

    void showError(const std::string& text) override { errors.push_back(text); }
    bool ask(const std::string& content) override {
        questions.push_back(content);
        return answer;
    }
    bool answer = true;
    void showRepeatWarning() override { ++repeatWarnings; }
    bool askAfterFeeFailure(const std::string& message) override {
        feeFailures.push_back(message);
        return goOnAfterFeeFailure;
    }
    void showLoginNeeded(const std::string&) override { ++loginsNeeded; }
};

class RecordingOpener : public TradeOrderConfirmations {
public:
    struct Opened {
        std::shared_ptr<ReqOrderFee> order;
        std::shared_ptr<const ResQueryTradeFee> fee;
        std::string currency;
        int32_t accountType = 0;
    };
    std::vector<Opened> opened;

    void openConfirmation(const ReqOrderFee& order, const std::shared_ptr<const ResQueryTradeFee>& fee,
                          const std::string& currency, int32_t accountType) override {
        opened.push_back({std::make_shared<ReqOrderFee>(order), fee, currency, accountType});
    }
    void QueryCanclePlaceOrder(const std::shared_ptr<TradeStuctData>&) override {}
    void QueryModifyPlaceOrder(const std::shared_ptr<TradeStuctData>&) override {}
};

// The ticket logged in to the local market's broker, as the trading window leaves it after a trade login.
class TicketOnLocalBroker : public TradeLinkLocalBrokerTest {
protected:
    void SetUp() override {
        TradeLinkLocalBrokerTest::SetUp();
        m_org = tradingOrg();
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
        m_proxy->setIsLogining(true);
        auto account = std::make_shared<UserTradeAccountInfor>();
        account->setOrg(m_org);
        account->setTradeaccount(m_desk->settings().account);
        account->setAe_account(m_desk->settings().account);
        account->setTradepassword(m_desk->settings().password);
        account->setBTradeLogin(true);
        AppUser::defaultUser().setTradeUserForKey(account, m_org);
        m_account = account;
        pickSecurity();

        makeTicket(KQRDSDataManager::create());
    }
    // The ticket over `port`, as the trading window makes it.
    void makeTicket(std::shared_ptr<MarketDataPort> port) {
        m_ticket = TradeOrderTicket::create(m_presenter, std::move(port), registry(), AppUser::defaultUser());
        m_ticket->setConfirmationOpener(m_opener);
        m_ticket->setMaxBuyDelay(kMaxBuyDelay);
        m_ticket->setConfirmationDelay(kConfirmationDelay);
        m_ticket->setQuoteLookup([this](const std::string& code, int32_t) { return quoteOf(code); });
        m_ticket->setFactsLookup([](const std::string&) { return TradeOrderTicketSecurityFacts{}; });
        m_ticket->setBroker(m_org, false);
    }

    // The organisation the ticket trades as; the local broker answers under any.
    virtual std::string tradingOrg() const { return m_desk->settings().org; }

    std::vector<std::string> priceTypeTitles() const {
        std::vector<std::string> titles;
        for (const auto& [id, title] : m_ticket->priceTypes())
            titles.push_back(title);
        return titles;
    }

    // The first Hong Kong position of the demo account, with its sellable quantity.
    std::pair<std::string, std::string> heldSecurity() {
        auto request = std::make_shared<ReqQueryHolding>();
        request->setUser_id(m_desk->settings().account);
        request->setIsReqData(true);
        std::shared_ptr<ResQueryHoldingStock> holdings;
        m_proxy->tradequeryHolding(request,
                                   [&](std::shared_ptr<ResQueryHoldingStock> reply) { holdings = reply; });
        if (!runUntil([&] { return holdings != nullptr; }) || !holdings->records()) return {};
        for (const auto& row : *holdings->records()) {
            if (row->market_code() == "HKG" && row->stock_code() && row->qty_sellable()) {
                return {"E" + *row->stock_code(), *row->qty_sellable()};
            }
        }
        return {};
    }

    void TearDown() override {
        m_ticket.reset();
        AppUser::defaultUser().setTradeUserForKey(nullptr, m_org);
        TradeLinkLocalBrokerTest::TearDown();
    }

    // A Hong Kong security with a small lot value, so the demo cash buys several lots.
    void pickSecurity() {
        const auto& universe = m_desk->book().universe();
        for (const auto* security : universe.ofExchange(SecurityUniverse::Exchange::HongKong)) {
            const size_t index = static_cast<size_t>(security - universe.securities().data());
            const int64_t last = m_desk->book().lastPrice(index);
            if (last < 1000 || last * security->lot > 2000'0000) continue;
            m_code = security->code;
            m_lot = security->lot;
            // A price on the 0.01 grid, near the last price.
            m_price =
                Decimal::fromString(BrokerMoney::format(last)).rounded(2, Decimal::RoundingMode::TowardZero);
            return;
        }
        FAIL() << "no cheap Hong Kong security";
    }

    std::optional<TradeOrderTicketQuote> quoteOf(const std::string& code) const {
        TradeOrderTicketQuote quote;
        quote.lot = code == m_code ? m_lot : 100;
        quote.nominal = m_price;
        quote.currency = "HKD";
        return quote;
    }

    // The ticket loaded with the security at its price and one lot.
    void fillTicket() {
        ASSERT_TRUE(m_ticket->loadStock(m_code, "demo"));
        m_ticket->editPrice(m_price.toFixed(2));
        m_ticket->editQuantity(std::to_string(m_lot));
    }

    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        return MainQueue::shared().runUntil(done, limit);
    }
    // Runs until nothing more can come of the steps so far: what the link brought is handled and its notices
    // are out, the ticket's waits set going by then have come due, and what those sent has its answer.
    void settleTicket() {
        settle(*m_proxy);
        passTicketWaits();
        settle(*m_proxy);
    }
    // The same for a test whose pools must not be drained, with the link open: its answers and pushes
    // are handed over on the main queue.
    void settleTicketOnTheMainQueue() {
        ASSERT_TRUE(roundTrip(*m_proxy));
        passPushDelay(*m_proxy);
        passTicketWaits();
        ASSERT_TRUE(roundTrip(*m_proxy));
    }
    // Runs the main queue until a mark set as far on as the ticket's longest wait has come due: the main
    // queue keeps equal deadlines in order, so every wait the ticket set going before the mark has ended.
    void passTicketWaits() {
        const auto marked = std::make_shared<bool>(false);
        MainQueue::shared().asyncAfter(std::max(kMaxBuyDelay, kConfirmationDelay),
                                       [marked] { *marked = true; });
        ASSERT_TRUE(runUntil([&] { return *marked; }));
    }

    bool maxBuyAnswered() {
        return runUntil([&] { return m_ticket->maxBuy() > 0; });
    }

    // The replies' deadlines on a clock of the test's own, so that a time-out comes when the test moves it.
    void holdReplyDeadlines() {
        auto timing = m_proxy->timing();
        timing.clock = m_replyClock;
        m_proxy->setTiming(timing);
    }
    // Once the one request still unanswered waits, moves the clock past its deadline.
    void expireTheWaitingRequest() {
        ASSERT_TRUE(expireWaitingRequests(*m_proxy, *m_replyClock));
        ASSERT_TRUE(runUntil([&] { return m_proxy->waitingCount() == 0; }));
    }

    static constexpr std::chrono::milliseconds kMaxBuyDelay{100};
    static constexpr std::chrono::milliseconds kConfirmationDelay{10};

    std::string m_org;
    std::shared_ptr<TradeProxy> m_proxy;
    std::shared_ptr<UserTradeAccountInfor> m_account;
    std::string m_code;
    int64_t m_lot = 0;
    Decimal m_price;
    std::shared_ptr<RecordingPresenter> m_presenter = std::make_shared<RecordingPresenter>();
    std::shared_ptr<RecordingOpener> m_opener = std::make_shared<RecordingOpener>();
    std::shared_ptr<TradeOrderTicket> m_ticket;
    std::shared_ptr<ManualClock> m_replyClock = std::make_shared<ManualClock>();
};

TEST_F(TicketOnLocalBroker, FivePriceKeystrokesSendOneMaxBuy) {
    ASSERT_TRUE(m_ticket->loadStock(m_code, "demo"));
    const std::string price = m_price.toFixed(2);
    for (size_t typed = 1; typed <= 5 && typed <= price.size(); ++typed) {
        m_ticket->editPrice(price.substr(0, typed));
    }
    m_ticket->editPrice(price);
    ASSERT_TRUE(maxBuyAnswered());
    EXPECT_EQ(m_ticket->maxBuyRequestsSent(), 1);
    EXPECT_EQ(m_ticket->maxBuy() % m_lot, 0);
    // Nothing else is on its way.
    settleTicket();
    EXPECT_EQ(m_ticket->maxBuyRequestsSent(), 1);
}

TEST_F(TicketOnLocalBroker, TheCashQueryBeforeTheMaxBuyParksNoPoolThread) {
    // No cash known yet: the maximum buy asks for it first, and the broker keeps that answer.
    holdReplyDeadlines();
    m_desk->peer().addFault({TradeServerPeer::FaultKind::Silence, "cash", 1, 0});
    auto& pool = ThreadPool::blocking();
    pool.drainAndJoin();
    fillTicket();
    ASSERT_TRUE(runUntil([&] { return m_proxy->waitingCount() == 1; }));
    EXPECT_EQ(pool.threadCount(), 0u) << "the cash reply is waited for on a pool thread";
    EXPECT_EQ(m_ticket->maxBuyRequestsSent(), 0);
    // Its time-out is the link's timer: the maximum buy is not asked on a cash list that never came.
    expireTheWaitingRequest();
    // Draining the pools would join a thread the time-out had set going.
    settleTicketOnTheMainQueue();
    EXPECT_EQ(m_ticket->maxBuyRequestsSent(), 0);
    EXPECT_EQ(pool.threadCount(), 0u);
}

TEST_F(TicketOnLocalBroker, BuyOpensTheConfirmationOnce) {
    fillTicket();
    m_ticket->submit(true);
    EXPECT_FALSE(m_ticket->buyButtonEnabled());
    ASSERT_TRUE(runUntil([&] { return !m_opener->opened.empty(); }));
    settleTicket();
    ASSERT_EQ(m_opener->opened.size(), 1u);
    EXPECT_EQ(m_ticket->feeRequestsSent(), 1);
    const auto& opened = m_opener->opened.front();
    ASSERT_TRUE(opened.fee);
    // The estimate is the one that answered this order's own request.
    EXPECT_EQ(opened.fee->msgnum(), std::to_string(opened.order->msgnum()));
    EXPECT_EQ(opened.fee->result(), 1);
    EXPECT_EQ(opened.order->order_side(), "1");
    EXPECT_EQ(opened.order->order_qty(), std::to_string(m_lot));
    EXPECT_EQ(opened.order->stock_code(), m_code.substr(1));
    EXPECT_EQ(opened.currency, "HKD");
    EXPECT_TRUE(m_ticket->buyButtonEnabled());
    EXPECT_FALSE(m_ticket->hasOutstandingSubmission());
    EXPECT_TRUE(m_presenter->errors.empty());
}

TEST_F(TicketOnLocalBroker, LockedAccountRefusesUntilUnlocked) {
    fillTicket();
    m_account->setBTradeLock(true);
    for (const bool buy : {true, false}) {
        m_ticket->submit(buy);
        settleTicket();
    }
    EXPECT_EQ(m_presenter->errors,
              (std::vector<std::string>{"交易账户已锁定,请先解锁", "交易账户已锁定,请先解锁"}));
    EXPECT_EQ(m_ticket->feeRequestsSent(), 0);
    EXPECT_TRUE(m_opener->opened.empty());
    EXPECT_TRUE(m_ticket->buyButtonEnabled());

    m_account->setBTradeLock(false);
    m_ticket->submit(true);
    ASSERT_TRUE(runUntil([&] { return !m_opener->opened.empty(); }));
    settleTicket();
    EXPECT_EQ(m_opener->opened.size(), 1u);
    EXPECT_EQ(m_ticket->feeRequestsSent(), 1);
}

TEST_F(TicketOnLocalBroker, ReturnDuringFeeRequestSendsNoMore) {
    // The presses come 0.6 s apart on the repeat guard's clock, past its window: only the estimate under way
    // holds them back.
    const auto now =
        std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
    m_ticket->setRepeatGuardClock([now] { return *now; });
    fillTicket();
    m_desk->peer().addFault({TradeServerPeer::FaultKind::Hold, "order_reference", 1, 0});
    m_ticket->submit(true);
    ASSERT_TRUE(runUntil([&] { return m_desk->peer().heldCount() == 1; }));
    for (int press = 1; press < 3; ++press) {
        *now += 600ms;
        m_ticket->submit(true);
    }
    EXPECT_EQ(m_ticket->feeRequestsSent(), 1);
    EXPECT_EQ(m_presenter->repeatWarnings, 0);
    m_desk->peer().releaseHeld();
    ASSERT_TRUE(runUntil([&] { return !m_opener->opened.empty(); }));
    settleTicket();
    EXPECT_EQ(m_opener->opened.size(), 1u);
}

TEST_F(TicketOnLocalBroker, QuickSecondPressIsRefused) {
    const auto now = std::chrono::steady_clock::now();
    m_ticket->setRepeatGuardClock([now] { return now; });
    fillTicket();
    m_ticket->submit(true);
    ASSERT_TRUE(runUntil([&] { return !m_opener->opened.empty(); }));
    // The clock stands still: the second press comes within 0.5 s of the first accepted one.
    m_ticket->submit(true);
    EXPECT_EQ(m_presenter->repeatWarnings, 1);
    EXPECT_EQ(m_ticket->feeRequestsSent(), 1);
}

TEST_F(TicketOnLocalBroker, FeeTimeOutMayGoOnWithoutEstimate) {
    fillTicket();
    // Only the estimate is to wait when the clock moves.
    ASSERT_TRUE(maxBuyAnswered());
    ASSERT_TRUE(runUntil([&] { return m_proxy->waitingCount() == 0; }));
    holdReplyDeadlines();
    m_desk->peer().addFault({TradeServerPeer::FaultKind::Silence, "order_reference", 1, 0});
    m_ticket->submit(true);
    expireTheWaitingRequest();
    ASSERT_TRUE(runUntil([&] { return !m_opener->opened.empty(); }));
    settleTicket();
    ASSERT_EQ(m_presenter->feeFailures.size(), 1u);
    // The time-out text runs straight into the question, with no comma between.
    EXPECT_EQ(m_presenter->feeFailures.front(), LocalizedString(TradeProxy::kTextRequestTimedOut) +
                                                    LocalizedString(TradeOrderTicket::kKeyContinueOrdering));
    ASSERT_EQ(m_opener->opened.size(), 1u);
    EXPECT_FALSE(m_opener->opened.front().fee);
    EXPECT_EQ(m_opener->opened.front().currency, "HKD");
}

TEST_F(TicketOnLocalBroker, FeeRefusalShowsTheBrokersText) {
    // A Hong Kong code the broker does not list: its estimate is refused.
    m_code = "E99998";
    fillTicket();
    m_presenter->goOnAfterFeeFailure = false;
    m_ticket->submit(true);
    ASSERT_TRUE(runUntil([&] { return !m_presenter->feeFailures.empty(); }));
    const std::string& message = m_presenter->feeFailures.front();
    EXPECT_NE(message.find("无法估算费用"), std::string::npos) << message;
    EXPECT_NE(message.find("，" + LocalizedString(TradeOrderTicket::kKeyContinueOrdering)),
              std::string::npos);
    settleTicket();
    EXPECT_TRUE(m_opener->opened.empty());
    EXPECT_TRUE(m_ticket->buyButtonEnabled());
    EXPECT_FALSE(m_ticket->hasOutstandingSubmission());
}

TEST_F(TicketOnLocalBroker, BrokerSwitchOrStaleNumberKeepsMaxima) {
    fillTicket();
    ASSERT_TRUE(maxBuyAnswered());
    const int64_t maxBuy = m_ticket->maxBuy();
    const std::string maxBuyText = m_ticket->maxBuyText();
    const int64_t maxSell = m_ticket->maxSell();

    // A time-out hands the completion the stored reply of the earlier request: another number.
    holdReplyDeadlines();
    m_desk->peer().addFault({TradeServerPeer::FaultKind::Silence, "max_buy", 1, 0});
    m_ticket->editPrice(m_price.toFixed(2));
    ASSERT_TRUE(runUntil([&] { return m_ticket->maxBuyRequestsSent() == 2; }));
    expireTheWaitingRequest();
    settleTicket();
    EXPECT_EQ(m_ticket->maxBuy(), maxBuy);
    EXPECT_EQ(m_ticket->maxBuyText(), maxBuyText);

    // The answer reaches a ticket that has moved to another broker meanwhile.
    m_desk->peer().addFault({TradeServerPeer::FaultKind::Hold, "max_buy", 1, 0});
    const Decimal higher = m_price + Decimal::fromString("0.01");
    m_ticket->editPrice(higher.toFixed(2));
    ASSERT_TRUE(runUntil([&] { return m_ticket->maxBuyRequestsSent() == 3; }));
    ASSERT_TRUE(runUntil([&] { return m_desk->peer().heldCount() == 1; }));
    m_ticket->setBroker("RIREDEVO", true);
    m_desk->peer().releaseHeld();
    ASSERT_TRUE(runUntil([&] { return m_proxy->waitingCount() == 0; }));
    settleTicket();
    EXPECT_EQ(m_ticket->maxBuy(), maxBuy);
    EXPECT_EQ(m_ticket->maxBuyText(), maxBuyText);
    EXPECT_EQ(m_ticket->maxSell(), maxSell);
}

TEST_F(TicketOnLocalBroker, DroppedLinkGivesTheButtonBack) {
    fillTicket();
    m_desk->peer().addFault({TradeServerPeer::FaultKind::Drop, "order_reference", 1, 0});
    m_ticket->submit(false);
    EXPECT_FALSE(m_ticket->sellButtonEnabled());
    ASSERT_TRUE(runUntil([&] { return m_ticket->sellButtonEnabled(); }));
    EXPECT_FALSE(m_ticket->hasOutstandingSubmission());
    settleTicket();
    EXPECT_TRUE(m_opener->opened.empty());
    // With the session gone, the next press says so and sends nothing.
    runUntil([&] { return !registry().getTradeComObject(m_org); }, 30s);
    m_presenter->errors.clear();
    m_ticket->submit(false);
    EXPECT_EQ(m_ticket->feeRequestsSent(), 1);
    EXPECT_TRUE(m_ticket->sellButtonEnabled());
}

TEST_F(TicketOnLocalBroker, HostileInputIsRefusedAndKept) {
    fillTicket();
    const std::string digits300(300, '7');
    const std::vector<std::string> hostile = {"abc", "1e9", "0x10", "-0", digits300, " 12 ", "1 2"};
    for (const auto& typed : hostile) {
        SCOPED_TRACE(typed.substr(0, 12));
        for (const auto field : {0, 1, 2}) {
            fillTicket();
            m_ticket->setPriceType(field == 1 ? 4 : 2);
            m_presenter->errors.clear();
            if (field == 0) m_ticket->editPrice(typed);
            if (field == 1) m_ticket->editStopLoss(typed);
            if (field == 2) m_ticket->editQuantity(typed);
            m_ticket->submit(true);
            EXPECT_EQ(m_presenter->errors.size(), 1u) << field;
            EXPECT_EQ(m_ticket->feeRequestsSent(), 0) << field;
            const std::string& kept = field == 0   ? m_ticket->priceText()
                                      : field == 1 ? m_ticket->stopLossText()
                                                   : m_ticket->quantityText();
            EXPECT_EQ(kept, typed) << field;
        }
    }
}

TEST_F(TicketOnLocalBroker, TradePasswordNeverLogged) {
    // The log outlives the test's folder: the first start of the process wins.
    Log::start("kq_trading_ticket_core_tests", ::testing::TempDir() + "kq_trading_ticket_logs");
    const std::string sentinel = "Sentinel-Pw-7731";
    m_account->setTradepassword(sentinel);
    fillTicket();
    ASSERT_TRUE(maxBuyAnswered());
    m_ticket->submit(true);
    ASSERT_TRUE(runUntil([&] { return !m_opener->opened.empty(); }));
    Log::flush();
    const std::string file = Log::currentFile();
    ASSERT_FALSE(file.empty());
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty());
    EXPECT_EQ(text.str().find(sentinel), std::string::npos);
}

TEST_F(TicketOnLocalBroker, MaxSellComesFromTheStoredHoldings) {
    const auto [code, sellable] = heldSecurity();
    ASSERT_FALSE(code.empty()) << "the demo account holds no Hong Kong security";
    ASSERT_TRUE(m_ticket->loadStock(code));
    EXPECT_EQ(std::to_string(m_ticket->maxSell()), sellable);
    // A security the account does not hold can be sold up to nothing.
    ASSERT_TRUE(m_ticket->loadStock(m_code == code ? "E99998" : m_code));
    EXPECT_EQ(m_ticket->maxSell(), 0);
    EXPECT_EQ(m_ticket->maxSellText(), "0");
}

// The broker's holdings and cash pushes after a fill refresh the loaded security's sellable and buyable
// quantities; nothing waits for the security to be picked again.
TEST_F(TicketOnLocalBroker, SellableAndBuyableFollowThePushes) {
    const auto cheap = CheapSecurity::pick(*m_desk);
    ASSERT_FALSE(cheap.code.empty());
    ASSERT_TRUE(m_ticket->loadStock("E" + cheap.code, "demo"));
    m_ticket->editPrice(BrokerMoney::format(cheap.limit));
    ASSERT_TRUE(maxBuyAnswered());
    EXPECT_EQ(m_ticket->maxSell(), 0);
    const int maxBuys = m_ticket->maxBuyRequestsSent();

    const auto placeAndFill = [&](const std::string& side) {
        auto order = cheap.buy(*m_desk);
        order->setOrder_side(side);
        std::shared_ptr<ResPlaceOrder> placed;
        m_proxy->tradequeryPlaceOrder(order, [&](auto reply) { placed = reply; });
        ASSERT_TRUE(runUntil([&] { return placed != nullptr; }));
        ASSERT_EQ(placed->result(), 1) << placed->err_msg().value_or("");
        cheap.fillOne(*m_desk);
    };
    placeAndFill("1");
    EXPECT_TRUE(runUntil([&] { return m_ticket->maxSell() == cheap.lot; }));
    EXPECT_EQ(m_ticket->maxSellText(), std::to_string(cheap.lot));
    EXPECT_TRUE(runUntil([&] { return m_ticket->maxBuyRequestsSent() > maxBuys; }));

    placeAndFill("2");
    EXPECT_TRUE(runUntil([&] { return m_ticket->maxSell() == 0; }));
}

// The local broker's served configuration, as the login stores it, switches on every money tab and a Hong
// Kong broker's order types.
TEST_F(TicketOnLocalBroker, ServedConfigurationGivesEveryTabAndOrderType) {
    std::vector<std::string> tabs;
    for (const auto& tab : TradeLowerTabs::tabsForOrg(m_org))
        tabs.push_back(tab.identifier);
    EXPECT_EQ(tabs, std::vector<std::string>({"holdings", "cashIO", "stockIO", "mutipleCCY",
                                              "bankTransferCVC", "historyBankTransferVC", "CashOINotice"}));
    ASSERT_TRUE(m_ticket->loadStock(m_code, "demo"));
    std::vector<std::string> types;
    for (const auto& [id, title] : m_ticket->priceTypes())
        types.push_back(title);
    EXPECT_EQ(types, std::vector<std::string>({LocalizedString("增强限价盘"), LocalizedString("限价盘"),
                                               LocalizedString("竞价限价盘"), LocalizedString("竞价盘"),
                                               LocalizedString("特别限价盘"), LocalizedString("市价盘"),
                                               LocalizedString("止损盘")}));
}

// After a restart the broker is listed before its configuration comes with the next trade log-in: a code
// picked meanwhile loads (the field shows it), where a configured broker still refuses a market it lacks.
TEST_F(TicketOnLocalBroker, ACodePickedBeforeTheBrokersConfigurationLoads) {
    const auto config = AppUser::defaultUser().tradeConfigForOrg(m_org);
    AppUser::defaultUser().setTradeConfigForOrg(nullptr, m_org);
    makeTicket(KQRDSDataManager::create());
    EXPECT_TRUE(m_ticket->loadStock(m_code, "demo"));
    EXPECT_EQ(m_ticket->stockCode(), m_code);
    AppUser::defaultUser().setTradeConfigForOrg(config, m_org);
    makeTicket(KQRDSDataManager::create());
    EXPECT_FALSE(m_ticket->loadStock("S00005"));  // Singapore: not among the broker's markets
    EXPECT_TRUE(m_ticket->stockCode().empty());
}

// A stop loss chosen for the broker does not stay on a ticket moved to simulated trading, which offers
// none: the type becomes one it lists, and the stop row goes with the old type.
TEST_F(TicketOnLocalBroker, ASwitchToSimulatedTradingDropsTheStopLoss) {
    ASSERT_TRUE(m_ticket->loadStock(m_code, "demo"));
    m_ticket->setPriceType(4);
    ASSERT_TRUE(m_ticket->showsStopLoss());
    m_ticket->setBroker("RIREDEVO", true);
    const auto types = m_ticket->priceTypes();
    EXPECT_TRUE(std::any_of(types.begin(), types.end(), [&](const auto& choice) {
        return choice.first == m_ticket->priceType();
    })) << m_ticket->priceType();
    EXPECT_FALSE(m_ticket->showsStopLoss());
}

// A market order from the ticket goes without a price through the confirmation's request and the link, and
// the broker fills it at once: a lot more held, its cash moved by the fill.
TEST_F(TicketOnLocalBroker, MarketOrderFromTheTicketFillsAtOnce) {
    const auto held = [&] {
        for (const auto& position : m_desk->book().positions(m_desk->settings().account)) {
            if ("E" + position.stockCode == m_code) return position.quantity;
        }
        return int64_t{0};
    };
    const int64_t before = held();
    ASSERT_TRUE(m_ticket->loadStock(m_code, "demo"));
    m_ticket->setPriceType(TradeOrderTicket::kPriceTypeMarket);
    EXPECT_FALSE(m_ticket->priceEnabled());
    EXPECT_EQ(m_ticket->maxBuyText(), "--");
    m_ticket->editQuantity(std::to_string(m_lot));
    m_ticket->submit(true);
    ASSERT_TRUE(runUntil([&] { return !m_opener->opened.empty(); }));
    EXPECT_TRUE(m_presenter->errors.empty());
    const auto& opened = m_opener->opened.front();
    ASSERT_TRUE(opened.fee);
    EXPECT_EQ(opened.fee->result(), 1) << opened.fee->err_msg().value_or("");
    EXPECT_EQ(opened.order->trade_type(), "6");
    EXPECT_FALSE(opened.order->order_price());

    const auto request = TradeConfirmSending::placeOrderRequest(
        *opened.order, *m_account, m_org, *m_account->Tradepassword(), opened.fee.get(), {});
    EXPECT_EQ(request->order_price(), "--");
    std::shared_ptr<ResPlaceOrder> placed;
    m_proxy->tradequeryPlaceOrder(request, [&](auto reply) { placed = reply; });
    ASSERT_TRUE(runUntil([&] { return placed != nullptr; }));
    ASSERT_EQ(placed->result(), 1) << placed->err_msg().value_or("");
    const auto orders = m_desk->book().orders(m_desk->settings().account);
    ASSERT_FALSE(orders.empty());
    const auto& order = orders.back();
    EXPECT_EQ(order.tradeType, "6");
    EXPECT_EQ(order.status, localmarket::BrokerBook::kFilled);
    EXPECT_EQ(order.filledQuantity, m_lot);
    EXPECT_EQ(order.frozen, 0);
    EXPECT_EQ(held(), before + m_lot);
}

// The broker "JQW" asks again for its cash and margin maximums before the fee of a buy.
class JQWTicketOnLocalBroker : public TicketOnLocalBroker {
protected:
    std::string tradingOrg() const override { return "JQW"; }
};

TEST_F(JQWTicketOnLocalBroker, BuyRunsTheMarginQueryThenTheFee) {
    fillTicket();
    ASSERT_TRUE(runUntil([&] { return m_ticket->maxBuyRequestsSent() == 1 && m_ticket->maxBuy() > 0; }));
    settleTicket();
    const int before = m_ticket->maxBuyRequestsSent();
    m_ticket->submit(true);
    EXPECT_FALSE(m_ticket->buyButtonEnabled());
    ASSERT_TRUE(runUntil([&] { return !m_opener->opened.empty(); }));
    EXPECT_EQ(m_ticket->maxBuyRequestsSent(), before + 1);
    EXPECT_EQ(m_ticket->feeRequestsSent(), 1);
    // The demo account is a margin account: the buying power shows as an amount, the cash maximum drives the
    // quantity menu, and the margin quantities travel with the order.
    EXPECT_EQ(m_ticket->actype(), 1);
    EXPECT_NE(m_ticket->maxBuyText().find('.'), std::string::npos) << m_ticket->maxBuyText();
    EXPECT_EQ(m_opener->opened.front().order->marginAmountMarginQuantity(), "0");
    EXPECT_EQ(m_opener->opened.front().accountType, 1);
    EXPECT_TRUE(m_ticket->buyButtonEnabled());
}

// At JQW the sellable quantity comes with the maximum-buy answer: a holding pick fills it in when that
// arrives.
TEST_F(JQWTicketOnLocalBroker, HoldingPickTakesTheSellableQuantityFromTheAnswer) {
    const auto [code, sellable] = heldSecurity();
    ASSERT_FALSE(code.empty()) << "the demo account holds no Hong Kong security";
    // Picked as the holdings table does it: the stock loaded, then at once the pick, before any answer.
    ASSERT_TRUE(m_ticket->loadStock(code));
    m_ticket->editPrice("10.00");
    m_ticket->editQuantity("");
    m_ticket->sellHolding();
    EXPECT_FALSE(m_ticket->isBuy());
    ASSERT_TRUE(runUntil([&] { return m_ticket->quantityText() == sellable; })) << m_ticket->quantityText();
    EXPECT_EQ(std::to_string(m_ticket->maxSell()), sellable);
    // A later answer, after the user typed a quantity of their own, leaves that quantity alone.
    const int asked = m_ticket->maxBuyRequestsSent();
    m_ticket->editQuantity("100");
    m_ticket->editPrice(m_ticket->priceText());
    ASSERT_TRUE(runUntil([&] { return m_ticket->maxBuyRequestsSent() > asked; }));
    settleTicket();
    EXPECT_EQ(m_ticket->quantityText(), "100");
}

class QuietWindowScreen : public TradeWindowScreen {
public:
    std::vector<UserNotification> notices;
    bool looking = true;
    void showLock(bool) override {}
    void askTradeLogin(const std::string&) override {}
    void showToast(const std::string&) override {}
    void showAlert(const std::string&) override {}
    void showError(const std::string&) override {}
    void selectHoldingsTab() override {}
    void foldAccount(bool) override {}
    bool isUserLooking() const override { return looking; }
    void deliverNotice(const UserNotification& notice) override { notices.push_back(notice); }
    void showStale(bool) override {}
};

// A second session of the logged-in broker that drops leaves the logged-in session and its account alone;
// the registered session's own end removes them.
TEST_F(TicketOnLocalBroker, DroppedSecondSessionKeepsTheLoggedInAccount) {
    QuietWindowScreen screen;
    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    TradeWindowSession window(screen, selection, KQRDSDataManager::create(), registry(),
                              AppUser::defaultUser(), AppSetting::defaultSetting());
    std::string message;
    const auto second = TradeProxy::create(m_org);
    ASSERT_TRUE(second->connectToHost(*ServerHost::serverWithHost("127.0.0.1", m_desk->port()), &message))
        << message;
    second->setIsLogining(true);
    second->disconnectServer();
    // The second session's end handled, with the clean-up it posts.
    settle(*second);
    EXPECT_EQ(AppUser::defaultUser().findTradeUser(m_org), m_account);
    EXPECT_EQ(session(m_org), m_proxy);
    EXPECT_TRUE(m_proxy->isConnected());

    m_proxy->disconnectServer();
    ASSERT_TRUE(runUntil([&] { return AppUser::defaultUser().findTradeUser(m_org) == nullptr; }));
    EXPECT_EQ(session(m_org), nullptr);
}

// A JQW buy carries the margin quantities of its margin query, "--" for a cash account; no other order
// carries any.
TEST(TradeOrderTicketRecord, OnlyAJQWBuyCarriesTheMarginQuantities) {
    const struct {
        const char* org;
        bool buy;
        std::optional<std::string> quantities;
    } cases[] = {
        {"JQW", true, "--"},
        {"JQW", false, std::nullopt},
        {"WJX", true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.org) + (c.buy ? " buy" : " sell"));
        TradeInstancetype sessions;
        const auto ticket =
            TradeOrderTicket::create(nullptr, KQRDSDataManager::create(), sessions, AppUser::defaultUser());
        ticket->setBroker(c.org, false);
        ASSERT_EQ(ticket->actype(), 0);
        const auto record = ticket->makeOrderRecord(c.buy);
        EXPECT_EQ(record->marginAmountMarginQuantity(), c.quantities);
        EXPECT_EQ(record->marginBalanceMarginQuantity(), c.quantities);
    }
}

// The broker's pushes of an order placed and filled while the window is away: one notice for each change of
// the order's status the broker reports, through the link.
TEST_F(TicketOnLocalBroker, OrderPushesWhileAwayGiveOneNoticeEach) {
    QuietWindowScreen screen;
    screen.looking = false;
    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    AppUser::defaultUser().setCurrTradeOrg(m_org);
    TradeWindowSession window(screen, selection, KQRDSDataManager::create(), registry(),
                              AppUser::defaultUser(), AppSetting::defaultSetting());
    std::vector<std::string> statuses;
    const auto pushes = NotificationCenter::defaultCenter().addObserver(
        std::string(TradeProxy::kNotificationPushTodayOrder), [&](const Notification& notification) {
            const auto order = notification.userInfo.value(std::string(TradeProxy::kUserInfoOrder),
                                                           nlohmann::json::object());
            statuses.push_back(order.value("order_status", std::string()));
        });
    const auto cheap = CheapSecurity::pick(*m_desk);
    ASSERT_FALSE(cheap.code.empty());
    std::shared_ptr<ResPlaceOrder> placed;
    m_proxy->tradequeryPlaceOrder(cheap.buy(*m_desk), [&](auto reply) { placed = reply; });
    ASSERT_TRUE(runUntil([&] { return placed != nullptr; }));
    ASSERT_EQ(placed->result(), 1) << placed->err_msg().value_or("");
    cheap.fillOne(*m_desk);
    ASSERT_TRUE(runUntil([&] { return statuses.size() >= 2; }));
    settleTicket();
    std::vector<std::string> changes;
    for (const auto& status : statuses) {
        if (changes.empty() || changes.back() != status) changes.push_back(status);
    }
    EXPECT_EQ(screen.notices.size(), changes.size()) << ::testing::PrintToString(statuses);
    for (const auto& notice : screen.notices)
        EXPECT_EQ(notice.identifier, screen.notices.front().identifier);
}

// A pick in the holdings sells the whole position: the sell side, the sellable quantity, the side's price.
TEST_F(TicketOnLocalBroker, HoldingPickSellsTheSellableQuantity) {
    const auto [code, sellable] = heldSecurity();
    ASSERT_FALSE(code.empty()) << "the demo account holds no Hong Kong security";
    ASSERT_TRUE(m_ticket->isBuy());
    ASSERT_TRUE(m_ticket->loadStock(code));
    m_ticket->sellHolding();
    EXPECT_FALSE(m_ticket->isBuy());
    EXPECT_EQ(m_ticket->quantityText(), sellable);
    EXPECT_EQ(std::to_string(m_ticket->maxSell()), sellable);
    // Nothing held: the side turns, the quantity stays as loaded.
    ASSERT_TRUE(m_ticket->loadStock(m_code == code ? "E99998" : m_code));
    m_ticket->setBuySide(true);
    const std::string loaded = m_ticket->quantityText();
    m_ticket->sellHolding();
    EXPECT_FALSE(m_ticket->isBuy());
    EXPECT_EQ(m_ticket->quantityText(), loaded);
}

// WJX takes auction orders for sells only: the buy side's list has no "竞价盘", and an auction chosen on
// the sell side gives way to the first type when the side turns back.
class WJXTicketOnLocalBroker : public TicketOnLocalBroker {
protected:
    std::string tradingOrg() const override { return "WJX"; }
    void SetUp() override {
        TicketOnLocalBroker::SetUp();
        // The login stored the served configuration: this one offers auction orders in Hong Kong.
        auto served = m_desk->tradeConfig();
        served["data"]["priceType"]["HKG"] = {"EnhanceLimit", "Limit", "Auction"};
        auto config = std::make_shared<JQWTradeConfig>();
        ASSERT_TRUE(config->readFromDic(served));
        AppUser::defaultUser().setTradeConfigForOrg(config, m_org);
    }
};

TEST_F(WJXTicketOnLocalBroker, AuctionOrdersAreListedForSellsOnly) {
    const std::vector<std::string> buyTypes{LocalizedString("增强限价盘"), LocalizedString("限价盘")};
    ASSERT_TRUE(m_ticket->loadStock(m_code, "demo"));
    EXPECT_EQ(priceTypeTitles(), buyTypes);
    m_ticket->setBuySide(false);
    EXPECT_EQ(priceTypeTitles(),
              (std::vector<std::string>{buyTypes[0], buyTypes[1], LocalizedString("竞价盘")}));
    m_ticket->setPriceType(TradeOrderTicket::kPriceTypeAuction);
    EXPECT_FALSE(m_ticket->priceEnabled());
    m_ticket->setBuySide(true);
    EXPECT_EQ(priceTypeTitles(), buyTypes);
    EXPECT_EQ(m_ticket->priceType(), 1);
    EXPECT_TRUE(m_ticket->priceEnabled());
}

// A Shanghai security on the local broker, with the market-data chain to a test peer that answers the
// trading-status request and pushes its changes.
class MainlandTicketOnLocalBroker : public TicketOnLocalBroker {
protected:
    static constexpr const char* kCode = "B600000";

    void SetUp() override {
        TicketOnLocalBroker::SetUp();
        // The broker trades Shanghai shares through the connect.
        auto served = m_desk->tradeConfig();
        served["data"]["MarketCodes"] = {"HKG", "USA", "HGT"};
        auto config = std::make_shared<JQWTradeConfig>();
        ASSERT_TRUE(config->readFromDic(served));
        AppUser::defaultUser().setTradeConfigForOrg(config, m_org);

        registerQuoteMessages();
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        // Limit-up 11.00, limit-down 9.00 in answer to the items-data request.
        m_peer.respond(RDSREQUESTITEMSDATAHEADRequest::kType, [](const peers::MarketDataPeer::Frame&) {
            return std::vector<Bytes>{statusFrame("00 00 30 41", "00 00 10 41")};
        });
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('B', (m_dir.path() / "market").string(), "SH");
        group->findMarketWithType('B')->addToStockCopyFromStock(kCode, CStock::create());
        m_manager->cacheManager()->setMarketGroup(group);
        m_smart =
            KQSmartCommunicator::smartWithCommunicator(std::make_shared<KQCommunicator>("ticket"), m_clock);
        auto server = ServerHost::serverWithHost(m_peer.host(), m_peer.port());
        server->setKey("A");
        m_smart->setServerHost(server);
        m_manager->setCommunicator(m_smart);
        Error connectError;
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3, &connectError)) << connectError.description;
        ASSERT_TRUE(m_peer.waitForConnections(1, 30s));
        makeTicket(m_manager);
        m_ticket->setQuoteLookup([](const std::string&, int32_t) {
            TradeOrderTicketQuote quote;
            quote.lot = 100;
            quote.currency = "CNY";
            return std::optional(quote);
        });
    }
    void TearDown() override {
        m_ticket.reset();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the link's end queued runs before the next test.
        test::drainMainQueue();
        TicketOnLocalBroker::TearDown();
    }

    // The 62-byte trading-status record of kCode with the two limits as float bytes.
    static Bytes statusFrame(const std::string& up, const std::string& down) {
        std::string hex =
            "3e 00 00 00 27 2b 00 00 00 00 42 36 30 30 30 30 30 00 00 00 00 00 " + up + " " + down;
        for (int reserved = 0; reserved < 32; ++reserved)
            hex += " 00";
        return fromHex(hex);
    }

    peers::MarketDataPeer m_peer;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
};

// The trading-status reply gives the limits the checks hold a price to; a pushed change moves them.
TEST_F(MainlandTicketOnLocalBroker, TradingStatusLimitsReachTheChecks) {
    ASSERT_TRUE(m_ticket->loadStock(kCode, "demo"));
    ASSERT_TRUE(m_peer.waitForFrames(RDSREQUESTITEMSDATAHEADRequest::kType, 1, 30s));
    ASSERT_TRUE(runUntil([&] { return m_ticket->limitUpText() == "11"; })) << m_ticket->limitUpText();
    EXPECT_EQ(m_ticket->limitDownText(), "9");
    EXPECT_TRUE(m_ticket->showsLimitPrices());

    m_peer.pushToAll(statusFrame("00 00 28 41", "00 00 18 41"));
    ASSERT_TRUE(runUntil([&] { return m_ticket->limitUpText() == "10.5"; })) << m_ticket->limitUpText();
    EXPECT_EQ(m_ticket->limitDownText(), "9.5");

    // Within the old limit, above the new one: the question, and no order when it is declined.
    m_presenter->answer = false;
    m_ticket->editPrice("10.80");
    m_ticket->editQuantity("100");
    m_ticket->submit(true);
    // The market-data link's worker loop holds a pool thread.
    settleTicketOnTheMainQueue();
    EXPECT_EQ(m_presenter->questions,
              std::vector<std::string>{LocalizedString(TradeOrderTicketChecks::kKeyAboveLimitUp)});
    EXPECT_EQ(m_ticket->feeRequestsSent(), 0);
    EXPECT_TRUE(m_opener->opened.empty());
}

}  // namespace
}  // namespace kq::test
