/*
 * Drives the trade login screens against a local market that the fixture starts for every test.
 * Set-up points the process-wide singletons (host names, CA file, security settings, user,
 * brokerage directory) at that market, and tear-down puts them back or clears them, so tests can
 * share one process. The screens take their trade sessions and saved accounts from one environment
 * built by the fixture, while the checks read the same state through the singletons and the broker
 * desk. Work that finishes later is awaited by pumping events until a condition holds or a time
 * limit passes, then asserting on the outcome.
 */
#include "EnglishScreens.h"
#include "ScreenTest.h"

#include "features/login/core/KQAppAccount.h"
#include "features/tradelogin/core/KQBrokerCerefListReader.h"
#include "features/tradelogin/ui/AddCompanyCell.h"
#include "features/tradelogin/ui/KQBrokerCerefListViewController.h"
#include "features/tradelogin/ui/KQTradeLoginPage.h"
#include "features/tradelogin/ui/KQlistViewController.h"
#include "features/tradelogin/ui/TradeLoginView2.h"
#include "features/tradelogin/ui/TradeLoginViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/KQAppConfig.h"
#include "foundation/KQAppConfigReader.h"
#include "foundation/ServerHost.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/LocalMarket.h"
#include "net/KQSecurityContext.h"
#include "platform/Environment.h"
#include "platform/HttpClient.h"
#include "platform/NotificationCenter.h"
#include "support/LocalMarketStart.h"
#include "support/TradeEnvironments.h"
#include "support/TradeSessionsEnd.h"
#include "trade/link/KQTradeAccountStore.h"
#include "trade/link/TradeInstancetype.h"
#include "ui/controls/ElidedLabel.h"
#include "ui/controls/KQLoopView.h"
#include "ui/controls/KQMyCheckBox.h"
#include "ui/controls/KQMyTextField.h"
#include "ui/controls/KQSuggestionWindow.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// The terminal's folders for this binary: the directory and the saved accounts are process-wide.
const std::filesystem::path& processFolder() {
    // The function-local static keeps the folder in place until the process exits, so paths handed
    // out through the overrides stay valid for every test.
    static TempDir folder;
    // Initialising a static runs the lambda on the first call only; later calls just return the
    // path. The folder is declared first because the lambda builds its paths from it.
    static const bool set = [] {
        for (const auto& [variable, name] :
             {std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_DATA_HOME", "data"},
              std::pair{"XDG_CONFIG_HOME", "config"}}) {
            Environment::setOverride(variable, (folder / name).string());
        }
        return true;
    }();
    (void)set;
    return folder.path();
}
// Binding this reference during static initialisation calls processFolder() ahead of the test
// bodies, so the overrides are set before a test asks for a cache, data or configuration folder.
const auto& kFolders = processFolder();

// The trade accounts in the login's saved-account store, as the application installs them.
class SavedTradeAccounts : public KQTradeAccountStore {
public:
    // The store answers with an optional; an organisation without an answer becomes an empty list,
    // so callers handle one kind of "none".
    std::vector<std::string> accountsForOrg(const std::string& org) override {
        return KQAppAccount::defaultAccount()
            .queryAllAccountForOrg(org, KQAppAccount::kTypeBroker)
            .value_or(std::vector<std::string>{});
    }
    void saveAccount(const std::string& account, const std::string& org) override {
        // Passing nullopt in the password's place means a trade account is remembered by its
        // number and organisation alone.
        KQAppAccount::defaultAccount().saveAccount(account, std::nullopt, org, KQAppAccount::kTypeBroker);
    }
    void deleteAccount(const std::string& account, const std::string& org) override {
        KQAppAccount::defaultAccount().deleteAccount(account, org, KQAppAccount::kTypeBroker);
    }
};

