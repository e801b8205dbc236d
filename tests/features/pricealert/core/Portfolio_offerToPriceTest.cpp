/*
 * Runs the price-alert engine against a recording market-data manager whose quotes live in a plain
 * map, so that a test decides what the engine sees and when. The fixture turns the engine's hooks
 * into vectors and a set: prompts, notices, shown stocks, mirrored codes and the watchlist. A test
 * adds alerts, changes the cache, delivers a push or page reply, then reads those records together
 * with the channel requests the manager has kept. Tests that expect notices from deliveries call
 * starOfferPrice first. The user and preference singletons outlive a test, so the fixture resets
 * them on both sides of it.
 */
#include "features/pricealert/core/AddOfferToPriceQuote.h"
#include "features/pricealert/core/Portfolio_offerToPrice.h"
#include "foundation/MarketLinkNotifications.h"

#include "../../mainpane/core/PaneTestSupport.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/NotificationCenter.h"
#include "platform/StringsTable.h"
#include "support/MadeWithoutPort.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kq {
namespace {

using test::pane::RecordingManager;

struct Quote {
    float nominal = 0;
    float chgPer = 0;
    // The default puts quotes written as {price, change} on one trading day, which matters because
    // a daily alert fires only once per day.
    int32_t date = 20261217;
};

// The recording manager with a quote cache of last prices and day changes.
class QuoteManager : public RecordingManager {
public:
    // A code missing from the map gives null, which stands for a security without a known quote.
    // Otherwise a new report is built from the map on the spot, so a later change to quotes shows
    // up in the next call.
    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& code) const override {
        const auto found = quotes.find(code);
        if (found == quotes.end()) {
            return nullptr;
        }
        auto report = std::make_shared<ItemReport>();
        report->setStockCode(code);
        report->setNominal(found->second.nominal);
        report->setChgPer(found->second.chgPer);
        report->setDate(found->second.date);
        return report;
    }
    // Goes through itemReportOfStockCode, so both lookups agree on the same cache and both give
    // null for an unknown code.
    std::shared_ptr<const QuoteReport> quoteReport(const std::string& code) const override {
        const auto report = itemReportOfStockCode(code);
        return report ? std::make_shared<const QuoteReport>(report->report()) : nullptr;
    }
    std::map<std::string, Quote> quotes;
};

struct Notice {
    std::string title;
    std::string text;
    // Takes the identifier of the pressed button, or nullopt when the notification was answered
    // without one. Tests call it by hand to play the user's reaction.
    std::function<void(const std::optional<std::string>&)> callback;
};

class Portfolio_offerToPriceTest : public ::testing::Test {
protected:
    // The data directory is already redirected here, because the fixture's members are built
    // before SetUp runs. The user ID is set before the engine is made, since stored alerts belong
    // to a user.
    void SetUp() override {
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        AppUser::defaultUser().setUAPID("7001");
        engine = makeEngine();
    }
    void TearDown() override {
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
    }

    // Engines made here share the fixture's manager and write to the same records, so a test can
    // replace its engine, as a restart would, and go on reading the same vectors. In "engine =
    // makeEngine()" the new engine exists before the old one is released.
    std::shared_ptr<Portfolio_offerToPrice> makeEngine() {
        auto made = std::make_shared<Portfolio_offerToPrice>(manager);
        PriceAlertHooks hooks;
        hooks.hasExistStockInPortfolio = [this](const std::string& code) {
            return watchlist.count(code) > 0;
        };
        // The second member of insert's result is true only for a code that was not yet in the
        // set, so a repeated add reports false.
        hooks.addStockInPortfolio = [this](const std::string& code) { return watchlist.insert(code).second; };
        hooks.showPrompt = [this](const std::string& text) { prompts.push_back(text); };
        hooks.deliverNotification = [this](const UserNotification& notification,
                                           std::function<void(const std::optional<std::string>&)> callback) {
            notices.push_back({notification.title, notification.informativeText, std::move(callback)});
        };
        hooks.showStock = [this](const std::string& code) { shown.push_back(code); };
        hooks.updataTOserver = [this](const PriceNoticSeting& alert) { mirrored.push_back(alert.stockCode); };
        // Answers at once from the cache, with null when the code has no quote; the weak owner is
        // not needed because nothing is answered later.
        hooks.requestQuoteReport = [this](const std::string& code, std::weak_ptr<void>) {
            return manager->quoteReport(code);
        };
        // The clock stands still, so a day taken from it cannot change between two steps of a
        // test.
        hooks.now = [] { return std::chrono::system_clock::time_point{}; };
        made->setHooks(std::move(hooks));
        return made;
    }

