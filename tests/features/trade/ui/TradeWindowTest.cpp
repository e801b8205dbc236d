#include "ScreenTest.h"

#include "EnglishScreens.h"

#include "features/trade/core/TradeCashIOPages.h"
#include "features/trade/core/TradeOrderNotices.h"
#include "features/trade/core/TradeWindowGeometry.h"
#include "features/trade/ui/BuySellandKineViewController.h"
#include "features/trade/ui/KQChangedWindowFrameView.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/QuickTradeViewController.h"
#include "features/trade/ui/TradeOrderTicketStepperField.h"
#include "features/trade/ui/TradeOrderTicketView.h"
#include "features/trade/ui/TradeTipinforView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"
#include "support/TradeEnvironments.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace kq::test {
namespace {

using G = TradeWindowGeometry;

constexpr int kWidth = 1400;
constexpr int kHeight = 800;

class TradeWindowTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        settings().setLang(AppSetting::kLangSimplifiedChinese);
    }
    void TearDown() override {
        m_window.reset();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    MainTradeViewController& build(bool english, TradeWindowParts parts = {}) {
        settings().setLang(english ? AppSetting::kLangEnglish : AppSetting::kLangSimplifiedChinese);
        TradeWindowHooks hooks;
        hooks.user = &AppUser::defaultUser();
        hooks.settings = &AppSetting::defaultSetting();
        hooks.parts = std::move(parts);
        hooks.deliverNotice = [this](const UserNotification& notice) { m_notices.push_back(notice); };
        hooks.showAlert = [this](const std::string& text) { m_alerts.push_back(text); };
        hooks.isApplicationActive = [this] { return m_active; };
        hooks.port = KQRDSDataManager::create();
        hooks.trade = tradeEnvironment(m_sessions);
        m_window = std::make_unique<MainTradeViewController>(std::move(hooks));
        m_window->view()->resize(kWidth, kHeight);
        m_window->view()->show();
        QApplication::processEvents();
        return *m_window;
    }

    QRect frame(G::Element element) const { return m_window->viewFor(element)->geometry(); }

    static void post(std::string_view name, nlohmann::json info) {
        NotificationCenter::defaultCenter().post(std::string(name), nullptr, std::move(info));
    }
    static nlohmann::json order(const char* id, const char* status) {
        return {
            {"org", "DEM"},
            {"order",
             {{"order_id", id}, {"stock_code", "00700"}, {"market_code", "HKG"}, {"order_status", status}}}};
    }

    void save(QWidget* widget, const std::string& name) {
        const std::filesystem::path dir = kq::test::buildRoot() / KQ_TRADING_SCREENSHOTS;
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(widget->grab().save(QString::fromStdString((dir / (name + ".png")).string())));
    }

    // The window's own registry, as the shell hands it the process's; it outlives the window.
    TradeInstancetype m_sessions;
    std::unique_ptr<MainTradeViewController> m_window;
    std::vector<UserNotification> m_notices;
    std::vector<std::string> m_alerts;
    bool m_active = true;
};

// Each piece of the trade environment left out is refused by the window's constructor, by name: a window
// without its sessions could trade over none, one without its confirmations would send unconfirmed orders,
// and one without the signed-in user or the settings would have no broker to show or language to lay out in.
TEST_F(TradeWindowTest, AWindowMadeWithoutAPieceOfItsTradeEnvironmentFails) {
    struct Case {
        const char* missing;
        TradeEnvironment trade;
    };
    const Case cases[] = {
        {"its trade sessions", {nullptr, std::make_shared<SwitchedConfirmations>()}},
        {"its order confirmations", {&m_sessions, nullptr}},
        {"its trade sessions", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        TradeWindowHooks hooks;
        hooks.user = &AppUser::defaultUser();
        hooks.settings = &AppSetting::defaultSetting();
        hooks.port = KQRDSDataManager::create();
        hooks.trade = c.trade;
        try {
            MainTradeViewController window(std::move(hooks));
            ADD_FAILURE() << "the window was made";
        } catch (const std::invalid_argument& refused) {
            EXPECT_THAT(refused.what(), ::testing::HasSubstr(c.missing));
        }
    }
    // Nor without the signed-in user its parts read.
    TradeWindowHooks alone;
    alone.port = KQRDSDataManager::create();
    alone.trade = tradeEnvironment(m_sessions);
    EXPECT_THROW(MainTradeViewController window(std::move(alone)), std::invalid_argument);
    // Nor without the settings it is drawn in.
    TradeWindowHooks unset;
    unset.user = &AppUser::defaultUser();
    unset.port = KQRDSDataManager::create();
    unset.trade = tradeEnvironment(m_sessions);
    EXPECT_THROW(MainTradeViewController window(std::move(unset)), std::invalid_argument);
    // The whole environment makes a window.
    TradeWindowHooks hooks;
    hooks.user = &AppUser::defaultUser();
    hooks.settings = &AppSetting::defaultSetting();
    hooks.port = KQRDSDataManager::create();
    hooks.trade = tradeEnvironment(m_sessions);
    EXPECT_NO_THROW(MainTradeViewController window(std::move(hooks)));
}

TEST_F(TradeWindowTest, GeometryInBothLanguagesWithLevelsAndFold) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        auto& window = build(english);
        const int account = english ? 225 : 195;
        const int five = english ? 380 : 360;
        const int ten = english ? 565 : 538;
        EXPECT_EQ(frame(G::AccountSummary), QRect(0, 0, account, english ? 305 : 320));
        EXPECT_EQ(frame(G::OrderPanel), QRect(account + 1, 0, five, 305));
        EXPECT_EQ(frame(G::QuoteSummary), QRect(account + 1, 306, five, 90));
        EXPECT_EQ(frame(G::OrderTabs).left(), account + 1 + five + 1);
        EXPECT_EQ(frame(G::OrderTabs).right(), kWidth);  // one point past the root's edge
        // The order panel widens twice in a row to the same width, and back.
        window.selection().setTenLevels(true);
        window.selection().setTenLevels(true);
        EXPECT_EQ(frame(G::OrderPanel).width(), ten);
        EXPECT_EQ(frame(G::QuoteSummary).width(), english ? 380 : ten);
        EXPECT_EQ(frame(G::OrderTabs).left(), account + 1 + ten + 1);
        save(window.view(), english ? "trading-window-en-10" : "trading-window-zh-10");
        window.selection().setTenLevels(false);
        EXPECT_EQ(frame(G::OrderPanel).width(), five);
        // Unfold, then fold: 320 in both geometries.
        post(TradeWindowSession::kNotificationFold, {{"up", true}});
        EXPECT_EQ(frame(G::AccountSummary).height(), 520);
        EXPECT_EQ(frame(G::TabBar).top(), 519);
        post(TradeWindowSession::kNotificationFold, {{"up", false}});
        EXPECT_EQ(frame(G::AccountSummary).height(), 320);
        save(window.view(), english ? "trading-window-en" : "trading-window-zh");
    }
}