class TradeLoginScreensTest : public ScreenTest {
protected:
    // The order matters: the market has to run before its address, certificate and modulus can be
    // read, the hosts must be set before the configuration is requested, and the directory is read
    // only after its download. A fatal assertion here skips the test body, but TearDown still
    // runs.
    void SetUp() override {
        ScreenTest::SetUp();
        // The user is a process-wide singleton, so the state left by an earlier test is dropped
        // before this test's values go in.
        AppUser::resetForTesting();
        AppUser::defaultUser().setStatus(2);
        AppUser::defaultUser().setLedrinox(true);
        std::string error;
        // m_adjustMarket is read here and not again, so a derived fixture has to assign it before
        // calling this SetUp.
        m_market = startLocalMarket(m_dir / "lm", &error, m_adjustMarket);
        ASSERT_TRUE(m_market) << error;
        // The desk is borrowed from the market: the pointer is usable only while m_market holds
        // its object.
        m_desk = m_market->broker();
        // Remembered so that TearDown can put back the CA file that was in force before the
        // market's own certificate replaced it.
        m_previousCa = HttpClient::caFile();
        HttpClient::setCaFile(m_market->caCertFile().string());
        const std::string base = m_market->apiBaseUrl();
        const std::string host = base.substr(base.find("://") + 3);
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiTestHost = host;
        ResponseServersDomain::setHosts(hosts);
        ResponseServersDomain::setTestEnvironment(true);
        KQAppConfigReader::setConfigServerHostOfRun(host);
        KQSecurityContext::Settings keys;
        // The modulus comes from the running desk, so both ends work with the same key; TearDown
        // replaces these settings with empty ones.
        keys.modulusHex = m_desk->modulusHex();
        KQSecurityContext::setDefaultSettings(keys);
        AppUser::defaultUser().setTrade_env(m_desk->settings().env);
        // The application configuration names the supported brokerages, as the login reads it.
        auto config = KQAppConfig::create();
        // Two flags keep "answered" apart from "accepted": a refused request ends the wait at once
        // and fails on the second assertion, instead of using up the full 20 seconds.
        bool done = false;
        bool accepted = false;
        config->requestConfigFromServerWithCompletion([&](bool ok) {
            accepted = ok;
            done = true;
        });
        ASSERT_TRUE(pumpEventsUntil([&] { return done; }, 20s));
        ASSERT_TRUE(accepted);
        // Installed only once the request was accepted, so screens made by a test find a
        // configuration that has been filled from the server.
        AppUser::defaultUser().setAppConfig(config);
        auto& directory = KQBrokerCerefListReader::reader();
        // Each test fetches the directory afresh.
        UserDefaults::standardUserDefaults().removeObjectForKey(KQBrokerCerefListReader::kVersionKey);
        // The flag is still true from the configuration request; without clearing it the next wait
        // would return before the download ended.
        done = false;
        directory.downloadFileWithCompletion([&] { done = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return done; }, 20s));
        // The download's completion carries no result, so the return value of readFile() is what
        // tells whether the directory could be loaded.
        ASSERT_TRUE(directory.readFile());
        // The observer captures this, so its token is kept in a member and released first thing in
        // TearDown. A notification without "info" is recorded as an empty string, which still
        // counts as a success in the list.
        m_successToken = NotificationCenter::defaultCenter().addObserver(
            std::string(kNotificationTradeLoginSuccess),
            [this](const Notification& note) { m_successes.push_back(note.userInfo.value("info", "")); });
    }

    // Runs in roughly the reverse order of SetUp: the observer goes first, the sessions end while
    // the desk they talk to still exists, and the market stops only after the hosts and CA file no
    // longer refer to it.
    void TearDown() override {
        m_successToken.reset();
        // m_desk is null when the market failed to start, since SetUp then ended before assigning
        // it; the sessions are ended without a peer in that case.
        endTradeSessions(m_sessions, m_desk ? &m_desk->peer() : nullptr);
        KQSecurityContext::setDefaultSettings({});
        KQAppConfigReader::setConfigServerHostOfRun({});
        ResponseServersDomain::setHosts({});
        ResponseServersDomain::setTestEnvironment(false);
        HttpClient::setCaFile(m_previousCa);
        if (m_market) {
            m_market->stop();
        }
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    std::string org() const { return m_desk->settings().org; }

    // Screens made from separate calls within one test still share the same session registry and
    // account store, because both are members of the fixture.
    TradeLoginEnvironment tradeLogin() { return tradeLoginEnvironment(m_sessions, m_accounts); }

    // Changes the local market's settings before it starts (none: its defaults).
    std::function<void(localmarket::LocalMarketSettings&)> m_adjustMarket;
    // The test's own registry, as the shell hands the login screens the process's.
    TradeInstancetype m_sessions;
    std::shared_ptr<KQTradeAccountStore> m_accounts = std::make_shared<SavedTradeAccounts>();
    std::unique_ptr<localmarket::LocalMarket> m_market;
    // Not owned; it points into m_market.
    localmarket::BrokerDesk* m_desk = nullptr;
    std::string m_previousCa;
    // The "info" value of each login-success notification, in order of arrival. Comparing the
    // whole list also catches a notification sent twice.
    std::vector<std::string> m_successes;
    ObserverToken m_successToken;
};

