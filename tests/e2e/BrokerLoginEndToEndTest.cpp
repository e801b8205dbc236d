// The broker login window on one machine: the local market as a process of its own, the terminal's shell
// here. From the login window's "券商登录" through the chooser to the demo broker's login window, then each
// road of that window: the trade account into both servers, the visitor into market data alone, and the trade
// account with the market-data server down. Each test runs in a process of its own (the shell's singletons
// start once).
#include "e2e/ClickThroughSteps.h"
#include "e2e/LinksStopAtExit.h"
#include "e2e/LocalMarketSession.h"

#include "app/MainScreens.h"
#include "features/login/ui/LoginView.h"
#include "features/navigation/ui/MainTabView.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/trade/account/ui/HoldingBaseInforViewController.h"
#include "features/trade/account/ui/UserHoldingDataView.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/tradelogin/ui/BrokerLoginView.h"
#include "features/tradelogin/ui/BrokerLoginViewController.h"
#include "features/tradelogin/ui/KQBrokerCerefListRecordViewController.h"
#include "features/tradelogin/ui/KQBrokerCerefListViewController.h"
#include "foundation/AppUser.h"
#include "foundation/DateUtils.h"
#include "foundation/KQAppHaveRead.h"
#include "foundation/ServerHost.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"
#include "ui/ModalLoop.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/KQMyPopUpButton.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

namespace fs = std::filesystem;

namespace kq {
namespace {

using namespace std::chrono_literals;
using e2e::pumpUntil;

// Answers every alert the run shows, and with `closePanels` every panel but the chooser too, keeping their
// texts. Left open, the panels are the run's own answerers' (e2e::acceptUSAgreementWhenAsked for the US
// agreement).
class AnsweredAlerts {
public:
    explicit AnsweredAlerts(bool closePanels = false) {
        QObject::connect(&m_timer, &QTimer::timeout, [this, closePanels] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(box->text().toStdString());
                texts.push_back(box->informativeText().toStdString());
                box->done(0);
                return;
            }
            QWidget* window = ModalLoop::isRunning() ? ModalLoop::modalWindow() : nullptr;
            if (!window || window == m_answered ||
                ViewController::shownOfType<KQBrokerCerefListViewController>()) {
                return;
            }
            // The broker's notice of the day, which the login window asks for as it shows, may open before a
            // slow log-in ends (it would hold the run): its user closes it.
            const auto boxes = window->findChildren<QCheckBox*>();
            const bool notice = std::any_of(boxes.begin(), boxes.end(), [](const QCheckBox* box) {
                return box->text() == QString::fromStdString(LocalizedString("今日不再显示"));
            });
            if (notice) {
                m_answered = window;
                for (QPushButton* button : window->findChildren<QPushButton*>()) {
                    if (button->text() == QString::fromStdString(LocalizedString("取消"))) button->click();
                }
                return;
            }
            // An alert of the terminal's own is answered like a message box; a panel only with `closePanels`.
            if (!closePanels && e2e::childOfType<JZVConfirmView>(*window) == nullptr) {
                return;
            }
            m_answered = window;
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                texts.push_back(label->text().toStdString());
            }
            ModalLoop::stop(1);
        });
        m_timer.start(50);
    }
    bool saw(const std::string& text) const {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& shown) { return shown.find(text) != std::string::npos; });
    }
    std::vector<std::string> texts;

private:
    QTimer m_timer;
    // Raw: a panel's loop may name it for a moment after it has gone, and it must not be looked into then.
    const QWidget* m_answered = nullptr;
};

class BrokerLoginEndToEndTest : public ::testing::Test {
protected:
    void TearDown() override {
        m_delegate.reset();
        if (m_server) {
            m_server->stop();
        }
        e2e::removeRunFolder(m_folder);
    }

