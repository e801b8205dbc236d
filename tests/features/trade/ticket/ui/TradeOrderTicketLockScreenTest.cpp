/*
 * Drives the order panel's buy button against a broker running in the local market, with the
 * trading account first locked and then unlocked. The fixture starts the market, logs a session
 * in, and registers one account object with the user; the test flips the lock on that same object.
 * A recording presenter and a recording confirmation opener stand at the two ends of the order's
 * path, so a refusal shows up in one and an accepted order in the other. Clicks are answered
 * through the event loop, which has to be pumped before anything is checked.
 */
#include "ScreenTest.h"

#include "features/trade/core/TradeOrderTicket.h"
#include "features/trade/ui/TradeOrderTicketView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/ServerHost.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/BrokerMoney.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "net/KQSecurityContext.h"
#include "support/LocalMarketStart.h"
#include "support/QueuedWork.h"
#include "support/TradeSessionsEnd.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeOrderLedger.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqLogin.h"
#include "trade/messages/ReqOrderFee.h"
#include "ui/controls/KQSuggestionWindow.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using localmarket::SecurityUniverse;

// The trading window's presenter, noting what it said.
class NotingTicketPresenter : public TradeOrderTicketViewPresenter {
public:
    // Passes the text on after noting it, because the test also looks for the prompt on screen.
    void showError(const std::string& text) override {
        errors.push_back(text);
        TradeOrderTicketViewPresenter::showError(text);
    }
    // The ticket's questions answered yes, as the user would to go on.
    bool ask(const std::string& content) override {
        // Does not reach the base class, so no question can hold up the test waiting for a user.
        questions.push_back(content);
        return true;
    }
    void showRepeatWarning() override { ++repeatWarnings; }
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    int repeatWarnings = 0;
};

// Takes the place of the confirmation window: an entry in its list means that an order got as far
// as being confirmed.
class CountingOpener : public TradeOrderConfirmations {
public:
    void openConfirmation(const ReqOrderFee& order, const std::shared_ptr<const ResQueryTradeFee>&,
                          const std::string&, int32_t) override {
        // Notes code and quantity parted by a space, such as "00700 100"; an unset field becomes
        // an empty string.
        orders.push_back(order.stock_code().value_or("") + " " + order.order_qty().value_or(""));
    }
    void QueryCanclePlaceOrder(const std::shared_ptr<TradeStuctData>&) override {}
    void QueryModifyPlaceOrder(const std::shared_ptr<TradeStuctData>&) override {}
    std::vector<std::string> orders;
};

// Reads the prompts from the application's top-level windows, leaving out suggestion windows that
// are not shown or hold no prompt.
std::vector<QString> promptTexts() {
    std::vector<QString> texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<KQSuggestionWindow*>(widget);
        if (!window || !window->isShown()) continue;
        if (auto* prompt = window->findChild<XQPromptView*>())
            texts.push_back(prompt->contentTextField()->text());
    }
    return texts;
}

// The order panel's ticket logged in to the local market's broker, as a trade login leaves it.
class TicketLockScreen : public ScreenTest {
protected:
    // The order matters: the user is reset before anything is stored in it, the market starts
    // before its desk is read for key, port and account, and the trade configuration is stored
    // before the session is made.
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUser::defaultUser().setStatus(2);
        std::string error;
        m_market = startLocalMarket(m_dir / "lm", &error);
        ASSERT_TRUE(m_market) << error;
        m_desk = m_market->broker();
        KQSecurityContext::Settings keys;
        keys.modulusHex = m_desk->modulusHex();
        // Process-wide setting, put back to its defaults in TearDown so that later tests do not
        // keep this broker's key.
        KQSecurityContext::setDefaultSettings(keys);