// "交易" → add-brokerage cell → chooser (by CE number, then by pinyin) → the demo broker → trade-only panel →
// the demo account logs in; the panel closes and the page shows the broker and the account.
TEST_F(TradeLoginScreensTest, TradingPageAddsTheDemoBrokerAndLogsIn) {
    KQTradeLoginPage page(tradeLogin());
    page.view()->resize(800, 600);
    page.view()->show();
    ASSERT_TRUE(
        pumpEventsUntil([&] { return page.addCompanyCell()->marqueeText().contains("本地演示券商"); }, 10s));
    EXPECT_TRUE(page.addCompanyCell()->isVisible());
    saveShot(*page.addCompanyCell(), "tradelogin_add_brokerage_cell");

    // Filled in by the first step below and used by the later ones, which is why the helpers
    // capture it by reference and must not run before that step has succeeded.
    KQBrokerCerefListViewController* chooser = nullptr;
    const auto results = [&]() -> const KQBrokerCerefListReader::Records& {
        return chooser->searchRecordVC()->dataSource();
    };
    // Builds a step rather than typing at once. The text pointer is captured by value because the
    // parameter is gone by the time the step runs; the string literals it points to outlive the
    // driver.
    const auto typed = [&](const char* text) {
        return [&, text] {
            // Clearing first makes the second query replace the first; otherwise the field would
            // read "KQL001bendi".
            chooser->searchField()->clear();
            QTest::keyClicks(chooser->searchField(), QString::fromUtf8(text));
            return true;
        };
    };
    const auto foundDemo = [&] {
        return chooser->isSearchShown() && !results().empty() && results().front()->ceref == "KQL001";
    };
    // Steps that act return true, and steps that wait return whether the awaited state has come.
    // The list is in place before addBroker() is called, so its first step is the one that notices
    // the chooser.
    StepDriver driver({
        [&] { return (chooser = ViewController::shownOfType<KQBrokerCerefListViewController>()) != nullptr; },
        [&] {
            saveShot(*chooser->view(), "tradelogin_chooser_history");
            chooser->selectTab(KQBrokerCerefListViewController::kTabSupport);
            saveShot(*chooser->view(), "tradelogin_chooser_common");
            chooser->selectTab(KQBrokerCerefListViewController::kTabRecord);
            saveShot(*chooser->view(), "tradelogin_chooser_all");
            return true;
        },
        typed("KQL001"),
        foundDemo,
        typed("bendi"),
        [&] { return foundDemo() && chooser->searchField()->text() == "bendi"; },
        [&] {
            saveShot(*chooser->view(), "tradelogin_chooser_results");
            chooser->searchRecordVC()->tableViewAction(0);
            return true;
        },
        [&] {
            // The panel may not be on show yet, so the null check comes before its site state is
            // read. The login step that follows relies on both having held.
            auto* panel = ViewController::shownOfType<TradeLoginViewController>();
            return panel && panel->tradeloginView()->siteTag() == TradeLoginView2::kSitesLoaded;
        },
        [&] {
            auto* form = ViewController::shownOfType<TradeLoginViewController>()->tradeloginView();
            saveShot(*form, "tradelogin_panel_sites_loaded");
            form->accountField()->setText(QString::fromStdString(m_desk->settings().account));
            form->passwordTextField()->setText(QString::fromStdString(m_desk->settings().password));
            QTest::mouseClick(form->tradeloginButton(), Qt::LeftButton);
            return true;
        },
        [&] { return ViewController::shownOfType<TradeLoginViewController>() == nullptr; },
    });
    // Opens the chooser that the steps above are waiting for; everything from picking the broker
    // to logging in is then done by the driver while events are pumped.
    page.addBroker();
    ASSERT_TRUE(pumpEventsUntil([&] { return driver.finished(); }, 30s)) << driver.left() << " steps left";
    // Exactly one success is expected, and it names the organisation that logged in.
    EXPECT_EQ(m_successes, std::vector<std::string>{org()});
    EXPECT_EQ(AppUser::defaultUser().currTradeOrg(), org());
    EXPECT_TRUE(page.accountText().contains(QString::fromStdString(m_desk->settings().account)))
        << page.accountText().toStdString();
    EXPECT_FALSE(page.addCompanyCell()->isVisible());
    saveShot(*page.view(), "tradelogin_trading_page_logged_in");
    // The account is remembered, without any password.
    const auto saved =
        KQAppAccount::defaultAccount().queryAllAccountInfoForOrg(org(), KQAppAccount::kTypeBroker);
    ASSERT_TRUE(saved && !saved->empty());
    for (const auto& info : *saved) {
        // The password is optional, so either no value or an empty one passes; a stored, non-empty
        // one fails with the account's number in the message.
        EXPECT_FALSE(info.password && !info.password->empty()) << info.account;
    }
    EXPECT_FALSE(KQAppAccount::defaultAccount().queryPasswordOfAccount(m_desk->settings().account, org(),
                                                                       KQAppAccount::kTypeBroker));
    // The history now holds the pick.
    EXPECT_TRUE(KQBrokerCerefListReader::reader().modelOfCeref("KQL001"));
    // Looks through the whole history instead of its first entry, so the check does not depend on
    // where the pick was placed.
    bool inHistory = false;
    for (const auto& record : KQBrokerCerefListReader::reader().historyRecords()) {
        inHistory = inHistory || record->ceref == "KQL001";
    }
    EXPECT_TRUE(inHistory);
}

