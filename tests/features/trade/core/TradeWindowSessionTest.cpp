/*
 * Checks how a trade window session reacts to broker switches, simulated logins and link notices,
 * and how order and login notices are worded. A recording screen takes the place of the window and
 * keeps what the session says, while the selection object holds the broker in force. Tests act on
 * the session directly or post to the notification center, then compare the records. Login
 * outcomes arrive later through the main queue, so those tests must run it before they check. The
 * wording tests use no session; two of them switch the process-wide language and resource path and
 * put both back.
 */
#include "BrokerTestEnvironment.h"
#include "trade/link/TradeProxy.h"

#include "features/trade/core/TradeOrderNotices.h"
#include "features/trade/core/TradeWindowSession.h"
#include "foundation/AppSetting.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "platform/MainQueue.h"
#include "support/QueuedWork.h"
#include "support/QuietPort.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeInstancetype.h"

#include <chrono>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// What the session told the screen, in order.
class RecordingScreen : public TradeWindowScreen {
public:
    // Each entry starts with a prefix naming its kind, which is what count() matches on.
    void showLock(bool locked) override { said.push_back(locked ? "lock" : "unlock"); }
    void askTradeLogin(const std::string& message) override { said.push_back("login:" + message); }
    void showToast(const std::string& text) override { said.push_back("toast:" + text); }
    void showAlert(const std::string& text) override { said.push_back("alert:" + text); }
    void showError(const std::string& text) override { said.push_back("error:" + text); }
    // This call and the next leave no entry, so a test that expects an empty record says nothing
    // about them.
    void selectHoldingsTab() override {}
    void foldAccount(bool) override {}
    // The session is told throughout that the user is not looking at the window.
    bool isUserLooking() const override { return false; }
    void deliverNotice(const UserNotification& notice) override {
        said.push_back("notice:" + notice.identifier);
    }
    // Kept in a list of its own, so that a staleness mark does not disturb the comparisons of what
    // was said.
    void showStale(bool stale) override { staleness.push_back(stale); }