        m_org = m_desk->settings().org;
        auto config = std::make_shared<JQWTradeConfig>();
        AppUser::defaultUser().setTrade_env(m_desk->settings().env);
        ASSERT_TRUE(config->readFromDic(m_desk->tradeConfig()));
        AppUser::defaultUser().setTradeConfigForOrg(config, m_org);
        std::string message;
        ASSERT_TRUE(m_sessions.creatTradeProxyForOrg(
            m_org, *ServerHost::serverWithHost("127.0.0.1", m_desk->port()), &message))
            << message;
        const auto session = m_sessions.getTradeComObject(m_org);
        ASSERT_TRUE(session);
        auto login = std::make_shared<ReqLogin>();
        login->setUser_id(m_desk->settings().account);
        login->setPassword(m_desk->settings().password);
        ASSERT_TRUE(session->tradeLogins(login));
        session->setIsLogining(true);
        m_account->setOrg(m_org);
        m_account->setTradeaccount(m_desk->settings().account);
        m_account->setAe_account(m_desk->settings().account);
        m_account->setBTradeLogin(true);
        AppUser::defaultUser().setTradeUserForKey(m_account, m_org);
        AppUser::defaultUser().setCurrTradeOrg(m_org);
        pickSecurity();
    }

    // Open prompts go first, then the sessions end while the broker is still running, and only
    // then does the market stop. The null checks cover a SetUp that failed before the market or
    // desk existed.
    void TearDown() override {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<KQSuggestionWindow*>(widget); window && window->isShown())
                window->remove();
        }
        endTradeSessions(m_sessions, m_desk ? &m_desk->peer() : nullptr);
        KQSecurityContext::setDefaultSettings({});
        if (m_market) m_market->stop();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // A Hong Kong security whose lot the demo cash buys.
    void pickSecurity() {
        const auto& universe = m_desk->book().universe();
        for (const auto* security : universe.ofExchange(SecurityUniverse::Exchange::HongKong)) {
            // The pointers lead into the universe's own array, so the distance from its start is
            // the index that the book's prices are looked up by.
            const size_t index = static_cast<size_t>(security - universe.securities().data());
            const int64_t last = m_desk->book().lastPrice(index);
            // Both limits are in the book's integer price units: 150000 with a lot of 100 makes
            // 15,000,000 and passes, 250000 makes 25,000,000 and is skipped.
            if (last < 1000 || last * security->lot > 2000'0000) continue;
            m_code = security->code;
            m_lot = security->lot;
            // Cut to two decimals, never rounded up: 1.238 becomes 1.23.
            m_price = Decimal::fromString(localmarket::BrokerMoney::format(last))
                          .rounded(2, Decimal::RoundingMode::TowardZero);
            return;
        }
        // Leaves only this helper, which is why it is called last in SetUp; the fatal failure then
        // keeps the test body from running.
        FAIL() << "no cheap Hong Kong security";
    }

    // The opener, delays and lookups are set before the stock is loaded, so loading already works
    // with the fixture's lot and price. The lookup captures the fixture, so the view must not
    // outlive it.
    std::unique_ptr<TradeOrderTicketView> makeTicket() {
        auto view = std::make_unique<TradeOrderTicketView>(nullptr, KQRDSDataManager::create(), m_sessions,
                                                           AppUser::defaultUser(),
                                                           AppSetting::defaultSetting(), m_presenter);
        auto& ticket = *view->ticket();
        ticket.setConfirmationOpener(m_opener);
        ticket.setMaxBuyDelay(100ms);
        ticket.setConfirmationDelay(10ms);
        ticket.setQuoteLookup([this](const std::string&, int32_t) {
            TradeOrderTicketQuote quote;
            quote.lot = m_lot;
            quote.nominal = m_price;
            quote.currency = "HKD";
            return std::optional(quote);
        });
        ticket.setFactsLookup([](const std::string&) { return TradeOrderTicketSecurityFacts{}; });
        ticket.setBroker(m_org, false);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(ticket.loadStock(m_code, "demo"));
        ticket.editPrice(m_price.toFixed(2));
        ticket.editQuantity(std::to_string(m_lot));
        view->resize(view->minimumSize());
        view->show();
        return view;
    }

    // The test's own registry, as the trading window is handed the process's.
    TradeInstancetype m_sessions{std::make_shared<TradeOrderLedger>()};
    std::unique_ptr<localmarket::LocalMarket> m_market;
    // Borrowed from m_market, which owns the desk; null until SetUp has started the market.
    localmarket::BrokerDesk* m_desk = nullptr;
    std::string m_org;
    std::shared_ptr<UserTradeAccountInfor> m_account = std::make_shared<UserTradeAccountInfor>();
    std::string m_code;
    int64_t m_lot = 0;
    Decimal m_price;
    std::shared_ptr<NotingTicketPresenter> m_presenter = std::make_shared<NotingTicketPresenter>();
    std::shared_ptr<CountingOpener> m_opener = std::make_shared<CountingOpener>();
};

// The order button of the trading window's panel, clicked while the broker's trading area is locked, says so
// and sends nothing; once unlocked the same order goes on to one confirmation.
TEST_F(TicketLockScreen, LockedPanelRefusesTheOrderThenLetsItThroughOnce) {
    auto view = makeTicket();
    // Locked after the ticket was built, so the refusal depends on the lock being read at the
    // click.
    m_account->setBTradeLock(true);
    XQButton* buy = view->buyButton();
    ASSERT_TRUE(buy->isEnabled());
    buy->click();
    ASSERT_TRUE(pumpEventsUntil([&] { return !promptTexts().empty(); }, 10s));
    // Runs what is still queued, so that a request or confirmation arriving late would be caught
    // by the checks for none.
    drainMainQueue();
    EXPECT_EQ(m_presenter->errors, std::vector<std::string>{"交易账户已锁定,请先解锁"});
    EXPECT_EQ(promptTexts(), std::vector<QString>{QStringLiteral("交易账户已锁定,请先解锁")});
    EXPECT_EQ(view->ticket()->feeRequestsSent(), 0) << "nothing asked of the broker";
    EXPECT_TRUE(m_opener->orders.empty());
    EXPECT_TRUE(buy->isEnabled()) << "the button stays for after the unlock";
    saveShot(*view, "ticket-locked-refusal");

    m_account->setBTradeLock(false);
    buy->click();
    ASSERT_TRUE(pumpEventsUntil([&] { return !m_opener->orders.empty(); }, 10s))
        << ::testing::PrintToString(m_presenter->errors) << ::testing::PrintToString(m_presenter->questions)
        << m_presenter->repeatWarnings;
    // What the order's confirmation left on the main queue has run.
    drainMainQueue();
    // The order carries the code without its leading market letter: E00700 with a lot of 100 is
    // noted as "00700 100".
    EXPECT_EQ(m_opener->orders, std::vector<std::string>{m_code.substr(1) + " " + std::to_string(m_lot)});
    EXPECT_EQ(view->ticket()->feeRequestsSent(), 1);
    // Still the one refusal from the first click; the second added no error.
    EXPECT_EQ(m_presenter->errors.size(), 1u);
    // The refused click must not count as an earlier order, or the same order sent again would be
    // warned about as a repeat.
    EXPECT_EQ(m_presenter->repeatWarnings, 0);
}

}  // namespace
}  // namespace kq::test
