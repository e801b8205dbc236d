#include "../AccountTestSupport.h"
#include "LocalBrokerFixture.h"
#include "ScreenTest.h"
#include "features/trade/core/TradeWindowSession.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "support/TradeSessionsEnd.h"
#include "trade/link/TradeLoginNotifications.h"
#include "trade/link/TradeProxy.h"
#include "trade/link/TradeUserData.h"
#include "trade/messages/ReqQueryCash.h"
#include "trade/messages/ReqQueryFundingcurrency.h"
#include "trade/messages/ReqQueryHolding.h"
#include "trade/messages/ResLogin.h"

#include "EnglishScreens.h"
#include "features/trade/account/core/HoldingsCells.h"
#include "features/trade/account/ui/AccountPanelWidgets.h"
#include "features/trade/account/ui/HoldingBaseInforViewController.h"
#include "features/trade/account/ui/HoldingsTableModel.h"
#include "features/trade/account/ui/TradeHoldingViewController.h"
#include "features/trade/account/ui/UserHoldingDataView.h"
#include "features/trade/account/ui/UserHoldingsimulateView.h"
#include "features/trade/orders/core/OrderListSession.h"
#include "features/trade/ui/BuySellandKineViewController.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/QuickTradeViewController.h"
#include "features/trade/ui/TradeTipinforView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUserPreference.h"
#include "foundation/TradeSetting.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/BrokerMoney.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/SimulatedTradeDesk.h"
#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "platform/ManualClock.h"
#include "support/TradeEnvironments.h"
#include "trade/brokers/TraderTools.h"
#include "ui/CachedControlsStyle.h"
#include "ui/ClickShield.h"
#include "ui/LocalizedText.h"
#include "ui/MotionBeat.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"
#include "ui/controls/DrawnRowsTable.h"
#include "ui/controls/KQMyPopUpButton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace kq::test {
namespace {

using M = SimulatedAccountModel;

// Whether the widget shows any pixel of `color`: the full-coverage pixels of a bold figure carry it exactly.
bool shows(QWidget& widget, const QColor& color) {
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) <= 8 && std::abs(c.green() - color.green()) <= 8 &&
                std::abs(c.blue() - color.blue()) <= 8) {
                return true;
            }
        }
    }
    return false;
}

// The regions a widget is painted over and when, in order.
struct PaintLog : QObject {
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
            times.push_back(OwnerTimers::clock()->now());
        }
        return false;
    }
    std::vector<QRegion> regions;
    std::vector<Clock::TimePoint> times;
};

struct Skin : ScreenTest {
    void TestBody() override {}
    using ScreenTest::m_dir;
    using ScreenTest::settings;
    using ScreenTest::SetUp;
    using ScreenTest::TearDown;
};

class AccountScreensTest : public TradeLinkLocalBrokerTest {
protected:
    void SetUp() override {
        m_skin.SetUp();
        TradeLinkLocalBrokerTest::SetUp();
        m_org = m_desk->settings().org;
        ASSERT_NO_FATAL_FAILURE(logInAtDesk());
        AppUser::defaultUser().setIsSimulatetrade(false);
        AppUser::defaultUser().setUid(std::string("u-account-screens"));
        AppUserPreference::resetForTesting();
        const auto preference = AppUserPreference::defaultPreference();
        ASSERT_TRUE(preference);
        preference->tradeSetting()->addBrokerWithOrg(m_org);
        TradeWindowHooks hooks;
        hooks.user = &AppUser::defaultUser();
        hooks.settings = &AppSetting::defaultSetting();
        hooks.showAlert = [this](const std::string& text) { m_alerts.push_back(text); };
        hooks.runTradeLogin = [this](const std::string& org) { m_logins.push_back(org); };
        hooks.confirm = [](const QString&, const QString&) { return 1; };
        hooks.port = KQRDSDataManager::create();
        hooks.trade = tradeEnvironment(registry());
        m_window = std::make_unique<MainTradeViewController>(hooks);
    }

    // The demo account logged in at the local broker as a trade login leaves it: the session registered,
    // the account recorded and its broker the current one.
    void logInAtDesk() {
        std::string message;
        m_proxy = connectToDesk(&message);
        ASSERT_TRUE(m_proxy) << message;
        ASSERT_TRUE(m_proxy->tradeLogins(deskLogin()));
        m_proxy->setIsLogining(true);
        auto account = std::make_shared<UserTradeAccountInfor>();
        account->setAe_account(m_desk->settings().account);
        account->setTradeaccount(m_desk->settings().account);
        account->setTradepassword(m_desk->settings().password);
        account->setLoginAccount(m_desk->settings().account);
        account->setBTradeLogin(true);
        AppUser::defaultUser().setTradeUserForKey(account, m_org);
        AppUser::defaultUser().setCurrTradeOrg(m_org);
    }

    void TearDown() override {
        m_holdings.reset();
        m_column.reset();
        m_window.reset();
        for (const auto& [org, record] : AppUser::defaultUser().mUserTradeAccount()) {
            AppUser::defaultUser().delCurTradeAccount(org);
        }
        AppUser::defaultUser().setCurrTradeOrg(std::nullopt);
        AppUserPreference::resetForTesting();
        TradeLinkLocalBrokerTest::TearDown();
        m_skin.TearDown();
    }

    void makeColumn() {
        m_holdings = std::make_unique<TradeHoldingViewController>(
            nullptr, m_window->selection(), m_window.get(), *m_lists,
            std::make_shared<ServicePort>(std::make_shared<ChannelLog>()), AppUser::defaultUser());
        m_holdings->resize(900, 260);
        HoldingBaseInforViewController::Hooks hooks;
        hooks.calculateMarketValue = [this] { m_holdings->controller().CalculateMarketvalue(); };
        m_column = std::make_unique<HoldingBaseInforViewController>(nullptr, *m_window, *m_lists, hooks);
        m_column->resize(220, 520);
        m_column->show();
        m_column->realPanel()->setCompanyInfoForOrg(m_org);
    }

