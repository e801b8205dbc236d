// The trade login on one machine: the local market as a process of its own, the terminal's shell here. From
// the mode bar's "交易" through the trading window's add-broker button and the chooser to the demo broker's
// login; then a second login of the same account elsewhere kicks this one off.
#include "e2e/LinksStopAtExit.h"
#include "e2e/LocalBrokerLogin.h"
#include "e2e/LocalMarketSession.h"

#include "app/MainScreens.h"
#include "app/MainViewController.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/trade/account/ui/HoldingBaseInforViewController.h"
#include "features/trade/account/ui/UserHoldingDataView.h"
#include "features/trade/ui/BuySellandKineViewController.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/TradeTipinforView.h"
#include "features/tradelogin/ui/KQBrokerCerefListViewController.h"
#include "features/tradelogin/ui/TradeLoginView2.h"
#include "features/tradelogin/ui/TradeLoginViewController.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "foundation/UserTradeAccountInfor.h"
#include "foundation/VEZServicePackage.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqLogin.h"
#include "ui/ModalLoop.h"
#include "ui/controls/KQMyPopUpButton.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <set>

namespace fs = std::filesystem;

namespace kq {
namespace {

using namespace std::chrono_literals;
using e2e::pumpUntil;

TEST(TradeLoginEndToEndTest, TradingModeAddsTheDemoBrokerAndLogsIn) {
    const fs::path folder = e2e::freshRunFolder("kq-e2e-trade-");
    Bundle::setResourcesPath(kq::test::sourceRoot() / "resources");
    const fs::path localMarket = kq::test::buildRoot() / KQ_LOCALMARKET_BINARY;
    e2e::LocalMarketProcess server(folder, localMarket.c_str());
    const auto ready = server.waitUntilReady();
    ASSERT_FALSE(ready.empty()) << "the local market did not start";
    const std::string api = e2e::pointTerminalAt(folder, ready);
    // As scripts/run.sh adds them: the configuration server and the local broker's public key.
    std::ofstream(folder / "XDG_CONFIG_HOME" / "kqterminal" / "HttpApi.ini", std::ios::app)
        << "[config]\nhost=" << api << "\n[trade]\norg=" << ready.at("KQ_LOCALMARKET_BROKER_ORG")
        << "\nmodulus=" << ready.at("KQ_LOCALMARKET_BROKER_MODULUS")
        << "\nexponent=" << ready.at("KQ_LOCALMARKET_BROKER_EXPONENT") << "\n";
    auto delegate = e2e::startTerminal();
    e2e::logInDemo(*delegate);
    ASSERT_TRUE(pumpUntil([&] { return delegate->mainScreens() != nullptr; }, 60s)) << "no main window";
    MainScreens& screens = *delegate->mainScreens();
    const auto packageCount = [] {
        return AppUser::defaultUser().servicePackages().value_or(AppUser::ServicePackages()).size();
    };
    const size_t packagesBefore = packageCount();
    int packageChanges = 0;
    const auto packagesToken =
        AppUser::defaultUser().addObserver(std::string(AppUser::kKeyServicePackages),
                                           [&packageChanges](const Notification&) { ++packageChanges; });
    std::vector<std::string> successes;
    const auto token = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationTradeLoginSuccess),
        [&](const Notification& note) { successes.push_back(note.userInfo.value("info", "")); });

