/*
 * Pins down how the list of favourite stock codes may change, whom it tells and what reaches the
 * disk. The fixture supplies the environment and records alerts and notifications; a list to start
 * from is preloaded before the store is made. An accepted change updates the list, describes
 * itself through modifyType and modifyInfo, and posts a notification. Saving runs in the
 * background, so a test that looks at the file first calls waitForWrites or saveForQuit.
 */
#include "WatchlistTestSupport.h"

#include "features/watchlist/core/PortfolioLogic.h"
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace kq::test::watchlist {
namespace {

using Store = JZVFavorContractService;

// --- The limit and the duplicate

struct AddCase {
    // Also becomes the end of the test's name, so it must be unique in its suite and use only
    // letters, digits and underscores.
    const char* name;
    size_t before;   // codes in the list first, all new ones
    bool duplicate;  // the added code is already in the list
    bool expected;
    bool alert;
    // With nullptr the error text has to stay empty, which holds for a refusal at the limit too:
    // that one speaks through the alert instead.
    const char* errorText;  // nullptr: none set
};

class SingleAddTest : public ::testing::TestWithParam<AddCase> {};

// The order shows only where both refusals apply. With 400 codes and E100000 added again, the user
// gets the alert about the limit and no text about a duplicate.
TEST_P(SingleAddTest, LimitIsTestedBeforeTheDuplicate) {
    const AddCase& c = GetParam();
    StoreFixture fixture;
    const Codes first = numbered("E", c.before);
    fixture.preload(first);
    auto store = fixture.make();
    std::string error;
    // A duplicate case takes the first preloaded code, so its list must not be empty.
    const std::string code = c.duplicate ? first.front() : "NAAPL";
    EXPECT_EQ(store->addContractToFavor(code, &error), c.expected);
    EXPECT_EQ(fixture.alerts.size(), c.alert ? 1u : 0u);
    EXPECT_EQ(error, c.errorText ? c.errorText : "");
}

// The 400th code still goes in; an add to a list of 400 is refused.
INSTANTIATE_TEST_SUITE_P(Cases, SingleAddTest,
                         ::testing::Values(AddCase{"at399", 399, false, true, false, nullptr},
                                           AddCase{"at400", 400, false, false, true, nullptr},
                                           AddCase{"at400Duplicate", 400, true, false, true, nullptr},
                                           AddCase{"duplicate", 3, true, false, false,
                                                   "已经有此股票，不可重复添加"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JZVFavorContractServiceTest, AnEmptyCodeIsRefusedWithItsText) {
    StoreFixture fixture;
    auto store = fixture.make();
    std::string error;
    EXPECT_FALSE(store->addContractToFavor("", &error));
    EXPECT_EQ(error, "股票代码为空");
    // Removing one unknown code is refused with a text, unlike the batch removal, which accepts
    // unknown codes. Neither refusal here marks the portfolio as needing an update.
    EXPECT_FALSE(store->removeContractFromFavor("E00700", &error));
    EXPECT_EQ(error, "无此股票");
    EXPECT_FALSE(fixture.user.needupdatePortfolio());
}

struct BatchCase {
    const char* name;
    size_t before;
    Codes batch;
    bool expected;
    bool alert;
    Codes top;  // the list's first codes afterwards
    // Looked at only when the batch is accepted, so refused cases leave it empty.
    Codes noted;
};

class BatchAddTest : public ::testing::TestWithParam<BatchCase> {};

// The new total has to stay under 400: 395 + 4 = 399 goes in, while 395 + 5 = 400 is refused as a
// whole with an alert, although single adds may fill the list to 400. Each new code goes on top of
// the one before, so N1 to N4 end up as N4, N3, N2, N1.
TEST_P(BatchAddTest, CountsTheWholeBatchAndInsertsItReversedOnTop) {
    const BatchCase& c = GetParam();
    StoreFixture fixture;
    fixture.preload(numbered("E", c.before));
    auto store = fixture.make();
    EXPECT_EQ(store->addContractArrayToFavor(c.batch), c.expected);
    EXPECT_EQ(fixture.alerts.size(), c.alert ? 1u : 0u);
    const Codes list = store->contractsCode();
    // Guards the next line, which would otherwise step past the end of a shorter list.
    ASSERT_GE(list.size(), c.top.size());
    EXPECT_EQ(Codes(list.begin(), list.begin() + static_cast<long>(c.top.size())), c.top);
    if (c.expected) {
        ASSERT_EQ(fixture.count(kAddPortfolioNotification), 1u);
        // The notification and modifyInfo name the codes really inserted, in list order. A code
        // that was already known is left out of both.
        EXPECT_EQ(fixture.notes.back().userInfo.at("itemCodeArray").get<Codes>(), c.noted);
        EXPECT_EQ(store->modifyInfo().at("kFCSMTAdd").get<Codes>(), c.noted);
    } else {
        EXPECT_EQ(fixture.count(kAddPortfolioNotification), 0u);
    }
}

// In oneKnown, E100000 keeps its place and only N1 and N2 go on top. In sameTwice the second N1
// meets the first and is dropped. A batch that brings nothing new, known or empty, returns false
// without an alert.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchAddTest,
    ::testing::Values(
        BatchCase{"fiveAt395", 395, {"N1", "N2", "N3", "N4", "N5"}, false, true, {"E100000"}, {}},
        BatchCase{"fourAt395",
                  395,
                  {"N1", "N2", "N3", "N4"},
                  true,
                  false,
                  {"N4", "N3", "N2", "N1"},
                  {"N4", "N3", "N2", "N1"}},
        BatchCase{"oneKnown", 2, {"N1", "E100000", "N2"}, true, false, {"N2", "N1", "E100000"}, {"N2", "N1"}},
        BatchCase{"sameTwice", 0, {"N1", "N1"}, true, false, {"N1"}, {"N1"}},
        BatchCase{"allKnown", 2, {"E100001"}, false, false, {"E100000"}, {}},
        BatchCase{"empty", 2, {}, false, false, {"E100000"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Moves

struct MoveCase {
    const char* name;
    const char* from;
    const char* to;
    bool expected;
    Codes after;
};

class MoveTest : public ::testing::TestWithParam<MoveCase> {};

// The target index is taken before the removal. Moving A to C: C is at 2, removing A leaves B, C,
// D, and inserting at 2 gives B, C, A, D. Moving D to B: B is at 1, and the result is A, D, B, C.
// So a code moved down lands after the other one, and a code moved up lands before it.
TEST_P(MoveTest, IsARemovalAndInsertAtTheOtherCodesFormerIndex) {
    const MoveCase& c = GetParam();
    StoreFixture fixture;
    auto store = fixture.make();
    ASSERT_TRUE(store->addContractArrayToFavor({"D", "C", "B", "A"}));  // A, B, C, D
    fixture.notes.clear();
    EXPECT_EQ(store->exchangeObjectAtIndexWithCode(c.from, c.to), c.expected);
    EXPECT_EQ(store->contractsCode(), c.after);
    // Moving a code onto itself leaves the order as it was, yet counts as a change and notifies.
    // An unknown or empty code does neither.
    EXPECT_EQ(fixture.count(kExchangePortfolioNotification), c.expected ? 1u : 0u);
    if (c.expected) {
        EXPECT_EQ(store->modifyType(), Store::kModifyExchange);
        EXPECT_EQ(store->modifyInfo().at("kFCSMTExchangeFrom"), c.from);
        EXPECT_EQ(store->modifyInfo().at("kFCSMTExchangeTo"), c.to);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveTest,
                         ::testing::Values(MoveCase{"downToC", "A", "C", true, {"B", "C", "A", "D"}},
                                           MoveCase{"upToB", "D", "B", true, {"A", "D", "B", "C"}},
                                           MoveCase{"downToD", "A", "D", true, {"B", "C", "D", "A"}},
                                           MoveCase{"ontoItself", "B", "B", true, {"A", "B", "C", "D"}},
                                           MoveCase{"unknownTo", "A", "X", false, {"A", "B", "C", "D"}},
                                           MoveCase{"emptyFrom", "", "A", false, {"A", "B", "C", "D"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Removes, observers and the stale flag

TEST(JZVFavorContractServiceTest, BatchRemoveOfUnknownCodesStillCountsAsAChange) {
    StoreFixture fixture;
    auto store = fixture.make();
    ASSERT_TRUE(store->addContractToFavor("E00700"));
    // Cleared after the add, so that the flag checked below can only come from the removal.
    fixture.user.setNeedupdatePortfolio(false);
    int observed = 0;
    // The token is held to the end of the test and goes before the counter that the callback
    // writes to.
    auto token = store->addContractsCodeObserver([&](Store& changed) {
        ++observed;
        EXPECT_EQ(changed.modifyType(), Store::kModifyRemove);
    });
    EXPECT_TRUE(store->removeContractArrayFromFavor({"X1", "X2"}));
    EXPECT_EQ(observed, 1);
    EXPECT_TRUE(fixture.user.needupdatePortfolio());
    ASSERT_EQ(fixture.count(kRemovePortfolioNotification), 1u);
    // The notification repeats the codes that were asked for, not those really removed, so a
    // listener may be told of codes that were never in the list.
    EXPECT_EQ(fixture.notes.back().userInfo.at("itemCodeArray").get<Codes>(), (Codes{"X1", "X2"}));
    EXPECT_EQ(store->contractsCode(), Codes{"E00700"});
}

// Single changes carry one string under "info", while batch changes carry an array under
// "itemCodeArray"; a listener has to handle both.
TEST(JZVFavorContractServiceTest, SingleChangesNotifyWithInfo) {
    StoreFixture fixture;
    auto store = fixture.make();
    ASSERT_TRUE(store->addContractToFavor("E00700"));
    EXPECT_EQ(fixture.notes.back().userInfo.at("info"), "E00700");
    ASSERT_TRUE(store->removeContractFromFavor("E00700"));
    EXPECT_EQ(fixture.notes.back().name, kRemovePortfolioNotification);
    EXPECT_EQ(fixture.notes.back().userInfo.at("info"), "E00700");
}

TEST(JZVFavorContractServiceTest, TheListHandedOutIsACopy) {
    StoreFixture fixture;
    auto store = fixture.make();
    const PortfolioLogic logic(store);
    ASSERT_TRUE(logic.addStockInPortfolioWithStockCode("E00700"));
    // Taken between the two adds. If it referred to the store's own list, E00005 would turn up in
    // it below.
    const Codes before = logic.stockCodesOfPortfo();
    EXPECT_FALSE(logic.addStockInPortfolioWithStockCode("E00700"));
    ASSERT_TRUE(logic.addStockInPortfolioWithStockCode("E00005"));
    EXPECT_EQ(before, Codes{"E00700"});
    EXPECT_TRUE(logic.hasExistStockInPortfolioWithStockCode("E00005"));
}

// --- The file

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Read with a regular expression, not the property-list reader the store writes
// with.
Codes stringsOfXmlPlist(const std::string& text) {
    Codes codes;
    const std::regex entry("<string>([^<]*)</string>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator();
         ++it) {
        codes.push_back((*it)[1]);
    }
    return codes;
}

// The batch lands reversed as A000001, E00700, NAAPL. Moving NAAPL to A000001's index 0 then gives
// NAAPL, A000001, E00700, the order expected in the file and in the second store.
TEST(JZVFavorContractServiceTest, TheFileIsAnXmlPropertyListOfTheCodesInOrder) {
    StoreFixture fixture;
    auto store = fixture.make();
    ASSERT_TRUE(store->addContractArrayToFavor({"NAAPL", "E00700", "A000001"}));
    ASSERT_TRUE(store->exchangeObjectAtIndexWithCode("NAAPL", "A000001"));
    store->waitForWrites();
    const auto path = fixture.dir / "u100_PortfolioPath";
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string text = readText(path);
    // rfind with position 0 can only match at the very start, so this checks that the text begins
    // with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"", 0), 0u) << text;
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
    EXPECT_NE(text.find("<array>"), std::string::npos);
    EXPECT_EQ(stringsOfXmlPlist(text), (Codes{"NAAPL", "A000001", "E00700"}));

    // A new store of the same user starts from the file.
    auto again = fixture.make();
    EXPECT_EQ(again->contractsCode(), (Codes{"NAAPL", "A000001", "E00700"}));
}

TEST(JZVFavorContractServiceTest, WithoutAUserIdNothingIsWritten) {
    StoreFixture fixture;
    fixture.user.setUAPID(std::string());
    auto store = fixture.make();
    ASSERT_TRUE(store->addContractToFavor("E00700"));
    // Without this wait a write still on its way could reach the folder after the check and go
    // unnoticed.
    store->waitForWrites();
    EXPECT_TRUE(std::filesystem::is_empty(fixture.dir.path()));
}

TEST(JZVFavorContractServiceTest, QuitSavesLastAndNothingWritesTheFileAfterIt) {
    StoreFixture fixture;
    auto store = fixture.make();
    ASSERT_TRUE(store->addContractArrayToFavor({"E00700", "NAAPL"}));
    // No waitForWrites follows: the file has to be complete when this call returns.
    store->saveForQuit();
    EXPECT_TRUE(store->isClosedForQuit());
    const auto path = fixture.dir / "u100_PortfolioPath";
    EXPECT_EQ(stringsOfXmlPlist(readText(path)), store->contractsCode());
    // Both time and text are kept. The time reveals a rewrite with the same content, and the text
    // reveals a change too quick for the file system's time stamps.
    const auto writtenAtQuit = std::filesystem::last_write_time(path);
    const std::string textAtQuit = readText(path);

    // What a late sync reply, a timer or another screen would still do.
    ASSERT_TRUE(store->addContractToFavor("E00005"));
    store->saveFavorContract();
    PortfolioLogic(store).savePortfolio({"E00001"});
    store->saveForQuit();
    store->waitForWrites();
    EXPECT_EQ(std::filesystem::last_write_time(path), writtenAtQuit);
    EXPECT_EQ(readText(path), textAtQuit);
}

TEST(JZVFavorContractServiceTest, AFileThatIsNotAnArrayGivesAnEmptyList) {
    StoreFixture fixture;
    // The stream is a temporary, closed at the end of this statement, so the store made next reads
    // the whole text. It is a readable property list whose root is a dictionary where an array is
    // expected.
    std::ofstream(fixture.dir / "u100_PortfolioPath") << "<plist version=\"1.0\"><dict/></plist>";
    EXPECT_TRUE(fixture.make()->contractsCode().empty());
}

TEST(JZVFavorContractServiceTest, AKillBetweenTwoSavesLeavesOneWholeList) {
    // The dying store runs in a fresh process (the death test re-runs this binary), which finds the folder
    // by the number of its parent, the test's process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    StoreFixture fixture;
    const test::DeathTestFolder shared;
    const std::filesystem::path& folder = shared.path();
    // The rounds share one file. From the second on, the child starts with the list left by the
    // round before and empties it first, so each round again comes to 300 codes and then 301.
    for (int round = 0; round < 3; ++round) {
        // SIGKILL cannot be caught, so no destructor or exit handler gets to finish the save. The
        // wait inside makes sure that the 300 codes are on disk before the race with the second
        // save starts.
        EXPECT_EXIT(
            {
                auto environment = fixture.environment();
                environment.folder = folder;
                auto store = Store::create(environment);
                store->removeContractArrayFromFavor(store->contractsCode());
                store->addContractArrayToFavor(numbered("E", 300));
                store->waitForWrites();
                store->addContractToFavor("NAAPL");  // the second save is under way when the kill comes
                raise(SIGKILL);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        const auto value = PropertyList::readFile(folder / "u100_PortfolioPath");
        // A file cut in the middle would fail to parse or give no array, and the test stops here.
        ASSERT_TRUE(value && value->isArray()) << "round " << round;
        const size_t size = value->asArray().size();
        // 300 means that the kill came before the second save took effect, 301 that it came after.
        // Both are whole lists, and which one appears is left to timing.
        EXPECT_TRUE(size == 300 || size == 301) << size;
    }
}

// --- Its port

TEST(JZVFavorContractServiceTest, AStoreMadeWithoutItsPortFailsAtOnce) {
    StoreFixture fixture;
    EXPECT_THROW(Store::create(fixture.environment(nullptr)), std::invalid_argument);
}

// --- Defaults and the passport

TEST(JZVFavorContractServiceTest, DefaultsAndPassportFollowTheEdition) {
    StoreFixture fixture;
    auto environment = fixture.environment();
    // Set before the store is created, since create takes the environment as it is at that moment.
    environment.brokerDefaults = [](const std::string& org) {
        return org == "BRK" ? Codes{"E00005"} : Codes{};
    };
    auto store = Store::create(environment);
    EXPECT_EQ(store->p_getDefaultFavorStockForOrg("KTH"),
              (Codes{"E00001", "E00700", "E00388", "E08017", "A000001", "B600519", "NAAPL", "NBABA"}));
    EXPECT_EQ(store->p_getDefaultFavorStockForOrg("BRK"), Codes{"E00005"});
    EXPECT_EQ(store->p_getDefaultFavorStockForOrg("OTHER"), Codes{"E00001"});
    EXPECT_EQ(store->userPassport(), "VAZ.u100");
    fixture.user.setLedrinox(false);
    fixture.user.setOrg(std::string("BRK"));
    fixture.user.setCurrTradeaccount(std::string("8888"));
    EXPECT_EQ(store->userPassport(), "BRK.8888");
}

}  // namespace
}  // namespace kq::test::watchlist
