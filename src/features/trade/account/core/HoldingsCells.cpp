/*
 * Turns a holding into what the table shows, colours and sorts by. columnsForOrg picks the
 * broker's columns, and their identifiers are then the keys that cell and sortKey branch on, so a
 * new column needs a branch in each that should support it. Cells are formatted text, while sort
 * keys are computed afresh from the row's figures. No state is kept here, but cell writes the name
 * and ratio back into the row it is given.
 */
#include "features/trade/account/core/HoldingsCells.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "features/trade/account/core/AccountFigures.h"
#include "marketdata/model/records/ReportBase.h"
#include "trade/brokers/TraderTools.h"

namespace kq {

namespace {

constexpr std::string_view kZQK = "ZQK";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The order matters: columnsForOrg gives every broker the first ten and adds the rest for one
// broker only. A column inserted among the first ten pushes the tenth into that extra group unless
// the split there moves too.
const std::vector<HoldingsCells::Column>& allColumns() {
    static const std::vector<HoldingsCells::Column> columns{
        {HoldingsCells::kCode, "证券代码", 70},     {HoldingsCells::kName, "证券名称", 120},
        {HoldingsCells::kMarket, "市场", 70},       {HoldingsCells::kQuantity, "持仓数量", 70},
        {HoldingsCells::kSellable, "可卖数量", 70}, {HoldingsCells::kAveragePrice, "购入均价", 70},
        {HoldingsCells::kPrice, "现价", 70},        {HoldingsCells::kMarketValue, "市值", 90},
        {HoldingsCells::kProfit, "盈亏金额", 90},   {HoldingsCells::kRatio, "盈亏比例", 70},
        {HoldingsCells::kTodayBuy, "今买数量", 90}, {HoldingsCells::kTodaySell, "今卖数量", 90}};
    return columns;
}

double numberOf(const std::optional<std::string>& text) {
    return AccountFigures::doubleOf(text);
}

std::string quantityText(const std::optional<std::string>& text) {
    return ReportBase::ZXG_alloc_bigFloatPrecision_Trade(numberOf(text));
}

std::string format(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

}  // namespace

std::vector<HoldingsCells::Column> HoldingsCells::columnsForOrg(std::string_view org) {
    std::vector<Column> columns(allColumns().begin(), allColumns().begin() + 10);
    if (org == kTodayColumnsOrg) columns.insert(columns.end(), allColumns().begin() + 10, allColumns().end());
    return columns;
}

// Price 12 at cost 10 gives 20; a price with zero cost gives 100; no price gives NaN. The ratio
// branch of cell follows the same cases and must stay in step, or the sort order would disagree
// with the text.
double HoldingsCells::ratioOf(const TradeStuctData& row) {
    const float price = row.nominal();
    // Cost is narrowed to float because the price is one. Compared as a double, a cost of 10.1
    // would differ slightly from a price of 10.1 and leave a tiny profit or loss.
    const auto cost = static_cast<float>(numberOf(row.cost_price()));
    if (price > 0 && cost != 0) return (price - cost) * 100.0 / cost;
    if (price > 0) return 100;
    return kNaN;
}

// An identifier that matches no branch yields an empty, right-aligned cell.
HoldingsCells::Cell HoldingsCells::cell(std::string_view column, TradeStuctData& row,
                                        const Context& context) {
    Cell cell;
    const float price = row.nominal();
    if (column == kCode) {
        cell = {row.stock_code().value_or(""), Alignment::Center};
    } else if (column == kName) {
        const std::string fullCode = TraderTools::allocString_Short2FullCode(
            row.stock_code(), TraderTools::getMarketSignToMarkettyid(row.market_code().value_or("")));
        const std::string master = context.masterName ? context.masterName(fullCode) : std::string();
        // The security master's name replaces the broker's in the row itself, so later readers of
        // the row see it too. An empty answer keeps the broker's name.
        if (!master.empty()) row.setStock_name(master);
        cell = {row.stock_name().value_or(""), Alignment::Left};
    } else if (column == kMarket) {
        cell = {TraderTools::getMarketcodeToMarketName(row.market_code().value_or("")), Alignment::Center};
    } else if (column == kQuantity) {
        cell.text = quantityText(row.qty());
    } else if (column == kSellable) {
        cell.text = quantityText(row.qty_sellable());
    } else if (column == kAveragePrice) {
        cell.text = ReportBase::formatPrice(numberOf(row.avg_price()));
    } else if (column == kPrice) {
        // Without the hook, prices are shown.
        const bool allowed = !context.mayShowPrice || context.mayShowPrice(row.stock_code().value_or(""));
        cell.text = allowed ? ReportBase::formatPrice(price) : std::string("--");
    } else if (column == kMarketValue) {
        // Multiplied and rounded to two places as decimals, so binary fractions cannot disturb the
        // last digit; only the finished figure becomes a double.
        const Decimal value = AccountFigures::decimalOfPrice(price) * AccountFigures::decimalOf(row.qty());
        cell.text = ReportBase::ZXG_alloc_bigFloatPrecision_Trade(value.rounded(2).toDouble());
    } else if (column == kProfit) {
        cell.text =
            context.org == kZQK ? ReportBase::positiveFormat(row.ykje().toFixed(6)) : row.ykje().toFixed(2);
    } else if (column == kRatio) {
        const auto cost = static_cast<float>(numberOf(row.cost_price()));
        if (price > 0 && cost != 0) {
            cell.text = format("%.2f%%", (price - cost) * 100.0 / cost);
        } else if (price > 0) {
            cell.text = "100%";
        } else {
            cell.text = "--";
        }
        row.setYkbl(cell.text);
    } else if (column == kTodayBuy) {
        cell = {quantityText(row.qty_today_buy()), Alignment::Center};
    } else if (column == kTodaySell) {
        cell = {quantityText(row.qty_today_sell()), Alignment::Center};
    }
    return cell;
}

// Nothing is returned without a price or a cost text, so an unpriced holding does not look like a
// total loss. Price 9.5 at cost 10 gives -0.5.
std::optional<float> HoldingsCells::colourValue(const TradeStuctData& row) {
    if (row.nominal() == 0 || !row.cost_price()) return std::nullopt;
    return row.nominal() - static_cast<float>(numberOf(row.cost_price()));
}

// Names the columns that sortKey can answer; the two lists must match, since sortKey gives NaN for
// the others.
bool HoldingsCells::hasSortKey(std::string_view column) {
    for (std::string_view known :
         {kCode, kQuantity, kSellable, kAveragePrice, kPrice, kMarketValue, kProfit, kRatio}) {
        if (column == known) return true;
    }
    return false;
}

// NaN compares false with every number, so a sort must handle it apart from the ordinary keys.
double HoldingsCells::sortKey(std::string_view column, const TradeStuctData& row) {
    if (column == kCode) return static_cast<float>(numberOf(row.stock_code()));
    if (column == kQuantity) return static_cast<float>(numberOf(row.qty()));
    if (column == kSellable) return static_cast<float>(numberOf(row.qty_sellable()));
    if (column == kAveragePrice) return static_cast<float>(numberOf(row.cost_price()));
    if (column == kPrice) return row.nominal();
    // Left unrounded, so two holdings whose cells show the same amount can still sort apart.
    if (column == kMarketValue)
        return static_cast<double>(row.nominal()) * static_cast<float>(numberOf(row.qty()));
    if (column == kProfit) return row.ykje().toDouble();
    if (column == kRatio) return ratioOf(row);
    return kNaN;
}

}  // namespace kq