TEST_F(TradeWindowTest, JqwBuildsATallerOrderPanelInChineseOnly) {
    AppUser::defaultUser().setCurrTradeOrg("JQW");
    build(false);
    EXPECT_EQ(frame(G::OrderPanel).height(), 365);
    EXPECT_EQ(frame(G::QuoteSummary).top(), 366);
    build(true);
    EXPECT_EQ(frame(G::OrderPanel).height(), 305);
}

TEST_F(TradeWindowTest, HandedPartsReplaceTheirPlaceholders) {
    QWidget* made = nullptr;
    TradeWindowParts parts;
    parts.set(TradeWindowSlot::OrderTabs, [&made](QWidget* parent, TradeWindowSelection&) -> QWidget* {
        made = new QLabel(QStringLiteral("orders"), parent);
        return made;
    });
    auto& window = build(false, std::move(parts));
    EXPECT_EQ(window.child(TradeWindowSlot::OrderTabs), made);
    const QWidget* lower = window.child(TradeWindowSlot::LowerTabs);
    EXPECT_TRUE(lower->property(kTradeWindowBuiltInProperty).toBool());
    ASSERT_NE(lower->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(lower->findChild<QLabel*>()->text(), QStringLiteral("持仓"));
    // The order panel carries the last-login strip, its top line hidden in this window.
    auto* orderPanel = dynamic_cast<BuySellandKineViewController*>(window.child(TradeWindowSlot::OrderPanel));
    ASSERT_NE(orderPanel, nullptr);
    EXPECT_FALSE(orderPanel->strip()->linecenterView()->isVisible());

    // Test skin: the separators and the placeholders in their own colours.
    const QImage image = window.view()->grab().toImage();
    const QRect left = frame(G::LineLeft);
    EXPECT_TRUE(sameRgb(pixel(image, left.x(), 100), skinColor("g-seperator", 0)));
    EXPECT_TRUE(sameRgb(pixel(image, frame(G::QuoteSummary).x() + 3, frame(G::QuoteSummary).y() + 3),
                        skinColor("g-background2", 0)));
}

TEST_F(TradeWindowTest, ASilentLinkShowsTheStaleLineUntilItAnswers) {
    auto& window = build(false);
    AppUser::defaultUser().setCurrTradeOrg("DEM");
    QLabel* banner = window.staleBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isVisible());
    post(TradeProxy::kNotificationLinkSilent, {{"org", "DEM"}, {"silent", true}});
    QApplication::processEvents();
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->text(), QStringLiteral("交易服务器未响应，数据可能不是最新"));
    EXPECT_EQ(banner->geometry().topLeft(), frame(G::LockView).topLeft());
    // Test skin: the line's own background, its text in the red of the skin.
    const QImage image = window.view()->grab().toImage();
    const QRect line = banner->geometry();
    EXPECT_TRUE(sameRgb(pixel(image, line.x() + 2, line.y() + 2), skinColor("g-background1", 0)));
    bool red = false;
    for (int x = line.left(); x < line.right() && !red; ++x) {
        for (int y = line.top(); y < line.bottom() && !red; ++y) {
            red = sameRgb(pixel(image, x, y), skinColor("g-red", 0), 40);
        }
    }
    EXPECT_TRUE(red);
    save(window.view(), "trade_window_stale");
    post(TradeProxy::kNotificationLinkSilent, {{"org", "DEM"}, {"silent", false}});
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(TradeWindowTest, LockHidesTheTradingPanelsOnlyWhileTheRecordIsLocked) {
    auto& window = build(false);
    auto record = std::make_shared<UserTradeAccountInfor>();
    record->setBTradeLogin(true);
    AppUser::defaultUser().setTradeUserForKey(record, "DEM");
    AppUser::defaultUser().setCurrTradeOrg("DEM");
    window.isLocktrueTrade(true);
    EXPECT_FALSE(window.viewFor(G::LockView)->isVisible());
    record->setBTradeLock(true);
    window.isLocktrueTrade(true);
    EXPECT_TRUE(window.viewFor(G::LockView)->isVisible());
    EXPECT_FALSE(window.child(TradeWindowSlot::OrderPanel)->isVisible());
    EXPECT_TRUE(window.child(TradeWindowSlot::AccountColumn)->isVisible());
    window.isLocktrueTrade(false);
    EXPECT_FALSE(window.viewFor(G::LockView)->isVisible());
    EXPECT_TRUE(window.child(TradeWindowSlot::OrderPanel)->isVisible());
}

