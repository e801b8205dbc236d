/*
 * Runs the depth panel's click quotes from the button to the screen, with the local market
 * answering while ordinary quote requests are only recorded. Broker and stock go into a
 * TradeWindowSelection that TradeQuoteDepthPart follows; a click sends a request through
 * ClickQuoteService, and the reply becomes the controller's shownQuote(). The tests follow the
 * count down to the broker's alert, the book's way into an order ticket, and a refused log-in.
 * Replies arrive through the event loop, so each step pumps events until the button or a prompt
 * shows that it has ended.
 */
#include "ClickQuoteMarket.h"
#include "DepthTestPort.h"
#include "DepthTestRights.h"
#include "RecordingDataManager.h"
#include "ScreenTest.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/depth/core/ClickQuoteAllowance.h"
#include "features/trade/depth/core/ClickQuoteService.h"
#include "features/trade/depth/ui/TradeQuoteDepthPart.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniView.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniViewCell.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniViewController.h"
#include "features/trade/ui/BuySellandKineViewController.h"
#include "features/trade/ui/TradeOrderTicketView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/ServerHost.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "marketdata/login/VEZBrokerRelated.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/Bundle.h"
#include "trade/link/TradeInstancetype.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QTest>

#include <chrono>
#include <cstdlib>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// A user whose Hong Kong quotes are delayed, trading with the local broker: no depth stream for a Hong Kong
// stock, and click quotes counted by the local market's click-quote server.
class ClickToQuoteScreenTest : public ScreenTest {
protected:
    // The org and account are read after start(), which sets up the local market they belong to.
    // The proxy is shared by the whole process and points at the recording manager until
    // TearDown() takes it back.
    void SetUp() override {
        ScreenTest::SetUp();
        registerQuoteMessages();
        m_local.start(m_dir / "market");
        m_org = m_local.org;
        m_account = m_local.account;
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        m_user.types = {{"E00700", "A"}};
        m_user.hkAuthority = TradingQuoteRights::kHkDelayed;
    }
    void TearDown() override {
        // The shared proxy outlives this fixture and must not carry its manager into the next
        // test. The base is torn down last, the reverse of SetUp().
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        m_local.stop();
        ScreenTest::TearDown();
    }

    DepthTestUser m_user;
    std::string m_org;
    std::string m_account;
    // Must stay declared before m_broker, whose initializer reads m_local.broker: members are
    // initialized in the order of their declaration.
    ClickQuoteMarket m_local;
    std::shared_ptr<VEZBrokerRelated> m_broker = m_local.broker;
    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();
};