// An unsupported row is found by a pinyin search, compared in colour with the same record in
// another list, and then picked without effect. The second half checks that a query removed
// quickly enough never becomes a search.
TEST_F(TradeLoginScreensTest, ChooserDimsUnsupportedRowsAndRefusesTheirPick) {
    KQBrokerCerefListViewController chooser(AppSetting::defaultSetting());
    chooser.view()->resize(KQBrokerCerefListViewController::kWidth, KQBrokerCerefListViewController::kHeight);
    chooser.view()->show();
    bool picked = false;
    chooser.setCompletionHandle([&](const KQBrokerCerefRecord&) { picked = true; });
    QTest::keyClicks(chooser.searchField(), QStringLiteral("zheng"));
    ASSERT_TRUE(pumpEventsUntil(
        [&] { return chooser.isSearchShown() && !chooser.searchRecordVC()->dataSource().empty(); }, 30s));
    const auto& rows = chooser.searchRecordVC()->dataSource();
    // The rest of the test needs an unsupported broker in the first row; the demo broker there
    // would make the colour and the refusal meaningless.
    ASSERT_NE(rows.front()->ceref, "KQL001");
    // The same record is asked of two lists, so a difference in colour comes from how the list
    // treats it and not from the record itself.
    const QColor dimmed = chooser.searchRecordVC()->rowColor(rows.front());
    const QColor plain = chooser.supportVC()->rowColor(rows.front());
    EXPECT_NE(dimmed, plain);
    saveShot(*chooser.view(), "tradelogin_chooser_results_unsupported");
    chooser.searchRecordVC()->tableViewAction(0);
    EXPECT_FALSE(picked);
    // Typing and deleting within the quiet time starts no search.
    const int before = chooser.searchesStarted();
    chooser.searchField()->clear();
    // The results of "zheng" have to be gone first; otherwise the last expectation could not tell
    // them from results of "ab".
    ASSERT_TRUE(pumpEventsUntil([&] { return !chooser.isSearchShown(); }, 30s));
    QTest::keyClicks(chooser.searchField(), QStringLiteral("ab"));
    chooser.searchField()->clear();
    // Waits until no typed text is pending, the point after which a search for it can no longer be
    // on its way, and only then compares the counts.
    ASSERT_TRUE(pumpEventsUntil([&] { return !chooser.isSearchTextPending(); }, 30s));
    EXPECT_EQ(chooser.searchesStarted(), before);
    EXPECT_FALSE(chooser.isSearchShown());
}