    std::string cashBalance(const std::string& currency) const {
        for (const auto& cash : m_desk->book().cash(m_desk->settings().account)) {
            if (cash.currency == currency) return localmarket::BrokerMoney::format(cash.balance);
        }
        return {};
    }

    Skin m_skin;
    std::shared_ptr<TradeProxy> m_proxy;
    std::string m_org;
    // What the holdings and the account column read, over the test's own registry.
    const std::shared_ptr<OrderListSession> m_lists =
        OrderListSession::app(m_registry, AppUser::defaultUser(), nullptr);
    std::unique_ptr<MainTradeViewController> m_window;
    std::unique_ptr<HoldingBaseInforViewController> m_column;
    std::unique_ptr<TradeHoldingViewController> m_holdings;
    std::vector<std::string> m_alerts;
    std::vector<std::string> m_logins;
};

TEST_F(AccountScreensTest, BrokerPanelShowsMoneyPerCurrencyAndFollowsTheHoldings) {
    makeColumn();
    auto* panel = m_column->realPanel();
    EXPECT_TRUE(panel->isVisible());
    m_column->queries().QueryTradeCashRate();
    m_column->queries().QueryTradeCash();
    ASSERT_TRUE(pumpEventsUntil(
        [&] { return panel->currencyPopUp()->count() >= 3 && panel->value(5)->figure() != "--"; }));
    // The first currency of the reply fills the rows; the book balance is that row's balance.
    const std::string first = panel->currencyPopUp()->itemText(0).toStdString();
    const std::string code = TraderTools::getNameToCurrencytype(first);
    EXPECT_DOUBLE_EQ(std::stod(panel->value(5)->figure()), std::stod(cashBalance(code)));
    EXPECT_EQ(panel->caption(1)->text(), localizedText("资产总值:"));
    EXPECT_TRUE(panel->logoutButton()->isVisibleTo(panel));
    EXPECT_FALSE(panel->loginButton()->isVisibleTo(panel));

    // The holdings' totals reach rows 2 and 3; a changed profit flashes.
    m_holdings->controller().QueryHold(true);
    ASSERT_TRUE(pumpEventsUntil([&] { return m_holdings->controller().table().size() > 0; }));
    auto& table = m_holdings->controller().table();
    for (const auto& row : table.rows())
        table.LoadHoldViewStock({{row->stockCode(), 100.f, 90.f}});
    m_holdings->controller().CalculateMarketvalue();
    ASSERT_TRUE(pumpEventsUntil([&] { return panel->value(2)->figure() != "--"; }));
    const std::string profit = panel->value(3)->figure();
    for (const auto& row : table.rows())
        table.LoadHoldViewStock({{row->stockCode(), 120.f, 90.f}});
    m_holdings->controller().CalculateMarketvalue();
    ASSERT_TRUE(pumpEventsUntil([&] { return panel->value(3)->figure() != profit; }));
    EXPECT_TRUE(panel->value(3)->isFlashing());
    EXPECT_GT(std::stod(panel->value(1)->figure()), std::stod(panel->value(2)->figure()));

    // Another currency: that currency's cash row.
    const int usd =
        panel->currencyPopUp()->findText(QString::fromStdString(TraderTools::getDefineToCurrencyName("USD")));
    ASSERT_GE(usd, 0);
    panel->currencyPopUp()->setCurrentIndex(usd);
    panel->CurrencyButtonClicked();
    EXPECT_DOUBLE_EQ(std::stod(panel->value(5)->figure()), std::stod(cashBalance("USD")));
    pumpEventsUntil([&] { return !panel->value(3)->isFlashing(); }, std::chrono::seconds(2));
    saveShot(*m_column, "account-broker-panel");
}

// A figure's flash moves on the views' shared beat: one frame a tick of it, never two in one, and a last
// frame without the flash once it is over.
TEST_F(AccountScreensTest, AFigureFlashesOnTheSharedBeat) {
    AccountFigureLabel label(nullptr, 2);
    label.setFigure("12.50", 1.f);
    label.resize(120, 20);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    PaintLog paints(&label);
    std::vector<uint64_t> ticks;
    struct TickLog : QObject {
        explicit TickLog(std::vector<uint64_t>& ticks) : ticks(ticks) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ticks.push_back(MotionBeat::ticks());
            return false;
        }
        std::vector<uint64_t>& ticks;
    } tickLog(ticks);
    label.installEventFilter(&tickLog);
    // Taken before the flash starts, so that the frame after its end, however late the start, comes at
    // `end` or after it.
    const auto end = OwnerTimers::clock()->now() + FlashAnimation::kDuration;
    label.flash(true);
    ASSERT_TRUE(pumpEventsUntil(
        [&] { return !label.isFlashing() && !paints.times.empty() && paints.times.back() >= end; }));
    ASSERT_GE(ticks.size(), 2u);
    for (size_t i = 2; i < ticks.size(); ++i) {
        EXPECT_GT(ticks[i], ticks[i - 1]) << "two frames in one tick of the beat, frame " << i;
    }
    EXPECT_FALSE(label.isFlashing());
}