    // The local market (with `extra` options) and the terminal at its login window, then "券商登录", the
    // chooser's search for the demo broker and its pick: the broker login window with its sites.
    BrokerLoginViewController* openBrokerLogin(std::vector<std::string> extra = {}) {
        m_folder = e2e::freshRunFolder("kq-e2e-broker-");
        Bundle::setResourcesPath(kq::test::sourceRoot() / "resources");
        const fs::path localMarket = kq::test::buildRoot() / KQ_LOCALMARKET_BINARY;
        m_server = std::make_unique<e2e::LocalMarketProcess>(m_folder, localMarket.c_str(), std::move(extra));
        m_ready = m_server->waitUntilReady();
        if (m_ready.empty()) {
            ADD_FAILURE() << "the local market did not start";
            return nullptr;
        }
        // The terminal fetches its market-data sites from the configuration host, as in scripts/run.sh.
        const std::string api = e2e::pointTerminalAt(m_folder, m_ready, false);
        std::ofstream(m_folder / "XDG_CONFIG_HOME" / "kqterminal" / "HttpApi.ini", std::ios::app)
            << "[trade]\nmodulus=" << m_ready.at("KQ_LOCALMARKET_BROKER_MODULUS")
            << "\nexponent=" << m_ready.at("KQ_LOCALMARKET_BROKER_EXPONENT") << "\n";
        m_delegate = e2e::startTerminal();
        // The broker's notice of the day counts as declined: its panel would hold the roads' clicks.
        KQAppHaveRead::defaultRead().saveToUserID(std::nullopt, DateUtils::dateFromFormatter("yyyy-MM-dd"),
                                                  std::string_view("YES"));
        auto* passport = dynamic_cast<LoginViewController*>(m_delegate->loginWindow()->screen());
        if (!passport) {
            ADD_FAILURE() << "no passport login window";
            return nullptr;
        }
        KQBrokerCerefListViewController* chooser = nullptr;
        e2e::Steps steps = {
            {"the broker chooser opens",
             [&] {
                 return (chooser = ViewController::shownOfType<KQBrokerCerefListViewController>()) != nullptr;
             }},
            {"typing the local broker's number",
             [&] {
                 chooser->searchField()->clear();
                 QTest::keyClicks(chooser->searchField(), QStringLiteral("KQL001"));
                 return true;
             }},
            {"the search finds the local broker",
             [&] {
                 return chooser->isSearchShown() && !chooser->searchRecordVC()->dataSource().empty() &&
                        chooser->searchRecordVC()->dataSource().front()->ceref == "KQL001";
             }},
            {"picking the local broker", [&] { return chooser->searchRecordVC()->tableViewAction(0), true; }},
        };
        if (const std::string failed =
                e2e::clickThroughSteps(passport->loginView()->brokerLoginButton(), steps, 60s);
            !failed.empty()) {
            ADD_FAILURE() << "chooser step not taken: " << failed;
            return nullptr;
        }
        BrokerLoginViewController* broker = nullptr;
        const bool shown = pumpUntil(
            [&] {
                broker = dynamic_cast<BrokerLoginViewController*>(m_delegate->loginWindow()->screen());
                return broker && broker->brokerLoginView()->siteTag() == BrokerLoginView::kSitesLoaded;
            },
            30s);
        if (!shown) {
            ADD_FAILURE() << "no broker login window with its sites";
            return nullptr;
        }
        EXPECT_EQ(AppUser::defaultUser().org(), std::optional<std::string>(org()));
        return broker;
    }

    void logInWithTradeAccount(BrokerLoginViewController& broker, bool acceptAgreement = true) {
        // The broker's disclaimer counts as shown to this account (the screens' tests show it once): its
        // panel and the US agreement's would otherwise run one inside the other.
        KQAppHaveRead::defaultRead().saveToUserID(m_ready.at("KQ_LOCALMARKET_BROKER_ACCOUNT"),
                                                  BrokerLoginViewController::kDisclaimerKey,
                                                  std::string_view("YES"), std::string_view(org()));
        if (acceptAgreement) {
            e2e::acceptUSAgreementWhenAsked();
        }
        BrokerLoginView* form = broker.brokerLoginView();
        form->userNameTextField()->setText(
            QString::fromStdString(m_ready.at("KQ_LOCALMARKET_BROKER_ACCOUNT")));
        form->passwordTextField()->setText(QStringLiteral("888888"));
        QTest::mouseClick(form->loginButton(), Qt::LeftButton);
    }

    bool mainWindowShown() {
        return m_delegate->mainScreens() != nullptr && m_delegate->isMainWindowVisible();
    }
    std::string org() const { return m_ready.at("KQ_LOCALMARKET_BROKER_ORG"); }

    // Whether the trading window is the shown mode and its account column names the demo account.
    void expectTradingWindowWithTheAccount() {
        MainScreens& screens = *m_delegate->mainScreens();
        EXPECT_EQ(
            screens.modeBar().viewControllerAtIndex(screens.modeBar().selecteIndex()),
            screens.modeBar().viewControllerForIdentifier(ModeNavigationViewController::kIdentifierTrade));
        auto* window = dynamic_cast<MainTradeViewController*>(
            screens.modeBar().viewControllerForIdentifier(ModeNavigationViewController::kIdentifierTrade));
        ASSERT_NE(window, nullptr);
        auto* account =
            dynamic_cast<HoldingBaseInforViewController*>(window->child(TradeWindowSlot::AccountColumn));
        ASSERT_NE(account, nullptr);
        const QString number = QString::fromStdString(m_ready.at("KQ_LOCALMARKET_BROKER_ACCOUNT"));
        EXPECT_TRUE(pumpUntil(
            [&] { return account->realPanel()->accountPopUp()->currentText().contains(number); }, 20s))
            << account->realPanel()->accountPopUp()->currentText().toStdString();
    }