    // Builds an alert in which 0 for up or down leaves that threshold off. Mode 0 is the daily
    // alert that stays after firing, and mode 1 is deleted once it fires. With a code and 0 alone
    // no threshold is set, which is enough to name an alert for removal.
    static std::shared_ptr<PriceNoticSeting> alert(const std::string& code, float up, float down = 0,
                                                   std::optional<float> day = std::nullopt,
                                                   int32_t mode = 0) {
        auto made = std::make_shared<PriceNoticSeting>();
        made->stockCode = code;
        made->isupTOfloat = up != 0;
        made->upTOfloat = up;
        made->isdownTOfloat = down != 0;
        made->downTOfloat = down;
        // The day change needs an optional because 0 is a usable threshold here: 0.0f switches it
        // on, while nullopt leaves it off.
        made->isdayED_TOfloat = day.has_value();
        made->dayED_TOfloat = day.value_or(0);
        made->isOfferAction = mode;
        return made;
    }
    // Keeps the engine's own order, which puts the latest added or fired alert first.
    std::vector<std::string> codes() {
        std::vector<std::string> out;
        for (const auto& one : engine->priceNoticS()) {
            out.push_back(one->stockCode);
        }
        return out;
    }
    // The alerts as the user's file holds them after a restart.
    std::vector<std::string> storedCodes() {
        AppUserPreference::resetForTesting();
        std::vector<std::string> out;
        for (const auto& one : AppUserPreference::defaultPreference()->individualPriceNoticSetingS()) {
            out.push_back(one->stockCode);
        }
        return out;
    }
    // The cache must be filled before the delivery: the push message is given only the code and
    // last price, so the day change and trading date can reach the engine only through the cached
    // quote.
    void push(const std::string& code, Quote quote) {
        manager->quotes[code] = quote;
        manager->deliver(test::pane::lastSnapshotPush(code, quote.nominal));
    }

    // The order of these members matters. The path is built from dir, and the variable is set from
    // that path. Destruction runs backwards, so the variable goes before the directory it points
    // to.
    test::TempDir dir;
    std::string dataHome = (dir / "data").string();
    test::ScopedVariable data{"XDG_DATA_HOME", dataHome.c_str()};
    std::shared_ptr<QuoteManager> manager = std::make_shared<QuoteManager>();
    std::shared_ptr<Portfolio_offerToPrice> engine;
    std::set<std::string> watchlist;
    std::vector<std::string> prompts;
    std::vector<Notice> notices;
    std::vector<std::string> shown;
    std::vector<std::string> mirrored;
};

TEST_F(Portfolio_offerToPriceTest, AddIsStoredWatchedMirroredAndPutInWatchlist) {
    EXPECT_TRUE(engine->addPriceNoticSingle(alert("E00005", 70)));
    EXPECT_TRUE(engine->addPriceNoticSingle(alert("E00700", 450)));
    EXPECT_EQ(codes(), (std::vector<std::string>{"E00700", "E00005"}));
    EXPECT_EQ(watchlist, (std::set<std::string>{"E00005", "E00700"}));
    // A plus marks an opened channel and a minus a closed one. Requests and mirrored codes follow
    // the order of adding, while the alert list runs the other way.
    EXPECT_EQ(manager->channelRequests(), (std::vector<std::string>{"+E00005", "+E00700"}));
    EXPECT_EQ(mirrored, (std::vector<std::string>{"E00005", "E00700"}));
    EXPECT_EQ(storedCodes(), (std::vector<std::string>{"E00700", "E00005"}));
}

TEST_F(Portfolio_offerToPriceTest, ReplacingKeepsOneAlertPerSecurityAtTheFront) {
    engine->addPriceNoticSingle(alert("E00005", 70));
    engine->addPriceNoticSingle(alert("E00700", 450));
    const auto replacement = alert("E00005", 75);
    EXPECT_TRUE(engine->addPriceNoticSingle(replacement));
    EXPECT_EQ(codes(), (std::vector<std::string>{"E00005", "E00700"}));
    // Compares pointers: the engine must hold the very object that was passed in, not merely an
    // alert with equal values.
    EXPECT_EQ(engine->alertOfStockCode("E00005"), replacement);
    // The replaced alert's channel stays held: neither closed nor opened again.
    EXPECT_EQ(manager->channelRequests(), (std::vector<std::string>{"+E00005", "+E00700"}));
}

