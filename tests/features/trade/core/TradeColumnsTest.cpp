/*
 * Checks which table columns and lower tabs the trade window offers for a broker, and how each
 * column is titled, sized and aligned. The column functions take no broker argument: they read the
 * current one from the process-wide user, so a test sets the broker before asking for a list. The
 * tab functions are handed the broker instead. Hidden columns and part of the tab choice come from
 * a configuration document that a test stores under a broker's code first, while other differences
 * hang on the code itself.
 */
#include "BrokerTestEnvironment.h"

#include "features/trade/core/TradeColumns.h"
#include "features/trade/core/TradeLowerTabs.h"
#include "support/TestSupport.h"

#include <algorithm>

namespace kq::test {
namespace {

using Alignment = TradeColumns::Alignment;

class TradeColumnsTest : public BrokerTest {
protected:
    // The fixture is found relative to this source file, so the test does not depend on the
    // directory it is run from.
    static nlohmann::json windowDocument() {
        return nlohmann::json::parse(
            readFile(kq::test::sourceFile(__FILE__).parent_path() / "fixtures/trade_config_window.json"));
    }
    // Changes the process-wide user, so it holds for the column look-ups that follow until the
    // next call.
    static void setOrg(const std::string& org) { AppUser::defaultUser().setCurrTradeOrg(org); }
    // Reduces columns to their identifiers in order, so that a comparison covers both membership
    // and order.
    static std::vector<std::string> identifiers(const std::vector<TradeColumns::Column>& columns) {
        std::vector<std::string> out;
        for (const auto& column : columns)
            out.push_back(column.identifier);
        return out;
    }
};

// Looks up single columns under a given broker and language. The rows are picked where the answer
// differs: the same identifier can change title, suffix or width with the broker, and width with
// the language.
TEST_F(TradeColumnsTest, CatalogueEntriesByBrokerAndLanguage) {
    struct Case {
        const char* identifier;
        const char* org;
        uint64_t lang;
        // The untranslated key, which is why the English row of "zt" still expects a Chinese
        // title.
        const char* title;
        const char* suffix;
        // In these rows the limits are the width minus and plus 30, so 120 gives 90 to 150. Two
        // rows differ: "iposgbh" may grow from 90 to 200, and the placeholder is fixed at 20.
        int width, minWidth, maxWidth;
        Alignment alignment;
    };
    constexpr uint64_t zh = AppSetting::kLangSimplifiedChinese;
    constexpr uint64_t en = AppSetting::kLangEnglish;
    // Points worth noticing: "zt" is 130 wide in Chinese and 155 in English; "iposgzhqx" has a
    // different title for each of ZQK, WUE and DEM; "ipolzll" carries a percent sign for WUE but
    // not for ZQK; and "ycj" and "cjsl" are two identifiers with one title.
    const Case cases[] = {
        {"ykbl", "", zh, "盈亏比例", "", 70, 40, 100, Alignment::Right},
        {"ccsl", "", zh, "持仓数量", "", 70, 40, 100, Alignment::Right},
        {"name", "", zh, "证券名称", "", 120, 90, 150, Alignment::Centre},
        {"wtbh", "", zh, "委托编号", "", 160, 130, 190, Alignment::Centre},
        {"zt", "", zh, "交易状态", "", 130, 100, 160, Alignment::Centre},
        {"zt", "", en, "交易状态", "", 155, 125, 185, Alignment::Centre},
        {"ycj", "", zh, "成交数量", "", 90, 60, 120, Alignment::Centre},
        {"cjsl", "", zh, "成交数量", "", 90, 60, 120, Alignment::Centre},
        {"TRADE_STOCKIO_TRADEDATE", "", zh, "交易日期", "", 120, 90, 150, Alignment::Centre},
        {"ipojyrq", "", zh, "交易日期", "", 90, 60, 120, Alignment::Centre},
        {"iposgbh", "", zh, "申购编号", "", 90, 60, 200, Alignment::Centre},
        {"TRADE_PLACEHOLDER", "", zh, "", "", 20, 20, 20, Alignment::Own},
        {"iposgzhqx", "ZQK", zh, "现金申购结束日期", "", 100, 70, 130, Alignment::Centre},
        {"iposgzhqx", "WUE", zh, "现金申购截止日期", "", 90, 60, 120, Alignment::Centre},
        {"iposgzhqx", "DEM", zh, "截止申购日期", "", 90, 60, 120, Alignment::Centre},
        {"ipozhrzsq", "ZQK", zh, "融资申购结束日期", "", 150, 120, 180, Alignment::Centre},
        {"iposgrq", "ZQK", zh, "申购日期", "", 150, 120, 180, Alignment::Centre},
        {"ipolzll", "WUE", zh, "融资利率", "%", 90, 60, 120, Alignment::Centre},
        {"ipolzll", "ZQK", zh, "融资利率", "", 90, 60, 120, Alignment::Centre},
        {"ipofpsl", "WUE", zh, "中签数量", "", 90, 60, 120, Alignment::Centre},
        {"iposggs", "ZQK", zh, "申请股数", "", 90, 60, 120, Alignment::Centre},
        {"TRADE_IO_REMARK", "", zh, "备注", "", 200, 170, 230, Alignment::Centre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.identifier) + " / " + c.org);
        // Broker and language must both be in force before the look-up, since the column is worked
        // out from them at that moment.
        setOrg(c.org);
        setLang(c.lang);
        const auto column = TradeColumns::columnWithIdentifier(c.identifier);
        EXPECT_TRUE(column.known);
        EXPECT_EQ(column.identifier, c.identifier);
        EXPECT_EQ(column.titleKey, c.title);
        EXPECT_EQ(column.titleSuffix, c.suffix);
        EXPECT_EQ(column.width, c.width);
        EXPECT_EQ(column.minWidth, c.minWidth);
        EXPECT_EQ(column.maxWidth, c.maxWidth);
        EXPECT_EQ(column.alignment, c.alignment);
    }
}

TEST_F(TradeColumnsTest, UnknownIdentifiersAndEmptyLists) {
    // An unknown identifier still yields a usable column, titled "--", so a caller has to test the
    // known flag to tell the difference.
    const auto unknown = TradeColumns::columnWithIdentifier("fee");
    EXPECT_FALSE(unknown.known);
    EXPECT_EQ(unknown.titleKey, "--");
    EXPECT_EQ(unknown.alignment, Alignment::Own);
    // Case counts: "Name" is not "name".
    EXPECT_FALSE(TradeColumns::columnWithIdentifier("Name").known);

    // Unknown and empty identifiers are dropped and the rest keep their order. When nothing is
    // left, whether the input was empty or wholly unknown, the result is no list at all instead of
    // an empty one.
    const auto listed = TradeColumns::tradeColumnsOfIdentifiers({"code", "fee", "name", ""});
    ASSERT_TRUE(listed);
    EXPECT_EQ(identifiers(*listed), (std::vector<std::string>{"code", "name"}));
    EXPECT_FALSE(TradeColumns::tradeColumnsOfIdentifiers({}));
    EXPECT_FALSE(TradeColumns::tradeColumnsOfIdentifiers({"fee", "bogus"}));

    // "a" stands twice to show that removal takes out each occurrence, and "z" shows that a name
    // not in the list is ignored.
    const std::vector<std::string> origin{"a", "b", "a", "c"};
    EXPECT_EQ(TradeColumns::removeItemsForOrigina(origin, {}), origin);
    EXPECT_EQ(TradeColumns::removeItemsForOrigina(origin, {"a", "z"}), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(TradeColumns::exceptSortableTableColumns(), std::vector<std::string>{"name"});
}

TEST_F(TradeColumnsTest, TableListsDropTheBrokersHiddenColumns) {
    // The document is stored for kDemoOrg, so the lists asked for with an empty broker code below
    // serve as the unfiltered reference.
    ASSERT_TRUE(store(kDemoOrg, windowDocument()));
    // Functions instead of stored lists, because the columns have to be worked out again after
    // each change of broker.
    const auto todayTrades = [] { return identifiers(TradeColumns::TodayTradeTableColumns()); };
    const auto historyTrades = [] { return identifiers(TradeColumns::HistoryTradeTableColumns()); };
    const auto ipos = [] { return identifiers(TradeColumns::newStockBuyColumnsForCurrentBroker()); };
    const auto has = [](const std::vector<std::string>& list, const char* id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };

    setOrg("");
    // Twelve columns with "wtbh" among them; under kDemoOrg eleven remain and "wtbh" is gone.
    EXPECT_EQ(todayTrades().size(), 12u);
    EXPECT_TRUE(has(todayTrades(), "wtbh"));
    EXPECT_TRUE(has(historyTrades(), "sjjg"));
    EXPECT_TRUE(has(ipos(), "ipolzsxf"));

    setOrg(kDemoOrg);
    EXPECT_EQ(todayTrades(), (std::vector<std::string>{"cz", "code", "name", "market", "ycj", "sjjg", "wtsl",
                                                       "wtjg", "jylx", "zt", "wtsj"}));
    // Hiding works per table: "wtbh" is missing from today's trades above but stays in the
    // history, while "sjjg" is the other way round.
    EXPECT_EQ(historyTrades(), (std::vector<std::string>{"cz", "code", "name", "market", "cjsl", "jylx", "zt",
                                                         "wtsj", "wtbh"}));
    EXPECT_FALSE(has(ipos(), "ipolzsxf"));
    EXPECT_EQ(ipos().size(), 13u);
    // Lists without a broker rule keep every column.
    EXPECT_EQ(identifiers(TradeColumns::TodayOrderTableColumns()), TradeColumns::todayOrderIdentifiers());
    EXPECT_EQ(identifiers(TradeColumns::TradeHoldingTableColumns()), TradeColumns::holdingIdentifiers());
    // The placeholder column closes the list, after the columns that carry data.
    EXPECT_EQ(TradeColumns::stockIOTableColumns().back().identifier, "TRADE_PLACEHOLDER");

    // The new-stock list differs in length by broker: 19 columns here against 13 for kDemoOrg.
    setOrg("ZQK");
    EXPECT_EQ(ipos().size(), 19u);
    EXPECT_EQ(identifiers(TradeColumns::myIpoColumnsForCurrentBroker()).size(), 12u);
    setOrg("ZVQ");
    EXPECT_EQ(identifiers(TradeColumns::cashIOColumnsForCurrentBroker()).back(), "TRADE_CASHIO_STATUS");
}

TEST_F(TradeColumnsTest, LowerTabSetsPerBroker) {
    ASSERT_TRUE(store(kDemoOrg, windowDocument()));
    nlohmann::json both = windowDocument();
    // Replaces the whole Permission object of this copy, so BTH differs from the other two brokers
    // in this entry alone.
    both["data"]["Permission"] = {{"showStockAndCashIO", true}};
    ASSERT_TRUE(store("PUY", windowDocument()));
    ASSERT_TRUE(store("BTH", both));
    // Tabs are compared by tag and in order, since their titles may differ between brokers.
    const auto tags = [](std::string_view org) {
        std::vector<int> out;
        for (const auto& tab : TradeLowerTabs::tabsForOrg(org))
            out.push_back(tab.tag);
        return out;
    };
    // The simulated account and the state without a broker are left with the first tab alone.
    EXPECT_EQ(tags(kSimulated), std::vector<int>{101});
    EXPECT_EQ(tags(kNoneOrg), std::vector<int>{101});
    EXPECT_EQ(tags(kDemoOrg), (std::vector<int>{101, 103, 104, 105, 106, 107}));
    // The permission swaps the longer set for a short one: 102 appears, and 104 to 107 go.
    EXPECT_EQ(tags("BTH"), (std::vector<int>{101, 102, 103}));
    // Both brokers have the same document stored, so the different title at index 3 comes from the
    // broker's code and not from its configuration.
    EXPECT_EQ(TradeLowerTabs::tabsForOrg(kDemoOrg)[3].titleKey, "银证转账");
    EXPECT_EQ(TradeLowerTabs::tabsForOrg("PUY")[3].titleKey, "存取款通知");

    // The answer depends on both arguments: kDemoOrg has the refresh at 0 but not at 1, and BTH
    // has none even at 0.
    EXPECT_TRUE(TradeLowerTabs::showsRefresh(kDemoOrg, 0));
    EXPECT_FALSE(TradeLowerTabs::showsRefresh(kDemoOrg, 1));
    EXPECT_FALSE(TradeLowerTabs::showsRefresh("BTH", 0));

    using Form = TradeLowerTabs::NoticeForm;
    // The form is chosen by broker code. XKQ maps to the Ayers form, and an empty code gets the
    // standard one.
    EXPECT_EQ(TradeLowerTabs::noticeFormForOrg("ZVQ"), Form::ZVQ);
    EXPECT_EQ(TradeLowerTabs::noticeFormForOrg("XKQ"), Form::Ayers);
    EXPECT_EQ(TradeLowerTabs::noticeFormForOrg("WJX"), Form::WJX);
    EXPECT_EQ(TradeLowerTabs::noticeFormForOrg("QJV"), Form::QJV);
    EXPECT_EQ(TradeLowerTabs::noticeFormForOrg(""), Form::Standard);
}

}  // namespace
}  // namespace kq::test