// In English the captions' column widens to the widest caption ("Withdrawable:" showed as "Withdraw:"),
// the figures beside it still show whole, and the lock button shows its word.
TEST_F(AccountScreensTest, TheEnglishBrokerPanelShowsCaptionsFiguresAndLockWhole) {
    const test::EnglishScreens english(m_skin.m_dir / "resources");
    makeColumn();
    auto* panel = m_column->realPanel();
    m_column->queries().QueryTradeCashRate();
    m_column->queries().QueryTradeCash();
    ASSERT_TRUE(pumpEventsUntil(
        [&] { return panel->currencyPopUp()->count() >= 3 && panel->value(5)->figure() != "--"; }));
    EXPECT_EQ(panel->caption(6)->text(), QStringLiteral("Withdrawable:"));
    for (size_t row = 1; row <= AccountPanelModel::kRows; ++row) {
        QLabel* caption = panel->caption(row);
        QLabel* value = panel->value(row);
        if (!caption->isVisibleTo(panel) || caption->text().isEmpty()) continue;
        EXPECT_TRUE(test::showsWhole(caption->fontMetrics(), caption->text(), caption->width()))
            << caption->text().toStdString();
        EXPECT_LE(caption->geometry().right(), value->geometry().left()) << caption->text().toStdString();
        EXPECT_TRUE(test::showsWhole(value->fontMetrics(), value->text(), value->width()))
            << value->text().toStdString();
    }
    EXPECT_TRUE(test::showsWhole(panel->headerCaption()->fontMetrics(), panel->headerCaption()->text(),
                                 panel->headerCaption()->width()));
    QToolButton* lock = panel->lockButton();
    EXPECT_EQ(lock->text(), QStringLiteral("Lock"));
    EXPECT_TRUE(test::showsWhole(lock->fontMetrics(), lock->text(), lock->width()));
    EXPECT_LE(lock->geometry().right(), panel->width());
    // A broker name longer than the button's place ends cut before the arrow, whole in the tooltip.
    QPushButton* company = panel->companyNameButton();
    const QString longName = QStringLiteral("Harbour Capital Securities Limited");
    panel->setButtonTitle(longName.toStdString());
    EXPECT_TRUE(company->text().endsWith(QStringLiteral("… ▾"))) << company->text().toStdString();
    EXPECT_TRUE(test::showsWhole(company->fontMetrics(), company->text(), company->width()));
    EXPECT_EQ(company->toolTip(), longName);
    saveShot(*m_column, "account-broker-panel-en");
    m_skin.settings().setLang(1);
}

// The broker's name beside the logo, in both languages: one longer than its place ends cut before the arrow
// with the whole in the tooltip; a Chinese one that fits shows whole and needs none.
TEST_F(AccountScreensTest, ALongBrokerNameEndsCutBeforeTheArrowWholeInTheTooltip) {
    struct Case {
        bool english;
        const char* name;
        bool cut;
    };
    const Case cases[] = {
        {false, "本地演示券商国际金融控股集团有限公司香港分公司", true},
        {false, "本地演示券商", false},
        {true, "Local Demonstration Brokerage International Holdings Limited", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ScreensInLanguage language(c.english, m_skin.m_dir / "resources");
        makeColumn();
        auto* panel = m_column->realPanel();
        QPushButton* company = panel->companyNameButton();
        const QString whole = QString::fromUtf8(c.name);
        panel->setButtonTitle(c.name);
        if (!c.cut) {
            EXPECT_EQ(company->text(), whole + QStringLiteral(" ▾"));
        }
        EXPECT_EQ(company->text().endsWith(QStringLiteral("… ▾")), c.cut) << company->text().toStdString();
        EXPECT_TRUE(test::showsWhole(company->fontMetrics(), company->text(), company->width()));
        EXPECT_EQ(company->toolTip(), c.cut ? whole : QString());
        m_column.reset();
        m_holdings.reset();
    }
    m_skin.settings().setLang(1);
}

// The account pop-up's title, an account and its holder's name, runs past the pop-up's fixed place in both
// languages: it ends cut before the arrow and shows whole in the tooltip.
TEST_F(AccountScreensTest, AnAccountLongerThanItsPopUpShowsWholeInTheTooltip) {
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "en" : "zh");
        std::optional<test::EnglishScreens> english;
        if (inEnglish) english.emplace(m_skin.m_dir / "resources");
        makeColumn();
        auto* panel = m_column->realPanel();
        panel->setAccountInfo();
        KQMyPopUpButton* accounts = panel->accountPopUp();
        ASSERT_GT(accounts->count(), 0);
        accounts->addItem(QString::fromStdString(m_desk->settings().account) +
                          QStringLiteral(" Demo User-Margin Account 演示用户-孖展账户"));
        accounts->setCurrentIndex(accounts->count() - 1);
        panel->userAccountPopUpClicked();
        ASSERT_TRUE(accounts->attributedTitle());
        const QString title = accounts->attributedTitle()->string();
        EXPECT_EQ(title, accounts->currentText());
        EXPECT_GT(QFontMetrics(accounts->font()).horizontalAdvance(title), accounts->titleFrame().width());
        EXPECT_EQ(accounts->toolTip().toStdString(), title.toStdString());
        // Every title the panel sets is the tooltip, also one that fits.
        accounts->setCurrentIndex(0);
        panel->userAccountPopUpClicked();
        EXPECT_EQ(accounts->toolTip().toStdString(), accounts->itemText(0).toStdString());
        panel->clean();
        EXPECT_TRUE(accounts->toolTip().isEmpty());
        m_column.reset();
        m_holdings.reset();
    }
    m_skin.settings().setLang(1);
}

// A trade login asks the broker for the cash once, after the account information, though the window's
// children refresh on it too.
TEST_F(AccountScreensTest, LoginAsksForTheCashOnce) {
    makeColumn();
    const auto cashQueries = [this] {
        const auto roots = m_desk->peer().requestRoots();
        return std::count(roots.begin(), roots.end(), std::string(ReqQueryCash::kRoot));
    };
    // Once a later request's answer is in, the broker has read what was sent on the link before it.
    const auto everythingSentIsRead = [this] {
        drainMainQueue();
        return roundTrip(*m_proxy);
    };
    ASSERT_TRUE(everythingSentIsRead());
    const auto before = cashQueries();
    NotificationCenter::defaultCenter().post(std::string(kNotificationTradeLoginSuccess), nullptr,
                                             {{std::string(TradeWindowSession::kUserInfoInfo), m_org}});
    ASSERT_TRUE(pumpEventsUntil([&] { return cashQueries() > before; }));
    ASSERT_TRUE(everythingSentIsRead());
    EXPECT_EQ(cashQueries(), before + 1);
    // A refresh of another cause (an order, the refresh button) asks again.
    m_window->selection().requestRefresh();
    EXPECT_TRUE(pumpEventsUntil([&] { return cashQueries() == before + 2; }));
}

