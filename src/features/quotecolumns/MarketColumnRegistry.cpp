/*
 * Holds the quote-table columns as data: each entry joins its layout, sort field and colours with
 * a function that turns a snapshot row into the cell's text. The constructor loads the standard
 * set, and add and remove change it at run time. The column vector is the source of truth and its
 * order is the table's default order; the identifier lists and the lookup index are derived from
 * it, so each change to the vector must be followed by indexColumns(). Lookups hand out pointers
 * into the vector, which such a change can invalidate.
 */
#include "features/quotecolumns/MarketColumnRegistry.h"

#include "features/quotecolumns/QuoteCellValues.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"

#include <algorithm>
#include <cstdio>

namespace kq {

namespace {

using Alignment = MarketColumnRegistry::Alignment;
using Column = MarketColumnRegistry::Column;
using TextColor = MarketColumnRegistry::TextColor;
using Text = std::optional<std::string>;

std::string format(const char* pattern, double value) {
    // snprintf cuts longer output to 63 characters and still ends it with a zero, so an extreme
    // value cannot overrun the buffer. The pattern must take exactly one double.
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string percent(float value) {
    // The value is a percentage already and is not scaled: 1.5 becomes "1.50%". The doubled sign
    // in the pattern prints a single one.
    return format("%.2f%%", value);
}

std::string priceText(double value, const std::string& code) {
    return ReportBase::formatPrice(value, code);
}

std::string wholeBigNumber(double value) {
    // The second argument is 0 here, whereas the turnover and market value columns call the
    // function without it and take its default.
    return ReportBase::ZXG_alloc_bigFloatPrecision_2(value, 0);
}

Text averagePrice(SnapShotInternet& row) {
    // The check keeps a row without traded shares from dividing by zero; its cell gets an empty
    // text, which is still a value and not nullopt. Otherwise a turnover of 1050 over 100 shares
    // gives 10.5, formatted by the rules for the row's code.
    if (row.share() > 0) {
        return priceText(static_cast<double>(row.turnover()) / static_cast<double>(row.share()),
                         row.itemCode());
    }
    return std::string();
}

Text amplitude(SnapShotInternet& row) {
    // The day's range is measured against the previous close: a high of 11 and a low of 10 over a
    // close of 10 give "10.00%". The previous close must be positive because it is the divisor;
    // without a last price the placeholder is shown as well.
    if (row.nominal() > 0 && row.prvClose() > 0) {
        return percent(100.0f * (row.high() - row.low()) / row.prvClose());
    }
    return std::string(QuoteCellValues::kNoAmplitude);
}

// The order of the entries is the default column order, so moving a line moves a column for users
// without an order of their own. Saved orders, lookups and the catalogue's special cases for "id"
// and "name" go by identifier, so renaming one makes a saved order lose that column's place. The
// values are positional: an English width of 0 means none, and nullopt as sort field means the
// column does not sort. Sort fields are numbered apart from the line order, so they must not be
// renumbered when lines move.
std::vector<Column> standardColumns() {
    // One column a line, as the table reads: identifier, title, width, English width, header alignment,
    // sort field, band, text colour, shown without a last price, text.
    // clang-format off
    return {
        {"id", "序号", 58, 0, Alignment::Center, std::nullopt, std::nullopt, TextColor::kApp, false,
         [](SnapShotInternet&) -> Text { return std::string(); }},
        {"code", "代码", 70, 0, Alignment::Default, 0, std::nullopt, TextColor::kApp, true,
         [](SnapShotInternet& r) -> Text { return ReportBase::getRemovePrefixStockCode(r.itemCode()); }},
        {"name", "名称", 120, 0, Alignment::Default, 1, std::nullopt, TextColor::kApp, true,
         [](SnapShotInternet& r) -> Text { return r.stockName().empty() ? std::nullopt : Text(r.stockName()); }},
        {"turnover", "涨幅", 80, 0, Alignment::Right, 16, std::nullopt, TextColor::kByChange, false,
         [](SnapShotInternet& r) -> Text { return percent(r.zdf()); }},
        {"nowprice", "现价", 80, 92, Alignment::Right, 6, std::nullopt, TextColor::kByChange, false,
         [](SnapShotInternet& r) -> Text {
             // Before a last price exists the previous close stands in, so a nominal of 0 with a
             // previous close of 12.5 formats 12.5.
             return priceText(r.nominal() <= 0 ? r.prvClose() : r.nominal(), r.itemCode()); }},
        {"spreadprice", "涨跌", 80, 0, Alignment::Right, 15, std::nullopt, TextColor::kByChange, false,
         [](SnapShotInternet& r) -> Text { return priceText(r.nominal() - r.prvClose(), r.itemCode()); }},
        {"lb", "量比", 70, 96, Alignment::Right, 17, "market-background", TextColor::kApp, false,
         // No ratio until a reply's trailer or a push has carried one: "--" rather than 0.00.
         [](SnapShotInternet& r) -> Text {
             // A ratio of 0 that has really arrived prints as "0.00"; the flag, not the number,
             // tells it from one that is still missing.
             return r.liangBiKnown() ? format("%.2f", r.liangBi()) : std::string(QuoteCellValues::kNoValue);
         }},
        {"closeprice", "昨收", 70, 80, Alignment::Right, 2, "market-background1", TextColor::kApp, true,
         [](SnapShotInternet& r) -> Text { return priceText(r.prvClose(), r.itemCode()); }},
        {"openprice", "今开", 70, 0, Alignment::Right, 3, "market-background2", TextColor::kByChange, false,
         [](SnapShotInternet& r) -> Text { return priceText(r.open(), r.itemCode()); }},
        {"hightprice", "最高价", 70, 0, Alignment::Right, 4, "market-background3", TextColor::kByChange, false,
         [](SnapShotInternet& r) -> Text { return priceText(r.high(), r.itemCode()); }},
        {"lowprice", "最低价", 70, 0, Alignment::Right, 5, "market-background2", TextColor::kByChange, false,
         [](SnapShotInternet& r) -> Text { return priceText(r.low(), r.itemCode()); }},
        {"trademoney", "成交额", 70, 0, Alignment::Right, 8, "market-background4", TextColor::kApp, false,
         [](SnapShotInternet& r) -> Text { return ReportBase::ZXG_alloc_bigFloatPrecision_2(r.turnover()); }},
        {"zl", "成交量", 70, 0, Alignment::Right, 7, "market-background5", TextColor::kApp, false,
         [](SnapShotInternet& r) -> Text { return wholeBigNumber(r.share()); }},
        {"bs", "笔数", 70, 91, Alignment::Right, 32, "market-background2", TextColor::kApp, false,
         [](SnapShotInternet& r) -> Text { return wholeBigNumber(r.tickCount()); }},
        {"jj", "均价", 70, 0, Alignment::Right, 18, "market-background3", TextColor::kByChange, false,
         averagePrice},
        {"zf", "振幅", 70, 0, Alignment::Right, 19, "market-background2", TextColor::kApp, false, amplitude},
        {"wb", "委比", 70, 80, Alignment::Right, 13, "market-background2", TextColor::kApp, false,
         [](SnapShotInternet& r) -> Text { return percent(r.weibi()); }},
        {"wc", "委差", 70, 91, Alignment::Right, 14, "market-background3", TextColor::kApp, false,
         [](SnapShotInternet& r) -> Text { return wholeBigNumber(r.weicha()); }},
        {"bl", "买量", 70, 0, Alignment::Right, 10, "market-background2", TextColor::kApp, false,
         [](SnapShotInternet& r) -> Text { return wholeBigNumber(r.buyVolume1()); }},
        {"sl", "卖量", 70, 0, Alignment::Right, 12, "market-background3", TextColor::kApp, false,
         [](SnapShotInternet& r) -> Text { return wholeBigNumber(r.sellVolume1()); }},
        {"buyprice", "买价", 70, 0, Alignment::Right, 9, std::nullopt, TextColor::kByChange, false,
         [](SnapShotInternet& r) -> Text { return priceText(r.buyPrice1(), r.itemCode()); }},
        {"sellprice", "卖价", 70, 0, Alignment::Right, 11, std::nullopt, TextColor::kByChange, false,
         [](SnapShotInternet& r) -> Text { return priceText(r.sellPrice1(), r.itemCode()); }},
        {"np", "内盘", 70, 0, Alignment::Right, 20, "market-background2", TextColor::kFall, false,
         [](SnapShotInternet& r) -> Text { return wholeBigNumber(r.neiPan()); }},
        {"wp", "外盘", 70, 0, Alignment::Right, 21, "market-background3", TextColor::kRise, false,
         [](SnapShotInternet& r) -> Text { return wholeBigNumber(r.waiPan()); }},
        {"zdsb", "涨速", 70, 0, Alignment::Right, 22, std::nullopt, TextColor::kApp, false,
         [](SnapShotInternet& r) -> Text { return percent(r.zhangSu()); }},
        {"hsl", "换手", 70, 92, Alignment::Right, 29, "market-background6", TextColor::kApp, false,
         [](SnapShotInternet& r) -> Text { return percent(r.fin_HSL()); }},
        {"marketvalue", "市值", 70, 0, Alignment::Right, 26, "market-background7", TextColor::kApp, true,
         [](SnapShotInternet& r) -> Text { return ReportBase::ZXG_alloc_bigFloatPrecision_2(r.fin_capital()); }},
        {"jzc", "每股净资", 70, 0, Alignment::Right, 27, "market-background3", TextColor::kApp, true,
         [](SnapShotInternet& r) -> Text { return format("%.4f", r.fin_NTA()); }},
        {"syl", "市盈(动)", 70, 90, Alignment::Right, 28, "market-background8", TextColor::kApp, true,
         [](SnapShotInternet& r) -> Text { return format("%.2f", r.fin_PE()); }},
        {"gx", "股息", 70, 0, Alignment::Right, 30, "market-background2", TextColor::kApp, false,
         [](SnapShotInternet& r) -> Text { return priceText(r.fin_CashPS(), r.itemCode()); }},
        {"zxl", "周息率", 70, 94, Alignment::Right, 31, "market-background3", TextColor::kApp, false,
         [](SnapShotInternet& r) -> Text { return percent(r.fin_CashPSPer()); }},
    };
    // clang-format on
}

}  // namespace

// The index is built at once, so lookups work as soon as the registry exists.
MarketColumnRegistry::MarketColumnRegistry() : m_columns(standardColumns()) {
    indexColumns();
}

// Returns nullptr for an unknown identifier. The pointer leads into the column vector, so use it
// before the next add or remove, which may move or replace the entry.
const MarketColumnRegistry::Column* MarketColumnRegistry::column(std::string_view identifier) const {
    const auto found = m_index.find(identifier);
    return found == m_index.end() ? nullptr : &m_columns[found->second];
}

// An entry with the same identifier is replaced where it stands and keeps its place in the default
// order; a new one goes to the end. This also keeps identifiers unique, on which the index and the
// merging of saved orders rely.
void MarketColumnRegistry::add(Column column) {
    const auto found = std::find_if(m_columns.begin(), m_columns.end(),
                                    [&](const Column& held) { return held.identifier == column.identifier; });
    if (found != m_columns.end()) {
        *found = column;
    } else {
        m_columns.push_back(column);
    }
    // Needed after a replacement too, since the new entry may have gained or lost its band.
    indexColumns();
}

bool MarketColumnRegistry::remove(std::string_view identifier) {
    // Later columns move up, so the stored positions are stale until the index is rebuilt:
    // removing "code" from the standard set moves "name" from position 2 to 1. An unknown
    // identifier removes nothing and returns false.
    const bool removed =
        std::erase_if(m_columns, [&](const Column& column) { return column.identifier == identifier; }) > 0;
    indexColumns();
    return removed;
}

void MarketColumnRegistry::indexColumns() {
    // Everything derived is cleared and rebuilt from the columns, so no entry of a removed or
    // replaced column stays behind.
    m_identifiers.clear();
    m_bandedIdentifiers.clear();
    m_index.clear();
    m_identifiers.reserve(m_columns.size());
    for (const auto& column : m_columns) {
        // The size before the append is this column's position: 0 for the first, 1 for the second.
        // Appending to `m_identifiers` first would make each index entry point one column too far.
        m_index.emplace(column.identifier, m_identifiers.size());
        m_identifiers.emplace_back(column.identifier);
        // Columns without a band are skipped, so this list keeps the default order but its
        // positions do not match those in `m_columns`.
        if (column.backgroundColorKey) {
            m_bandedIdentifiers.emplace_back(column.identifier);
        }
    }
}

}  // namespace kq