TEST_F(TradeLoginScreensTest, TradeOnlyPanelStatesAndSavedAccounts) {
    auto& store = KQAppAccount::defaultAccount();
    // A password is passed on purpose: the check further down that none can be queried shows that
    // the store drops it for broker accounts.
    store.saveAccount("80000002", std::string("not-kept"), org(), KQAppAccount::kTypeBroker);
    // Saved second, so this account is the most recent and the one the panel should fill in.
    store.saveAccount(m_desk->settings().account, std::nullopt, org(), KQAppAccount::kTypeBroker);
    auto controller = std::make_shared<TradeLoginViewController>(org(), tradeLogin());
    auto* form = controller->tradeloginView();
    form->resize(TradeLoginView2::kWidth, TradeLoginView2::kHeight);
    form->show();
    // The most recently used account first; the store keeps no trade password.
    ASSERT_EQ(controller->savedAccounts().size(), 2);
    EXPECT_EQ(form->accountField()->text().toStdString(), m_desk->settings().account);
    EXPECT_FALSE(store.queryPasswordOfAccount("80000002", org(), KQAppAccount::kTypeBroker));
    // The button at the right of the account field belongs to the list of saved accounts: it shows
    // here with two of them and is hidden at the end of the test when none is left.
    EXPECT_TRUE(form->userNameTextField()->rightButton()->isVisibleTo(form));
    saveShot(*form, "tradelogin_panel_loading");
    ASSERT_TRUE(pumpEventsUntil([&] { return form->siteTag() == TradeLoginView2::kSitesLoaded; }, 10s));
    EXPECT_TRUE(form->siteTitle().endsWith(" > "));
    ASSERT_EQ(form->mServersArray().size(), 1u);
    EXPECT_EQ(form->mServerHosty()->port(), m_desk->port());
    controller->showAccountSuggestion();
    ASSERT_TRUE(pumpEventsUntil([&] { return controller->tradesuggestionWindow()->isShown(); }, 30s));
    saveShot(*controller->tradesuggestionWindow(), "tradelogin_panel_saved_accounts");
    // Closed before the site list is opened, so each picture and each isShown() check concerns a
    // single popup.
    controller->tradesuggestionWindow()->remove();
    form->changeSiteActionClicked();
    ASSERT_TRUE(pumpEventsUntil([&] { return form->serverWindow()->isShown(); }, 30s));
    saveShot(*form->serverWindow(), "tradelogin_panel_site_list");
    form->serverWindow()->remove();

    // A refused password: the panel stays open with the broker's message; an empty password is refused first.
    form->passwordTextField()->setText(QStringLiteral("000000"));
    controller->requestFromServer();
    // The button is disabled as soon as the request is made and enabled again when the attempt is
    // over, so its state serves below as the sign that the broker has answered.
    EXPECT_FALSE(form->tradeloginButton()->isEnabled());
    ASSERT_TRUE(pumpEventsUntil([&] { return form->tradeloginButton()->isEnabled(); }, 20s));
    // A refused login must leave no trade user behind for the organisation.
    EXPECT_FALSE(AppUser::defaultUser().findTradeUser(org()));
    saveShot(*form, "tradelogin_panel_after_error");

    // Deleting both saved accounts empties and focuses the field.
    controller->actionFromStringValue(QStringLiteral("80000002"), 1);
    controller->actionFromStringValue(QString::fromStdString(m_desk->settings().account), 0);
    EXPECT_TRUE(form->accountField()->text().isEmpty());
    EXPECT_FALSE(form->userNameTextField()->rightButton()->isVisibleTo(form));
}