TEST_F(AccountScreensTest, MarginAccountOfTheMarketBrokerAndTheFold) {
    makeColumn();
    auto* panel = m_column->realPanel();
    AppUser::defaultUser().setCurrTradeOrg(std::string("JQW"));
    panel->setCompanyInfoForOrg("JQW");
    EXPECT_EQ(panel->caption(1)->text(), QString());
    auto margin = std::make_shared<TradeStuctData>();
    margin->setAccount_type("1");
    margin->setEquity("1250000.5");
    margin->setTotalHoldingBalance("-3200");
    margin->setMarketValue("880000");
    margin->setRiskStatusCode("A");
    margin->setRiskStatusName("正常");
    margin->setCreditRatio("0.1234");
    margin->setMarginRatioYear("6.5%");
    panel->fillFromRow(margin);
    EXPECT_EQ(panel->caption(1)->text(), localizedText("净   资  产:"));
    EXPECT_EQ(panel->value(4)->text(), QStringLiteral("A:正常"));
    EXPECT_EQ(panel->value(15)->text(), QStringLiteral("12.34%"));
    EXPECT_TRUE(panel->foldArrow()->isVisibleTo(panel));
    EXPECT_FALSE(panel->value(9)->isVisibleTo(panel));
    int folds = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(
        std::string(TradeWindowSession::kNotificationFold), [&](const Notification&) { ++folds; });
    panel->jiantouAction();
    EXPECT_TRUE(panel->value(9)->isVisibleTo(panel));
    saveShot(*m_column, "account-broker-panel-margin");
    panel->jiantouAction();
    EXPECT_EQ(folds, 2);
    EXPECT_FALSE(panel->model().unfold());
}

TEST_F(AccountScreensTest, BrokerMenuLockLogoutAndTheFifthBroker) {
    makeColumn();
    auto* panel = m_column->realPanel();
    auto menu = panel->brokerMenu();
    QStringList titles;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) titles << action->text();
    }
    EXPECT_TRUE(titles.contains(localizedText("添加券商")));
    // A real broker is logged in: the list cannot be cleared.
    EXPECT_FALSE(titles.contains(localizedText("清除记录")));

    // The lock sets the trade user's lock (the window's lock view takes over while it is on screen).
    panel->SetButtonClicked();
    EXPECT_TRUE(AppUser::defaultUser().findTradeUser(m_org)->isTradeLock());
    EXPECT_TRUE(panel->lockButton()->isChecked());
    panel->LockData();
    EXPECT_EQ(panel->value(5)->figure(), "");
    panel->SetButtonClicked();  // already locked: only the prompt
    EXPECT_TRUE(AppUser::defaultUser().findTradeUser(m_org)->isTradeLock());
    AppUser::defaultUser().findTradeUser(m_org)->setBTradeLock(false);

    // Four brokers online: a fifth that is not logged in gets the alert and nothing changes.
    for (const char* other : {"AAA", "BBB", "CCC"}) {
        auto record = std::make_shared<UserTradeAccountInfor>();
        record->setBTradeLogin(true);
        AppUser::defaultUser().setTradeUserForKey(record, other);
    }
    panel->menuItemAction(0, QString::fromStdString(TraderTools::brokerNameForOrg("ZVQ")));
    ASSERT_EQ(m_alerts.size(), 1u);
    EXPECT_EQ(m_alerts.front(), LocalizedString(UserHoldingDataView::kFourBrokersAlert));
    EXPECT_EQ(panel->currentBrokerOrg(), m_org);

    // The log-out: local at once, the link gone, the log-in link shown.
    int cleans = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(
        std::string(TradeProxy::kNotificationTradeClean), [&](const Notification&) { ++cleans; });
    const uint64_t drops = m_proxy->drops();
    panel->TradeLoginOutClicked();
    EXPECT_EQ(cleans, 1);
    EXPECT_FALSE(registry().getTradeComObject(m_org));
    EXPECT_TRUE(panel->loginButton()->isVisibleTo(panel));
    // Once the link's end is handled, what its clean-up left on the main queue has run.
    ASSERT_TRUE(linkEndHandled(*m_proxy, drops));
    drainMainQueue();
    EXPECT_EQ(cleans, 1);  // the late reply only logs
}

// The order panel's strip shows the last log-in that the reply of the session logged in now names. The
// broker names the log-in before each one: after a log-out and a log-in again of the same account, the
// strip shows the first log-in's time, which the second reply carries, in either language; the trading
// window's panel and the quick-trade window's alike.
class OrderPanelLastLoginTest : public AccountScreensTest, public ::testing::WithParamInterface<bool> {
protected:
    // The first log-in's reply, nothing after the log-out, then the second log-in's own reply.
    void expectEachLoginsOwnReply(const BuySellandKineViewController& panel) {
        const bool inEnglish = GetParam();
        const auto shown = [inEnglish](const std::string& time) {
            return ((inEnglish ? QStringLiteral("Last login: ") : QStringLiteral("上次登录时间：")) +
                    QString::fromStdString(time))
                .toStdString();
        };
        const auto lastLoginTime = [this] {
            std::string time;
            m_proxy->readStore([&time](const TradeUserData& store) {
                if (const auto reply = store.loginObj()) time = reply->last_login_time().value_or("");
            });
            return time;
        };
        const std::string first = lastLoginTime();
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(panel.strip()->lastLoginText().toStdString(), shown(first));

        const uint64_t drops = m_proxy->drops();
        m_column->realPanel()->TradeLoginOutClicked();
        ASSERT_TRUE(linkEndHandled(*m_proxy, drops));
        drainMainQueue();
        EXPECT_TRUE(panel.strip()->lastLoginText().isEmpty());

        // Logged in again as the login panel leaves it: the session with its reply, then the success.
        ASSERT_NO_FATAL_FAILURE(logInAtDesk());
        NotificationCenter::defaultCenter().post(std::string(kNotificationTradeLoginSuccess), nullptr,
                                                 {{std::string(TradeWindowSession::kUserInfoInfo), m_org}});
        const std::string second = lastLoginTime();
        EXPECT_NE(second, first);
        EXPECT_EQ(panel.strip()->lastLoginText().toStdString(), shown(second));
    }
};