TEST_F(TradeWindowTest, OrderPushesGiveOneNoticePerReportedChangeWhileAway) {
    auto& window = build(false);
    AppUser::defaultUser().setCurrTradeOrg("DEM");
    // In front of an active application: nothing.
    post(TradeProxy::kNotificationPushTodayOrder, order("7", "3"));
    EXPECT_TRUE(m_notices.empty());

    window.view()->hide();
    for (const char* status : {"1", "4", "3", "3", "2"}) {
        post(TradeProxy::kNotificationPushTodayOrder, order("8", status));
    }
    ASSERT_EQ(m_notices.size(), 2u);
    EXPECT_EQ(m_notices[0].identifier, "8");
    EXPECT_NE(m_notices[0].informativeText.find("00700"), std::string::npos);
    EXPECT_FALSE(m_notices[0].additionalActions.empty());
    // Another broker's order: no action button, and shown even with the window in front.
    window.view()->show();
    auto other = order("9", "-1");
    other["org"] = "OTH";
    post(TradeProxy::kNotificationPushTodayOrder, other);
    ASSERT_EQ(m_notices.size(), 3u);
    EXPECT_TRUE(m_notices[2].additionalActions.empty());
    // The application in the background counts as away.
    m_active = false;
    post(TradeProxy::kNotificationPushTodayOrder, order("10", "9"));
    EXPECT_EQ(m_notices.size(), 4u);
}

TEST_F(TradeWindowTest, KickOffThenDisconnectCleansOnceAndWipesPasswords) {
    auto& window = build(false);
    auto record = std::make_shared<UserTradeAccountInfor>();
    record->setBTradeLogin(true);
    record->setLoginpassword("sentinel-login");
    record->setTradepassword("sentinel-trade");
    AppUser::defaultUser().setTradeUserForKey(record, "DEM");
    AppUser::defaultUser().setCurrTradeOrg("DEM");
    int cleans = 0;
    auto token = window.selection().observeClean([&cleans](bool all) { cleans += all ? 1 : 0; });

    post(TradeProxy::kNotificationKickOff, {{"org", "DEM"}, {"errorinfor", "kicked"}});
    post(TradeProxy::kNotificationDisconnectServer, {{"org", "DEM"}});
    post(TradeProxy::kNotificationKickOff, {{"org", "DEM"}});
    EXPECT_EQ(window.messages(), std::vector<std::string>{"kicked"});
    EXPECT_TRUE(m_alerts.empty());
    EXPECT_EQ(cleans, 1);
    EXPECT_FALSE(record->Loginpassword());
    EXPECT_FALSE(record->Tradepassword());
    EXPECT_FALSE(record->isTradeLogin());

    // A new login arms the report again; another broker's loss is a toast.
    post(kNotificationTradeLoginSuccess, {{"info", "DEM"}});
    post(TradeProxy::kNotificationDisconnectServer, {{"org", "DEM"}});
    EXPECT_EQ(m_alerts.size(), 1u);
    post(TradeProxy::kNotificationDisconnectServer, {{"org", "OTH"}});
    EXPECT_EQ(window.messages().size(), 3u);
    EXPECT_NE(window.messages().back().find("tradeDisconnect"), std::string::npos);
}