    // Counts entries that begin with the prefix. The search from position 0 matches at the start
    // only, so "error:" inside a longer text is not counted.
    size_t count(const std::string& prefix) const {
        return static_cast<size_t>(std::count_if(
            said.begin(), said.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
    std::vector<std::string> said;
    std::vector<bool> staleness;
};

// Holds what a session is built from. Tests create their sessions as locals in the test body, so a
// session is gone before these members are destroyed.
class TradeWindowSessionTest : public BrokerTest {
protected:
    TradeInstancetype m_sessions;
    RecordingScreen m_screen;
    TradeWindowSelection m_selection;
    std::shared_ptr<MarketDataPort> m_port = quietPort();
};

TEST_F(TradeWindowSessionTest, SimulatedLoginOutcomeIsDroppedAfterSwitchingBack) {
    // No simulated server is reachable here: the login fails after its connection attempt.
    AppUser::defaultUser().setSimulatetradeuid(std::string("sim-1"));
    {
        // The inner block ends this session before the second one is built, so the two never write
        // to the shared screen side by side.
        TradeWindowSession session(m_screen, m_selection, m_port, m_sessions, AppUser::defaultUser(),
                                   AppSetting::defaultSetting());
        // Entering simulated mode changes the selected broker at once, before the login has any
        // outcome.
        session.simatelortrueTrade(true, "DEM");
        EXPECT_EQ(m_selection.org(), "RIREDEVO");
        EXPECT_TRUE(m_selection.isSimulated());
        // Back to the broker before the reply: whatever comes back is another mode's.
        session.simatelortrueTrade(false, "DEM");
        EXPECT_EQ(m_selection.org(), "DEM");
        // The attempt fails on the pools and hands its outcome to the main queue: both have run dry by now.
        ASSERT_TRUE(finishQueuedWork());
        EXPECT_EQ(m_screen.count("error:"), 0u);
    }
    // Staying in simulated mode, the failure is said.
    TradeWindowSession session(m_screen, m_selection, m_port, m_sessions, AppUser::defaultUser(),
                               AppSetting::defaultSetting());
    session.simatelortrueTrade(true, "DEM");
    // Runs the main queue until the one error line appears, for at most 20 seconds, because the
    // failed connection reports from another thread.
    EXPECT_TRUE(MainQueue::shared().runUntil([&] { return m_screen.count("error:") == 1; }, 20s));
}

TEST_F(TradeWindowSessionTest, SimulatedLoginWithoutAnyIdSaysSo) {
    TradeWindowSession session(m_screen, m_selection, m_port, m_sessions, AppUser::defaultUser(),
                               AppSetting::defaultSetting());
    // This test sets no simulated id, so the login stops with a message at once, and the queue
    // need not be run before the check.
    session.loginSimulatetrade();
    EXPECT_EQ(m_screen.said, std::vector<std::string>{"error:" + LocalizedString("simulationidisnull")});
}

// Switches first to a broker with a logged-in record and then to none. Both switches clean the
// window, but the login is asked for in the second case only.
TEST_F(TradeWindowSessionTest, BrokerSwitchCleansAndAsksForLoginWhenNeeded) {
    TradeWindowSession session(m_screen, m_selection, m_port, m_sessions, AppUser::defaultUser(),
                               AppSetting::defaultSetting());
    int cleans = 0;
    int refreshes = 0;
    // The counters watch the selection and not the screen, since cleaning and refreshing are
    // announced to its observers.
    auto cleaned = m_selection.observeClean([&](bool) { ++cleans; });
    auto refreshed = m_selection.observeRefresh([&] { ++refreshes; });
    auto record = std::make_shared<UserTradeAccountInfor>();
    record->setBTradeLogin(true);
    record->setLoginAccount(std::string("80000001"));
    // The record has to be in place before the switch, which looks up the login state under the
    // broker's code.
    AppUser::defaultUser().setTradeUserForKey(record, kDemoOrg);

    session.switchToBroker(kDemoOrg);
    EXPECT_EQ(m_selection.org(), kDemoOrg);
    // The switch also carries the record's login account over to the user as the current trading
    // account.
    EXPECT_EQ(AppUser::defaultUser().currTradeaccount(), std::optional<std::string>("80000001"));
    // Compared as a pair: one switch must give exactly one clean and one refresh, not a repeated
    // one.
    EXPECT_EQ((std::pair{cleans, refreshes}), (std::pair{1, 1}));
    EXPECT_EQ(m_screen.count("login:"), 0u);

    session.switchToBroker(kNoneOrg);
    EXPECT_EQ(m_selection.org(), kNoneOrg);
    EXPECT_EQ(cleans, 2);
    // No record belongs to kNoneOrg, so the screen is asked for a login, once.
    EXPECT_EQ(m_screen.count("login:"), 1u);
}

// The clean notice names a broker other than the current one, and that broker's record must still
// go, without a word to the screen.
TEST_F(TradeWindowSessionTest, CleanRemovesTheRecordOfAnyBroker) {
    TradeWindowSession session(m_screen, m_selection, m_port, m_sessions, AppUser::defaultUser(),
                               AppSetting::defaultSetting());
    auto other = std::make_shared<UserTradeAccountInfor>();
    // The test keeps its own pointer to the record, so it can look inside after the user has let
    // it go.
    other->setTradepassword(std::string("sentinel"));
    AppUser::defaultUser().setTradeUserForKey(other, "OTH");
    AppUser::defaultUser().setCurrTradeOrg(std::string(kDemoOrg));
    // The session is not called here: building it is enough for it to hear the notice. The effects
    // are checked right after the post, without running a queue.
    NotificationCenter::defaultCenter().post(std::string(TradeProxy::kNotificationTradeClean), nullptr,
                                             {{"org", "OTH"}});
    EXPECT_EQ(AppUser::defaultUser().findTradeUser("OTH"), nullptr);
    // Dropping the record from the user is not enough. Its password must be wiped as well, since
    // others may still hold the same object.
    EXPECT_FALSE(other->Tradepassword());
    EXPECT_TRUE(m_screen.said.empty());
}

TEST_F(TradeWindowSessionTest, ASilentLinkOfTheCurrentBrokerShowsTheWindowStale) {
    TradeWindowSession session(m_screen, m_selection, m_port, m_sessions, AppUser::defaultUser(),
                               AppSetting::defaultSetting());
    AppUser::defaultUser().setCurrTradeOrg(std::string(kDemoOrg));
    auto& center = NotificationCenter::defaultCenter();
    const auto silent = [&](const char* org, bool value) {
        center.post(std::string(TradeProxy::kNotificationLinkSilent), nullptr,
                    {{"org", org}, {"silent", value}});
    };
    // Silence on another broker's link leaves the window's mark alone.
    silent("OTH", true);
    EXPECT_TRUE(m_screen.staleness.empty());
    silent(kDemoOrg, true);
    // The link speaking again takes the mark away, so the two posts give true and then false.
    silent(kDemoOrg, false);
    EXPECT_EQ(m_screen.staleness, (std::vector<bool>{true, false}));
    // Found lost: the lists empty, and the mark goes with them; a new login starts fresh.
    silent(kDemoOrg, true);
    // The disconnect notice takes the mark off by itself, which adds the fourth entry without a
    // "silent" value being posted.
    center.post(std::string(TradeProxy::kNotificationDisconnectServer), nullptr, {{"org", kDemoOrg}});
    EXPECT_EQ(m_screen.staleness, (std::vector<bool>{true, false, true, false}));
    // This notice carries the broker's code under "info", whereas the two link notices use "org".
    center.post(std::string(kNotificationTradeLoginSuccess), nullptr, {{"info", kDemoOrg}});
    EXPECT_EQ(m_screen.staleness.back(), false);
}

// The brief text needs a login time; the detail text needs time, device and address together. An
// empty string counts as missing, just like no value.
TEST(TradeOrderNoticesTest, LastLoginTexts) {
    struct Case {
        std::optional<std::string> time, device, address, status;
        bool brief, detail;
    };
    const std::optional<std::string> none;
    const Case cases[] = {
        {"2026-12-18 09:00:00", "PC", "127.0.0.1", "1", true, true},
        {"2026-12-18 09:00:00", "", "127.0.0.1", "1", true, false},
        {"2026-12-18 09:00:00", "PC", none, "1", true, false},
        {none, "PC", "127.0.0.1", "1", false, false},
        {"", "PC", "127.0.0.1", "1", false, false},
    };
    for (const Case& c : cases) {
        const auto texts = TradeOrderNotices::lastLogin(c.time, c.device, c.address, c.status);
        EXPECT_EQ(texts.brief.has_value(), c.brief);
        EXPECT_EQ(texts.detail.has_value(), c.detail);
    }
    const auto full = TradeOrderNotices::lastLogin("T", "PC", "1.2.3.4", "1");
    EXPECT_EQ(*full.brief, "上次登录时间：T");
    // The detail text has one line each for device, address and status, in that order and with no
    // line break at the end.
    EXPECT_EQ(*full.detail, "上次登录设备：PC\n上次登录IP：1.2.3.4\n上次登录状态：1");

    // In English with its own colon and a space; in Chinese with the full-width colon.
    const auto resources = Bundle::resourcesPath();
    // Points the string tables at the source tree, so the English texts are found wherever the
    // test runs.
    Bundle::setResourcesPath(test::sourceRoot() / "resources");
    for (const bool english : {true, false}) {
        // The tables are dropped before the language changes, so that texts loaded for the
        // previous round are not used again.
        Bundle::clearStringTables();
        Bundle::setPreferredLanguage(english ? "en" : "zh-Hans");
        const auto texts = TradeOrderNotices::lastLogin("T", "PC", "1.2.3.4", "1");
        EXPECT_EQ(*texts.brief, english ? "Last login: T" : "上次登录时间：T");
        EXPECT_TRUE(texts.detail->starts_with(english ? "Last login device: PC\n" : "上次登录设备：PC\n"))
            << *texts.detail;
    }
    // Language, tables and path are shared by the process and go back to their former state, so
    // that later tests are not affected.
    Bundle::setPreferredLanguage("");
    Bundle::clearStringTables();
    Bundle::setResourcesPath(resources);
}

// Goes through the order statuses one by one. Status "4" raises a toast but no desktop notice, "1"
// raises neither, and the others raise both.
TEST(TradeOrderNoticesTest, StatusesThatRaiseNoticesAndToasts) {
    StockBaseInfroManager master;
    auto tencent = std::make_shared<StockBaseInfor>();
    // The master knows the stock as "E00700" while the order says "00700" on market "HKG", so the
    // look-up has to bring the two forms together.
    tencent->stockCode = "E00700";
    tencent->stockName = "腾讯控股";
    master.insertStockBaseInfo(tencent);
    struct Case {
        const char* status;
        bool notice;
        bool toast;
    };
    const Case cases[] = {{"-1", true, true}, {"1", false, false}, {"2", true, true},
                          {"3", true, true},  {"4", false, true},  {"9", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const nlohmann::json order = {
            {"order_id", "5"}, {"stock_code", "00700"}, {"market_code", "HKG"}, {"order_status", c.status}};
        EXPECT_EQ(TradeOrderNotices::desktopNotice(order, "DEM", true, master).has_value(), c.notice);
        EXPECT_EQ(TradeOrderNotices::quickTradeToast(order, "DEM", master).has_value(), c.toast);
    }
    // The order has no "order_id" here, which the toast can do without.
    const auto toast = TradeOrderNotices::quickTradeToast(
        {{"stock_code", "00700"}, {"market_code", "HKG"}, {"order_status", "3"}}, "DEM", master);
    ASSERT_TRUE(toast);
    EXPECT_NE(toast->find("腾讯控股(00700)"), std::string::npos) << "named from the master handed over";
    EXPECT_NE(toast->find("成交状态："), std::string::npos);
}

// The fill notice reads in the interface language, its heading's brackets and its colon too: the
// full-width ones of Chinese read as stray marks in English.
TEST(TradeOrderNoticesTest, TheFillNoticeSpeaksTheInterfaceLanguage) {
    // The master is left empty: a notice and a toast must appear even when the stock cannot be
    // named from it.
    StockBaseInfroManager master;
    const nlohmann::json order = {
        {"order_id", "5"}, {"stock_code", "00700"}, {"market_code", "HKG"}, {"order_status", "2"}};
    const auto resources = Bundle::resourcesPath();
    Bundle::setResourcesPath(test::sourceRoot() / "resources");
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        Bundle::clearStringTables();
        Bundle::setPreferredLanguage(english ? "en" : "zh-Hans");
        const auto notice = TradeOrderNotices::desktopNotice(order, "DEM", true, master);
        ASSERT_TRUE(notice);
        // Fetched inside the loop, after the language switch, so that the expected name is read
        // under the same language as the notice.
        const std::string broker = TraderTools::brokerNameForOrg("DEM");
        // The English heading ends its bracket with a space before the broker's name; the Chinese
        // one runs straight on.
        EXPECT_EQ(notice->title, (english ? "[Order update] " : "【成交提醒】") + broker);
        const std::string status = english ? "Order status: " : "成交状态：";
        EXPECT_NE(notice->informativeText.find(status), std::string::npos) << notice->informativeText;
        const auto toast = TradeOrderNotices::quickTradeToast(order, "DEM", master);
        ASSERT_TRUE(toast);
        EXPECT_NE(toast->find(status), std::string::npos) << *toast;
        // Looks for the full-width marks anywhere in the three English texts, so one left in a
        // part not compared above is found as well.
        if (english) {
            for (const std::string& text : {notice->title, notice->informativeText, *toast}) {
                for (const char* mark : {"【", "】", "："})
                    EXPECT_EQ(text.find(mark), std::string::npos) << text;
            }
        }
    }
    Bundle::setPreferredLanguage("");
    Bundle::clearStringTables();
    Bundle::setResourcesPath(resources);
}

}  // namespace
}  // namespace kq::test
