/*
 * Checks which cards a security's detail page lists, in what order, and what is written back to
 * the user's settings. A test may first save a RightSeting, then hands a StockDetailCardList a
 * security and compares array() with the expected ids. storedSettings() reads the preference file
 * again, so those checks prove that the order reached the disk and not just the object in memory.
 * The outcome depends on the code, the security type and the stored order together, which is why
 * the cases vary all three.
 */
#include "features/stockdetail/core/StockDetailCardList.h"

#include "StockDetailTestSupport.h"

namespace kq::test {
namespace {

using StockDetailCardListTest = StockDetailFixture;

// The five-card stock order. Several tests expect it both as the list shown and as the order
// saved, so its length also decides which stored orders count as complete.
const Strings kStockDefault{"KLineView", "BuySellView", "TickDataView", "FoundFlow", "FounDistribution"};

// With nothing stored, the first change of security has to create the record, fill in its order
// and switch on min(). The ASSERT on the stored record guards the dereferences that follow it.
TEST_F(StockDetailCardListTest, NewUserHongKongStockStoresTheStockOrder) {
    StockDetailCardList list(false);
    list.changeStockItem(stock("E00700", 'A'));
    EXPECT_EQ(list.stockType(), 4);
    EXPECT_EQ(list.array(), kStockDefault);
    const auto stored = storedSettings();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->sort(), kStockDefault);
    EXPECT_TRUE(stored->min());