TEST_F(Portfolio_offerToPriceTest, ThirtyFirstSecurityRefusedButReplacementNot) {
    // Fills the list to its limit with E10000 to E10029, thirty different codes.
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(engine->addPriceNoticSingle(alert("E" + std::to_string(10000 + i), 10)));
    }
    // The count before the refused add shows afterwards that the refusal came before anything was
    // sent to the manager.
    const size_t sent = manager->sent.size();
    EXPECT_FALSE(engine->addPriceNoticSingle(alert("E09999", 10)));
    EXPECT_EQ(prompts, (std::vector<std::string>{"超出上限"}));
    EXPECT_EQ(codes().size(), 30u);
    EXPECT_EQ(manager->sent.size(), sent);
    EXPECT_EQ(watchlist.count("E09999"), 0u);
    // E10007 is among the thirty, so this add leaves the count at 30 and passes the limit, moving
    // the code to the front.
    EXPECT_TRUE(engine->addPriceNoticSingle(alert("E10007", 12)));
    EXPECT_EQ(codes().front(), "E10007");
}

TEST_F(Portfolio_offerToPriceTest, RemovingClosesTheChannelNeverTouchesTheServer) {
    engine->addPriceNoticSingle(alert("E00005", 70));
    // An alert is matched by its code alone, so one without thresholds will do. An unknown code
    // gives false and leaves the channels untouched.
    EXPECT_FALSE(engine->removePriceNoticSingle(alert("E00700", 0)));
    EXPECT_EQ(manager->channelRequests(), (std::vector<std::string>{"+E00005"}));
    EXPECT_TRUE(engine->removePriceNoticSingle(alert("E00005", 0)));
    EXPECT_EQ(manager->channelRequests(), (std::vector<std::string>{"+E00005", "-E00005"}));
    EXPECT_TRUE(codes().empty());
    EXPECT_TRUE(storedCodes().empty());
    // The one entry comes from the add; the removal mirrors nothing.
    EXPECT_EQ(mirrored.size(), 1u);
}