    // "交易": the trading window, whose account column offers to add a broker.
    screens.modeBar().changeSelectedWithTabIndex(4);
    auto* window = dynamic_cast<MainTradeViewController*>(screens.modeBar().viewControllerAtIndex(4));
    ASSERT_NE(window, nullptr);
    auto* account =
        dynamic_cast<HoldingBaseInforViewController*>(window->child(TradeWindowSlot::AccountColumn));
    ASSERT_NE(account, nullptr);
    auto* addButton = account->addCompanyCell()->findChild<QPushButton*>(QStringLiteral("addCompanyButton"));
    ASSERT_NE(addButton, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return addButton->isVisible(); }, 30s));
    KQBrokerCerefListViewController* chooser = nullptr;
    const auto found = [&](const char* text) {
        return chooser->searchField()->text() == QString::fromUtf8(text) && chooser->isSearchShown() &&
               !chooser->searchRecordVC()->dataSource().empty() &&
               chooser->searchRecordVC()->dataSource().front()->ceref == "KQL001";
    };
    const auto type = [&](const char* text) {
        chooser->searchField()->clear();
        QTest::keyClicks(chooser->searchField(), QString::fromUtf8(text));
    };
    e2e::Steps steps = {
        {"the broker chooser opens",
         [&] {
             return (chooser = ViewController::shownOfType<KQBrokerCerefListViewController>()) != nullptr;
         }},
        {"typing the number", [&] { return type("KQL001"), true; }},
        {"the number finds the local broker", [&] { return found("KQL001"); }},
        {"typing the pinyin", [&] { return type("bendi"), true; }},
        {"the pinyin finds the local broker", [&] { return found("bendi"); }},
        {"picking the local broker", [&] { return chooser->searchRecordVC()->tableViewAction(0), true; }},
        {"the login form has its sites", [&] { return e2e::brokerLoginFormReady(); }},
        {"sending the login", [&] { return e2e::submitLocalBrokerLogin(ready), true; }},
        {"the login panel closes",
         [&] { return ViewController::shownOfType<TradeLoginViewController>() == nullptr; }},
    };
    ASSERT_EQ(e2e::clickThroughSteps(addButton, steps, 60s), "");

    EXPECT_EQ(successes, std::vector<std::string>{ready.at("KQ_LOCALMARKET_BROKER_ORG")});
    const std::string org = ready.at("KQ_LOCALMARKET_BROKER_ORG");
    const std::string accountNumber = ready.at("KQ_LOCALMARKET_BROKER_ACCOUNT");
    ASSERT_TRUE(pumpUntil(
        [&] {
            return account->realPanel()->accountPopUp()->currentText().contains(
                QString::fromStdString(accountNumber));
        },
        10s))
        << account->realPanel()->accountPopUp()->currentText().toStdString();
    EXPECT_EQ(window->selection().org(), org);
    // The trade account is bound to the passport, and the broker's answer is taken: its packages join the
    // user's, each listed once (the market-data login granted the same ones).
    const auto& bound = MainViewController::shareInstance().binding().bindBrokerArray();
    EXPECT_NE(std::find(bound.begin(), bound.end(), org + "." + accountNumber), bound.end());
    EXPECT_TRUE(pumpUntil([&] { return packageChanges > 0; }, 10s)) << "no answer to the binding";
    EXPECT_GE(packageCount(), packagesBefore);
    std::set<int32_t> packageIds;
    for (const auto& package :
         AppUser::defaultUser().servicePackages().value_or(AppUser::ServicePackages())) {
        EXPECT_TRUE(packageIds.insert(package->packID()).second) << package->packID() << " listed twice";
    }
    // The order panel's strip shows the broker's last login.
    auto* panel = dynamic_cast<BuySellandKineViewController*>(window->child(TradeWindowSlot::OrderPanel));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->strip()->lastLoginText().startsWith(QStringLiteral("上次登录时间")))
        << panel->strip()->lastLoginText().toStdString();

    // The same account logs in elsewhere: the broker kicks this session off. One message, the area cleaned,
    // no password left in the account record.
    const auto record = AppUser::defaultUser().findTradeUser(org);
    ASSERT_NE(record, nullptr);
    const uint16_t port = static_cast<uint16_t>(std::stoi(ready.at("KQ_LOCALMARKET_BROKER_PORT")));
    const std::shared_ptr<TradeProxy> kicked = e2e::terminalTradeSessions().getTradeComObject(org);
    ASSERT_NE(kicked, nullptr);
    std::shared_ptr<TradeProxy> elsewhere = TradeProxy::create(org);
    std::atomic<bool> secondLogin{false};
    DispatchQueue::global()->async([&] {
        std::string message;
        if (elsewhere->connectToHost(*ServerHost::serverWithHost("127.0.0.1", port), &message)) {
            auto request = std::make_shared<ReqLogin>();
            request->setMsgnum(elsewhere->nextMsgnum());
            request->setUser_id(accountNumber);
            request->setPassword(std::string("888888"));
            request->setTerminal_type(std::string("MAC"));
            secondLogin = elsewhere->tradeLogins(request);
        }
    });
    // The kicked session's prompt runs modally once the notice has been handled: answer it unconfirmed from
    // a timer, which also runs inside modal loops.
    std::vector<std::string> prompts;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (ModalLoop::isRunning()) {
            prompts.push_back(ModalLoop::modalWindow() ? ModalLoop::modalWindow()->objectName().toStdString()
                                                       : "");
            ModalLoop::stop(0);
        }
    });
    closer.start(50);
    ASSERT_TRUE(pumpUntil([&] { return secondLogin && !window->messages().empty(); }, 30s));
    // The kicked session's clean-up and its message are two turns of the main queue: both have come.
    EXPECT_TRUE(pumpUntil(
        [&] { return !record->Loginpassword() && !record->Tradepassword() && !record->loginReq(); }, 30s));
    // A second message would follow the prompt the first one asks, or the kicked link's close: once the
    // prompt has been answered, the link is closed and the main queue has run what they queued, it would
    // have come.
    EXPECT_TRUE(pumpUntil([&] { return !prompts.empty() && !kicked->isConnected(); }, 30s));
    kq::test::drainMainQueue();
    closer.stop();
    EXPECT_EQ(window->messages().size(), 1u);
    EXPECT_FALSE(record->Loginpassword());
    EXPECT_FALSE(record->Tradepassword());
    EXPECT_FALSE(record->loginReq());
    elsewhere->disconnectServer();
    // The password the user typed is in no log line.
    Log::flush();
    std::ifstream logStream(Log::currentFile());
    const std::string log((std::istreambuf_iterator<char>(logStream)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log.find("888888"), std::string::npos);
    delegate.reset();
    server.stop();
    e2e::removeRunFolder(folder);
}

}  // namespace
}  // namespace kq
