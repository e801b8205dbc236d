#pragma once

// The local broker offered to the terminal and logged in to from the trading window, as its user would: the
// add-broker button, the broker chooser's search, the login form.
#include "e2e/LocalMarketSession.h"

#include "app/MainScreens.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/trade/account/ui/HoldingBaseInforViewController.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/tradelogin/ui/KQBrokerCerefListViewController.h"
#include "features/tradelogin/ui/TradeLoginView2.h"
#include "features/tradelogin/ui/TradeLoginViewController.h"
#include "trade/link/TradeInstancetype.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace kq::e2e {

// The API settings of the terminal pointed at `folder` name the local broker that wrote `ready`.
inline void offerLocalBroker(const std::filesystem::path& folder,
                             const std::map<std::string, std::string>& ready) {
    std::ofstream(folder / "XDG_CONFIG_HOME" / "kqterminal" / "HttpApi.ini", std::ios::app)
        << "[trade]\norg=" << ready.at("KQ_LOCALMARKET_BROKER_ORG")
        << "\nmodulus=" << ready.at("KQ_LOCALMARKET_BROKER_MODULUS")
        << "\nexponent=" << ready.at("KQ_LOCALMARKET_BROKER_EXPONENT") << "\n";
}

// The broker panel's login form, once its sites are loaded: the local broker's account and password, sent.
inline bool brokerLoginFormReady() {
    auto* panel = TradeLoginViewController::current();
    return panel && panel->tradeloginView()->siteTag() == TradeLoginView2::kSitesLoaded;
}
inline void submitLocalBrokerLogin(const std::map<std::string, std::string>& ready) {
    auto* form = TradeLoginViewController::current()->tradeloginView();
    form->accountField()->setText(QString::fromStdString(ready.at("KQ_LOCALMARKET_BROKER_ACCOUNT")));
    form->passwordTextField()->setText(QStringLiteral("888888"));
    QTest::mouseClick(form->tradeloginButton(), Qt::LeftButton);
}

// Clicks `button`, then takes `steps` in order, each as soon as it holds (modal panels open on the way, so
// the steps run from a timer of the event loop); false when some are left after `limit`.
inline bool clickThroughSteps(QPushButton* button, std::deque<std::function<bool()>>& steps,
                              std::chrono::milliseconds limit) {
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        while (!steps.empty() && steps.front()()) {
            steps.pop_front();
        }
    });
    driver.start(20);
    QTest::mouseClick(button, Qt::LeftButton);
    const bool done = pumpUntil([&] { return steps.empty(); }, limit);
    driver.stop();
    return done;
}

// Through the trading window's add-broker button and the chooser to the local broker's login.
inline bool logInLocalBroker(MainScreens& screens, const std::map<std::string, std::string>& ready) {
    screens.modeBar().changeSelectedWithTabIndex(4);
    auto* window = dynamic_cast<MainTradeViewController*>(screens.modeBar().viewControllerAtIndex(4));
    auto* account =
        window ? dynamic_cast<HoldingBaseInforViewController*>(window->child(TradeWindowSlot::AccountColumn))
               : nullptr;
    auto* addButton =
        account ? account->addCompanyCell()->findChild<QPushButton*>(QStringLiteral("addCompanyButton"))
                : nullptr;
    if (addButton == nullptr || !pumpUntil([&] { return addButton->isVisible(); }, 30s)) {
        return false;
    }
    KQBrokerCerefListViewController* chooser = nullptr;
    std::deque<std::function<bool()>> steps = {
        [&] { return (chooser = KQBrokerCerefListViewController::current()) != nullptr; },
        [&] { return QTest::keyClicks(chooser->searchField(), QStringLiteral("KQL001")), true; },
        [&] {
            return chooser->isSearchShown() && !chooser->searchRecordVC()->dataSource().empty() &&
                   chooser->searchRecordVC()->dataSource().front()->ceref == "KQL001";
        },
        [&] { return chooser->searchRecordVC()->tableViewAction(0), true; },
        [&] { return brokerLoginFormReady(); },
        [&] { return submitLocalBrokerLogin(ready), true; },
        [&] { return TradeLoginViewController::current() == nullptr; },
    };
    return clickThroughSteps(addButton, steps, 60s) &&
           !TradeInstancetype::shareProxy().tradeObjectMap().empty();
}

}  // namespace kq::e2e