// The order button stays whole inside its pane with the stop-loss row shown, in both languages and on both
// sides (the English Sell/Buy button was cut by the pane's edge).
TEST_F(TradeWindowTest, TheOrderButtonStaysInItsPaneWithTheStopLossRow) {
    std::optional<EnglishScreens> english;
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "English" : "Chinese");
        if (inEnglish) english.emplace(m_dir / "resources");
        auto& window = build(inEnglish);
        QWidget* pane = window.viewFor(G::OrderPanel);
        auto* orderPanel = dynamic_cast<BuySellandKineViewController*>(pane);
        ASSERT_NE(orderPanel, nullptr);
        TradeOrderTicketView* ticket = orderPanel->ticketView();
        for (const bool buy : {true, false}) {
            ticket->ticket()->setBuySide(buy);
            ticket->ticket()->setPriceType(4);
            QApplication::processEvents();
            ASSERT_TRUE(ticket->stopLossField()->isVisible());
            QWidget* button = buy ? ticket->buyButton() : ticket->sellButton();
            ASSERT_TRUE(button->isVisible());
            const QRect inPane(button->mapTo(pane, QPoint(0, 0)), button->size());
            EXPECT_TRUE(pane->rect().contains(inPane))
                << (buy ? "buy " : "sell ") << inPane.bottom() << " in " << pane->height();
            // Nor does the stop row run into the quantity beneath it.
            EXPECT_LE(ticket->stopLossField()->geometry().bottom(),
                      ticket->quantityField()->geometry().top());
        }
        save(window.view(), inEnglish ? "trading-window-stop-loss-en" : "trading-window-stop-loss-zh");
    }
}

// The broker's kick-off words reach the login prompt as sent, unless they are Chinese in an English window.
TEST_F(TradeWindowTest, TheKickOffNoticeIsInTheWindowsLanguage) {
    struct Case {
        bool english;
        const char* sent;
        std::string shown;
    };
    const std::string chinese = "您的交易账户已被强制登出";
    const std::vector<Case> cases = {
        {false, chinese.c_str(), chinese},
        // The table knows the broker's words.
        {true, chinese.c_str(), "Your trading account has been logged out"},
        // It does not: the window's own.
        {true, "账户异常", "The account has been logged out, please log in again"},
        {true, "You were logged out by the broker", "You were logged out by the broker"},
    };
    std::optional<EnglishScreens> english;  // from the first English case on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        if (c.english && !english) english.emplace(m_dir / "resources");
        auto& window = build(c.english);
        auto record = std::make_shared<UserTradeAccountInfor>();
        record->setBTradeLogin(true);
        AppUser::defaultUser().setTradeUserForKey(record, "DEM");
        AppUser::defaultUser().setCurrTradeOrg("DEM");
        post(kNotificationTradeLoginSuccess, {{"info", "DEM"}});
        post(TradeProxy::kNotificationKickOff, {{"org", "DEM"}, {"errorinfor", c.sent}});
        ASSERT_FALSE(window.messages().empty());
        EXPECT_EQ(window.messages().back(), c.shown);
    }
}

TEST_F(TradeWindowTest, QuickTradeWindowSizesFollowTheDepthSwitch) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        auto& window = build(english);
        window.openQuickTrade("E00700");
        QuickTradeViewController& quick = window.quickTrade();
        QWidget* panel = quick.window();
        EXPECT_EQ(panel->size(), QSize(english ? 380 : 360, 325));
        EXPECT_EQ(quick.selection().stockCode(), "E00700");
        EXPECT_EQ(quick.windowFrameView()->geometry(), QRect(0, 0, panel->width(), 22));
        EXPECT_EQ(quick.orderPanel()->geometry().top(), 22);
        auto* orderPanel = dynamic_cast<BuySellandKineViewController*>(quick.orderPanel());
        ASSERT_NE(orderPanel, nullptr);
        EXPECT_EQ(orderPanel->type(), 1);
        EXPECT_TRUE(orderPanel->strip()->linecenterView()->isVisible());
        const QPoint origin = panel->pos();
        quick.selection().setTenLevels(true);
        EXPECT_EQ(panel->size(), QSize(english ? 565 : 538, 330));
        EXPECT_EQ(panel->pos(), origin);
        save(panel, english ? "quick-trade-en-10" : "quick-trade-zh-10");
        quick.selection().setTenLevels(false);
        EXPECT_EQ(panel->size(), QSize(english ? 380 : 362, 330));
        EXPECT_EQ(panel->pos(), origin);
        save(panel, english ? "quick-trade-en" : "quick-trade-zh");
        // One window per process: a second opening shows the new stock in the same window.
        panel->hide();
        window.openQuickTrade("E00005");
        EXPECT_EQ(window.quickTrade().window(), panel);
        EXPECT_EQ(quick.selection().stockCode(), "E00005");
    }
}

// Escape closes the quick-trade window as its close button does, also from a field of the ticket; it opens
// again as before.
TEST_F(TradeWindowTest, EscapeClosesTheQuickTradeWindow) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        auto& window = build(english);
        window.openQuickTrade("E00700");
        QWidget* panel = window.quickTrade().window();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
        auto* field = panel->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(panel->isVisible());
        window.openQuickTrade("E00005");
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(window.quickTrade().window(), panel);
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
        QTest::keyClick(panel, Qt::Key_Escape);
        EXPECT_FALSE(panel->isVisible());
    }
}

