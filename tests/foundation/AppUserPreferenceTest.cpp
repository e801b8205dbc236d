/*
 * Checks how one user's preferences live in one shared object and one archive file, from first
 * access through setters and save() to a reload. The current id in AppUser picks both the object
 * and the file name, so a test sets an id before it expects preferences. The fixture sends the
 * data and cache folders to a temporary directory, and restart() imitates a new run by dropping
 * the shared object and reading the file again. The later tests cover the trade and market records
 * held inside: broker order, the current broker and default columns.
 */
#include "foundation/AppUserPreference.h"

#include "foundation/AppUser.h"
#include "foundation/KQBrokerSeatSettingModel.h"
#include "foundation/KQLeiDaSetting.h"
#include "foundation/KlineSetting.h"
#include "foundation/MarketSetting.h"
#include "foundation/PortfolioSetting.h"
#include "foundation/PriceNoticSeting.h"
#include "foundation/RightSeting.h"
#include "foundation/TradeSetting.h"
#include "platform/AtomicFile.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace kq {
namespace {

using Strings = std::vector<std::string>;

// The user and the preferences are process-wide, so state left by one test would change the next;
// they are reset on both sides. The members are built before SetUp and destroyed after TearDown,
// so both resets run while the XDG variables point into the temporary directory.
class AppUserPreferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
    }
    void TearDown() override {
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
    }

    AppUser& user() { return AppUser::defaultUser(); }
    // Spelled out by hand instead of asking pathForCache(), so a changed layout fails the tests.
    // Id 42 gives the file name 42AppUserPreference.
    std::filesystem::path fileOf(const std::string& userID) const {
        return m_dir / "data" / "kqterminal" / "AppUserPreference" / (userID + "AppUserPreference");
    }
    std::optional<KeyedUnarchiver> archiveOf(const std::string& userID) const {
        const auto data = AtomicFile::readAll(fileOf(userID));
        return data ? KeyedUnarchiver::fromData(*data) : std::nullopt;
    }
    // A new run: the shared object is forgotten and read again from disk.
    std::shared_ptr<AppUserPreference> restart() {
        // AppUser is left alone, so the same id selects the same file. An object the caller still
        // holds stays alive for comparison.
        AppUserPreference::resetForTesting();
        return AppUserPreference::defaultPreference();
    }

    // Must stay ahead of the two variables, whose initialisers build their paths from it.
    test::TempDir m_dir;
    test::ScopedVariable m_data{"XDG_DATA_HOME", (m_dir / "data").c_str()};
    test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
};

// An empty id counts as an absent one: no object and no path. Asking must not create the data
// folder either.
TEST_F(AppUserPreferenceTest, NoUserIdNoPreferences) {
    EXPECT_EQ(AppUserPreference::defaultPreference(), nullptr);
    EXPECT_FALSE(AppUserPreference::pathForCache());
    user().setUAPID("");
    EXPECT_EQ(AppUserPreference::defaultPreference(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "data"));
}

// Getting the object and changing it touch memory only; save() creates the file, so a change
// without it does not reach the disk.
TEST_F(AppUserPreferenceTest, FileAppearsOnlyAtTheFirstSave) {
    user().setUAPID("42");
    auto preference = AppUserPreference::defaultPreference();
    ASSERT_NE(preference, nullptr);
    EXPECT_EQ(preference, AppUserPreference::defaultPreference());
    EXPECT_EQ(AppUserPreference::pathForCache(), fileOf("42"));
    EXPECT_FALSE(std::filesystem::exists(fileOf("42")));

    preference->setHasAgreed(true);
    EXPECT_FALSE(std::filesystem::exists(fileOf("42")));
    EXPECT_TRUE(preference->save());
    EXPECT_TRUE(std::filesystem::exists(fileOf("42")));
}