// Which quotes fire which thresholds: boundaries included, day change in either direction, no price no alert.
TEST_F(Portfolio_offerToPriceTest, ThresholdsFireAtTheirBoundaries) {
    struct Case {
        const char* name;
        std::shared_ptr<PriceNoticSeting> alert;
        Quote quote;
        // The expected endings in the order they are delivered, without the leading code and
        // price. An empty list means that nothing may fire.
        std::vector<std::string> texts;
    };
    // The day change is compared by size, so a threshold of -3 fires at +3.0 while the text keeps
    // its sign. In the case without a last price, 0 would lie below the fall threshold of 100, yet
    // a price of 0 counts as no price and nothing fires.
    const std::vector<Case> cases = {
        {"rise to exactly", alert("E00005", 10), {10, 0}, {"上涨到设置的10.000"}},
        {"rise below", alert("E00005", 10), {9.99f, 0}, {}},
        {"fall to exactly", alert("E00005", 0, 10), {10, 0}, {"下跌到设置的10.000"}},
        {"negative day change fires on a rise",
         alert("E00005", 0, 0, -3.0f),
         {10, 3.0f},
         {"日涨跌幅超过设置的-3.000%"}},
        {"day change below", alert("E00005", 0, 0, 3.0f), {10, 2.9f}, {}},
        {"no last price", alert("E00005", 0.001f, 100), {0, 0}, {}},
        {"rise and day change",
         alert("E00005", 10, 0, 1.0f),
         {11, 5},
         {"上涨到设置的10.000", "日涨跌幅超过设置的1.000%"}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        AppUserPreference::resetForTesting();
        notices.clear();
        engine = makeEngine();
        engine->starOfferPrice();
        // Adding an alert tests it at once against a cached quote. Without this erase the previous
        // case's price could fire the new alert before its own push arrives.
        manager->quotes.erase("E00005");
        ASSERT_TRUE(engine->addPriceNoticSingle(one.alert));
        push("E00005", one.quote);
        std::vector<std::string> texts;
        for (const auto& notice : notices) {
            // Drops everything up to the first colon. Were there no colon, npos + 1 wraps to 0 and
            // the whole text is compared, so the mismatch shows in full.
            texts.push_back(notice.text.substr(notice.text.find(":") + 1));
        }
        std::vector<std::string> expected;
        for (const auto& text : one.texts) {
            expected.push_back(ReportBase::formatPrice("E00005", one.quote.nominal) + text);
        }
        EXPECT_EQ(texts, expected);
        // A daily alert survives its firing, so it is taken off here to leave an empty stored list
        // for the next case's engine.
        engine->removePriceNoticSingle(alert("E00005", 0));
    }
}

TEST_F(Portfolio_offerToPriceTest, OnceADayFiresOncePerThresholdAndTradingDay) {
    engine->starOfferPrice();
    engine->addPriceNoticSingle(alert("E00700", 400));
    engine->addPriceNoticSingle(alert("E00005", 60));
    // 401 reaches 400 and fires for the 17th. 402 also lies above the threshold but falls on the
    // same trading day, so the count stays at one.
    push("E00700", {401, 0, 20261217});
    push("E00700", {402, 0, 20261217});
    ASSERT_EQ(notices.size(), 1u);
    // Stored again at the front with its day, in the file too.
    EXPECT_EQ(codes().front(), "E00700");
    EXPECT_EQ(engine->alertOfStockCode("E00700")->lastOfDayNotice_upTO, 20261217);
    // A new trading date makes the same threshold ready again, giving the second notice and the
    // second history entry.
    push("E00700", {403, 0, 20261218});
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(engine->historyPriceNoticS().size(), 2u);
}

TEST_F(Portfolio_offerToPriceTest, OnlyOnceDeletesAlertOnceWhenTwoThresholdsFire) {
    engine->starOfferPrice();
    engine->addPriceNoticSingle(alert("E00700", 400, 0, 1.0f, 1));
    // One quote reaches both thresholds: 401 is above 400 and a change of 2 is above 1. Both must
    // be reported although the first alone would already end the alert.
    push("E00700", {401, 2});
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(engine->historyPriceNoticS().size(), 2u);
    EXPECT_TRUE(codes().empty());
    // A single close request shows that the two firings led to one deletion.
    EXPECT_EQ(manager->channelRequests(), (std::vector<std::string>{"+E00700", "-E00700"}));
}

TEST_F(Portfolio_offerToPriceTest, AlertReachedAtOnceInOnlyOnceModeIsNotMirrored) {
    // The quote is cached before the add, so the alert is reached inside addPriceNoticSingle,
    // without a push and without starOfferPrice.
    manager->quotes["E00700"] = {401, 2};
    // Only the day threshold is set, at 0, and the cached change of 2 passes it. The add returns
    // false because the alert is gone by the time it ends, its channel opened and closed again.
    EXPECT_FALSE(engine->addPriceNoticSingle(alert("E00700", 0, 0, 0.0f, 1)));
    EXPECT_TRUE(codes().empty());
    EXPECT_TRUE(mirrored.empty());
    EXPECT_EQ(manager->channelRequests(), (std::vector<std::string>{"+E00700", "-E00700"}));
}

TEST_F(Portfolio_offerToPriceTest, NotificationButtonsStopTheAlertOrShowTheStock) {
    engine->starOfferPrice();
    engine->addPriceNoticSingle(alert("E00700", 400));
    push("E00700", {401, 0, 20261217});
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text.substr(0, 7), "(00700.");
    notices[0].callback(std::string(Portfolio_offerToPrice::kActionView));
    // An answer without a button does the same as the view button, hence two entries in shown.
    notices[0].callback(std::nullopt);
    EXPECT_EQ(shown, (std::vector<std::string>{"E00700", "E00700"}));
    notices[0].callback(std::string(Portfolio_offerToPrice::kActionStop));
    EXPECT_TRUE(codes().empty());
    // A second stop finds nothing.
    notices[0].callback(std::string(Portfolio_offerToPrice::kActionStop));
    EXPECT_TRUE(codes().empty());
}