    fs::path m_folder;
    std::unique_ptr<e2e::LocalMarketProcess> m_server;
    std::map<std::string, std::string> m_ready;
    std::unique_ptr<AppDelegate> m_delegate;
};

TEST_F(BrokerLoginEndToEndTest, TradeAccountLogsInToTheBrokerAndMarketData) {
    AnsweredAlerts alerts;
    BrokerLoginViewController* broker = openBrokerLogin();
    ASSERT_NE(broker, nullptr);
    // Before the click: the site file fetched from the local market, read, and its server chosen by the
    // speed test.
    ASSERT_TRUE(pumpUntil([&] { return broker->bestRealServer() != nullptr; }, 30s)) << "no server chosen";
    EXPECT_EQ(broker->bestRealServer()->key(), "local");
    EXPECT_EQ(broker->bestRealServer()->port(), std::stoi(m_ready.at("KQ_LOCALMARKET_MD_PORT")));
    EXPECT_TRUE(fs::exists(m_folder / "XDG_CACHE_HOME" / "kqterminal" / "bin" / "VUV_Internet.ini"));
    logInWithTradeAccount(*broker);
    ASSERT_TRUE(pumpUntil([&] { return mainWindowShown(); }, 90s)) << "no main window";
    AppUser& user = AppUser::defaultUser();
    EXPECT_EQ(user.loginType(), AppUser::kLoginBroker);
    EXPECT_EQ(user.currTradeOrg(), std::optional<std::string>(org()));
    const auto record = user.findTradeUser(org());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isTradeLogin());
    // Logged in to market data with the same account: the server gave it its rights.
    EXPECT_TRUE(user.UAPID() && !user.UAPID()->empty());
    expectTradingWindowWithTheAccount();
    EXPECT_FALSE(alerts.saw(std::string(KQBaseLoginViewController::kTextBlindOrdersOnly)));
    // The local broker's settings show its notices: the mode bar has their button, with its picture.
    MainTabView* tabs = m_delegate->mainScreens()->modeBar().tabView();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->pushMsgButton()->isVisibleTo(tabs));
    EXPECT_FALSE(tabs->pushMsgButton()->image().isNull());
}

TEST_F(BrokerLoginEndToEndTest, VisitorLogsInToMarketDataOnly) {
    AnsweredAlerts alerts;
    BrokerLoginViewController* broker = openBrokerLogin();
    ASSERT_NE(broker, nullptr);
    e2e::acceptUSAgreementWhenAsked();
    broker->touristsLoginClicked();
    ASSERT_TRUE(pumpUntil([&] { return mainWindowShown(); }, 90s)) << "no main window";
    const AppUser& user = AppUser::defaultUser();
    EXPECT_EQ(user.loginType(), AppUser::kLoginMarketDataOnly);
    EXPECT_EQ(user.account(), std::optional<std::string>(user.visitorAccount()));
    EXPECT_FALSE(user.currTradeOrg() && !user.currTradeOrg()->empty());
    EXPECT_EQ(user.findTradeUser(org()), nullptr);
}

TEST_F(BrokerLoginEndToEndTest, MarketDataDownOpensWithTradingOnlyAndBlindOrders) {
    AnsweredAlerts alerts(true);
    BrokerLoginViewController* broker = openBrokerLogin({"--market-data", "down"});
    ASSERT_NE(broker, nullptr);
    logInWithTradeAccount(*broker, false);
    const std::string blind(KQBaseLoginViewController::kTextBlindOrdersOnly);
    ASSERT_TRUE(pumpUntil([&] { return mainWindowShown() && alerts.saw(blind); }, 120s))
        << "main window " << mainWindowShown() << ", alerts " << alerts.texts.size();
    const AppUser& user = AppUser::defaultUser();
    EXPECT_EQ(user.currTradeOrg(), std::optional<std::string>(org()));
    ASSERT_NE(user.findTradeUser(org()), nullptr);
    EXPECT_TRUE(user.findTradeUser(org())->isTradeLogin());
    expectTradingWindowWithTheAccount();
}

}  // namespace
}  // namespace kq