// Lists and maps are written as empty containers and nested settings as real objects, while values
// not set, such as activityDate, multiView and brokerFilters, leave no key.
TEST_F(AppUserPreferenceTest, UntouchedSaveWritesTheDefaultRecords) {
    user().setUAPID("42");
    ASSERT_TRUE(AppUserPreference::defaultPreference()->save());
    const auto coder = archiveOf("42");
    ASSERT_TRUE(coder);
    EXPECT_EQ(coder->className(), "AppUserPreference");
    auto keys = coder->allKeys();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (Strings{"hasAgreed", "historyPriceNoticSetingS", "individualPriceNoticSetingS",
                             "klineSetting", "leiDaSetting", "lv2LeftDays", "marketSetting", "notFirstTime",
                             "portfolioSetting", "tradeSetting"}));
    EXPECT_EQ(coder->decodeValue("individualPriceNoticSetingS"), PlistValue::array());
    EXPECT_EQ(coder->decodeValue("historyPriceNoticSetingS"), PlistValue::array());
    EXPECT_EQ(coder->decodeValue("lv2LeftDays"), PlistValue::dictionary());
    EXPECT_TRUE(coder->decodeObjectOfClass<KlineSetting>("klineSetting"));
    EXPECT_TRUE(coder->decodeObjectOfClass<PortfolioSetting>("portfolioSetting"));
    EXPECT_TRUE(coder->decodeObjectOfClass<MarketSetting>("marketSetting"));
    EXPECT_TRUE(coder->decodeObjectOfClass<TradeSetting>("tradeSetting"));
    EXPECT_TRUE(coder->decodeObjectOfClass<KQLeiDaSetting>("leiDaSetting"));
}

TEST_F(AppUserPreferenceTest, ReloadsEqual) {
    user().setUAPID("42");
    // Loading moves the current broker to the front of the list. BRK is already first in the list
    // stored below, so order and bytes stay the same; OTH here would turn BRK, OTH into OTH, BRK.
    user().setCurrTradeOrg("BRK");
    auto preference = AppUserPreference::defaultPreference();
    preference->setIndividualRightSetting(std::make_shared<RightSeting>());
    preference->setIndividualPriceNoticSetingS(
        {std::make_shared<PriceNoticSeting>(), std::make_shared<PriceNoticSeting>()});
    preference->setHistoryPriceNoticSetingS({std::make_shared<HistoryPriceNotic>()});
    preference->setNotFirstTime(true);
    preference->setHasAgreed(true);
    // Differs from the fallback of id passed after the reload, so a match there must come from the
    // file.
    preference->marketSetting()->setColumsOrder(Strings{"code", "name", "id"});
    preference->tradeSetting()->setBrokersArray(Strings{"BRK", "OTH"});
    preference->setBrokerFilters(
        AppUserPreference::BrokerFilters{std::make_shared<KQBrokerSeatSettingModel>()});
    preference->setActivityDate("2024-05-01");
    preference->setMultiView("4");
    // The entry with 0 days checks that zero is stored as a value and not dropped as empty.
    preference->setLv2LeftDays(
        {{AppUserPreference::lv2LeftDaysKey(30000), 3}, {AppUserPreference::lv2LeftDaysKey(7), 0}});
    ASSERT_TRUE(preference->save());
    const auto written = AtomicFile::readAll(fileOf("42"));

    auto reloaded = restart();
    ASSERT_NE(reloaded, nullptr);
    ASSERT_NE(reloaded, preference);
    EXPECT_EQ(reloaded->userID(), "42");
    EXPECT_NE(reloaded->individualRightSetting(), nullptr);
    EXPECT_EQ(reloaded->individualPriceNoticSetingS().size(), 2u);
    EXPECT_EQ(reloaded->historyPriceNoticSetingS().size(), 1u);
    EXPECT_TRUE(reloaded->notFirstTime());
    EXPECT_TRUE(reloaded->hasAgreed());
    EXPECT_EQ(reloaded->marketSetting()->columsOrder({"id"}), (Strings{"code", "name", "id"}));
    EXPECT_EQ(reloaded->tradeSetting()->brokersArray(), (Strings{"BRK", "OTH"}));
    ASSERT_TRUE(reloaded->brokerFilters());
    EXPECT_EQ(reloaded->brokerFilters()->size(), 1u);
    EXPECT_EQ(reloaded->activityDate(), "2024-05-01");
    EXPECT_EQ(reloaded->multiView(), "4");
    EXPECT_EQ(reloaded->lv2LeftDays(),
              (AppUserPreference::LeftDays{{"servicePackage_30000", 3}, {"servicePackage_7", 0}}));
    // Written again, the reloaded object gives the same bytes.
    ASSERT_TRUE(reloaded->save());
    EXPECT_EQ(AtomicFile::readAll(fileOf("42")), written);
}