TEST_P(OrderPanelLastLoginTest, ALoginAgainShowsItsOwnReply) {
    const ScreensInLanguage language(GetParam(), m_skin.m_dir / "resources");
    makeColumn();
    m_window->view()->resize(1200, 800);
    m_window->view()->show();
    auto* panel = dynamic_cast<BuySellandKineViewController*>(m_window->child(TradeWindowSlot::OrderPanel));
    ASSERT_NE(panel, nullptr);
    expectEachLoginsOwnReply(*panel);
}

TEST_P(OrderPanelLastLoginTest, QuickTradeShowsItsOwnReply) {
    const ScreensInLanguage language(GetParam(), m_skin.m_dir / "resources");
    makeColumn();
    m_window->openQuickTrade("E00700");
    auto* panel = dynamic_cast<BuySellandKineViewController*>(m_window->quickTrade().orderPanel());
    ASSERT_NE(panel, nullptr);
    expectEachLoginsOwnReply(*panel);
}

INSTANTIATE_TEST_SUITE_P(Languages, OrderPanelLastLoginTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "English" : "Chinese";
                         });

TEST_F(AccountScreensTest, SimulatedPanelInChineseAndEnglish) {
    auto cashRow = std::make_shared<TradeStuctData>();
    cashRow->setCcy_code("CNY");
    cashRow->setAvail_balance("850000");
    cashRow->setFrozen_bal("20000");
    cashRow->setBalance("870000");
    ResQueryCash cash;
    cash.setRecords(TradeRecords{cashRow});
    cash.setCurrenyMap({{"CNY", cashRow}});
    for (const uint64_t lang : {uint64_t{1}, uint64_t{3}}) {
        m_skin.settings().setLang(lang);
        UserHoldingsimulateView panel(registry(), AppUser::defaultUser(), AppSetting::defaultSetting());
        panel.resize(220, 330);
        panel.show();
        panel.showMoney(&cash, nullptr);
        panel.SetMarketValue("180000", "5200.5");
        EXPECT_EQ(panel.value(M::TotalAssets)->figure(), "1050000.00");
        EXPECT_EQ(panel.value(M::TotalProfitLoss)->figure(), "50000.00");
        EXPECT_EQ(panel.caption(M::TotalProfitLoss)->isVisible(), lang != 3);
        EXPECT_TRUE(shows(*panel.value(M::HoldingProfit), ThemeColors::colorWithValue(1)));
        EXPECT_EQ(panel.warnTip()->isVisible(),
                  AppUser::defaultUser().hkAuthority() == AppUser::kHkAuthorityDelayed);
        saveShot(panel, lang == 3 ? "account-simulated-panel-en" : "account-simulated-panel-zh");
    }
    m_skin.settings().setLang(1);
}

TEST_F(AccountScreensTest, TheSimulatedPanelIsMadeWhenTheSimulatedTabFirstShowsIt) {
    makeColumn();
    QApplication::processEvents();
    EXPECT_EQ(m_column->simulatedPanelIfMade(), nullptr) << "the broker's panel shows";

    m_column->SegmentViewbuttonClicked(m_column->simulatedTab());
    UserHoldingsimulateView* panel = m_column->simulatedPanelIfMade();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(m_column->realPanel()->isVisible());
    EXPECT_EQ(panel->geometry(), QRect(1, HoldingBaseInforViewController::kPanelTop, m_column->width(),
                                       m_column->height() - HoldingBaseInforViewController::kPanelTop));
    // The tab's own cash query fills the link's store from another thread: both panels read it once it holds
    // the account's currency, not one before the reply and one after.
    ASSERT_TRUE(pumpEventsUntil([&] {
        bool held = false;
        m_proxy->readStore([&](const TradeUserData& store) {
            const auto& rows = store.querycashObj()->records();
            held = rows && std::any_of(rows->begin(), rows->end(), [](const auto& row) {
                       return row && row->ccy_code() == std::string(M::kCurrency);
                   });
        });
        return held;
    }));
    // It looks as a panel made up front does, with the same money filled in.
    UserHoldingsimulateView upFront(registry(), AppUser::defaultUser(), AppSetting::defaultSetting());
    upFront.resize(panel->size());
    upFront.show();
    QApplication::processEvents();
    panel->SetAccountMoneyData();
    upFront.SetAccountMoneyData();
    EXPECT_EQ(panel->value(M::TotalAssets)->figure(), upFront.value(M::TotalAssets)->figure());
    EXPECT_EQ(panel->grab().toImage().convertToFormat(QImage::Format_RGB32),
              upFront.grab().toImage().convertToFormat(QImage::Format_RGB32));
    AppUser::defaultUser().setIsSimulatetrade(false);
}

