#include "features/mainpane/core/GroupedWatchlistSource.h"

#include "marketdata/reference/StockBaseInfroManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

class StoreLog : public GroupedWatchlistStore {
public:
    bool removeStockFromPortfolioWithStockCode(const std::string& code) override {
        log.push_back("remove " + code);
        return true;
    }
    bool exchangeObjectAtIndexWithCode(const std::string& code, const std::string& toCode) override {
        log.push_back("move " + code + " to " + toCode);
        return true;
    }
    std::vector<std::string> log;
};

class ScreenLog : public GroupedWatchlistScreen {
public:
    void forceSelectRow() override { ++forced; }
    void showOrHideStockByGroupType(PortfolioGroupBean& group) override { group.setHiden(!group.isHiden()); }
    int forced = 0;
};

class GroupedWatchlistSourceTest : public ::testing::Test {
protected:
    GroupedWatchlistSourceTest() : source(&screen, &store, environment()) {
        for (const auto& [type, name] :
             std::vector<std::pair<int32_t, std::string>>{{PortfolioEntry::kGroupHK, "港股"},
                                                          {PortfolioEntry::kGroupChina, "沪深"},
                                                          {PortfolioEntry::kGroupUS, "美股"}}) {
            source.addGroupToGroups(std::make_shared<PortfolioGroupBean>(type, name));
        }
    }
    GroupedWatchlistSource::Environment environment() {
        return {[this] { return hkAuthority; },
                [](std::string_view key) { return "<" + std::string(key) + ">"; }};
    }
    std::shared_ptr<PortfolioEntry> add(const std::string& code, float price = 0, float zdf = 0) {
        auto bean = PortfolioEntry::initWithStockCode(securities, code, std::nullopt);
        bean->setNominal(price);
        bean->setZdf(zdf);
        source.addStockToGroupsWithPortfolio(bean);
        return bean;
    }
    // "H" header, "T" tip, else the code.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const auto& row : source.showPortfolioArry()) {
            out.push_back(row.isHeader() ? "H" + std::to_string(row.group->groupType())
                          : row.isTip()  ? std::string("T")
                                         : row.entry->stockCode());
        }
        return out;
    }

    int64_t hkAuthority = 0;
    const StockBaseInfroManager securities;
    StoreLog store;
    ScreenLog screen;
    GroupedWatchlistSource source;
};

TEST_F(GroupedWatchlistSourceTest, GroupTypesOfCodes) {
    const std::pair<const char*, int32_t> cases[] = {
        {"A000001", 100}, {"B600000", 100}, {"C430001", 100}, {"E00700", 101},
        {"EQ00001", 101}, {"NAAPL", 102},   {"W2330", 103},   {"", 103},
    };
    for (const auto& [code, type] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(GroupedWatchlistSource::groupTypeForStockCode(code), type);
    }
}

TEST_F(GroupedWatchlistSourceTest, RowsFollowTheGroupsWithTheirHeaders) {
    add("NAAPL");
    add("A000001");
    add("E00700");
    add("E00005");
    EXPECT_FALSE(source.addStockToGroupsWithPortfolio(
        PortfolioEntry::initWithStockCode(securities, "E00700", std::nullopt)));
    EXPECT_FALSE(source.addStockToGroupsWithPortfolio(
        PortfolioEntry::initWithStockCode(securities, "W2330", std::nullopt)));
    source.reloadData();
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"H101", "E00700", "E00005", "H100", "A000001", "H102", "NAAPL"}));
    EXPECT_EQ(source.groupFromGroupType(101)->getTitle(), "港股(2)");
    EXPECT_EQ(source.firstPortfolioBeanIndex(), 1);
    EXPECT_EQ(source.lastPortfolioBeanIndex(), 6);
    EXPECT_FALSE(source.portfolioBeanForIndex(0));
    EXPECT_EQ(source.getVisibleCellsStockCode(0, 4), (std::vector<std::string>{"E00700", "E00005"}));
    EXPECT_TRUE(source.getVisibleCellsStockCode(5, 4).empty());
    EXPECT_GT(screen.forced, 0);
}