// Seat 18 appears twice with different names and types, so entries must not be merged by number.
// An absent name comes back as an empty string.
TEST_F(AppUserPreferenceTest, BrokerFiltersReloadInOrderWithTheirFields) {
    user().setUAPID("42");
    auto preference = AppUserPreference::defaultPreference();
    preference->setBrokerFilters(
        AppUserPreference::BrokerFilters{std::make_shared<KQBrokerSeatSettingModel>(18, "高盛", 0),
                                         std::make_shared<KQBrokerSeatSettingModel>(18, std::nullopt, 2),
                                         std::make_shared<KQBrokerSeatSettingModel>(32767, "证券", 1)});
    ASSERT_TRUE(preference->save());
    const auto reloaded = restart();
    ASSERT_TRUE(reloaded && reloaded->brokerFilters());
    const auto filters = *reloaded->brokerFilters();
    ASSERT_EQ(filters.size(), 3u);
    const std::vector<std::tuple<int32_t, std::string, int16_t>> expected = {
        {18, "高盛", 0}, {18, "", 2}, {32767, "证券", 1}};
    for (size_t i = 0; i < filters.size(); ++i) {
        EXPECT_EQ(filters[i]->brokerSeatNo(), std::get<0>(expected[i]));
        EXPECT_EQ(filters[i]->brokerName(), std::get<1>(expected[i]));
        EXPECT_EQ(filters[i]->type(), std::get<2>(expected[i]));
    }
}

// An object keeps the id it was made with. If save() went by the current user, alice's layout
// would land in bob's file.
TEST_F(AppUserPreferenceTest, PreferencesStayWithTheUserTheyWereMadeFor) {
    user().setUAPID("alice");
    auto alice = AppUserPreference::defaultPreference();
    alice->setMultiView("alice's layout");

    user().setUAPID("bob");
    EXPECT_TRUE(alice->save());
    EXPECT_TRUE(std::filesystem::exists(fileOf("alice")));
    EXPECT_FALSE(std::filesystem::exists(fileOf("bob")));

    auto bob = AppUserPreference::defaultPreference();
    ASSERT_NE(bob, nullptr);
    EXPECT_NE(bob, alice);
    EXPECT_EQ(bob->userID(), "bob");
    EXPECT_FALSE(bob->multiView());

    user().setUAPID("alice");
    auto aliceAgain = AppUserPreference::defaultPreference();
    EXPECT_EQ(aliceAgain->multiView(), "alice's layout");
}

TEST_F(AppUserPreferenceTest, ConcurrentFirstCallsShareOneObject) {
    user().setUAPID("42");
    // Sized up front so that each thread writes only its own slot without a lock; join() makes the
    // writes visible to the checks.
    std::vector<std::shared_ptr<AppUserPreference>> seen(4);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = AppUserPreference::defaultPreference(); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    ASSERT_NE(seen.front(), nullptr);
    for (const auto& preference : seen) {
        EXPECT_EQ(preference, seen.front());
    }
}

// With both ids set, Uid names the file, so setting it after a save under UAPID selects another
// file.
TEST_F(AppUserPreferenceTest, FileIsNamedAfterTheAccountLoginIdFirst) {
    user().setUAPID("passport");
    user().setUid("7");
    ASSERT_TRUE(AppUserPreference::defaultPreference()->save());
    EXPECT_TRUE(std::filesystem::exists(fileOf("7")));
    EXPECT_FALSE(std::filesystem::exists(fileOf("passport")));
}

// The slashes would lead the path out of the preference folder, so this id has no path. An object
// is still handed out, but save() returns false and no folder is made.
TEST_F(AppUserPreferenceTest, UserIdThatIsNoFileNameWritesNothing) {
    user().setUAPID("ORG.a/../../x");
    EXPECT_FALSE(AppUserPreference::pathForCache());
    auto preference = AppUserPreference::defaultPreference();
    ASSERT_NE(preference, nullptr);
    EXPECT_FALSE(preference->save());
    EXPECT_FALSE(std::filesystem::exists(m_dir / "data"));
}

// Bytes that are no archive fall back to defaults, and the next save() replaces them with a
// readable file.
TEST_F(AppUserPreferenceTest, UnreadableFileGivesEmptyPreferences) {
    user().setUAPID("42");
    std::filesystem::create_directories(fileOf("42").parent_path());
    ASSERT_TRUE(AtomicFile::write(fileOf("42"), Bytes{'n', 'o', 'p', 'e'}));
    EXPECT_EQ(AppUserPreference::unArchiver(), nullptr);
    auto preference = AppUserPreference::defaultPreference();
    ASSERT_NE(preference, nullptr);
    EXPECT_FALSE(preference->hasAgreed());
    EXPECT_TRUE(preference->save());
    EXPECT_NE(AppUserPreference::unArchiver(), nullptr);
}