TEST_F(AccountScreensTest, WithoutABrokerTheBrokersPanelWaitsForTheFirstOne) {
    AppUserPreference::defaultPreference()->tradeSetting()->removeAllBrokers();
    AppUser::defaultUser().setCurrTradeOrg(std::nullopt);
    ASSERT_TRUE(AppUser::defaultUser().isLedrinox());
    m_column = std::make_unique<HoldingBaseInforViewController>(nullptr, *m_window, *m_lists,
                                                                HoldingBaseInforViewController::Hooks{});
    m_column->resize(220, 520);
    m_column->show();
    QApplication::processEvents();
    EXPECT_EQ(m_column->realPanelIfMade(), nullptr);
    EXPECT_TRUE(m_column->addCompanyCell()->isVisible());

    // The first broker: the cell gives way to the broker's panel, as a column built with that broker shows.
    AppUserPreference::defaultPreference()->tradeSetting()->addBrokerWithOrg(m_org);
    m_column->SetShowView(false);
    UserHoldingDataView* panel = m_column->realPanelIfMade();
    ASSERT_NE(panel, nullptr);
    panel->setCompanyInfoForOrg(m_org);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(m_column->addCompanyCell()->isVisible());
    HoldingBaseInforViewController upFront(nullptr, *m_window, *m_lists, {});
    upFront.resize(m_column->size());
    upFront.show();
    QApplication::processEvents();
    ASSERT_NE(upFront.realPanelIfMade(), nullptr);
    EXPECT_EQ(upFront.realPanelIfMade()->geometry(), panel->geometry());
    EXPECT_EQ(upFront.realPanelIfMade()->companyNameButton()->text(), panel->companyNameButton()->text());
    EXPECT_EQ(upFront.grab().toImage().convertToFormat(QImage::Format_RGB32),
              m_column->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(AccountScreensTest, HoldingsTableListsThePositionsAndSorts) {
    makeColumn();
    m_holdings->show();
    m_holdings->controller().QueryHold(true);
    const auto positions = m_desk->book().positions(m_desk->settings().account);
    ASSERT_TRUE(pumpEventsUntil([&] { return m_holdings->controller().table().size() == positions.size(); }));
    auto& table = m_holdings->controller().table();
    for (size_t i = 0; i < table.size(); ++i) {
        table.LoadHoldViewStock({{table.rows()[i]->stockCode(), 10.f + static_cast<float>(i), 10.f}});
    }
    m_holdings->model()->redrawRows({});
    auto* model = m_holdings->model();
    EXPECT_EQ(model->rowCount(), static_cast<int>(positions.size()));
    EXPECT_EQ(model->columnCount(), 10);
    EXPECT_EQ(model->data(model->index(0, 0), Qt::DisplayRole).toString().toStdString(),
              *table.rows()[0]->stock_code());
    // Quantity, descending.
    QTest::mouseClick(m_holdings->tableView(), Qt::LeftButton, {},
                      m_holdings->tableView()->headerSectionRect(3).center());
    for (int row = 1; row < model->rowCount(); ++row) {
        EXPECT_GE(std::stod(*table.rows()[row - 1]->qty()), std::stod(*table.rows()[row]->qty()));
    }
    // The price flashes end.
    ASSERT_TRUE(pumpEventsUntil([&] { return OwnerTimers::clock()->now() >= model->flashes().lastEnd(); }));
    saveShot(*m_holdings, "account-holdings-table");
}

// A refresh repaints only the cells whose figures it changed: a push at the price a row already shows paints
// nothing, and a price move repaints that row's figures and runs its price flash out cell by cell.
TEST_F(AccountScreensTest, HoldingsRefreshesRepaintOnlyTheCellsTheyChange) {
    makeColumn();
    m_holdings->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_holdings.get()));
    m_holdings->controller().QueryHold(true);
    const auto positions = m_desk->book().positions(m_desk->settings().account);
    ASSERT_GE(positions.size(), 2u);
    auto& table = m_holdings->controller().table();
    ASSERT_TRUE(pumpEventsUntil([&] { return table.size() == positions.size(); }));
    for (size_t i = 0; i < table.size(); ++i) {
        table.LoadHoldViewStock({{table.rows()[i]->stockCode(), 10.f + static_cast<float>(i), 10.f}});
    }
    auto* model = m_holdings->model();
    model->redrawRows({});
    DrawnRowsTable* view = m_holdings->tableView();
    ASSERT_TRUE(pumpEventsUntil([&] { return !view->viewport()->visibleRegion().isEmpty(); }));
    QWidget* viewport = view->viewport();
    viewport->repaint();
    int price = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->columns()[static_cast<size_t>(c)].identifier == HoldingsCells::kPrice) price = c;
    }
    ASSERT_GE(price, 0);
    const std::string first = table.rows()[0]->stockCode();
    const std::string second = table.rows()[1]->stockCode();
    PaintLog paints(viewport);
    QSignalSpy told(model, &QAbstractItemModel::dataChanged);

    // The first row at the price it shows: nothing to tell. The second row's move is told, and its paint
    // comes after any the first row's push could have asked for.
    const size_t same = table.applyQuote(first, 10.f, 10.f, false);
    ASSERT_NE(same, HoldingsTable::npos);
    model->redrawRows({same});
    EXPECT_EQ(told.count(), 0);
    const size_t moved = table.applyQuote(second, 12.f, 10.f, false);
    ASSERT_NE(moved, HoldingsTable::npos);
    model->redrawRows({moved});
    ASSERT_EQ(told.count(), 1);
    const QModelIndex left = told.at(0).at(0).value<QModelIndex>();
    const QModelIndex right = told.at(0).at(1).value<QModelIndex>();
    EXPECT_EQ(left.row(), static_cast<int>(moved));
    EXPECT_EQ(right.row(), static_cast<int>(moved));
    EXPECT_EQ(left.column(), price);  // the code, name, market and quantities stay as they were
    ASSERT_TRUE(pumpEventsUntil([&] { return !paints.regions.empty(); }));
    const QRect movedRow(0, view->cellRect(static_cast<int>(moved), 0).top(), viewport->width(),
                         view->rowHeight());
    for (const QRegion& region : paints.regions) {
        EXPECT_TRUE(movedRow.contains(region.boundingRect())) << "a paint outside the moved row";
    }

    // The flash's frames repaint the price cell alone, the last of them once the flash is over.
    const QRect priceCell = view->cellRect(static_cast<int>(moved), price);
    const auto flashEnd = model->flashes().lastEnd();
    const size_t beforeFrames = paints.regions.size();
    ASSERT_TRUE(pumpEventsUntil([&] { return !paints.times.empty() && paints.times.back() >= flashEnd; }));
    for (size_t i = beforeFrames; i < paints.regions.size(); ++i) {
        EXPECT_EQ(paints.regions[i].boundingRect(), priceCell) << "frame " << i;
    }
}