TEST_F(TradeWindowTest, TitleBarMenuSelectsABroker) {
    KQChangedWindowFrameView bar;
    bar.resize(360, 22);
    std::vector<std::string> picked;
    bar.addTarget(
        [&picked](KQChangedWindowFrameView& sender) { picked.push_back(sender.selectedOrg().value_or("")); });
    EXPECT_EQ(bar.brokerMenu(), nullptr);
    bar.setItems({"AAA", "BBB", "CCC"});
    EXPECT_TRUE(bar.titleButton()->isVisibleTo(&bar));
    EXPECT_FALSE(bar.titleLabel()->isVisibleTo(&bar));
    bar.selectWithOrg("BBB");
    EXPECT_EQ(bar.selectedIndex(), 1);
    auto menu = bar.brokerMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_FALSE(menu->actions()[0]->isChecked());
    EXPECT_TRUE(menu->actions()[1]->isChecked());
    EXPECT_TRUE(picked.empty());
    // Choosing the selected broker again still runs the action.
    bar.menuItemAction(1);
    bar.menuItemAction(2);
    EXPECT_EQ(picked, (std::vector<std::string>{"BBB", "CCC"}));
    bar.selectWithOrg("ZZZ");
    EXPECT_EQ(bar.selectedIndex(), -1);
    EXPECT_FALSE(bar.selectedOrg());
    EXPECT_EQ(bar.title(), QStringLiteral("快捷交易"));
    bar.selectAtIndex(7);
    EXPECT_FALSE(bar.selectedOrg());
    bar.setTitle(std::nullopt);
    EXPECT_EQ(bar.titleLabel()->text(), QString());
}

// The title bar's broker name keeps clear of the logo and the arrow: a name longer than the room (an English
// broker's in a narrow window) ends cut there, whole in the tooltip; one that fits has none.
TEST_F(TradeWindowTest, TitleBarCutsALongBrokerNameWithItsTooltip) {
    KQChangedWindowFrameView bar;
    bar.resize(200, 22);
    bar.setItems({"AAA"});
    bar.show();
    const QString name = QStringLiteral("Local Demonstration Securities Company Limited");
    bar.setTitle(name);
    for (QWidget* title :
         {static_cast<QWidget*>(bar.titleButton()), static_cast<QWidget*>(bar.titleLabel())}) {
        EXPECT_EQ(title->toolTip(), name);
        EXPECT_GE(title->x(), 2 * KQChangedWindowFrameView::kIconSide / 2);
        EXPECT_LE(title->geometry().right(), bar.width() - KQChangedWindowFrameView::kIconSide);
    }
    EXPECT_TRUE(bar.titleButton()->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(bar.title(), name);
    bar.setTitle(QStringLiteral("Demo"));
    EXPECT_EQ(bar.titleButton()->text(), QStringLiteral("Demo"));
    EXPECT_TRUE(bar.titleButton()->toolTip().isEmpty());
}

TEST_F(TradeWindowTest, LastLoginStripShowsBriefAndDetail) {
    TradeTipinforView strip;
    strip.resize(360, TradeTipinforView::kHeight);
    strip.setLastLoginInfo(QStringLiteral("device"), QStringLiteral("上次登录时间：2026-12-18 09:00:00"));
    EXPECT_EQ(strip.lastLoginToolTip(), QStringLiteral("device"));
    strip.setLastLoginInfo(QStringLiteral("other"), std::nullopt);
    EXPECT_EQ(strip.lastLoginToolTip(), QStringLiteral("device"));
    strip.setLastLoginInfo(std::nullopt, QStringLiteral("brief"));
    EXPECT_EQ(strip.lastLoginText(), QStringLiteral("brief"));
    EXPECT_TRUE(strip.lastLoginToolTip().isEmpty());
    strip.cleanLastLoginInfo();
    EXPECT_TRUE(strip.lastLoginText().isEmpty());
    EXPECT_EQ(strip.linecenterView()->geometry(), QRect(10, 0, 351, 1));
}

// The strip draws its last login itself: no widget of its own until the quick-trade window asks for its
// line, the pixels and place of the label it had (red, transparent, its own width, vertically centred, kept
// clear of the account column's tabs beside the strip),
// and the detail as the tooltip over the text only.
// Beside the account column's last tab, whose title ends at the column's edge, the last login starts with a
// gap of its own in both languages: "Simulated Trading" ran into "Last login:".
TEST_F(TradeWindowTest, TheLastLoginKeepsClearOfTheTabsBesideIt) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const ScreensInLanguage language(english, m_dir / "resources");
        QWidget panel;
        panel.resize(600, TradeTipinforView::kHeight);
        auto* tab = new QLabel(localizedText("模拟交易"), &panel);
        tab->adjustSize();
        tab->move(0, 0);
        auto* strip = new TradeTipinforView(&panel);
        strip->setGeometry(tab->geometry().right() + 1, 0, 360, TradeTipinforView::kHeight);
        strip->setLastLoginInfo(
            QStringLiteral("device"),
            QString::fromStdString(*TradeOrderNotices::lastLogin("2026/12/31 16:31:47", "", "", "").brief));
        const int gap = strip->x() + strip->lastLoginRect().left() - (tab->geometry().right() + 1);
        EXPECT_GE(gap, TradeTipinforView::kTextIndent);
        EXPECT_TRUE(strip->lastLoginText().startsWith(english ? QStringLiteral("Last login: ")
                                                              : QStringLiteral("上次登录时间：")))
            << strip->lastLoginText().toStdString();
    }
}