TEST_F(Portfolio_offerToPriceTest, HistoryKeeps29AndDeletesTheOldestOfEqualOnes) {
    engine->starOfferPrice();
    engine->addPriceNoticSingle(alert("E00700", 400));
    for (int day = 1; day <= 30; ++day) {
        // The dates run from 20261101 to 20261130, so the daily alert fires thirty times. The
        // history holds 29, and the entry of the first day has dropped out.
        push("E00700", {401, 0, 20261100 + day});
    }
    EXPECT_EQ(engine->historyPriceNoticS().size(), 29u);
    HistoryPriceNotic same;
    same.stockCode = "E00700";
    // The price is 401 each time, so the entries carry the same code and status text. The engine
    // has to choose among equal ones, and the comparison with the former last entry shows that it
    // takes the oldest, at the back.
    same.statusNotice = engine->historyPriceNoticS().front()->statusNotice;
    const auto oldest = engine->historyPriceNoticS().back();
    EXPECT_TRUE(engine->removeHistoryPriceNoticSingle(same));
    EXPECT_EQ(engine->historyPriceNoticS().size(), 28u);
    EXPECT_NE(engine->historyPriceNoticS().back(), oldest);
    // A status that matches no entry still returns true, so the result does not tell whether
    // something was deleted; only the size does.
    same.statusNotice = "gone";
    EXPECT_TRUE(engine->removeHistoryPriceNoticSingle(same));
    EXPECT_EQ(engine->historyPriceNoticS().size(), 28u);
    engine->removeAllHistoryOfferToPrice();
    // Dropping the loaded preferences forces a fresh read, which shows that the clearing reached
    // the file.
    AppUserPreference::resetForTesting();
    EXPECT_TRUE(AppUserPreference::defaultPreference()->historyPriceNoticSetingS().empty());
}

TEST_F(Portfolio_offerToPriceTest, AtStartStoredAlertsAreQueriedWatchedFollowLink) {
    engine->addPriceNoticSingle(alert("E00005", 70));
    engine->addPriceNoticSingle(alert("E00700", 450));
    AppUserPreference::resetForTesting();
    // The engine before (as after a restart) gives its channels back as it goes.
    engine = makeEngine();
    auto handedBack = manager->channelRequests();
    // Only the set of requests matters here, not the order in which the old engine closes its
    // channels. Sorting puts plus before minus. The new engine has opened nothing yet, as that
    // waits for starOfferPrice.
    std::sort(handedBack.begin(), handedBack.end());
    EXPECT_EQ(handedBack, (std::vector<std::string>{"+E00005", "+E00700", "-E00005", "-E00700"}));
    manager->sent.clear();
    engine->starOfferPrice();
    ASSERT_EQ(manager->pageRequests().size(), 1u);
    EXPECT_EQ(manager->pageRequests()[0]->itemCodes(), (std::vector<std::string>{"E00700", "E00005"}));
    EXPECT_EQ(manager->channelRequests(), (std::vector<std::string>{"+E00700", "+E00005"}));
    // Losing the link closes the channels, and the new login opens them again in list order.
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidDisconnect));
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidReLogin));
    EXPECT_EQ(manager->channelRequests(),
              (std::vector<std::string>{"+E00700", "+E00005", "-E00700", "-E00005", "+E00700", "+E00005"}));
    // The all-alerts reply tests every alert on the cache.
    manager->quotes["E00005"] = {71, 0};
    // Two codes for two alerts make this the reply for the whole list. E00005 fires at 71 against
    // 70; E00700 has no cached quote and stays silent.
    manager->deliver(test::pane::pageReply({{"E00700", 400, 440}, {"E00005", 65, 71}}));
    EXPECT_EQ(notices.size(), 1u);
}

// Hears the alert list as the my-alerts page does.
class ListListener : public PriceNoticSetingDelegate {
public:
    void changedGetNewPriceNoticS(const AppUserPreference::PriceNotices& alerts) override {
        sizes.push_back(alerts.size());
    }
    // One entry per call, so an empty vector means the list was not announced at all, unlike a
    // single 0, which announces an empty list.
    std::vector<size_t> sizes;
};

TEST_F(Portfolio_offerToPriceTest, StopButtonEndsADailyAlertLeavesAGoneOneAlone) {
    auto listener = std::make_shared<ListListener>();
    engine->setDelegate1(listener);
    engine->starOfferPrice();
    engine->addPriceNoticSingle(alert("E00700", 400));
    engine->addPriceNoticSingle(alert("E00005", 60, 0, std::nullopt, 1));
    push("E00700", {401, 0, 20261217});
    push("E00005", {61, 0, 20261217});
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(codes(), std::vector<std::string>{"E00700"});
    // Both records are cleared after the firings, so what follows can come only from the stop
    // buttons.
    manager->sent.clear();
    listener->sizes.clear();
    // The once-only alert is gone already: its stop changes nothing, closes nothing, tells no list.
    notices[1].callback(std::string(Portfolio_offerToPrice::kActionStop));
    EXPECT_TRUE(manager->channelRequests().empty());
    EXPECT_TRUE(listener->sizes.empty());
    // The daily one ends: its channel closes and the list hears it.
    notices[0].callback(std::string(Portfolio_offerToPrice::kActionStop));
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(manager->channelRequests(), std::vector<std::string>{"-E00700"});
    EXPECT_EQ(listener->sizes, std::vector<size_t>{0});
    EXPECT_TRUE(storedCodes().empty());
}