TEST_F(GroupedWatchlistSourceTest, TipRowUnderUnfoldedHongKongHeaderIfDelayed) {
    add("E00700");
    add("A000001");
    struct Case {
        const char* name;
        int64_t authority;
        bool folded;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"delayed", 2, false, {"H101", "T", "E00700", "H100", "A000001", "H102"}},
        {"delayed and folded", 2, true, {"H101", "H100", "A000001", "H102"}},
        {"real time", 0, false, {"H101", "E00700", "H100", "A000001", "H102"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hkAuthority = c.authority;
        source.groupFromGroupType(101)->setHiden(c.folded);
        source.reloadData();
        EXPECT_EQ(shown(), c.rows);
    }
    hkAuthority = 2;
    source.groupFromGroupType(101)->setHiden(false);
    source.reloadData();
    EXPECT_EQ(source.portfolioBeanForIndex(1)->tipsString(), "<HKDelayInfo>");
    EXPECT_EQ(source.heightOfRow(0), 22);
    EXPECT_EQ(source.heightOfRow(1), 18);
    EXPECT_EQ(source.heightOfRow(2), 40);
    EXPECT_FALSE(source.shouldSelectRow(1));
    EXPECT_TRUE(source.rowActionsForRow(1, true).empty());
    EXPECT_EQ(source.rowActionsForRow(2, true), (std::vector<std::string>{"<置顶>", "<删除>"}));
    EXPECT_TRUE(source.rowActionsForRow(2, false).empty());
    // A header click folds the group through the screen.
    source.rightButtonClicked(101);
    EXPECT_TRUE(source.groupFromGroupType(101)->isHiden());
}

TEST_F(GroupedWatchlistSourceTest, SortingCasesKeepTheStoredOrder) {
    add("E0000C", 50.0f, -1.0f);
    add("E0000a", 10.0f, 3.0f);
    add("E0000B", 300.0f, 1.0f);
    struct Case {
        int16_t sortID;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {0, {"E0000C", "E0000a", "E0000B"}},
        {1, {"E0000a", "E0000B", "E0000C"}},  // by code, whatever the case
        {2, {"E0000B", "E0000C", "E0000a"}},
        {3, {"E0000a", "E0000B", "E0000C"}},
        {9, {"E0000C", "E0000a", "E0000B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sortID);
        source.setSortID(c.sortID);
        source.reloadData();
        const auto rows = shown();
        EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.begin() + 4), c.rows);
        EXPECT_EQ(source.groupFromGroupType(101)->childPortfolios().front()->stockCode(), "E0000C");
    }
}

TEST_F(GroupedWatchlistSourceTest, MovesStayInTheirGroup) {
    add("E00001");
    add("E00002");
    add("E00003");
    add("A000001");
    source.reloadData();  // H101 E1 E2 E3 H100 A1 H102
    struct Case {
        const char* name;
        int64_t from, to;
        bool moved;
    };
    const Case cases[] = {
        {"into another group", 1, 5, false},
        {"onto a header", 1, 4, false},
        {"onto itself", 2, 2, false},
        {"outside the list", 1, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(source.exchangeObjectAtIndex(c.from, c.to), c.moved);
    }
    EXPECT_TRUE(store.log.empty());
    EXPECT_TRUE(source.exchangeObjectAtIndex(1, 3));
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"H101", "E00002", "E00003", "E00001", "H100", "A000001", "H102"}));
    EXPECT_EQ(store.log, (std::vector<std::string>{"move E00001 to E00003"}));

    // Dropping just above the next group's header puts the row at the end of its own group.
    store.log.clear();
    const auto payload = source.writeRowsWithIndexes({1, 2, 3});  // only the first of three moves
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->stockCode, "E00002");
    EXPECT_TRUE(source.acceptDrop(payload, 4));
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"H101", "E00003", "E00001", "E00002", "H100", "A000001", "H102"}));
    EXPECT_FALSE(source.acceptDrop(std::nullopt, 2));  // text from elsewhere
    EXPECT_FALSE(GroupedWatchlistSource::validateDrop(false));
    EXPECT_FALSE(source.writeRowsWithIndexes({0}));  // a header starts no drag
}

