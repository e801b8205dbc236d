// The trade login on one machine: the local market as a process of its own, the terminal's shell here. From
// the mode bar's "交易" through the add-brokerage cell and the chooser to the demo broker's login.
#include "e2e/LocalMarketSession.h"

#include "app/MainScreens.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/tradelogin/ui/AddCompanyCell.h"
#include "features/tradelogin/ui/KQBrokerCerefListViewController.h"
#include "features/tradelogin/ui/KQTradeLoginPage.h"
#include "features/tradelogin/ui/TradeLoginView2.h"
#include "features/tradelogin/ui/TradeLoginViewController.h"
#include "foundation/AppUser.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QLineEdit>
#include <QTest>

#include <deque>
#include <functional>

namespace fs = std::filesystem;

namespace kq {
namespace {

using namespace std::chrono_literals;
using e2e::pumpUntil;

TEST(TradeLoginEndToEndTest, TradingModeAddsTheDemoBrokerAndLogsIn) {
    const fs::path folder = fs::temp_directory_path() / ("kq-e2e-trade-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    Bundle::setResourcesPath(fs::path(KQ_RESOURCES_DIR));
    e2e::LocalMarketProcess server(folder, KQ_LOCALMARKET_BIN);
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
    ASSERT_TRUE(pumpUntil([] { return MainScreens::installed() != nullptr; }, 60s)) << "no main window";
    MainScreens& screens = *MainScreens::installed();
    std::vector<std::string> successes;
    const auto token = NotificationCenter::defaultCenter().addObserver(
        std::string(TradeLoginViewController::kNotificationTradeLoginSuccess),
        [&](const Notification& note) { successes.push_back(note.userInfo.value("info", "")); });

    // "交易": the trading page with the add-brokerage cell naming the supported brokerages.
    screens.modeBar().changeSelectedWithTabIndex(4);
    auto* page = dynamic_cast<KQTradeLoginPage*>(screens.modeBar().viewControllerAtIndex(4));
    ASSERT_NE(page, nullptr);
    AddCompanyCell* cell = page->addCompanyCell();
    ASSERT_TRUE(
        pumpUntil([&] { return cell->isVisible() && cell->marqueeText().contains("本地演示券商"); }, 30s))
        << cell->marqueeText().toStdString();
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
    std::deque<std::function<bool()>> steps = {
        [&] { return (chooser = KQBrokerCerefListViewController::current()) != nullptr; },
        [&] { return type("KQL001"), true; },
        [&] { return found("KQL001"); },
        [&] { return type("bendi"), true; },
        [&] { return found("bendi"); },
        [&] { return chooser->searchRecordVC()->tableViewAction(0), true; },
        [&] {
            auto* panel = TradeLoginViewController::current();
            return panel && panel->tradeloginView()->siteTag() == TradeLoginView2::kSitesLoaded;
        },
        [&] {
            auto* form = TradeLoginViewController::current()->tradeloginView();
            form->accountField()->setText(QString::fromStdString(ready.at("KQ_LOCALMARKET_BROKER_ACCOUNT")));
            form->passwordTextField()->setText(QStringLiteral("888888"));
            QTest::mouseClick(form->tradeloginButton(), Qt::LeftButton);
            return true;
        },
        [&] { return TradeLoginViewController::current() == nullptr; },
    };
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        while (!steps.empty() && steps.front()()) {
            steps.pop_front();
        }
    });
    driver.start(20);
    // A click on the cell's search prompt opens the chooser.
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->searchTipsLabel()->geometry().center());
    ASSERT_TRUE(pumpUntil([&] { return steps.empty(); }, 60s)) << steps.size() << " steps left";
    driver.stop();

    EXPECT_EQ(successes, std::vector<std::string>{ready.at("KQ_LOCALMARKET_BROKER_ORG")});
    ASSERT_TRUE(pumpUntil([&] { return !page->accountText().isEmpty(); }, 10s));
    EXPECT_TRUE(
        page->accountText().contains(QString::fromStdString(ready.at("KQ_LOCALMARKET_BROKER_ACCOUNT"))));
    delegate.reset();
    server.stop();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace kq