// In English every holdings column's title fits its section: "Holding Qty" ran over "Sellable Qty".
TEST_F(AccountScreensTest, TheEnglishHoldingsTitlesFitTheirColumns) {
    const test::EnglishScreens english(m_skin.m_dir / "resources");
    makeColumn();
    m_holdings->show();
    DrawnRowsTable* table = m_holdings->tableView();
    const QFontMetrics metrics(table->font());
    auto* model = m_holdings->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_TRUE(test::showsWhole(metrics, title, table->headerSectionRect(column).width()))
            << title.toStdString();
    }
    m_skin.settings().setLang(1);
}

// A name longer than the name column's width ("Cheung Wing Group" showed as "Cheung Wing ...") widens the
// column, in either language: no name is cut.
TEST_F(AccountScreensTest, TheHoldingsNameColumnGrowsToTheLongestName) {
    const char* const names[] = {"恒生中国企业指数交易所买卖基金", "Hang Seng China Enterprises Index Fund"};
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "en" : "zh");
        std::optional<test::EnglishScreens> english;
        if (inEnglish) english.emplace(m_skin.m_dir / "resources");
        makeColumn();
        m_holdings->show();
        m_holdings->controller().QueryHold(true);
        ASSERT_TRUE(pumpEventsUntil([&] { return m_holdings->controller().table().size() >= 2; }));
        auto& rows = m_holdings->controller().table().rows();
        rows[1]->setStock_name(std::string(names[inEnglish ? 1 : 0]));
        m_holdings->model()->reloadAll();
        DrawnRowsTable* table = m_holdings->tableView();
        const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        int nameColumn = -1;
        for (int column = 0; column < table->columnCount(); ++column) {
            if (table->columns()[static_cast<size_t>(column)].title == localizedText("证券名称"))
                nameColumn = column;
        }
        ASSERT_GE(nameColumn, 0);
        for (int row = 0; row < table->rowCount(); ++row) {
            const DrawnCell cell = table->cell(row, nameColumn);
            const QFontMetrics metrics(cell.font.resolve(table->font()));
            EXPECT_LE(metrics.horizontalAdvance(cell.text) + 2 * margin, table->columnWidth(nameColumn))
                << cell.text.toStdString();
        }
        EXPECT_EQ(table->cell(1, nameColumn).text.toStdString(), names[inEnglish ? 1 : 0]);
        m_column.reset();
        m_holdings.reset();
    }
    m_skin.settings().setLang(1);
}

// A confirmation that closed over the holdings leaves its shield there: the rest of a triple click on its
// OK, however slowly each click follows the last, picks no holding (a pick loads a sell of the whole holding
// into the ticket); a click after a quiet second, or once the pointer has left the closed frame, picks as
// ever.
TEST_F(AccountScreensTest, ATripleClickOverTheHoldingsPicksNothingHoweverSlow) {
    using namespace std::chrono_literals;
    makeColumn();
    m_window->view()->resize(1200, 800);
    m_window->view()->show();
    m_holdings->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_holdings.get()));
    m_holdings->controller().QueryHold(true);
    ASSERT_TRUE(pumpEventsUntil([&] { return m_holdings->controller().table().size() >= 1; }));
    m_holdings->model()->redrawRows({});
    int picks = 0;
    const auto token = m_window->selection().observeHoldingPicks([&] { ++picks; });
    DrawnRowsTable* table = m_holdings->tableView();
    const QPoint onRow = table->cellRect(0, 0).center();
    ASSERT_GE(table->rowAt(onRow.y()), 0);
    const QRect closed(table->viewport()->mapToGlobal(onRow) - QPoint(140, 200), QSize(280, 400));
    // Off the closed frame, still over the table.
    const QPoint offFrame = table->viewport()->mapFromGlobal(closed.topRight() + QPoint(20, 200));
    ASSERT_TRUE(table->viewport()->rect().contains(offFrame));

    const auto clock = std::make_shared<ManualClock>();
    OwnerTimers::setClock(clock);
    const auto putBack = qScopeGuard([] {
        ClickShield::liftAll();
        OwnerTimers::setClock(nullptr);
    });
    struct Clicks {
        const char* name;
        std::chrono::milliseconds apart;  // from the click on the OK that closed the confirmation
    };
    for (const Clicks& c : std::vector<Clicks>{{"40 ms apart", 40ms},
                                               {"250 ms apart", 250ms},
                                               {"400 ms apart", 400ms},
                                               {"450 ms apart", 450ms},
                                               {"600 ms apart", 600ms}}) {
        SCOPED_TRACE(c.name);
        ClickShield::liftAll();
        picks = 0;
        ClickShield::raise(closed);
        for (int click = 0; click < 2; ++click) {
            clock->advance(c.apart);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, onRow);
        }
        EXPECT_EQ(picks, 0) << "a click meant for the closed confirmation picked a holding";
        clock->advance(ClickShield::kQuietInterval);
        EXPECT_EQ(ClickShield::activeCount(), 0);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, onRow);
        EXPECT_EQ(picks, 1);
    }

    // The pointer off the frame and back: the next click there is a new one.
    ClickShield::liftAll();
    picks = 0;
    ClickShield::raise(closed);
    clock->advance(250ms);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, onRow);
    EXPECT_EQ(picks, 0);
    QTest::mouseMove(table->viewport(), offFrame);
    EXPECT_EQ(ClickShield::activeCount(), 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, onRow);
    EXPECT_EQ(picks, 1);
}

