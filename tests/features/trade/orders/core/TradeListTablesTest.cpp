/*
 * Checks the rules behind the order and trade lists without opening a window: cell texts, status
 * words, columns, sorting, filters, row buttons and the detail sheet. Most tests walk a table of
 * cases. Each case describes an order as a map of field names to texts, record() turns the map
 * into a TradeStuctData, and the rule under test gets that record with a list kind, column or
 * broker code. Expected words come partly from TraderTools, so they follow the language in force
 * when the test body runs. That language is shared state: the fixture sets it before each test,
 * and the test that switches Bundle to English switches it back.
 */
#include <gtest/gtest.h>

#include "features/trade/orders/core/KQTradeOrderDetailModel.h"
#include "features/trade/orders/core/TodayOrderRules.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "features/trade/orders/core/TradeListColumns.h"
#include "features/trade/orders/core/TradeListSorting.h"
#include "foundation/AppSetting.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "trade/brokers/TraderTools.h"

#include <map>

namespace kq::test {
namespace {

using Kind = TradeListKind;
using Fields = std::map<std::string, std::string>;

// Calls one setter for each entry of the map and leaves the other fields unset. An absent field
// and an empty one are therefore different records, which the filter test relies on. A misspelt
// field name marks the test as failed but still returns the row, so a new field needs its own
// branch here before a case can use it.
std::shared_ptr<TradeStuctData> record(const Fields& fields) {
    auto row = std::make_shared<TradeStuctData>();
    // The map is sorted by key, so the setters run in the order of the field names, not in the
    // order a case writes them.
    for (const auto& [name, value] : fields) {
        if (name == "stock_code")
            row->setStock_code(value);
        else if (name == "market_code")
            row->setMarket_code(value);
        else if (name == "stock_name")
            row->setStock_name(value);
        else if (name == "order_side")
            row->setOrder_side(value);
        else if (name == "order_price")
            row->setOrder_price(value);
        else if (name == "order_qty")
            row->setOrder_qty(value);
        else if (name == "filled_qty")
            row->setFilled_qty(value);
        else if (name == "filled_price")
            row->setFilled_price(value);
        else if (name == "stopLoss_price")
            row->setStopLoss_price(value);
        else if (name == "order_date")
            row->setOrder_date(value);
        else if (name == "order_time")
            row->setOrder_time(value);
        else if (name == "filled_time")
            row->setFilled_time(value);
        else if (name == "order_id")
            row->setOrder_id(value);
        else if (name == "trade_type")
            row->setTrade_type(value);
        else if (name == "order_status")
            row->setOrder_status(value);
        else if (name == "order_status_name")
            row->setOrder_status_name(value);
        else if (name == "origin_status")
            row->setOrigin_status(value);
        else if (name == "fund_account")
            row->setFund_account(value);
        else if (name == "opp_seat_no")
            row->setOpp_seat_no(value);
        else if (name == "remark")
            row->setRemark(value);
        else
            ADD_FAILURE() << "unknown field " << name;
    }
    return row;
}

// Gives the tests a fixed language and a small name lookup that stands in for the securities
// master, so the expected names don't depend on loaded market data.
class TradeListTablesTest : public ::testing::Test {
protected:
    // The setting object is shared by the whole process; setting it before each test keeps the
    // texts independent of what ran earlier.
    void SetUp() override { AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese); }