TEST_F(TradeWindowTest, LastLoginStripDrawsItsLineAsItsLabelDid) {
    const QString brief = QStringLiteral("上次登录时间：2026-12-18 09:00:00 Last");
    for (const bool enabled : {true, false}) {
        QWidget panel;
        ViewHelpers::setBackgroundColor(&panel, QColor(40, 44, 60));
        panel.resize(360, 2 * TradeTipinforView::kHeight);
        auto* strip = new TradeTipinforView(&panel);
        strip->setGeometry(0, 0, 360, TradeTipinforView::kHeight);
        EXPECT_TRUE(strip->findChildren<QWidget*>().isEmpty());
        strip->setLastLoginInfo(QStringLiteral("device"), brief);
        auto* former = new QWidget(&panel);
        former->setGeometry(0, TradeTipinforView::kHeight, 360, TradeTipinforView::kHeight);
        auto* label = new QLabel(former);
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                 .arg(ThemeColors::colorWithName("g-red").name()));
        label->setText(brief);
        label->adjustSize();
        label->move(TradeTipinforView::kTextIndent, (TradeTipinforView::kHeight - label->height()) / 2);
        EXPECT_EQ(strip->lastLoginRect(), label->geometry());
        panel.setEnabled(enabled);
        const QImage shot = panel.grab().toImage();
        const QRect band(0, 0, 360, TradeTipinforView::kHeight);
        EXPECT_EQ(shot.copy(band), shot.copy(band.translated(0, TradeTipinforView::kHeight)))
            << "enabled " << enabled;
        EXPECT_TRUE(strip->findChildren<QWidget*>().isEmpty());
    }

    TradeTipinforView strip;
    strip.resize(360, TradeTipinforView::kHeight);
    strip.setLastLoginInfo(QStringLiteral("device"), brief);
    const QRect text = strip.lastLoginRect();
    QHelpEvent over(QEvent::ToolTip, text.center(), strip.mapToGlobal(text.center()));
    EXPECT_TRUE(QApplication::sendEvent(&strip, &over));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("device"));
    QToolTip::hideText();
    const QPoint beside(text.right() + 20, text.center().y());
    QHelpEvent past(QEvent::ToolTip, beside, strip.mapToGlobal(beside));
    QApplication::sendEvent(&strip, &past);
    EXPECT_FALSE(past.isAccepted());
    EXPECT_FALSE(strip.linecenterView()->isVisibleTo(&strip));
    // The tooltip is a window of its own; the line is the one widget inside the strip.
    const auto children = strip.findChildren<QWidget*>();
    EXPECT_EQ(std::count_if(children.begin(), children.end(), [](QWidget* w) { return !w->isWindow(); }), 1);
}

}  // namespace
}  // namespace kq::test

#include "features/trade/ui/KQContainerHoldingViewController.h"
#include "foundation/JQWTradeConfig.h"

#include "ui/CachedTabBar.h"

#include <QTabBar>

#include <set>