TEST_F(ClickToQuoteScreenTest, FiveClickQuotesThenTheBrokersAlert) {
    TradeWindowSelection selection;
    // The part reaches everything outside it through these: rights and port decide what streams,
    // the service sends the click quotes, and the two callbacks say whether an org is linked and
    // which account it has.
    TradeQuoteDepthPart::Dependencies dependencies;
    dependencies.rights = m_user.rights();
    dependencies.user = &AppUser::defaultUser();
    dependencies.port = std::make_shared<DepthTestPort>(m_manager);
    dependencies.service = ClickQuoteService::create(m_broker);
    dependencies.tradeLinked = [this](const std::string& org) { return org == m_org; };
    dependencies.tradeAccount = [this](const std::string&) { return std::optional<std::string>(m_account); };
    TradeQuoteDepthPart part(selection, dependencies);
    TradingOfBuySell_MiniViewController* depth = part.depth();
    // A callback and not a fixed value, so rights, account and org are read at the moment the
    // controller asks.
    depth->setAllowanceContext([this] {
        return ClickQuoteAllowance::Context{m_user.hkAuthority, m_account, m_org, true};
    });
    std::vector<std::string> alerts;
    std::vector<std::string> prompts;
    // Alerts carry an org and prompts carry a text. Collecting them apart lets the test tell a
    // used-up allowance from any other message.
    depth->setAlert([&](const std::string& org) { alerts.push_back(org); });
    depth->setPrompt([&](const std::string& text) { prompts.push_back(text); });
    part.resize(360, 400);
    // Broker and stock are both in place before the part is shown, and the list of requests below
    // covers the whole start.
    selection.setBroker(m_org, false);
    selection.setStockCode("E00700");
    part.show();

    // No stream for the delayed user's Hong Kong stock: the quote summary only.
    EXPECT_EQ(m_manager->sent, (std::vector<std::string>{"18001 E00700", "channel E00700 1 6"}));
    EXPECT_FALSE(depth->isShowData());
    TradingOfBuySell_MiniView* view = depth->mTradingOfBuySell_MiniView();
    XQButton* button = view->selectPriceButton();
    ASSERT_TRUE(button->isVisible());
    const QString five = QString::fromStdString(ClickQuoteAllowance::remainingText(5));
    // The count is not there at once, so the test waits for the tooltip to read five before it
    // clicks; the loop counts down from that.
    ASSERT_TRUE(pumpEventsUntil([&] { return button->toolTip() == five; }))
        << button->toolTip().toStdString();

    // left is the count expected after the click: 4, 3, 2, 1, 0. The loop therefore makes five
    // clicks and uses up the allowance.
    for (int32_t left = 4; left >= 0; --left) {
        // Kept to show that each reply puts a new quote in place, instead of lowering the count
        // and leaving the last quote.
        const auto before = depth->shownQuote();
        QTest::mouseClick(button, Qt::LeftButton);
        // Checked before any event is pumped: the click itself disables the button, so a second
        // request cannot start from it while one is open. The button's return is the sign that the
        // reply has been handled.
        EXPECT_FALSE(button->isEnabled());
        ASSERT_TRUE(pumpEventsUntil([&] { return button->isEnabled(); }));
        ASSERT_TRUE(depth->shownQuote());
        EXPECT_NE(depth->shownQuote(), before);
        EXPECT_EQ(button->toolTip(), QString::fromStdString(ClickQuoteAllowance::remainingText(left)));
        EXPECT_NE(view->cell(0, 4)->priceText(), "--");
        EXPECT_TRUE(view->reflshDateTime()->isVisible());
    }
    // Reaching 0 raises no alert yet; that takes a click beyond the fifth.
    EXPECT_TRUE(alerts.empty());
    // Saves a picture only if the variable is set; no check depends on it.
    if (const char* dir = std::getenv("KQ_SCREENSHOT_DIR")) {
        part.grab().toImage().save(QString(dir) + "/depth-click-quote.png");
    }
    // The sixth click finds the count at 0. The button still takes it and comes back afterwards,
    // and the alert names the org once, with no prompt beside it.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(pumpEventsUntil([&] { return button->isEnabled(); }));
    EXPECT_EQ(alerts, (std::vector<std::string>{m_org}));
    EXPECT_TRUE(prompts.empty());
}