// The panel and the page are made with the whole log-in or not at all: a panel without its saved accounts, or
// a page without the brokers' panels its chooser runs, is its maker's fault, told at once.
TEST_F(TradeLoginScreensTest, APanelOrPageMadeWithoutAPieceOfItsLoginFails) {
    TradeLoginEnvironment noAccounts = tradeLogin();
    // Only this copy of the environment loses its store; the fixture's m_accounts keeps its own
    // reference.
    noAccounts.accounts.reset();
    EXPECT_THROW(TradeLoginViewController("NOSUCHORG", noAccounts), std::invalid_argument);
    TradeLoginEnvironment noDifferencePanels = tradeLogin();
    // The accounts stay in place here, so the exception can only come from the missing panels.
    noDifferencePanels.differencePanels.reset();
    EXPECT_THROW(KQTradeLoginPage page(noDifferencePanels), std::invalid_argument);
}

// The organisation is unknown to both the account store and the market, so the panel is checked
// with nothing to fill in and with its sites failing to load.
TEST_F(TradeLoginScreensTest, EmptyPanelWithoutSavedAccounts) {
    auto controller = std::make_shared<TradeLoginViewController>("NOSUCHORG", tradeLogin());
    auto* form = controller->tradeloginView();
    form->resize(TradeLoginView2::kWidth, TradeLoginView2::kHeight);
    form->show();
    EXPECT_TRUE(form->accountField()->text().isEmpty());
    EXPECT_FALSE(form->userNameTextField()->rightButton()->isVisibleTo(form));
    // No configuration for this organisation: the site button offers to load again.
    ASSERT_TRUE(pumpEventsUntil([&] { return form->siteTag() == TradeLoginView2::kSitesFailed; }, 20s));
    EXPECT_EQ(form->siteTitle(), QStringLiteral("更新站点"));
    saveShot(*form, "tradelogin_panel_empty");
}

// In English the panel's site link and "Remember account" show whole, apart, and the chooser's tabs are
// English.
TEST_F(TradeLoginScreensTest, InEnglishThePanelAndTheChooserTabsShowWhole) {
    // Created before the panel and the chooser, and kept until the test ends, so both are built
    // and measured while the texts are English.
    const EnglishScreens english(m_dir / "resources");
    QApplication::setFont(QFont(kPinnedFamily, 9));  // the desktop's type size, smaller than the titles'
    auto controller = std::make_shared<TradeLoginViewController>(org(), tradeLogin());
    auto* form = controller->tradeloginView();
    form->resize(TradeLoginView2::kWidth, TradeLoginView2::kHeight);
    form->show();
    ASSERT_TRUE(pumpEventsUntil([&] { return form->siteTag() == TradeLoginView2::kSitesLoaded; }, 10s));
    NSTrackingButton* site = form->changeSiteAction();
    EXPECT_TRUE(site->text().startsWith(QStringLiteral("Local trade server"))) << site->text().toStdString();
    // A width no smaller than the fitting one means that the link is not cut; the next check keeps
    // its right edge inside the form.
    EXPECT_GE(site->width(), site->fittingSize().width()) << site->text().toStdString();
    EXPECT_LE(site->geometry().right(), form->width());
    KQMyCheckBox* remember = form->remindPasswordButton();
    EXPECT_EQ(remember->label()->text(), QStringLiteral("Remember account"));
    EXPECT_GE(remember->width(), remember->sizeHint().width());
    // Both texts are longer or shorter depending on the language, so fitting each on its own is
    // not enough: they must not overlap either.
    EXPECT_FALSE(remember->geometry().intersects(site->geometry()));
    // The broker by the directory's English name, not the supported-broker record's Chinese one; it fits, so
    // no tooltip repeats it.
    EXPECT_EQ(form->labelCompanyName()->text(), QStringLiteral("Local Demo Broker"));
    EXPECT_TRUE(form->labelCompanyName()->toolTip().isEmpty());
    saveShot(*form, "tradelogin_panel_en");

    KQBrokerCerefListViewController chooser(AppSetting::defaultSetting());
    chooser.view()->resize(KQBrokerCerefListViewController::kWidth, KQBrokerCerefListViewController::kHeight);
    QStringList titles;
    for (int tab = 0; tab < chooser.tabs()->count(); ++tab)
        titles << chooser.tabs()->tabText(tab);
    EXPECT_EQ(titles, QStringList({"Common brokers", "History", "All numbers"}));
}