    // The names the lists find for the records the broker sent none for.
    const TradeNameLookup m_names{
        [](std::string_view code) -> std::optional<std::string> {
            // The key is not the record's own code: a Hong Kong record with code 700 is expected
            // to be looked up as E00700, padded to five digits behind a letter.
            if (code == "E00700") return "腾讯控股";
            if (code == "N00001") return std::nullopt;
            return std::nullopt;
        },
        [](std::string_view code, int32_t market) -> std::optional<std::string> {
            // This lookup takes the market as a number while records carry it as text. The cases
            // expect XASX to arrive as 12 and SIN as 11; another number finds no name and the
            // cell's text gives it away.
            if (code == "BHP" && market == 12) return "BHP GROUP";
            if (code == "D05" && market == 11) return "DBS";
            return std::nullopt;
        },
    };
};

// The record most cell cases start from: 12000 ordered and 4000 filled, so 8000 is open. It has no
// stock name, filled price, stop-loss price, fund account or seat, and the cases for absent values
// depend on that. Adding one of these fields here would change what those cases test.
const Fields kHK700{{"stock_code", "700"},
                    {"market_code", "HKG"},
                    {"order_side", "1"},
                    {"order_price", "123.456"},
                    {"order_qty", "12000"},
                    {"filled_qty", "4000"},
                    {"trade_type", "2"},
                    {"order_status", "1"},
                    {"order_id", "10"},
                    {"order_date", "2026/12/18"},
                    {"order_time", "2026-12-18 09:35:01"}};

// Takes the base by value, so the shared constant stays as it is. A change replaces a field or
// adds one but can't remove one: a case that needs a field absent must start from a base without
// it.
Fields with(Fields base, const Fields& changes) {
    for (const auto& [k, v] : changes)
        base[k] = v;
    return base;
}

// One cell to check: the list and column it belongs to, the record's fields and the text expected.
// The name appears only in a failure message.
struct CellCase {
    const char* name;
    Kind kind;
    const char* column;
    Fields fields;
    // Owns its text because some expectations are computed at run time and not written as
    // literals.
    std::string expected;
};

TEST_F(TradeListTablesTest, CellTextsPerListAndColumn) {
    // The words for side, market and order type are asked from TraderTools with the codes kHK700
    // holds, so these cases check that the cell passes on the right code and stay valid if the
    // wording changes.
    const std::string buy = TraderTools::GetOrderSideName(1);
    const std::string sell = TraderTools::GetOrderSideName(2);
    const std::string hk = TraderTools::getMarketcodeToMarketName("HKG");
    const std::string limit = TraderTools::getEnturstTypeTex(2);
    // Prices are cut, not rounded: 123.456 gives 123.45 and 1234.56 gives 1234.5, while 5.5 is
    // filled up to 5.500. The time "2026-12-18 09:35:01" loses its first ten characters and keeps
    // the space after them; the eight characters of "09:35:01" stay whole. The open quantity is
    // 12000 - 4000 = 8000, and 12000 - 13000 stops at 0. Order types 6 and 3 hide the price in
    // today's orders, but today's trades still show the number for type 6.
    const std::vector<CellCase> cases = {
        {"side buy", Kind::TodayOrders, "cz", kHK700, buy},
        {"side sell in fills", Kind::OrderFills, "cz", with(kHK700, {{"order_side", "2"}}), sell},
        {"code 00700 in today's orders", Kind::TodayOrders, "code", kHK700, "00700"},
        {"code 700 in today's trades", Kind::TodayTrades, "code", kHK700, "700"},
        {"code 700 in history orders", Kind::HistoryOrders, "code", kHK700, "700"},
        {"code 700 in history trades", Kind::HistoryTrades, "code", kHK700, "700"},
        {"code 700 in fills", Kind::OrderFills, "code", kHK700, "700"},
        {"Australian code unchanged", Kind::TodayOrders, "code",
         with(kHK700, {{"stock_code", "BHP"}, {"market_code", "XASX"}}), "BHP"},
        {"market name", Kind::HistoryTrades, "market", kHK700, hk},
        {"name looked up", Kind::TodayOrders, "name", kHK700, "腾讯控股"},
        {"name as sent", Kind::TodayTrades, "name", with(kHK700, {{"stock_name", "TENCENT"}}), "TENCENT"},
        {"Australian name from the master file over a sent one", Kind::TodayOrders, "name",
         with(kHK700, {{"stock_code", "BHP"}, {"market_code", "XASX"}, {"stock_name", "sent"}}), "BHP GROUP"},
        {"unknown Singapore name in today's orders", Kind::TodayOrders, "name",
         with(kHK700, {{"stock_code", "Z99"}, {"market_code", "SIN"}, {"stock_name", "sent"}}), "--"},
        {"Singapore name kept elsewhere", Kind::HistoryOrders, "name",
         with(kHK700, {{"stock_code", "Z99"}, {"market_code", "SIN"}, {"stock_name", "sent"}}), "sent"},
        {"Singapore name looked up in trades", Kind::TodayTrades, "name",
         with(kHK700, {{"stock_code", "D05"}, {"market_code", "SIN"}}), "DBS"},
        {"filled quantity", Kind::TodayOrders, "ycj", kHK700, "4000"},
        {"filled quantity whole units", Kind::HistoryOrders, "ycj", with(kHK700, {{"filled_qty", "23500"}}),
         ReportBase::ZXG_alloc_bigFloatPrecision_2(23500, 0)},
        {"order quantity big", Kind::TodayTrades, "wtsl", with(kHK700, {{"order_qty", "23500"}}),
         ReportBase::ZXG_alloc_bigFloatPrecision_Trade(23500)},
        {"price cut to two decimals", Kind::TodayOrders, "wtjg", kHK700, "123.45"},
        {"price cut to one decimal", Kind::TodayTrades, "wtjg", with(kHK700, {{"order_price", "1234.56"}}),
         "1234.5"},
        {"price three decimals", Kind::HistoryOrders, "wtjg", with(kHK700, {{"order_price", "5.5"}}),
         "5.500"},
        {"market order price dash", Kind::TodayOrders, "wtjg", with(kHK700, {{"trade_type", "6"}}), "--"},
        {"auction order price dash", Kind::TodayOrders, "wtjg", with(kHK700, {{"trade_type", "3"}}), "--"},
        {"market order price shown in trades", Kind::TodayTrades, "wtjg",
         with(kHK700, {{"trade_type", "6"}, {"order_price", "0"}}), "0.000"},
        {"filled price as received", Kind::TodayTrades, "sjjg", with(kHK700, {{"filled_price", "12.3"}}),
         "12.3"},
        {"filled price absent", Kind::OrderFills, "sjjg", kHK700, "0"},
        {"filled price formatted", Kind::HistoryTrades, "sjjg", with(kHK700, {{"filled_price", "12.3"}}),
         "12.300"},
        {"trade quantity", Kind::HistoryTrades, "cjsl", kHK700, "4000"},
        {"order type", Kind::HistoryTrades, "jylx", kHK700, limit},
        {"order time cut after ten", Kind::TodayOrders, "wtsj", kHK700, " 09:35:01"},
        {"order time short", Kind::TodayOrders, "wtsj", with(kHK700, {{"order_time", "09:35:01"}}),
         "09:35:01"},
        {"order date and time", Kind::HistoryOrders, "wtsj", with(kHK700, {{"order_time", "09:35:01"}}),
         "2026/12/18 09:35:01"},
        {"order number", Kind::HistoryTrades, "wtbh", kHK700, "10"},
        {"stop-loss zero", Kind::TodayOrders, "stoploss", kHK700, "--"},
        {"stop-loss given", Kind::TodayTrades, "stoploss", with(kHK700, {{"stopLoss_price", "98.5"}}),
         "98.5"},
        {"fill time", Kind::OrderFills, "cjsj", with(kHK700, {{"filled_time", "10:01:02"}}), "10:01:02"},
        {"fund account absent", Kind::OrderFills, "account_id", kHK700, "--"},
        {"unfilled", Kind::OrderFills, "wcj", kHK700, "8000"},
        {"unfilled never negative", Kind::OrderFills, "wcj", with(kHK700, {{"filled_qty", "13000"}}), "0"},
        {"opposite seat", Kind::OrderFills, "TRADE_ORDERDETAIL_oppseat",
         with(kHK700, {{"opp_seat_no", "B1"}}), "B1"},
        {"not a column of the list", Kind::TodayOrders, "cjsj", kHK700, ""},
        {"unknown column", Kind::HistoryOrders, "zzz", kHK700, ""},
        {"no stock code: empty", Kind::TodayOrders, "cz", with(kHK700, {{"stock_code", "--"}}), ""},
        {"no stock code: empty status", Kind::TodayOrders, "zt", with(kHK700, {{"stock_code", "--"}}), ""},
    };
    for (const auto& c : cases) {
        // Each case needs a record of its own, because asking for the name column can write the
        // name found back into the record.
        auto row = record(c.fields);
        EXPECT_EQ(TradeListCells::displayText(c.kind, c.column, *row, "KQLM", m_names), c.expected) << c.name;
    }
    // A record with no field set gives an empty cell, as one with the code "--" does, and not a
    // dash or a zero.
    auto absent = std::make_shared<TradeStuctData>();
    EXPECT_EQ(TradeListCells::displayText(Kind::TodayTrades, "wtjg", *absent, "KQLM", m_names), "");
}

// Reading the name cell has a lasting effect: kHK700 carries no name, so the lookup runs and its
// answer is kept in the record, where later readers of the same record find it.
TEST_F(TradeListTablesTest, NameLookupIsStoredIntoTheRecord) {
    auto row = record(kHK700);
    // The returned text is dropped on purpose; only the change to the record matters here.
    TradeListCells::displayText(Kind::TodayOrders, "name", *row, "KQLM", m_names);
    EXPECT_EQ(row->stock_name(), "腾讯控股");
}

// One status text to check. The rule selects which of the record's three status fields wins, and
// org is the broker code, which can change that choice for the same record.
struct StatusCase {
    const char* name;
    TradeListCells::StatusRule rule;
    const char* org;
    Fields fields;
    std::string expected;
};

// Under A and B the broker's own state is read first for WUE, even over a status name under A;
// under C a status name comes before it. An origin state of X with nothing else gives the unknown
// word plus "(X)" under A, the unknown word alone under B, and "(X)" alone under C for WUE.
TEST_F(TradeListTablesTest, StatusRulesABC) {
    using R = TradeListCells::StatusRule;
    const std::string queued = TraderTools::OrderStatus(std::string("1"), "KQLM");
    // An absent status still has a word of its own, and the cases that set only origin_status
    // expect it.
    const std::string unknown = TraderTools::OrderStatus(std::nullopt, "KQLM");
    // Origin states are read per broker: WUE sends numbers such as 8, WJX sends words such as
    // Filled. The lookup returns an optional, which becomes plain text here so that it fits the
    // table.
    const std::string zuvaFilled = TraderTools::originStatus(std::string("8"), "WUE").value_or("");
    const std::string iasiaFilled = TraderTools::originStatus(std::string("Filled"), "WJX").value_or("");
    const std::vector<StatusCase> cases = {
        {"A name as received",
         R::A,
         "KQLM",
         {{"order_status", "1"}, {"order_status_name", "排队中"}},
         "排队中"},
        {"A status name", R::A, "KQLM", {{"order_status", "1"}}, queued},
        {"A origin in parentheses", R::A, "KQLM", {{"origin_status", "X"}}, unknown + "(X)"},
        {"A iAsia origin name", R::A, "WJX", {{"origin_status", "Filled"}}, iasiaFilled},
        {"A ZuvaRozar origin over the name",
         R::A,
         "WUE",
         {{"origin_status", "8"}, {"order_status_name", "n"}},
         zuvaFilled},
        {"B ZuvaRozar origin", R::B, "WUE", {{"origin_status", "8"}}, zuvaFilled},
        {"B no parentheses", R::B, "KQLM", {{"origin_status", "X"}}, unknown},
        {"B name", R::B, "KQLM", {{"order_status_name", "已成"}}, "已成"},
        {"C only origin", R::C, "WUE", {{"origin_status", "X"}}, "(X)"},
        {"C status name", R::C, "KQLM", {{"order_status", "1"}}, queued},
        {"C name first", R::C, "WUE", {{"order_status_name", "n"}, {"origin_status", "8"}}, "n"},
    };
    for (const auto& c : cases) {
        auto row = record(c.fields);
        EXPECT_EQ(TradeListCells::statusText(c.rule, *row, c.org), c.expected) << c.name;
    }
}

// The broker writes its state names in Chinese; in English each list says the table's word for a state the
// table names, and keeps the broker's word where it names none or is not Chinese.
TEST_F(TradeListTablesTest, EnglishStatesAreTheTablesWords) {
    using R = TradeListCells::StatusRule;
    // Bundle's language is set apart from the one in AppSetting, which SetUp leaves at Simplified
    // Chinese. It lasts beyond this test unless it is put back.
    Bundle::setPreferredLanguage("en");
    // The status number alone doesn't settle the word: 5 reads "Waiting for Trigger" with 等待触发
    // under A and "Pending Approval" with 待批 under B. The table names nothing for 77, so 排队中
    // stays, and "In queue" is kept instead of becoming "Queued".
    const std::vector<StatusCase> cases = {
        {"A queued", R::A, "KQLM", {{"order_status", "1"}, {"order_status_name", "已挂牌"}}, "Queued"},
        {"B filled", R::B, "KQLM", {{"order_status", "3"}, {"order_status_name", "已成交"}}, "Filled"},
        {"C cancelled", R::C, "KQLM", {{"order_status", "4"}, {"order_status_name", "取消"}}, "Cancel"},
        {"B rejected", R::B, "KQLM", {{"order_status", "-1"}, {"order_status_name", "拒绝"}}, "Rejected"},
        {"A stop order waiting for its trigger",
         R::A,
         "KQLM",
         {{"order_status", "5"}, {"order_status_name", "等待触发"}},
         "Waiting for Trigger"},
        {"B generic number's own name",
         R::B,
         "KQLM",
         {{"order_status", "5"}, {"order_status_name", "待批"}},
         "Pending Approval"},
        {"A unnamed state keeps the broker's",
         R::A,
         "KQLM",
         {{"order_status", "77"}, {"order_status_name", "排队中"}},
         "排队中"},
        {"A English name as received",
         R::A,
         "KQLM",
         {{"order_status", "1"}, {"order_status_name", "In queue"}},
         "In queue"},
    };
    for (const auto& c : cases) {
        auto row = record(c.fields);
        EXPECT_EQ(TradeListCells::statusText(c.rule, *row, c.org), c.expected) << c.name;
    }
    // Put back before the last check, which expects the broker's Chinese word unchanged, and
    // before other tests run.
    Bundle::setPreferredLanguage("");
    auto chinese = record({{"order_status", "3"}, {"order_status_name", "已成交"}});
    EXPECT_EQ(TradeListCells::statusText(R::B, *chinese, "KQLM"), "已成交");
}

// Column lists are compared as ordered vectors, since their order is the order on screen.
TEST_F(TradeListTablesTest, ColumnsAndStopLossPlacement) {
    EXPECT_EQ(TradeListColumns::columnsForList(Kind::TodayOrders, "KQLM"),
              (std::vector<std::string>{"zt", "cz", "code", "name", "market", "ycj", "wtsl", "wtjg", "jylx",
                                        "wtsj", "wtbh"}));
    EXPECT_EQ(TradeListColumns::columnsForList(Kind::HistoryTrades, "KQLM").size(), 10u);
    EXPECT_EQ(TradeListColumns::columnsForList(Kind::OrderFills, "KQLM").front(), "wtbh");
    struct Case {
        std::vector<std::string> columns;
        std::vector<std::string> expected;
    };
    // The stop-loss column goes right after the price column wtjg, or to the end when the list has
    // no wtjg. A list that already holds it stays as it is, wherever the column stands, so adding
    // twice makes no duplicate.
    const std::vector<Case> cases = {
        {{"cz", "wtjg", "jylx"}, {"cz", "wtjg", "stoploss", "jylx"}},
        {{"cz", "jylx"}, {"cz", "jylx", "stoploss"}},
        {{"cz", "stoploss", "wtjg"}, {"cz", "stoploss", "wtjg"}},
    };
    // Copied for each round because addColumn changes the vector it is given and the table is
    // const.
    for (auto c : cases) {
        TradeListColumns::addColumn(c.columns, "stoploss");
        EXPECT_EQ(c.columns, c.expected);
    }
    std::vector<std::string> columns{"wtjg", "stoploss"};
    // The result tells whether something was removed, so the second call on the same vector
    // returns false.
    EXPECT_TRUE(TradeListColumns::removeColumn(columns, "stoploss"));
    EXPECT_FALSE(TradeListColumns::removeColumn(columns, "stoploss"));
    // Both copies of "b" go, and the rest keep their order.
    EXPECT_EQ(TradeListColumns::removeItemsForOrigina({"a", "b", "c", "b"}, {"b"}),
              (std::vector<std::string>{"a", "c"}));
    const auto status = TradeListColumns::orderListColumn("zt", true);
    // Stops the test here if the column is unknown, since the next lines read through the
    // optional.
    ASSERT_TRUE(status);
    EXPECT_EQ(status->width, 155);
    EXPECT_EQ(status->minWidth, 100);  // the catalogue's lower limit for the column
    // The flag changes the width of the same column: 155 with true, 130 with false.
    EXPECT_EQ(TradeListColumns::orderListColumn("zt", false)->width, 130);
    EXPECT_FALSE(TradeListColumns::orderListColumn("nope", false));
}

// Reduces rows to their order numbers in the present order, so a sort or filter result can be
// compared with a short list. An absent number becomes an empty text.
std::vector<std::string> ids(const TradeRecords& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows)
        out.push_back(row->order_id().value_or(""));
    return out;
}