// A click quote fills the order panel's ticket: the quote's book, and the price from its side's level.
TEST_F(ClickToQuoteScreenTest, ClickQuoteSetsTheTicketsBookAndPrice) {
    TradeWindowSelection selection;
    TradeQuoteDepthPart::Dependencies dependencies;
    dependencies.rights = m_user.rights();
    dependencies.user = &AppUser::defaultUser();
    dependencies.port = std::make_shared<DepthTestPort>(m_manager);
    dependencies.service = ClickQuoteService::create(m_broker);
    dependencies.tradeLinked = [this](const std::string& org) { return org == m_org; };
    dependencies.tradeAccount = [this](const std::string&) { return std::optional<std::string>(m_account); };
    TradeQuoteDepthPart part(selection, dependencies);
    TradingOfBuySell_MiniViewController* depth = part.depth();
    depth->setAllowanceContext([this] {
        return ClickQuoteAllowance::Context{m_user.hkAuthority, m_account, m_org, true};
    });
    depth->setPrompt([](const std::string&) {});
    TradeInstancetype sessions;
    // The panel shares the selection with the part, and the test itself passes no quote between
    // the two. Each has its own port over the same recording manager.
    BuySellandKineViewController panel(nullptr, selection, std::make_shared<DepthTestPort>(m_manager),
                                       sessions, AppUser::defaultUser(), AppSetting::defaultSetting());
    const auto ticket = panel.ticketView()->ticket();
    // Gives a lot size but sets no prices, so a price in the ticket has to come from the click
    // quote.
    ticket->setQuoteLookup([](const std::string&, int32_t) {
        TradeOrderTicketQuote quote;
        quote.lot = 100;
        return std::optional(quote);
    });
    // The broker trades Hong Kong.
    AppUser::defaultUser().setTrade_env(2);
    // The config goes to the process-wide user under the broker's org, and its Env of 2 matches
    // the trade environment set just above.
    auto config = std::make_shared<JQWTradeConfig>();
    ASSERT_TRUE(config->readFromDic(
        nlohmann::json::parse(R"({"m_result": 1, "data": {"Env": 2, "MarketCodes": ["HKG"]}})")));
    AppUser::defaultUser().setTradeConfigForOrg(config, m_org);
    part.resize(360, 400);
    selection.setBroker(m_org, false);
    selection.setStockCode("E00700");
    part.show();
    ASSERT_EQ(ticket->stockCode(), "E00700");
    // The price is empty before the click, which makes the comparison after it meaningful.
    EXPECT_EQ(ticket->priceText(), "");

    XQButton* button = depth->mTradingOfBuySell_MiniView()->selectPriceButton();
    const QString five = QString::fromStdString(ClickQuoteAllowance::remainingText(5));
    ASSERT_TRUE(pumpEventsUntil([&] { return button->isVisible() && button->toolTip() == five; }));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(pumpEventsUntil([&] { return button->isEnabled(); }));
    ASSERT_TRUE(depth->shownQuote());
    // A reference into the shown quote: it holds while the controller keeps that quote, so no
    // further click may come before the last comparison.
    const auto& book = depth->shownQuote()->book;
    ASSERT_TRUE(book);
    // Prices are compared as Decimal and not as text, so the checks do not hang on how the ticket
    // writes a number.
    const auto ask = [&](size_t level) { return TradeOrderTicketQuote::fromFloat(book->ask[level]); };
    // A best ask of zero would let the next comparison pass without a real price.
    ASSERT_FALSE(ask(0).isZero());
    // The ticket is still on the buy side here, so it takes the first ask.
    EXPECT_EQ(Decimal::fromString(ticket->priceText()), ask(0));
    // The price menu's third ask level comes from the click quote's book.
    ticket->choosePriceLevel(3);
    // Menu levels count from 1 and the book's arrays from 0, so level 3 is ask[2].
    EXPECT_EQ(Decimal::fromString(ticket->priceText()), ask(2));
    ticket->setBuySide(false);
    // On the sell side the same menu reads the bids, and level 1 is bid[0].
    ticket->choosePriceLevel(1);
    EXPECT_EQ(Decimal::fromString(ticket->priceText()), TradeOrderTicketQuote::fromFloat(book->bid[0]));
    // Takes the config off the shared user again, so that it does not reach later tests.
    AppUser::defaultUser().setTradeConfigForOrg(nullptr, m_org);
}

TEST_F(ClickToQuoteScreenTest, ARefusedLogInIsPromptedAndTheButtonComesBack) {
    TradeWindowSelection selection;
    TradeQuoteDepthPart::Dependencies dependencies;
    dependencies.rights = m_user.rights();
    dependencies.user = &AppUser::defaultUser();
    dependencies.port = std::make_shared<DepthTestPort>(m_manager);
    dependencies.service = ClickQuoteService::create(m_broker);
    // Every org counts as linked and gets an account the broker does not accept, so the request
    // passes the local checks and fails at the log-in.
    dependencies.tradeLinked = [](const std::string&) { return true; };
    dependencies.tradeAccount = [](const std::string&) { return std::optional<std::string>("99999999"); };
    std::vector<std::string> hostPrompts;
    // Messages have two destinations: this one takes the host's refusal before a request is made,
    // and the controller's own prompt takes the failure of the request.
    dependencies.prompt = [&](const std::string& text) { hostPrompts.push_back(text); };
    TradeQuoteDepthPart part(selection, dependencies);
    std::vector<std::string> prompts;
    part.depth()->setPrompt([&](const std::string& text) { prompts.push_back(text); });
    part.depth()->setAllowanceContext([] { return ClickQuoteAllowance::Context{}; });
    selection.setBroker(m_org, false);
    part.show();
    // No stock: the host refuses with its own prompt.
    part.depth()->mTradingOfBuySell_MiniView()->selectPriceButtonAction();
    // Checked before a stock is set. The action is called directly, so the result does not depend
    // on the button being shown or enabled.
    EXPECT_EQ(hostPrompts, (std::vector<std::string>{LocalizedString("请输入股票代码")}));

    selection.setStockCode("E00700");
    XQButton* button = part.depth()->mTradingOfBuySell_MiniView()->selectPriceButton();
    QTest::mouseClick(button, Qt::LeftButton);
    // The wait is for the prompt, since an enabled button would also be found before the request
    // had begun.
    ASSERT_TRUE(pumpEventsUntil([&] { return !prompts.empty(); }));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(prompts.front(), "帐户或密码错误!");
    // A refused request leaves no quote behind, so the panel has no figures to show from it.
    EXPECT_FALSE(part.depth()->shownQuote());
}

}  // namespace
}  // namespace kq::test