// The count is checked without draining a queue, so the observer has to run inside the setter.
// Assigning the list its own value still counts, while the history list has another key and does
// not, which gives 2.
TEST_F(AppUserPreferenceTest, PriceAlertAssignmentsAreAnnounced) {
    user().setUAPID("42");
    auto preference = AppUserPreference::defaultPreference();
    int calls = 0;
    auto token = preference->addObserver(std::string(AppUserPreference::kKeyIndividualPriceNoticSetingS),
                                         [&](const Notification&) { ++calls; });
    preference->setIndividualPriceNoticSetingS({std::make_shared<PriceNoticSeting>()});
    preference->setIndividualPriceNoticSetingS(preference->individualPriceNoticSetingS());
    preference->setHistoryPriceNoticSetingS({});
    EXPECT_EQ(calls, 2);
}

// From B, A, C, adding A moves it to the front, while the new D goes to the end. An absent or
// empty code changes nothing and must not write the file.
TEST_F(AppUserPreferenceTest, AddingABrokerMovesOrAppendsAndSaves) {
    struct Case {
        std::optional<std::string> org;
        Strings expected;
        bool saves;
    };
    const Case cases[] = {
        {"A", {"A", "B", "C"}, true},
        {"D", {"B", "A", "C", "D"}, true},
        {"", {"B", "A", "C"}, false},
        {std::nullopt, {"B", "A", "C"}, false},
    };
    user().setUAPID("42");
    for (const Case& c : cases) {
        // Removes what an earlier case saved, so the file's existence tells whether this case
        // saved.
        std::filesystem::remove(fileOf("42"));
        auto trade = AppUserPreference::defaultPreference()->tradeSetting();
        // The cases that expect no file depend on this setter not saving.
        trade->setBrokersArray(Strings{"B", "A", "C"});
        trade->addBrokerWithOrg(c.org);
        EXPECT_EQ(trade->allBrokers(), c.expected) << c.org.value_or("(absent)");
        EXPECT_EQ(std::filesystem::exists(fileOf("42")), c.saves) << c.org.value_or("(absent)");
    }

    auto trade = AppUserPreference::defaultPreference()->tradeSetting();
    trade->removeAllBrokers();
    EXPECT_TRUE(trade->allBrokers().empty());
    EXPECT_EQ(restart()->tradeSetting()->brokersArray(), Strings{});
}

// The current broker is merged in while decoding. With C current, B, C becomes C, B; D is not in
// the list, so it goes to the end. An absent list becomes just C, and an absent or empty current
// broker keeps the stored order.
TEST_F(AppUserPreferenceTest, LoadedBrokersPutTheCurrentOneFirst) {
    struct Case {
        std::optional<std::string> currTradeOrg;
        std::optional<Strings> stored;
        Strings expected;
    };
    const Case cases[] = {
        {"C", Strings{"B", "C"}, {"C", "B"}},
        {"D", Strings{"B", "C"}, {"B", "C", "D"}},
        {std::nullopt, Strings{"B", "C"}, {"B", "C"}},
        {"", Strings{"B", "C"}, {"B", "C"}},
        {"C", std::nullopt, {"C"}},
    };
    for (const Case& c : cases) {
        TradeSetting stored;
        stored.setBrokersArray(c.stored);
        const Bytes data = KeyedArchiver::archivedDataWithRootObject(stored);
        // Set after archiving, so a changed order can only come from decoding.
        user().setCurrTradeOrg(c.currTradeOrg);
        auto loaded = KeyedUnarchiver::unarchiveObjectWithData<TradeSetting>(data);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->brokersArray(), c.expected) << c.currTradeOrg.value_or("(absent)");
    }
}

// The current broker is read while the record is built, so each check builds a new one. An empty
// code must not become an entry.
TEST_F(AppUserPreferenceTest, FreshTradeSettingHoldsTheCurrentBroker) {
    EXPECT_TRUE(TradeSetting().brokersArray().empty());
    user().setCurrTradeOrg("");
    EXPECT_TRUE(TradeSetting().brokersArray().empty());
    user().setCurrTradeOrg("BRK");
    EXPECT_EQ(TradeSetting().brokersArray(), Strings{"BRK"});
}

// Reading also writes: the first columsOrder() call on a fresh record adopts the defaults it is
// given. A later call passing only code still gets id, code, name, until setColumsOrder() replaces
// the list.
TEST_F(AppUserPreferenceTest, FreshMarketSettingUsesTheDefaultColumns) {
    const Strings defaults = {"id", "code", "name"};
    MarketSetting setting;
    EXPECT_EQ(setting.columsOrder(defaults), defaults);
    // The record holds them from then on.
    EXPECT_EQ(setting.columsOrder({"code"}), defaults);
    setting.setColumsOrder(Strings{"name"});
    EXPECT_EQ(setting.columsOrder(defaults), Strings{"name"});
}

}  // namespace
}  // namespace kq