// With no pick yet the chooser opens on its history, which says it is empty, in either language; a pick in
// the history takes the word away.
TEST_F(TradeLoginScreensTest, TheChoosersEmptyHistorySaysSo) {
    {
        // Picks of earlier tests are forgotten first.
        KQBrokerCerefListViewController earlier(AppSetting::defaultSetting());
        earlier.view();
        // Each call removes the first row and the list is read again on every pass. The loop
        // depends on that removal, since it ends only when the list is empty.
        while (!earlier.historyVC()->dataSource().empty())
            earlier.historyVC()->menuItemAction(0);
    }
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        // Optional, so that the first pass stays in Chinese. It is declared before the chooser and
        // therefore destroyed after it, which keeps the language in force for the chooser's whole
        // life.
        std::optional<EnglishScreens> inEnglish;
        if (english) inEnglish.emplace(m_dir / "resources");
        KQBrokerCerefListViewController chooser(AppSetting::defaultSetting());
        chooser.view()->resize(KQBrokerCerefListViewController::kWidth,
                               KQBrokerCerefListViewController::kHeight);
        chooser.view()->show();
        ASSERT_EQ(chooser.selectedTab(), KQBrokerCerefListViewController::kTabHistory);
        KQBrokerCerefListRecordViewController* history = chooser.historyVC();
        ASSERT_TRUE(history->dataSource().empty());
        EXPECT_EQ(history->hintText(), english ? QStringLiteral("No history") : QStringLiteral("无历史记录"));
        saveShot(*chooser.view(),
                 english ? "tradelogin_chooser_history_en" : "tradelogin_chooser_history_zh");
        auto record = std::make_shared<KQBrokerCerefListRecordModel>();
        record->ceref = "KQL001";
        // The record goes straight into the list, without a search or a pick; having one row is
        // enough to remove the hint, and deleting that row below brings it back.
        history->setDataSource(KQBrokerCerefListRecordViewController::Records{record});
        EXPECT_TRUE(history->hintText().isEmpty());
        history->menuItemAction(0);
        EXPECT_EQ(history->hintText(), english ? QStringLiteral("No history") : QStringLiteral("无历史记录"));
    }
}

// With names the line has a colon and joins them with the Chinese list mark; with none the colon
// goes too, so the line still reads as a sentence.
TEST(AddCompanyCellLineTest, MarqueeLineJoinsTheNames) {
    EXPECT_EQ(AddCompanyCell::marqueeLine({"甲", "乙"}),
              QStringLiteral("现已支持：甲、乙。更多券商接入中，敬请期待...."));
    EXPECT_EQ(AddCompanyCell::marqueeLine({}), QStringLiteral("现已支持。更多券商接入中，敬请期待...."));
}

// The local broker with names longer than the login panel's header and the chooser's rows.
class LongBrokerNameTest : public TradeLoginScreensTest {
protected:
    static constexpr const char* kChinese = test::LongBrokerNames::kChinese;
    static constexpr const char* kEnglish = test::LongBrokerNames::kEnglish;

    // The adjustment is assigned first because the base SetUp starts the market with it; set
    // afterwards, the names would stay at their defaults.
    void SetUp() override {
        m_adjustMarket = test::LongBrokerNames::apply;
        TradeLoginScreensTest::SetUp();
    }