// One sort to check: rows in the order the reply brought them, and the labels expected after an
// ascending sort.
struct KeyCase {
    const char* name;
    Kind kind;
    const char* column;
    std::vector<Fields> rows;  // each carries order_id as its label
    std::vector<std::string> ascending;
};

TEST_F(TradeListTablesTest, SortKeysPerListAreTextOrNumber) {
    const Fields base{{"stock_code", "1"}, {"market_code", "HKG"}};
    // The extra fields are applied last, so they can replace the base's stock code or market.
    const auto row = [&](const char* id, Fields extra = {}) {
        return with(with(base, {{"order_id", id}}), extra);
    };
    // The same two order numbers show the kind of key: as text "10" comes before "9", as numbers 9
    // comes before 10. Text that is no number counts as 0, "nan" included, so the prices 1, nan,
    // x, -1 sort as -1, nan, x, 1 and the two zeros keep their reply order. AAPL and MSFT tie at 0
    // in the same way, ahead of 5. The market sort ignores case: by plain character codes "USA"
    // would come before "hkg".
    const std::vector<KeyCase> cases = {
        {"order numbers as text in today's orders",
         Kind::TodayOrders,
         "wtbh",
         {row("9"), row("10")},
         {"10", "9"}},
        {"order numbers as text in history orders",
         Kind::HistoryOrders,
         "wtbh",
         {row("9"), row("10")},
         {"10", "9"}},
        {"order numbers as numbers in today's trades",
         Kind::TodayTrades,
         "wtbh",
         {row("10"), row("9")},
         {"9", "10"}},
        {"order numbers as numbers in history trades",
         Kind::HistoryTrades,
         "wtbh",
         {row("10"), row("9")},
         {"9", "10"}},
        {"codes as numbers; tickers the same, reply order kept",
         Kind::TodayTrades,
         "code",
         {row("a", {{"stock_code", "AAPL"}}), row("b", {{"stock_code", "MSFT"}}),
          row("c", {{"stock_code", "5"}})},
         {"a", "b", "c"}},
        {"codes by file-name order in today's orders",
         Kind::TodayOrders,
         "code",
         {row("a", {{"stock_code", "10"}}), row("b", {{"stock_code", "9"}})},
         {"b", "a"}},
        {"market by text",
         Kind::HistoryTrades,
         "market",
         {row("a", {{"market_code", "USA"}}), row("b", {{"market_code", "hkg"}})},
         {"b", "a"}},
        {"text that is no number reads 0",
         Kind::TodayOrders,
         "wtjg",
         {row("a", {{"order_price", "1"}}), row("b", {{"order_price", "nan"}}),
          row("c", {{"order_price", "x"}}), row("d", {{"order_price", "-1"}})},
         {"d", "b", "c", "a"}},
        {"stop-loss by number",
         Kind::TodayOrders,
         "stoploss",
         {row("a", {{"stopLoss_price", "5"}}), row("b", {{"stopLoss_price", "2"}})},
         {"b", "a"}},
        {"history trades order time by date and time",
         Kind::HistoryTrades,
         "wtsj",
         {row("a", {{"order_date", "2026/12/18"}, {"order_time", "09:00:00"}}),
          row("b", {{"order_date", "2026/12/17"}, {"order_time", "15:00:00"}})},
         {"b", "a"}},
        {"name never sorts",
         Kind::TodayTrades,
         "name",
         {row("a", {{"stock_name", "b"}}), row("b", {{"stock_name", "a"}})},
         {"a", "b"}},
    };
    for (const auto& c : cases) {
        TradeRecords rows;
        for (const auto& fields : c.rows)
            rows.push_back(record(fields));
        // The third argument asks for ascending order. The sort must be stable, or the cases with
        // equal keys would lose their reply order.
        TradeListSorting::sort(c.kind, c.column, true, rows);
        EXPECT_EQ(ids(rows), c.ascending) << c.name;
        // Descending reverses the distinct keys while equal keys keep reply order.
        for (size_t i = 0; i + 1 < rows.size(); ++i) {
            // Neighbours in the sorted result are compared directly, so the sort and the
            // comparison are held to the same order.
            const int order = TradeListSorting::compare(c.kind, c.column, *rows[i], *rows[i + 1]);
            EXPECT_LE(order, 0) << c.name;
            // Swapping the two records must give the exact negative, not merely another sign;
            // equal keys therefore give 0 both ways.
            EXPECT_EQ(TradeListSorting::compare(c.kind, c.column, *rows[i + 1], *rows[i]), -order) << c.name;
        }
    }
    // Case is ignored and a run of digits counts by its value: 700 is below 800 although one
    // prefix is E and the other e, and 007 equals 7.
    EXPECT_LT(TradeListSorting::localizedStandardCompare("E00700", "e00800"), 0);
    EXPECT_EQ(TradeListSorting::localizedStandardCompare("a007", "A7"), 0);
}