    // The constructor flag set to true leaves KLineView out of the list, so the same five-card
    // order yields four rows.
    StockDetailCardList hidden(true);
    hidden.changeStockItem(stock("E00005", 'A'));
    EXPECT_EQ(hidden.array(), (Strings{"BuySellView", "TickDataView", "FoundFlow", "FounDistribution"}));
}

// The preferences are set up once for the whole test, not once per case, so settings stored for
// one security are still there for the next. Each result must therefore hold whatever the earlier
// rows saved.
TEST_F(StockDetailCardListTest, CardsByTypeAfterTheSettingsCheck) {
    struct Case {
        std::string code;
        char type;
        Strings cards;
    };
    for (const Case& c : std::vector<Case>{
             {"EHSI", 'I', {"KLineView", "TickDataView", "FoundFlow", "FounDistribution", "ContributionOfStock"}},
             {"EHSF", 'I', {"KLineView", "TickDataView", "FoundFlow", "FounDistribution"}},
             {"E12345", 'W',
              {"RelatedShares", "BuySellView", "TickDataView", "FoundFlow", "FounDistribution",
               "RelevantAuthorityCard"}},
             {"EHSIF", 'F', {"RelatedShares", "BuySellView", "TickDataView"}},
             {"FCL", 'F', {}},
             {"NAAPL", 'A', kStockDefault},
             {"NDJI", 'I', {"KLineView", "TickDataView", "FoundFlow", "FounDistribution"}},
             {"W2330", 'A', kStockDefault},
             {"", 'A', {}}}) {
        StockDetailCardList list(false);
        // The empty code stands for no security at all: a null pointer goes in and an empty list
        // must come out, the same result as for FCL.
        list.changeStockItem(c.code.empty() ? nullptr : stock(c.code, c.type));
        EXPECT_EQ(list.array(), c.cards) << c.code;
    }
}

// Both flags start off and no warrant order is given. Choosing a warrant must fill in the six-card
// order and turn both flags back on, or the list would lack its first and last cards.
TEST_F(StockDetailCardListTest, WarrantWithAnEmptyOrderGetsItsDefaultAndBothFlags) {
    auto settings = RightSeting::create();
    settings->setRelatedShares(false);
    settings->setRelevantAuthorityCard(false);
    storeSettings(settings);
    StockDetailCardList list(false);
    list.changeStockItem(stock("E12345", 'W'));
    EXPECT_EQ(list.array().front(), "RelatedShares");
    const auto stored = storedSettings();
    EXPECT_TRUE(stored->relatedShares());
    EXPECT_TRUE(stored->relevantAuthorityCard());
    EXPECT_EQ(stored->sort_woLun()->size(), 6u);
    // The master passed here is empty, so the title falls back to the one for an underlying stock.
    EXPECT_EQ(list.relatedSharesTarget(StockBaseInfroManager()).titleKey, "相关正股");
}

// A stored order is kept when its length fits the security. Five ids in reverse order survive for
// a five-card stock, while four ids are replaced by the default, in the list and on disk.
TEST_F(StockDetailCardListTest, StoredOrderOfTheRightLengthStaysAndOrdersTheList) {
    auto settings = RightSeting::create();
    settings->setSort(Strings{"FounDistribution", "FoundFlow", "TickDataView", "BuySellView", "KLineView"});
    storeSettings(settings);
    StockDetailCardList list(false);
    list.changeStockItem(stock("A000001", 'A'));
    EXPECT_EQ(list.array(), (Strings{"FounDistribution", "FoundFlow", "TickDataView", "BuySellView", "KLineView"}));

    settings->setSort(Strings{"FoundFlow", "TickDataView", "BuySellView", "KLineView"});
    storeSettings(settings);
    list.changeStockItem(stock("E00700", 'A'));
    EXPECT_EQ(list.array(), kStockDefault);
    EXPECT_EQ(storedSettings()->sort(), kStockDefault);
}

// Five entries pass the length check although KLineView is there twice. The second one is dropped
// and nothing fills the gap, so FounDistribution is missing and four rows remain.
TEST_F(StockDetailCardListTest, RepeatedIdInAStoredOrderGivesOneRow) {
    auto settings = RightSeting::create();
    settings->setSort(Strings{"KLineView", "KLineView", "BuySellView", "TickDataView", "FoundFlow"});
    storeSettings(settings);
    StockDetailCardList list(false);
    list.changeStockItem(stock("E00700", 'A'));
    EXPECT_EQ(list.array(), (Strings{"KLineView", "BuySellView", "TickDataView", "FoundFlow"}));
}

// A rebuild applies the record it is given to the security already chosen, with no new
// changeStockItem call. Turning Liuxiang off removes FoundFlow and keeps the order of the other
// four.
TEST_F(StockDetailCardListTest, RebuildFollowsTheEditedRecord) {
    StockDetailCardList list(false);
    list.changeStockItem(stock("EHSI", 'I'));
    auto settings = AppUserPreference::defaultPreference()->individualRightSetting();
    settings->setLiuxiang(false);
    list.rebuildWithRightSeting(*settings);
    EXPECT_EQ(list.array(), (Strings{"KLineView", "TickDataView", "FounDistribution", "ContributionOfStock"}));
}

// The two entry points differ for this code: changing to it gives an empty list, while a rebuild
// from a fresh record falls back to the candidate cards.
TEST_F(StockDetailCardListTest, NoOrderThirdBoardShowsNoneThenCandidatesOnRebuild) {
    StockDetailCardList list(false);
    list.changeStockItem(stock("C430001", 'A'));
    EXPECT_TRUE(list.array().empty());
    list.rebuildWithRightSeting(*RightSeting::create());
    EXPECT_EQ(list.array(), kStockDefault);
}

// The rebuild from the record just stored must reproduce the same list, which would fail if an
// empty order had been saved for this market.
TEST_F(StockDetailCardListTest, TaiwanUsesStockFamilyNeverStoresAnEmptyDefault) {
    StockDetailCardList list(false);
    list.changeStockItem(stock("W2330", 'A'));
    EXPECT_EQ(list.array(), kStockDefault);
    EXPECT_EQ(storedSettings()->sort(), kStockDefault);
    list.rebuildWithRightSeting(*storedSettings());
    EXPECT_EQ(list.array(), kStockDefault);
}

TEST_F(StockDetailCardListTest, FuturesRelatedChartShowsTheIndex) {
    StockDetailCardList list(false);
    const auto future = stock("EHSIF", 'F');
    list.changeStockItem(future);
    // The type comes from the master handed in: the same code unknown to it is a Hong Kong stock's.
    EXPECT_EQ(list.relatedSharesTarget(StockBaseInfroManager()).titleKey, "相关正股");
    // This master is separate from the fixture's own, so the future has to be filed here before
    // the lookup can see type F and turn EHSIF into EHSI.
    StockBaseInfroManager securities;
    securities.insertStockBaseInfo(future);
    const auto target = list.relatedSharesTarget(securities);
    EXPECT_EQ(target.code, std::optional<std::string>("EHSI"));
    EXPECT_EQ(target.titleKey, "相关指数");
}

// The fixture signs user 7 in, so the id is cleared first and the preferences reset after it. The
// list must still get its default order, with no file appearing at user 7's path.
TEST_F(StockDetailCardListTest, WithoutASignedInUserNothingIsStored) {
    AppUser::defaultUser().setUAPID(std::nullopt);
    AppUserPreference::resetForTesting();
    StockDetailCardList list(false);
    list.changeStockItem(stock("E00700", 'A'));
    EXPECT_EQ(list.array(), kStockDefault);
    EXPECT_FALSE(std::filesystem::exists(preferenceFile()));
}

}  // namespace
}  // namespace kq::test