namespace kq::test {
namespace {

TEST_F(TradeWindowTest, LowerTabsFollowTheBrokerCurrentAtBuild) {
    const auto document = nlohmann::json::parse(
        readFile(kq::test::sourceFile(__FILE__).parent_path() / "../core/fixtures/trade_config_window.json"));
    AppUser::defaultUser().setTrade_env(2);
    auto config = std::make_shared<JQWTradeConfig>();
    config->setOrg("DEM");
    ASSERT_TRUE(config->readFromDic(document));
    AppUser::defaultUser().setTradeConfigForOrg(config, "DEM");
    AppUser::defaultUser().setCurrTradeOrg(std::string("DEM"));
    auto& window = build(false);
    auto* lower = dynamic_cast<KQContainerHoldingViewController*>(window.child(TradeWindowSlot::LowerTabs));
    ASSERT_NE(lower, nullptr);
    ASSERT_EQ(lower->tabBar()->count(), 6);
    EXPECT_EQ(lower->tabBar()->tabText(0), QStringLiteral("持仓"));
    EXPECT_TRUE(lower->refreshButton()->isVisible());
    lower->selectViewControllerAtIndex(2);
    EXPECT_FALSE(lower->refreshButton()->isVisible());
    lower->selectViewControllerAtIndex(9);
    EXPECT_EQ(lower->selectedIndex(), 2);
    // A login brings the holdings back.
    post(kNotificationTradeLoginSuccess, {{"info", "DEM"}});
    EXPECT_EQ(lower->selectedIndex(), 0);
    EXPECT_TRUE(lower->refreshButton()->isVisible());
    // The simulated account has the holdings alone.
    AppUser::defaultUser().setCurrTradeOrg(std::string("RIREDEVO"));
    auto& simulated = build(false);
    EXPECT_EQ(dynamic_cast<KQContainerHoldingViewController*>(simulated.child(TradeWindowSlot::LowerTabs))
                  ->tabBar()
                  ->count(),
              1);
}

// JQW's deposit, withdrawal and cash-flow buttons sit over the strip's right end for that broker only; the
// withdrawal goes to the trade-password prompt the program lends.
TEST_F(TradeWindowTest, CashPageButtonsShowForJQWAndAskThePassword) {
    std::vector<std::string> prompts;
    TradeCashIOPages::Openers openers;
    openers.user = &AppUser::defaultUser();
    openers.tradePassword = [&prompts](const std::string& org, const std::string&, std::string*) {
        prompts.push_back(org);
        return 0;
    };
    TradeWindowParts parts;
    parts.cashIOPages = TradeCashIOPages(std::move(openers));
    auto record = std::make_shared<UserTradeAccountInfor>();
    record->setUserToken("tok");
    AppUser::defaultUser().setTradeUserForKey(record, "JQW");
    AppUser::defaultUser().setCurrTradeOrg(std::string("JQW"));
    auto& window = build(false, std::move(parts));
    auto* lower = dynamic_cast<KQContainerHoldingViewController*>(window.child(TradeWindowSlot::LowerTabs));
    ASSERT_NE(lower, nullptr);
    // Large enough for their titles: sized by their empty size hints they were there but nothing to see.
    for (NSTrackingButton* button :
         {lower->cashInButton(), lower->cashOutButton(), lower->cashFlowButton()}) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_GT(button->width(), 20);
        EXPECT_GT(button->height(), 10);
    }
    EXPECT_LT(lower->cashInButton()->geometry().right(), lower->cashOutButton()->geometry().left());
    EXPECT_LT(lower->cashOutButton()->geometry().right(), lower->cashFlowButton()->geometry().left());
    lower->cashOutButton()->click();
    EXPECT_EQ(prompts, std::vector<std::string>{"JQW"});

    AppUser::defaultUser().setCurrTradeOrg(std::string("DEM"));
    auto& other = build(false);
    auto* plain = dynamic_cast<KQContainerHoldingViewController*>(other.child(TradeWindowSlot::LowerTabs));
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->cashOutButton()->isVisible());
}

// The window made before the first trade login: the login's broker brings every tab its configuration
// switches on (the local broker's switches), and the simulated account takes them away again.
TEST_F(TradeWindowTest, LowerTabsFollowTheBrokerOfALaterLogin) {
    AppUser::defaultUser().setTrade_env(2);
    auto config = std::make_shared<JQWTradeConfig>();
    ASSERT_TRUE(config->readFromDic(nlohmann::json::parse(R"({"m_result": 1, "data": {"Env": 2,
        "Permission": {"showRefeshButton": true, "showCurrency": true, "showStockAndCashIO": true,
                       "showBankTransfer": true, "showCashIO": true}}})")));
    AppUser::defaultUser().setTradeConfigForOrg(config, "DEM");
    auto& window = build(false);
    auto* lower = dynamic_cast<KQContainerHoldingViewController*>(window.child(TradeWindowSlot::LowerTabs));
    ASSERT_NE(lower, nullptr);
    ASSERT_EQ(lower->tabBar()->count(), 1);
    AppUser::defaultUser().setCurrTradeOrg(std::string("DEM"));
    post(kNotificationTradeLoginSuccess, {{"info", "DEM"}});
    QStringList titles;
    for (int i = 0; i < lower->tabBar()->count(); ++i)
        titles << lower->tabBar()->tabText(i);
    EXPECT_EQ(titles,
              QStringList({"持仓", "资金存取", "股票往来", "多币种", "银证转账", "提存记录", "存取款通知"}));
    EXPECT_EQ(lower->selectedIndex(), 0);
    EXPECT_TRUE(lower->refreshButton()->isVisible());
    AppUser::defaultUser().setCurrTradeOrg(std::string("RIREDEVO"));
    post(kNotificationTradeLoginSuccess, {{"info", "RIREDEVO"}});
    EXPECT_EQ(lower->tabBar()->count(), 1);
}