TEST_F(GroupedWatchlistSourceTest, OnlyDropsThisListCouldHaveMadeAreTaken) {
    add("E00001");
    add("E00002");
    add("A000001");
    source.reloadData();  // H101 E00001 E00002 H100 A000001 H102
    const auto own = source.writeRowsWithIndexes({2});
    ASSERT_TRUE(own);
    const auto carried = source.dragPayloadOf(GroupedWatchlistSource::dragText(*own));
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->rowIndexs, std::vector<int64_t>{2});
    EXPECT_EQ(carried->stockCode, "E00002");
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    for (const std::string& text : {
             std::string(R"({"rowIndexs":[-1],"stockCode":"E00001"})"),             // no such row
             std::string(R"({"rowIndexs":[6],"stockCode":"E00001"})"),              // past the list
             std::string(R"({"rowIndexs":[0],"stockCode":""})"),                    // a header
             std::string(R"({"rowIndexs":[1],"stockCode":"E00002"})"),              // another row's code
             std::string(R"({"rowIndexs":[],"stockCode":"E00001"})"),               // no row
             std::string(R"({"rowIndexs":[1,1,1,1,1,1,1],"stockCode":"E00001"})"),  // more rows than shown
             std::string(R"({"rowIndexs":[1.5],"stockCode":"E00001"})"),
             std::string(R"({"rowIndexs":["1"],"stockCode":"E00001"})"),
             std::string(R"({"rowIndexs":[1e19],"stockCode":"E00001"})"),
             std::string(R"({"rowIndexs":[1]})"),
             std::string(R"({"rowIndexs":[1],"stockCode":"E00001","extra":)") + deep + "}",
             std::string("E00001"),
         }) {
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_FALSE(source.dragPayloadOf(text));
    }
    EXPECT_TRUE(
        source.dragPayloadOf(R"({"rowIndexs":[2,1],"stockCode":"E00001"})"));  // the first is the least
    EXPECT_TRUE(store.log.empty());
}

TEST_F(GroupedWatchlistSourceTest, NoDragWhileSortedButToTopStillMoves) {
    add("E00001", 1.0f);
    add("E00002", 2.0f);
    source.setSortID(GroupedWatchlistSource::kSortByPrice);
    source.reloadData();  // H101 E2 E1 ...
    EXPECT_FALSE(source.writeRowsWithIndexes({1}));
    source.bringObjectToTopWithIndex(1);
    EXPECT_EQ(source.groupFromGroupType(101)->childPortfolios().front()->stockCode(), "E00002");
    EXPECT_EQ(store.log, (std::vector<std::string>{"move E00002 to E00001"}));
    EXPECT_EQ(shown()[1], "E00002");  // still shown sorted
    store.log.clear();
    source.bringObjectToTopWithIndex(1);  // already first of its group: nothing, no store call
    EXPECT_TRUE(store.log.empty());
    source.performRowAction(2, 1);
    EXPECT_EQ(store.log, (std::vector<std::string>{"remove E00001"}));
}

TEST_F(GroupedWatchlistSourceTest, RemovingAndCustomGroups) {
    add("E00001");
    source.addGroupToGroups(std::make_shared<PortfolioGroupBean>(200, "mine"));
    EXPECT_FALSE(source.addGroupToGroups(std::make_shared<PortfolioGroupBean>(101, "again")));
    EXPECT_TRUE(source.removeStockFromPortfolioWithStockCode("E00001"));
    EXPECT_FALSE(source.removeStockFromPortfolioWithStockCode("E00001"));
    add("E00002");
    source.removeAllCustomGroup();
    EXPECT_EQ(source.groupsArray().size(), 3u);
    EXPECT_FALSE(source.groupFromGroupType(200));
    EXPECT_TRUE(source.groupFromGroupType(101)->childPortfolios().empty());
    EXPECT_FALSE(source.groupFromGroupType(PortfolioEntry::kGroupNone));
}

}  // namespace
}  // namespace kq