TEST_F(Portfolio_offerToPriceTest, PageRepliesOfOtherScreensTestOnlyWhenTheyFit) {
    engine->starOfferPrice();
    engine->addPriceNoticSingle(alert("E00005", 70));
    engine->addPriceNoticSingle(alert("E00700", 450));
    // The quotes are cached after the adds; otherwise the adds themselves would have fired the
    // alerts.
    manager->quotes["E00005"] = {71, 0};
    manager->quotes["E00700"] = {451, 0};
    // Another count, and a first code other than the last single query's (E00700): ignored.
    manager->deliver(test::pane::pageReply({{"E00005", 65, 71}}));
    manager->deliver(test::pane::pageReply({{"E00001", 1, 1}, {"E00002", 1, 1}, {"E00003", 1, 1}}));
    EXPECT_TRUE(notices.empty());
    // The single query's code first: that one security is tested.
    manager->deliver(test::pane::pageReply({{"E00700", 440, 451}}));
    EXPECT_EQ(notices.size(), 1u);
    // As many codes as alerts: every alert is tested.
    manager->deliver(test::pane::pageReply({{"E00001", 1, 1}, {"E00002", 1, 1}}));
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(Portfolio_offerToPriceTest, QuoteWithoutTradingDateRecordsTheLocalDay) {
    engine->starOfferPrice();
    engine->addPriceNoticSingle(alert("E00700", 400));
    push("E00700", {401, 0, 0});
    push("E00700", {402, 0, 0});
    // Fired once: the day recorded is the local calendar day, not the quote's 0.
    EXPECT_EQ(notices.size(), 1u);
    // Compared with today() instead of a written date, since the local day of a fixed instant
    // depends on the time zone.
    EXPECT_EQ(engine->alertOfStockCode("E00700")->lastOfDayNotice_upTO, engine->today());
}

TEST_F(Portfolio_offerToPriceTest, AnotherUserNeverSeesOrWritesFirstUsersAlerts) {
    engine->addPriceNoticSingle(alert("E00005", 70));
    // The engine stays the same object; changing the user alone must switch it to another list.
    AppUser::defaultUser().setUAPID("7002");
    EXPECT_TRUE(codes().empty());
    engine->addPriceNoticSingle(alert("E00700", 450));
    EXPECT_EQ(storedCodes(), (std::vector<std::string>{"E00700"}));
    AppUser::defaultUser().setUAPID("7001");
    // Back with the first user, the file still holds only E00005, so the second user's add went
    // elsewhere.
    EXPECT_EQ(storedCodes(), (std::vector<std::string>{"E00005"}));
}

// The fall alert's key repeats a character; each language's table gives the text the history shows.
TEST(PriceAlertTextsTest, TheFallAlertKeyReadsAsTextInEveryLanguage) {
    for (const char* language : {"zh-Hans", "zh-Hant", "en"}) {
        SCOPED_TRACE(language);
        const auto table = StringsTable::load(test::sourceRoot() / "resources" / "strings" / language /
                                              "Localizable.strings");
        ASSERT_TRUE(table.has_value());
        // The key must be spelled exactly as the tables have it, doubled character included. A
        // missing key gives null, so the pointer is checked before it is read.
        const std::string* text = table->find("下跌到到设置的");
        ASSERT_TRUE(text);
        EXPECT_EQ(text->find("到到"), std::string::npos) << *text;
    }
}

// The engine and the add form's quote are made with their market-data port; one made without fails at once,
// naming itself, and so does asking for the shared engine before the shell installs one.
TEST_F(Portfolio_offerToPriceTest, MadeWithoutItsPortItFailsAtOnce) {
    const std::vector<test::PortlessMaker> makers = {
        {"Portfolio_offerToPrice", [] { Portfolio_offerToPrice engine(nullptr); }},
        {"AddOfferToPriceQuote", [] { AddOfferToPriceQuote::create(nullptr); }},
    };
    test::expectEachFailsWithoutItsPort(makers);
    // Clears the shared engine first, so that one installed earlier in the process cannot satisfy
    // the call below.
    Portfolio_offerToPrice::setDefaultPortfolio_offerToPrice(nullptr);
    EXPECT_THROW(Portfolio_offerToPrice::defaultPortfolio_offerToPrice(), std::logic_error);
}

}  // namespace
}  // namespace kq