// A start with the broker remembered: the window knows the broker before the login brings its configuration,
// and the tabs that configuration switches on come with the login.
TEST_F(TradeWindowTest, LowerTabsFollowTheRememberedBrokersLogin) {
    AppUser::defaultUser().setTrade_env(2);
    AppUser::defaultUser().setCurrTradeOrg(std::string("DEM"));
    auto& window = build(false);
    auto* lower = dynamic_cast<KQContainerHoldingViewController*>(window.child(TradeWindowSlot::LowerTabs));
    ASSERT_NE(lower, nullptr);
    ASSERT_EQ(lower->tabBar()->count(), 1);
    auto config = std::make_shared<JQWTradeConfig>();
    ASSERT_TRUE(config->readFromDic(nlohmann::json::parse(R"({"m_result": 1, "data": {"Env": 2,
        "Permission": {"showRefeshButton": true, "showCurrency": true, "showStockAndCashIO": true,
                       "showBankTransfer": true, "showCashIO": true}}})")));
    AppUser::defaultUser().setTradeConfigForOrg(config, "DEM");
    post(kNotificationTradeLoginSuccess, {{"info", "DEM"}});
    EXPECT_EQ(lower->tabBar()->count(), 7);
    EXPECT_EQ(lower->selectedIndex(), 0);
    // Another login of the same broker keeps the strip and the tab the user is on.
    lower->selectViewControllerAtIndex(3);
    post(kNotificationTradeLoginSuccess, {{"info", "DEM"}});
    EXPECT_EQ(lower->tabBar()->count(), 7);
    EXPECT_EQ(lower->selectedIndex(), 0) << "a login brings the holdings back";
}

// Every tab of the local broker's seven is reached with the strip's arrows where the pane is too narrow for
// them (English in a 1280-point main window, both languages in a 1024-point one), and every tab drawn shows
// whole, short of the arrows: a tab the strip would cut is left out. English "Transfer Records" ran under the
// arrows, its text cut by them.
TEST_F(TradeWindowTest, LowerTabsShowWholeAndScrollToEveryTab) {
    AppUser::defaultUser().setTrade_env(2);
    auto config = std::make_shared<JQWTradeConfig>();
    ASSERT_TRUE(config->readFromDic(nlohmann::json::parse(R"({"m_result": 1, "data": {"Env": 2,
        "Permission": {"showRefeshButton": true, "showCurrency": true, "showStockAndCashIO": true,
                       "showBankTransfer": true, "showCashIO": true}}})")));
    AppUser::defaultUser().setTradeConfigForOrg(config, "DEM");
    AppUser::defaultUser().setCurrTradeOrg(std::string("DEM"));
    // The trading view's width in the main window of that width, beside the window's own column.
    const struct {
        bool english;
        int width;
        bool scrolls;
    } cases[] = {{false, 1216, false}, {true, 1216, true}, {false, 960, true}, {true, 960, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.english ? "English " : "Chinese ") << c.width);
        auto& window = build(c.english);
        window.view()->resize(c.width, 700);
        QApplication::processEvents();
        auto* lower =
            dynamic_cast<KQContainerHoldingViewController*>(window.child(TradeWindowSlot::LowerTabs));
        ASSERT_NE(lower, nullptr);
        auto* bar = dynamic_cast<CachedTabBar*>(lower->tabBar());
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->count(), 7);
        QToolButton* forward = nullptr;
        int arrows = bar->width();
        for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (!button->isVisible()) continue;
            arrows = std::min(arrows, button->x());
            if (button->arrowType() == Qt::RightArrow) forward = button;
        }
        EXPECT_EQ(forward != nullptr, c.scrolls);
        const QColor background = bar->palette().color(bar->backgroundRole());
        std::set<int> seen;
        const auto look = [&] {
            const QImage picture = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (int i = 0; i < bar->count(); ++i) {
                SCOPED_TRACE(bar->tabText(i).toStdString());
                const QRect tab = bar->tabRect(i);
                const int textWidth = bar->fontMetrics().horizontalAdvance(bar->tabText(i));
                if (bar->showsTabWhole(i)) {
                    seen.insert(i);
                    EXPECT_LE(tab.right(), arrows - 1);
                    EXPECT_LT(textWidth, tab.width());
                    continue;
                }
                // What shows of a cut tab, clear of its neighbours' frames, is the strip's own background.
                const QRect shown =
                    tab.intersected(QRect(0, 0, arrows, bar->height())).adjusted(3, 3, -3, -3);
                for (int x = shown.left(); x <= shown.right(); ++x) {
                    for (int y = shown.top(); y <= shown.bottom(); ++y) {
                        ASSERT_EQ(QColor(picture.pixel(x, y)).name(), background.name()) << x << "," << y;
                    }
                }
            }
        };
        look();
        // The part of a cut tab is no target: nothing shows there to choose.
        for (int i = 0; forward && i < bar->count(); ++i) {
            const QRect shown = bar->tabRect(i).intersected(QRect(0, 0, arrows, bar->height()));
            if (bar->showsTabWhole(i) || shown.width() < 4) continue;
            const int before = bar->currentIndex();
            QTest::mouseClick(bar, Qt::LeftButton, {}, shown.center());
            EXPECT_EQ(bar->currentIndex(), before) << bar->tabText(i).toStdString();
        }
        // The forward arrow goes on until the last tab shows.
        for (int step = 0; forward && forward->isEnabled() && step < bar->count(); ++step) {
            forward->click();
            QApplication::processEvents();
            look();
        }
        EXPECT_EQ(seen.size(), 7u);
        EXPECT_TRUE(seen.count(6)) << "存取款通知";
    }
}

}  // namespace
}  // namespace kq::test