    // A name shown whole has no tooltip; one its place cuts ends in an ellipsis within the place and shows
    // whole in its tooltip, as the label answers a resting pointer.
    static void expectWholeOrInTooltip(ElidedLabel& label, const QString& whole) {
        SCOPED_TRACE(whole.toStdString());
        EXPECT_EQ(label.wholeText(), whole);
        // The text actually shown must fit the label's contents, whether it is the whole name or a
        // shortened one.
        EXPECT_TRUE(showsWhole(label.fontMetrics(), label.text(), label.contentsRect().width()))
            << label.text().toStdString();
        if (label.text() == whole) {
            EXPECT_TRUE(label.toolTip().isEmpty());
            return;
        }
        // 0x2026 is the single ellipsis character, so three separate dots would not pass.
        EXPECT_TRUE(label.text().endsWith(QChar(0x2026))) << label.text().toStdString();
        EXPECT_EQ(label.toolTip(), whole);
        // A tooltip event sent directly stands for a pointer resting at the label's centre, which
        // avoids waiting for the real tooltip delay.
        QHelpEvent resting(QEvent::ToolTip, label.rect().center(), label.mapToGlobal(label.rect().center()));
        QApplication::sendEvent(&label, &resting);
        EXPECT_EQ(QToolTip::text(), whole);
        // The tooltip text is shared by the application; hiding it keeps this name from being read
        // in the check of the next label.
        QToolTip::hideText();
    }
};

TEST_F(LongBrokerNameTest, ALongBrokerNameEndsCutWithTheWholeInItsTooltip) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const ScreensInLanguage language(english, m_dir / "resources");
        const QString whole = QString::fromUtf8(english ? kEnglish : kChinese);
        {
            auto controller = std::make_shared<TradeLoginViewController>(org(), tradeLogin());
            auto* form = controller->tradeloginView();
            form->resize(TradeLoginView2::kWidth, TradeLoginView2::kHeight);
            form->show();
            ASSERT_TRUE(
                pumpEventsUntil([&] { return form->siteTag() == TradeLoginView2::kSitesLoaded; }, 10s));
            ElidedLabel* name = form->labelCompanyName();
            // Makes sure that the name is really cut here; the helper alone would also accept a
            // label wide enough to show it whole.
            EXPECT_NE(name->text(), whole);
            expectWholeOrInTooltip(*name, whole);
            EXPECT_GE(name->x(), 0);
            EXPECT_LE(name->geometry().right(), form->width());
            saveShot(*form, english ? "tradelogin_panel_long_name_en" : "tradelogin_panel_long_name_zh");
        }
        // The chooser's row of the broker: the English line above the Chinese one.
        KQBrokerCerefListViewController chooser(AppSetting::defaultSetting());
        chooser.view()->resize(KQBrokerCerefListViewController::kWidth,
                               KQBrokerCerefListViewController::kHeight);
        chooser.view()->show();
        QTest::keyClicks(chooser.searchField(), QStringLiteral("KQL001"));
        // The list widget is taken before the results arrive, and the wait below then asks it for
        // rows as well as for the search being shown.
        QListWidget* rows = chooser.searchRecordVC()->tableView();
        ASSERT_TRUE(pumpEventsUntil([&] { return chooser.isSearchShown() && rows->count() > 0; }, 10s));
        QWidget* row = rows->itemWidget(rows->item(0));
        ASSERT_NE(row, nullptr);
        std::vector<ElidedLabel*> names;
        for (QLabel* label : row->findChildren<QLabel*>()) {
            // Keeps only the labels that can shorten their text; other labels in the row are
            // passed over, so exactly the two names should remain.
            if (auto* name = dynamic_cast<ElidedLabel*>(label)) names.push_back(name);
        }
        ASSERT_EQ(names.size(), 2u);
        // The row shows both names in either language, English first, so these expectations do not
        // depend on the loop's flag. Only the English one is required to be cut; the Chinese one
        // may fit or be shortened.
        expectWholeOrInTooltip(*names[0], QString::fromUtf8(kEnglish));
        EXPECT_NE(names[0]->text(), QString::fromUtf8(kEnglish));
        expectWholeOrInTooltip(*names[1], QString::fromUtf8(kChinese));
        saveShot(*chooser.view(),
                 english ? "tradelogin_chooser_long_name_en" : "tradelogin_chooser_long_name_zh");
    }
}

}  // namespace
}  // namespace kq::test
