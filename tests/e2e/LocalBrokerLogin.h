#pragma once

// The local broker offered to the terminal and logged in to from the trading window, as its user would: the
// add-broker button, the broker chooser's search, the login form.
#include "e2e/ClickThroughSteps.h"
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
#include "ui/controls/XQButton.h"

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
    auto* panel = ViewController::shownOfType<TradeLoginViewController>();
    return panel && panel->tradeloginView()->siteTag() == TradeLoginView2::kSitesLoaded;
}
inline void submitLocalBrokerLogin(const std::map<std::string, std::string>& ready) {
    auto* form = ViewController::shownOfType<TradeLoginViewController>()->tradeloginView();
    form->accountField()->setText(QString::fromStdString(ready.at("KQ_LOCALMARKET_BROKER_ACCOUNT")));
    form->passwordTextField()->setText(QStringLiteral("888888"));
    QTest::mouseClick(form->tradeloginButton(), Qt::LeftButton);
}

// Through the trading window's add-broker button and the chooser to the local broker's login. False when a
// step was not taken in time; `failedStep` then names it.
inline bool logInLocalBroker(MainScreens& screens, const std::map<std::string, std::string>& ready,
                             std::string* failedStep = nullptr) {
    const auto fail = [&](std::string step) {
        if (failedStep) {
            *failedStep = std::move(step);
        }
        return false;
    };
    screens.modeBar().changeSelectedWithTabIndex(4);
    auto* window = dynamic_cast<MainTradeViewController*>(screens.modeBar().viewControllerAtIndex(4));
    auto* account =
        window ? dynamic_cast<HoldingBaseInforViewController*>(window->child(TradeWindowSlot::AccountColumn))
               : nullptr;
    auto* addButton =
        account ? account->addCompanyCell()->findChild<QPushButton*>(QStringLiteral("addCompanyButton"))
                : nullptr;
    if (addButton == nullptr || !pumpUntil([&] { return addButton->isVisible(); }, 30s)) {
        return fail("the add-broker button shows");
    }
    KQBrokerCerefListViewController* chooser = nullptr;
    Steps steps = {
        {"the broker chooser opens",
         [&] {
             return (chooser = ViewController::shownOfType<KQBrokerCerefListViewController>()) != nullptr;
         }},
        {"typing the local broker's number",
         [&] { return QTest::keyClicks(chooser->searchField(), QStringLiteral("KQL001")), true; }},
        {"the search finds the local broker",
         [&] {
             return chooser->isSearchShown() && !chooser->searchRecordVC()->dataSource().empty() &&
                    chooser->searchRecordVC()->dataSource().front()->ceref == "KQL001";
         }},
        {"picking the local broker", [&] { return chooser->searchRecordVC()->tableViewAction(0), true; }},
        {"the login form has its sites", [&] { return brokerLoginFormReady(); }},
        {"sending the login", [&] { return submitLocalBrokerLogin(ready), true; }},
        {"the login panel closes",
         [&] { return ViewController::shownOfType<TradeLoginViewController>() == nullptr; }},
    };
    if (std::string failed = clickThroughSteps(addButton, steps, 60s); !failed.empty()) {
        return fail(std::move(failed));
    }
    // The sessions of the terminal running, whoever made it: its owner's or the tests' own.
    const AppDelegate* application = AppDelegate::application();
    if (!application || application->tradeSessions().tradeObjectMap().empty()) {
        return fail("a trade session is open");
    }
    return true;
}

}  // namespace kq::e2e