TEST_F(TradeListTablesTest, SortMemoryPerColumn) {
    // A click and what it should leave behind. The direction is checked only for a click the state
    // accepts.
    struct Step {
        const char* click;
        bool handled;
        bool ascending;
    };
    // The steps share one state, so their order matters. A click on the current column turns its
    // direction; a click on another column brings back that column's last direction, or descending
    // if it has none. wtjg goes descending, then ascending, and is still ascending after the
    // detour over wtsl; the next click turns it.
    TradeListSortState state(Kind::HistoryOrders);
    const std::vector<Step> steps = {
        {"name", false, false},                         // never sorts, no arrow
        {"wtjg", true, false},                          // first click descending
        {"wtjg", true, true},                           // again: ascending
        {"wtsl", true, false},                          // another never-sorted column: descending
        {"wtjg", true, true},                           // back: the direction it had
        {"wtjg", true, false},  {"wtsl", true, false},  // its memory: descending, as last sorted
    };
    for (const auto& step : steps) {
        EXPECT_EQ(state.clickColumn(step.click), step.handled) << step.click;
        if (step.handled) {
            EXPECT_EQ(state.isASC(), step.ascending) << step.click;
            EXPECT_EQ(state.arrowColumn(), step.click);
        }
    }
    // A new state for today's trades shows no arrow until a column is clicked.
    EXPECT_FALSE(TradeListSortState(Kind::TodayTrades).arrowColumn());

    // The fills list accepts fewer columns: the order number, which the other four lists can sort
    // by, is refused here, while the fill time works as usual.
    TradeListSortState fills(Kind::OrderFills);
    EXPECT_FALSE(fills.clickColumn("wtbh"));
    EXPECT_TRUE(fills.clickColumn("cjsj"));
    EXPECT_FALSE(fills.isASC());
    EXPECT_TRUE(fills.clickColumn("cjsj"));
    EXPECT_TRUE(fills.isASC());

    TradeListSortState today(Kind::TodayOrders);
    TradeRecords rows{record({{"order_id", "1"}, {"order_time", "09:00"}}),
                      record({{"order_id", "2"}, {"order_time", "10:00"}})};
    today.sortRows(rows);  // no sort column yet: reply order
    EXPECT_EQ(ids(rows), (std::vector<std::string>{"1", "2"}));
    // A first click sorts descending, so the order of 10:00 moves ahead of the one of 09:00.
    today.clickColumn("wtsj");
    today.sortRows(rows);
    EXPECT_EQ(ids(rows), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(today.sortID(), "wtsj");
}

TEST_F(TradeListTablesTest, FiltersKeepPendingOrCompletedInReplyOrder) {
    TradeRecords rows;
    // The status doubles as the order number, so the expected lists below read directly as the
    // statuses kept.
    for (const char* status : {"1", "3", "", "4", "2", "-1", "9", "10"}) {
        rows.push_back(record({{"order_id", status}, {"order_status", status}}));
    }
    // A row with no status at all, labelled so that it can be told from the row whose status is
    // empty.
    rows.push_back(record({{"order_id", "absent"}}));
    struct Case {
        int32_t filter;
        std::vector<std::string> kept;
    };
    // Pending and completed split the nine rows between them, five and four, with an empty or
    // absent status counted as pending. An unknown filter number keeps nothing; it doesn't fall
    // back to showing all.
    const std::vector<Case> cases = {
        {TodayOrderRules::kShowAll, {"1", "3", "", "4", "2", "-1", "9", "10", "absent"}},
        {TodayOrderRules::kShowPending, {"1", "", "2", "10", "absent"}},
        {TodayOrderRules::kShowCompleted, {"3", "4", "-1", "9"}},
        {1799, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(TodayOrderRules::GetShowOrderArray(rows, c.filter)), c.kept) << c.filter;
    }
    // Cancelling all takes fewer rows than the pending filter shows: status 10 is pending but is
    // no target.
    EXPECT_EQ(ids(TodayOrderRules::cancelAllTargets(rows)),
              (std::vector<std::string>{"1", "", "2", "absent"}));
}

// Whether a row offers its buttons depends on the order's state, and whether it can be modified
// depends on market and order type too. No case expects modify without statusMode.
TEST_F(TradeListTablesTest, RowButtonsFollowTheTradingBroker) {
    struct Case {
        const char* name;
        Fields fields;
        const char* org;
        bool status;
        bool modify;
    };
    // Trade type 14 and the USA market each lose only the modify button. For WUE the origin state
    // 8 outweighs order_status 1, so a row that would be open for KQLM has no buttons.
    const std::vector<Case> cases = {
        {"open Hong Kong order",
         {{"order_status", "1"}, {"market_code", "HKG"}, {"trade_type", "2"}},
         "KQLM",
         true,
         true},
        {"grey-market order",
         {{"order_status", "2"}, {"market_code", "HKG"}, {"trade_type", "14"}},
         "KQLM",
         true,
         false},
        {"US order without permission", {{"order_status", "1"}, {"market_code", "USA"}}, "KQLM", true, false},
        {"filled order", {{"order_status", "3"}, {"market_code", "HKG"}}, "KQLM", false, false},
        {"empty status is open", {{"order_status", ""}, {"market_code", "HKG"}}, "KQLM", true, true},
        {"ZuvaRozar reads its own state",
         {{"order_status", "1"}, {"origin_status", "8"}, {"market_code", "HKG"}},
         "WUE",
         false,
         false},
    };
    for (const auto& c : cases) {
        const auto buttons = TodayOrderRules::rowButtons(*record(c.fields), c.org);
        EXPECT_EQ(buttons.statusMode, c.status) << c.name;
        EXPECT_EQ(buttons.modify, c.modify) << c.name;
    }
}

TEST_F(TradeListTablesTest, DetailSheetRows) {
    // One row of the detail sheet, picked by its position. An empty optional for value means the
    // row has no value at all, which differs from showing "--"; for color it means no colour of
    // its own.
    struct Case {
        const char* name;
        Fields fields;
        size_t row;
        std::optional<std::string> value;
        std::optional<std::string> color;
    };
    // The open quantity is 1000 - 400 = 600. When nothing remains (400 - 400), when the order is
    // for 0 or when the quantity is no number, the row shows "--" and not 0. The filled price goes
    // the other way: absent, it shows "0".
    const std::vector<Case> cases = {
        {"buy in red", {{"order_side", "1"}, {"order_qty", "1000"}}, 6, "1000", "g-red"},
        {"sell in blue", {{"order_side", "2"}, {"filled_qty", "400"}}, 9, "400", "g-blue"},
        {"other side plain", {{"order_side", "3"}}, 3, TraderTools::GetOrderSideName(3), std::nullopt},
        {"unfilled", {{"order_qty", "1000"}, {"filled_qty", "400"}}, 10, "600", std::nullopt},
        {"unfilled equal", {{"order_qty", "400"}, {"filled_qty", "400"}}, 10, "--", std::nullopt},
        {"unfilled zero order", {{"order_qty", "0"}}, 10, "--", std::nullopt},
        {"unfilled no number", {{"order_qty", "x"}}, 10, "--", std::nullopt},
        {"account falls back", {}, 1, "D001", std::nullopt},
        {"account as sent", {{"fund_account", "F9"}}, 1, "F9", std::nullopt},
        {"name from the master",
         {{"stock_code", "700"}, {"market_code", "HKG"}},
         4,
         "腾讯控股",
         std::nullopt},
        {"name unknown", {{"stock_code", "1"}, {"market_code", "USA"}}, 4, std::nullopt, std::nullopt},
        {"filled price absent", {}, 7, "0", std::nullopt},
        {"seat absent", {}, 12, "--", std::nullopt},
        {"date and time",
         {{"order_date", "2026/12/18"}, {"filled_time", "10:00:01"}},
         8,
         "2026/12/18 10:00:01",
         std::nullopt},
    };
    for (const auto& c : cases) {
        // D001 is the account to fall back on: it shows only when the record has no fund account,
        // so F9 wins over it.
        const auto rows = KQTradeOrderDetailModel::makeModelWithData(*record(c.fields), "KQLM",
                                                                     std::string("D001"), m_names);
        // The cases index rows up to 12, so a shorter sheet must end the test before the reads
        // below.
        ASSERT_EQ(rows.size(), 13u);
        EXPECT_EQ(rows[c.row].value, c.value) << c.name;
        EXPECT_EQ(rows[c.row].color, c.color) << c.name;
    }
}

}  // namespace
}  // namespace kq::test
