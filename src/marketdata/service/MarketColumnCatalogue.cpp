/*
 * Describes the columns of the quote table and settles the order they are shown in. Two constant
 * tables hold the facts: one gives a column's title key, widths, alignment and sort field, the
 * other its background band. To build the table, the saved order is read from the user's
 * preferences, repaired against the defaults if needed, and each identifier is then turned into a
 * full column with its band. Reading the order can therefore also write it back and save the
 * preferences.
 */
#include "marketdata/service/MarketColumnCatalogue.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUserPreference.h"
#include "foundation/MarketSetting.h"
#include "foundation/Preferences.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>

namespace kq {

namespace {

using Alignment = MarketColumnCatalogue::Alignment;

// The limits a user can drag a column between are not stored here: columnWithIndentifier derives
// them from the width it picks.
struct ColumnRow {
    std::string_view identifier;
    std::string_view titleKey;
    double width;
    // 0: the width in every language.
    double englishWidth;
    Alignment headerAlignment;
    // The server's sort field of the column (kNoSort: the column does not sort).
    int32_t sortID;
};

// Zero cannot mark a column that does not sort, because it is the sort field of "code"; the marker
// has to lie outside the used values.
constexpr int32_t kNoSort = -1;

// One row a line, as the table reads.
// clang-format off
constexpr std::array<ColumnRow, 31> kColumns = {{
    {"id", "序号", 58, 0, Alignment::Center, kNoSort},
    {"code", "代码", 70, 0, Alignment::Default, 0},
    {"name", "名称", 120, 0, Alignment::Default, 1},
    {"turnover", "涨幅", 80, 0, Alignment::Right, 16},
    {"nowprice", "现价", 80, 92, Alignment::Right, 6},
    {"spreadprice", "涨跌", 80, 0, Alignment::Right, 15},
    {"lb", "量比", 70, 96, Alignment::Right, 17},
    {"closeprice", "昨收", 70, 80, Alignment::Right, 2},
    {"openprice", "今开", 70, 0, Alignment::Right, 3},
    {"hightprice", "最高价", 70, 0, Alignment::Right, 4},
    {"lowprice", "最低价", 70, 0, Alignment::Right, 5},
    {"trademoney", "成交额", 70, 0, Alignment::Right, 8},
    {"zl", "成交量", 70, 0, Alignment::Right, 7},
    {"bs", "笔数", 70, 91, Alignment::Right, 32},
    {"jj", "均价", 70, 0, Alignment::Right, 18},
    {"zf", "振幅", 70, 0, Alignment::Right, 19},
    {"wb", "委比", 70, 80, Alignment::Right, 13},
    {"wc", "委差", 70, 91, Alignment::Right, 14},
    {"bl", "买量", 70, 0, Alignment::Right, 10},
    {"sl", "卖量", 70, 0, Alignment::Right, 12},
    {"buyprice", "买价", 70, 0, Alignment::Right, 9},
    {"sellprice", "卖价", 70, 0, Alignment::Right, 11},
    {"np", "内盘", 70, 0, Alignment::Right, 20},
    {"wp", "外盘", 70, 0, Alignment::Right, 21},
    {"zdsb", "涨速", 70, 0, Alignment::Right, 22},
    {"hsl", "换手", 70, 92, Alignment::Right, 29},
    {"marketvalue", "市值", 70, 0, Alignment::Right, 26},
    {"jzc", "每股净资", 70, 0, Alignment::Right, 27},
    {"syl", "市盈(动)", 70, 90, Alignment::Right, 28},
    {"gx", "股息", 70, 0, Alignment::Right, 30},
    {"zxl", "周息率", 70, 94, Alignment::Right, 31},
}};

// The band map of the quote and warrant tables, first match wins (a nullptr key: no band).
struct BandRow {
    // Unused places are empty views, and the lookup has to pass over them.
    std::array<std::string_view, 3> identifiers;
    // A plain pointer because it may be null: a string_view must not be built from a null pointer,
    // so the lookup tests it before converting.
    const char* colorKey;
};

// Identifiers are matched case-sensitively: "lb" takes "market-background" from the first row,
// while "Lb" takes "market-background3" from the row it shares with "sl". Columns without a row,
// such as "code" or "nowprice", have no band.
constexpr std::array<BandRow, 25> kBands = {{
    {{"lb", "ZBL"}, "market-background"},
    {{"closeprice"}, "market-background1"},
    {{"openprice"}, "market-background2"},
    {{"hightprice"}, "market-background3"},
    {{"lowprice"}, "market-background2"},
    {{"trademoney"}, "market-background4"},
    {{"zl"}, "market-background5"},
    {{"bs", "zf"}, "market-background2"},
    {{"jj", "yijia"}, "market-background3"},
    {{"Ggbl"}, nullptr},
    {{"wb", "Yxgg"}, "market-background2"},
    {{"wc", "Dcz"}, "market-background3"},
    {{"bl", "Ysbf"}, "market-background2"},
    {{"sl", "Lb"}, "market-background3"},
    {{"np", "Xsj"}, "market-background2"},
    {{"wp", "Dhj"}, "market-background3"},
    {{"zdsb"}, nullptr},
    {{"hsl", "JLDqr", "Dqr"}, "market-background6"},
    {{"cjl", "Shj"}, "market-background2"},
    {{"marketvalue", "Shjc"}, "market-background7"},
    {{"jzc", "Jshj"}, "market-background3"},
    {{"syl", "ConvRatio"}, "market-background8"},
    {{"gx", "ShrInMarkPerc"}, "market-background2"},
    {{"zxl", "DTNZJZ"}, "market-background3"},
    {{}, nullptr},
}};
// clang-format on

const ColumnRow* findColumn(std::string_view identifier) {
    for (const auto& row : kColumns) {
        if (row.identifier == identifier) {
            return &row;
        }
    }
    // Not an error: the trade tables and the bands use identifiers such as "ccsl" and "cjl" that
    // have no row here, so callers must test the pointer.
    return nullptr;
}

}  // namespace

const std::vector<std::string>& MarketColumnCatalogue::defaultTableColumnIdentifies() {
    // The preferences answer the same list for a user who never arranged the columns.
    return MarketSetting::defaultTableColumnIdentifies();
}

// Built on the first call and kept until the program exits, so the reference stays valid. Some of
// its identifiers, such as "ccsl" and "ykbl", have no row in kColumns, and columnWithIndentifier
// answers nothing for them.
const std::vector<std::string>& MarketColumnCatalogue::defaultTradeHoldingTableColumnIdentifies() {
    static const std::vector<std::string> identifiers = {
        "code", "name", "market", "ccsl", "kmsl", "grjj", "nowprice", "marketvalue", "ykje", "ykbl",
    };
    return identifiers;
}

const std::vector<std::string>& MarketColumnCatalogue::defaultTradeTodayOrderTableColumnIdentifies() {
    static const std::vector<std::string> identifiers = {
        "zt", "cz", "code", "name", "market", "ycj", "wtsl", "wtjg", "jylx", "wtsj", "wtbh",
    };
    return identifiers;
}

// The list holds column identifiers, not colours. Each has a row in kBands, though the one of
// "zdsb" carries a null key and so gives no colour.
const std::vector<std::string>& MarketColumnCatalogue::defaultColumnsColors() {
    static const std::vector<std::string> identifiers = {
        "lb",   "closeprice", "openprice", "hightprice",  "lowprice", "trademoney", "zl", "bs",
        "jj",   "zf",         "wb",        "wc",          "bl",       "sl",         "np", "wp",
        "zdsb", "hsl",        "cjl",       "marketvalue", "jzc",      "syl",        "gx", "zxl",
    };
    return identifiers;
}

// No value means either an unknown identifier or a column that does not sort, such as "id".
// Callers must test the optional and not the number: "code" answers 0, which is a real sort field.
std::optional<int32_t> MarketColumnCatalogue::sortIDOfColumnIdentifier(std::string_view identifier) {
    const ColumnRow* row = findColumn(identifier);
    return row && row->sortID != kNoSort ? std::optional<int32_t>(row->sortID) : std::nullopt;
}

std::optional<MarketColumnCatalogue::Column> MarketColumnCatalogue::columnWithIndentifier(
    std::string_view identifier, uint64_t lang) {
    const ColumnRow* row = findColumn(identifier);
    if (!row) {
        return std::nullopt;
    }
    Column column;
    column.identifier = std::string(row->identifier);
    column.titleKey = std::string(row->titleKey);
    // `lang` is not passed on here: the argument decides the width alone.
    column.title = LocalizedString(row->titleKey);
    // With English, "nowprice" gets 92 instead of 80; "openprice" has 0 as its English width and
    // stays at 70.
    column.width = lang == kLangEnglish && row->englishWidth > 0 ? row->englishWidth : row->width;
    if (identifier == "id") {
        // Equal limits pin this column, whatever width its row gives.
        column.minWidth = kIdWidth;
        column.maxWidth = kIdWidth;
    } else if (identifier == "name") {
        column.minWidth = column.width - kWidthMargin;
        column.maxWidth = column.width + kNameExtraMaxWidth;
    } else {
        // The limits follow the width chosen above, so they move with the language: for "nowprice"
        // they lie around 92 in English and around 80 otherwise.
        column.minWidth = column.width - kWidthMargin;
        column.maxWidth = column.width + kWidthMargin;
    }
    column.headerAlignment = row->headerAlignment;
    column.backgroundColorKey = tableViewBackgroundColorWithColumnIdentifier(identifier);
    return column;
}

std::optional<MarketColumnCatalogue::Column> MarketColumnCatalogue::columnWithIndentifier(
    std::string_view identifier) {
    return columnWithIndentifier(identifier, AppSetting::defaultSetting().lang());
}

std::optional<std::string_view> MarketColumnCatalogue::tableViewBackgroundColorWithColumnIdentifier(
    std::string_view identifier) {
    for (const auto& band : kBands) {
        const bool matches =
            std::any_of(band.identifiers.begin(), band.identifiers.end(),
                        [&](std::string_view id) { return !id.empty() && id == identifier; });
        if (matches) {
            // A matching row with a null key ends the search as well; later rows are not tried.
            return band.colorKey ? std::optional<std::string_view>(band.colorKey) : std::nullopt;
        }
    }
    return std::nullopt;
}

// Keeps the user's arrangement where it is still valid and appends what it lacks in default order.
// With saved {b, x, b, a} and defaults {a, b, c} the result is {b, a, c}: x is unknown, the second
// b is dropped and c is added. As long as the defaults hold no repeats, the result is an
// arrangement of them.
std::vector<std::string> MarketColumnCatalogue::mergeArray(const std::vector<std::string>& saved,
                                                           const std::vector<std::string>& defaults) {
    const std::unordered_set<std::string> known(defaults.begin(), defaults.end());
    std::unordered_set<std::string> kept;
    std::vector<std::string> merged;
    merged.reserve(defaults.size());
    for (const auto& identifier : saved) {
        // A duplicate would show one column twice; the first place the user gave it wins.
        if (known.contains(identifier) && kept.insert(identifier).second) {
            merged.push_back(identifier);
        }
    }
    for (const auto& identifier : defaults) {
        // `kept` does not grow in this loop, so a repeat within the defaults themselves would come
        // through twice.
        if (!kept.contains(identifier)) {
            merged.push_back(identifier);
        }
    }
    return merged;
}

bool MarketColumnCatalogue::isPermutationOfDefaults(const std::vector<std::string>& order) {
    const auto& defaults = defaultTableColumnIdentifies();
    if (order.size() != defaults.size()) {
        return false;
    }
    // Compares how often each identifier occurs, not just which ones do: {a, a, c} fails against
    // {a, b, c} although the sizes agree.
    return std::is_permutation(order.begin(), order.end(), defaults.begin(), defaults.end());
}

std::vector<std::string> MarketColumnCatalogue::defaultColumnOrder(
    const std::shared_ptr<AppUserPreference>& preference) {
    // Without preferences there is nothing to repair or save, so the defaults are answered as they
    // are.
    if (!preference) {
        return defaultTableColumnIdentifies();
    }
    const auto setting = preference->marketSetting();
    auto order = setting->columsOrder();
    // Merged whenever the saved order is not an arrangement of the defaults: a count test alone keeps an
    // order of 31 with an unknown or repeated id, which shows a column the catalogue cannot describe and
    // loses one the user never removed.
    if (!isPermutationOfDefaults(order)) {
        order = mergeArray(order, defaultTableColumnIdentifies());
        // Storing the repaired order lets the next call find a valid arrangement and skip the
        // save. An empty saved order is repaired to the plain defaults.
        setting->setColumsOrder(order);
        preference->save();
    }
    return order;
}

std::vector<std::string> MarketColumnCatalogue::defaultColumnOrder() {
    return defaultColumnOrder(AppUserPreference::defaultPreference());
}

std::vector<MarketColumnCatalogue::Column> MarketColumnCatalogue::defaultColumnOfTable() {
    // Read once, so that all columns of one table get widths for the same language.
    const uint64_t lang = AppSetting::defaultSetting().lang();
    std::vector<Column> columns;
    for (const auto& identifier : defaultColumnOrder()) {
        // An identifier without a row is skipped, so the result can be shorter than the order.
        if (auto column = columnWithIndentifier(identifier, lang)) {
            columns.push_back(std::move(*column));
        }
    }
    return columns;
}

// Compares position by position with the order as stored, not with the repaired one that
// defaultColumnOrder would answer. The same columns in another sequence count as different, and so
// does a missing preference.
bool MarketColumnCatalogue::sameOderAsDefaultOrder(const std::vector<std::string>& tableOrder,
                                                   const std::shared_ptr<AppUserPreference>& preference) {
    if (!preference) {
        return false;
    }
    return preference->marketSetting()->columsOrder() == tableOrder;
}

// Stores the order unchecked; defaultColumnOrder repairs it on the next read if it is not an
// arrangement of the defaults. Without preferences the order is dropped.
void MarketColumnCatalogue::saveColumnOrder(const std::vector<std::string>& tableOrder,
                                            const std::shared_ptr<AppUserPreference>& preference) {
    if (!preference) {
        return;
    }
    preference->marketSetting()->setColumsOrder(tableOrder);
    preference->save();
}

std::string_view MarketColumnCatalogue::riseColorKey() {
    return Preferences::riseColorKey();
}

std::string_view MarketColumnCatalogue::fallColorKey() {
    return Preferences::fallColorKey();
}

}  // namespace kq