// The table's colours come from its palette and the tables' shared style: it looks as it did under the
// style sheet it once carried, rows, a selected row, the sort mark, the header and the bars alike.
TEST_F(AccountScreensTest, TheHoldingsTableLooksAsUnderItsFormerStyleSheet) {
    makeColumn();
    m_holdings->resize(500, 120);  // narrower and lower than its columns and rows: both bars show
    m_holdings->show();
    m_holdings->controller().QueryHold(true);
    // The positions without prices: no cell flashes a change between the two grabs.
    ASSERT_TRUE(pumpEventsUntil([&] { return m_holdings->controller().table().size() >= 2; }));
    QTest::mouseClick(m_holdings->tableView(), Qt::LeftButton, {},
                      m_holdings->tableView()->headerSectionRect(3).center());

    // The table as it was made with the sheet, over the same rows, in a parent of the view's background.
    QWidget parent;
    parent.setPalette(m_holdings->palette());
    parent.setAutoFillBackground(true);
    auto* sheeted = new QTableView(&parent);
    sheeted->setModel(m_holdings->model());
    sheeted->verticalHeader()->hide();
    sheeted->verticalHeader()->setDefaultSectionSize(24);
    sheeted->setSelectionBehavior(QAbstractItemView::SelectRows);
    sheeted->setSelectionMode(QAbstractItemView::SingleSelection);
    sheeted->setAlternatingRowColors(true);
    sheeted->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sheeted->setStyleSheet(QStringLiteral("QTableView { background: %1; gridline-color: %2; }")
                               .arg(ThemeColors::colorWithName("market-background0").name(),
                                    ThemeColors::colorWithName("kline-frameboard").name()));
    for (QWidget* part : std::initializer_list<QWidget*>{
             sheeted->horizontalHeader(), sheeted->horizontalScrollBar(), sheeted->verticalScrollBar()}) {
        part->setStyle(CachedControlsStyle::shared());
    }
    DrawnRowsTable* own = m_holdings->tableView();
    for (int c = 0; c < own->columnCount(); ++c)
        sheeted->setColumnWidth(c, own->columnWidth(c));
    parent.resize(m_holdings->size());
    sheeted->resize(own->size());
    parent.show();
    QApplication::processEvents();
    ASSERT_TRUE(own->horizontalScrollBar()->isVisible());
    ASSERT_TRUE(own->verticalScrollBar()->isVisible());
    EXPECT_EQ(own->rowCount(), sheeted->model()->rowCount());

    const auto drawn = [](QWidget& widget) {
        return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (const int selected : {-1, 1}) {
        if (selected < 0) {
            own->clearSelection();
            sheeted->clearSelection();
        } else {
            own->selectRow(selected);
            sheeted->selectRow(selected);
        }
        // The focused table would frame its current cell.
        own->clearFocus();
        sheeted->clearFocus();
        const QImage got = drawn(*own);
        const QImage expected = drawn(*sheeted);
        QPoint first(-1, -1);
        for (int y = 0; y < got.height() && first.x() < 0 && got.size() == expected.size(); ++y) {
            for (int x = 0; x < got.width() && first.x() < 0; ++x) {
                if (got.pixel(x, y) != expected.pixel(x, y)) first = {x, y};
            }
        }
        EXPECT_EQ(got, expected) << "selected row " << selected << ", first difference at " << first.x()
                                 << "," << first.y() << ": " << QColor(got.pixel(first)).name().toStdString()
                                 << " for " << QColor(expected.pixel(first)).name().toStdString();
    }
}

TEST_F(AccountScreensTest, SimulatedTabLogsInAsksRatesAndSwitchesBack) {
    auto* simulated = m_market->simulated();
    ASSERT_NE(simulated, nullptr);
    TraderTools::setSimulatedTradeServer("127.0.0.1", simulated->port());
    AppSetting::userDefaults().setString(simulated->password(), TradeWindowSession::kSimulatedPasswordKey);
    AppUser::defaultUser().setSession(std::string("session-of-account-screens"));
    const auto restore = qScopeGuard([] {
        TraderTools::setSimulatedTradeServer({}, 0);
        AppSetting::userDefaults().removeObjectForKey(TradeWindowSession::kSimulatedPasswordKey);
        AppUser::defaultUser().setSession(std::nullopt);
        AppUser::defaultUser().setIsSimulatetrade(false);
    });
    makeColumn();
    const auto asked = [simulated](std::string_view root) {
        const auto roots = simulated->peer().requestRoots();
        return std::count(roots.begin(), roots.end(), std::string(root));
    };
    const std::string org(TraderTools::kSimulatedOrg);
    m_window->session().simatelortrueTrade(true, m_org);
    // The login's success asks the simulated account's rates and cash, which fill its panel.
    ASSERT_TRUE(pumpEventsUntil([&] {
        const auto record = AppUser::defaultUser().findTradeUser(org);
        return record && record->isTradeLogin() && asked(ReqQueryFundingcurrency::kRoot) == 1 &&
               m_column->simulatedPanel()->model().value(M::CashBalance).text != "--";
    }));
    // The holdings of the new session are asked for: no refresh before the login held them back.
    EXPECT_TRUE(
        pumpEventsUntil([&] { return asked(ReqQueryHolding::kRoot) >= 1; }, std::chrono::seconds(20)));
    EXPECT_EQ(AppUser::defaultUser().currTradeOrg(), org);
    EXPECT_TRUE(m_window->selection().isSimulated());
    EXPECT_TRUE(m_alerts.empty());
    // The ticket's want of rates reaches the simulated server through the account column.
    m_window->selection().requestCashRate();
    EXPECT_TRUE(pumpEventsUntil([&] { return asked(ReqQueryFundingcurrency::kRoot) == 2; }));

    // Back to the broker, whose session stayed: the window returns to it without a login.
    m_window->session().simatelortrueTrade(false, m_org);
    EXPECT_EQ(AppUser::defaultUser().currTradeOrg(), m_org);
    EXPECT_FALSE(AppUser::defaultUser().isTradeSimulate());
    EXPECT_EQ(m_window->selection().org(), m_org);
    EXPECT_FALSE(m_window->selection().isSimulated());
    EXPECT_TRUE(m_logins.empty());
}

}  // namespace
}  // namespace kq::test
