/*
 * Keeps the captions and value texts of the account panel and fills them from two sources: a cash
 * row through fill(), and market value and profit through SetMarketValue(). The broker code in the
 * context selects the layout. Row numbers start at 1, with 0 for the header, and a caption set
 * must agree with the filler that writes the same rows. The shown texts double as stored figures:
 * several totals read row 2 back, so they depend on what was last written there.
 */
#include "features/trade/account/core/AccountPanelModel.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "features/trade/account/core/AccountFigures.h"

namespace kq {

namespace {

constexpr std::string_view kJQW = "JQW";
constexpr std::string_view kWUE = "WUE";
constexpr std::string_view kQVB = "QVB";
constexpr std::string_view kYRV = "YRV";
constexpr std::string_view kWJX = "WJX";

// One caption a set writes: its text, whether it skips the string table and whether the row's value is
// emptied with it.
struct CaptionCell {
    size_t row;  // 0 is the header
    std::string_view text;
    bool literal = false;
    bool emptiesValue = false;
};

// The tables are built on first use and live until the program ends, so the returned reference
// stays valid. A set touches just the rows it lists: going from the margin table to the HK one
// leaves the captions of rows 9 to 16 as they were.
const std::vector<CaptionCell>& captionsOf(AccountPanelModel::CaptionSet set) {
    using S = AccountPanelModel::CaptionSet;
    static const std::vector<CaptionCell> normal{{0, AccountPanelModel::kHeaderCurrency},
                                                 {1, "资产总值:"},
                                                 {2, "总  市  值:"},
                                                 {3, "持仓盈亏:"},
                                                 {4, "购  买  力:"},
                                                 {5, "账面金额:"},
                                                 {6, "可取资金:"},
                                                 {7, "冻结资金:"},
                                                 {8, "", false, true}};
    static const std::vector<CaptionCell> wue{{0, AccountPanelModel::kHeaderCurrency},
                                              {1, "现        金:"},
                                              {2, "市        值:"},
                                              {3, "资产净值:"},
                                              {4, "购  买  力:"},
                                              {5, "可取资金:"},
                                              {6, "冻结资金:"},
                                              {7, "", false, true},
                                              {8, "", false, true}};
    static const std::vector<CaptionCell> qvb{{0, AccountPanelModel::kHeaderCurrency},
                                              {1, "资产总值:"},
                                              {2, "总  市  值:"},
                                              {3, "按揭价值:"},
                                              {4, "可用购买:"},
                                              {5, "已用购买:"},
                                              {6, "现金结余:"},
                                              {7, "购买限额:"},
                                              {8, "贷款限额:", true, true}};
    static const std::vector<CaptionCell> yrv{{0, AccountPanelModel::kHeaderCurrency},
                                              {1, "资产总值:"},
                                              {2, "总  市  值:"},
                                              {3, "按揭价值:"},
                                              {4, "购  买  力:"},
                                              {5, "信用额度:"},
                                              {6, "可取余额:"},
                                              {7, ""},
                                              {8, "", false, true}};
    static const std::vector<CaptionCell> hk{{0, AccountPanelModel::kHeaderMarket},
                                             {1, "总  资  产:"},
                                             {2, "持仓盈亏:"},
                                             {3, "可用现金:"},
                                             {4, "可取现金:"},
                                             {5, "冻结现金:"},
                                             {6, "股票市值:"},
                                             {7, "基金市值:"},
                                             {8, "在途现金:"}};
    static const std::vector<CaptionCell> us{{0, AccountPanelModel::kHeaderMarket},
                                             {1, "总  资  产:"},
                                             {2, "持仓盈亏:"},
                                             {3, "可用现金:"},
                                             {4, "可取现金:"},
                                             {5, "冻结现金:"},
                                             {6, "股票市值:"},
                                             {7, "基金市值:"},
                                             {8, "债券市值:"}};
    // Row 8 gets a blank caption but its value is not emptied by the set; p_fillValue2TextField
    // does that for index 2.
    static const std::vector<CaptionCell> a{{0, AccountPanelModel::kHeaderMarket},
                                            {1, "总  资  产:"},
                                            {2, "持仓盈亏:"},
                                            {3, "可用现金:"},
                                            {4, "可取现金:"},
                                            {5, "冻结现金:"},
                                            {6, "股票市值:"},
                                            {7, "在途现金:"},
                                            {8, "", true}};
    static const std::vector<CaptionCell> margin{{0, AccountPanelModel::kHeaderMarket},
                                                 {1, "净   资  产:"},
                                                 {2, "持仓盈亏:"},
                                                 {3, "股票市值:"},
                                                 {4, "风险等级:"},
                                                 {5, "可取现金:"},
                                                 {6, "负债金额:"},
                                                 {7, "最大购买力:"},
                                                 {8, "追缴保证金:"},
                                                 {9, "可用现金:"},
                                                 {10, "IPO在途:"},
                                                 {11, "基金市值:"},
                                                 {12, "预计利息:"},
                                                 {13, "抵押市值:"},
                                                 {14, "信用额度:"},
                                                 {15, "信用比例:"},
                                                 {16, "融资利率:"}};
    // Has no cell for row 0 and no emptiesValue, so clearing blanks the row captions while the
    // header and the values stay.
    static const std::vector<CaptionCell> clear = [] {
        std::vector<CaptionCell> cells;
        for (size_t row = 1; row <= AccountPanelModel::kRows; ++row)
            cells.push_back({row, ""});
        return cells;
    }();
    switch (set) {
    case S::Normal:
        return normal;
    case S::WUE:
        return wue;
    case S::QVB:
        return qvb;
    case S::YRV:
        return yrv;
    case S::HK:
        return hk;
    case S::US:
        return us;
    case S::A:
        return a;
    case S::MaZhan:
        return margin;
    case S::Clear:
        return clear;
    }
    return normal;
}

}  // namespace

AccountPanelModel::AccountPanelModel() {
    // Has to come before the placeholder is written, because the Normal set empties the value of
    // row 8.
    applyCaptionSet(CaptionSet::Normal);
    m_rows[7].value = std::string(kEmptyValue);  // row 8 starts with its placeholder like the others
    // The lambda captures this, so it is usable only while this object exists at the same address.
    foldAction = [this] { m_unfold = !m_unfold; };
}

std::string_view AccountPanelModel::familyOf(std::string_view org) {
    for (std::string_view family : {kJQW, kWUE, kQVB, kYRV, kWJX}) {
        // Returns the constant, not the argument, so the view stays valid after the caller's
        // string is gone.
        if (org == family) return family;
    }
    return "normal";
}

void AccountPanelModel::setCaption(size_t number, std::string_view text, bool literal) {
    // The header has no literal flag, so that argument is ignored for number 0.
    if (number == 0) {
        m_header = std::string(text);
        return;
    }
    m_rows.at(number - 1).caption = std::string(text);
    m_rows.at(number - 1).literal = literal;
}

// Text and sign are replaced together, so the sign of an earlier figure does not outlast its text.
// A number outside the rows makes at() throw.
void AccountPanelModel::setValue(size_t number, std::string value, std::optional<float> sign) {
    m_rows.at(number - 1).value = std::move(value);
    m_rows.at(number - 1).signValue = sign;
}

// A missing text becomes "0.00" here, whereas emptyRows leaves the value blank. SetMarketValue
// relies on that difference to tell a filled row from an empty one.
void AccountPanelModel::setFigure(size_t number, const std::optional<std::string>& text) {
    setValue(number, AccountFigures::format2(text));
}

// Both ends are included.
void AccountPanelModel::emptyRows(size_t first, size_t last) {
    for (size_t number = first; number <= last; ++number)
        setValue(number, std::string());
}

// Gives the rounded figure, not the one it was computed from: 10.456 was written as "10.46" and
// comes back as 10.46. A blank row counts as 0.
double AccountPanelModel::shown(size_t number) const {
    return AccountFigures::readBack(m_rows.at(number - 1).value);
}

void AccountPanelModel::applyCaptionSet(CaptionSet set) {
    // Only these two sets change the arrow; after any other set it stays as it was.
    if (set == CaptionSet::MaZhan) m_arrowVisible = true;
    if (set == CaptionSet::Clear) m_arrowVisible = false;
    for (const CaptionCell& cell : captionsOf(set)) {
        setCaption(cell.row, cell.text, cell.literal);
        if (cell.emptiesValue) setValue(cell.row, std::string());
    }
}

void AccountPanelModel::changeStaticLabel2NormalForOrg(std::string_view org) {
    if (org == kWUE) return applyCaptionSet(CaptionSet::WUE);
    if (org == kQVB) return applyCaptionSet(CaptionSet::QVB);
    if (org == kYRV) return applyCaptionSet(CaptionSet::YRV);
    applyCaptionSet(CaptionSet::Normal);
}

// Index 1 gives US and 2 gives A; any other index, including -1 for no selection, gives HK. The
// Clear broker ignores the index, since its captions are chosen in p_fillValue2TextField once the
// account type is known.
void AccountPanelModel::changeStaticLabel(std::string_view currentOrg, int selectedIndex) {
    if (currentOrg == kJQW) return applyCaptionSet(CaptionSet::Clear);
    applyCaptionSet(selectedIndex == 2   ? CaptionSet::A
                    : selectedIndex == 1 ? CaptionSet::US
                                         : CaptionSet::HK);
}

void AccountPanelModel::fill(const TradeStuctData* row, const FillContext& context) {
    if (context.org == kJQW) return p_fillValue2TextField(row, context);
    p_comm_fillValue2TextField(row, context);
}

void AccountPanelModel::p_comm_fillValue2TextField(const TradeStuctData* row, const FillContext& context) {
    // Stops at row 8 because the fillers below write nothing beyond it.
    if (!row) return emptyRows(1, 8);
    if (context.org == kWUE) return fillWUE(*row, context);
    if (context.org == kQVB) return fillQVB(*row);
    if (context.org == kYRV) return fillYRV(*row);
    if (context.org == kWJX) return fillWJX(*row);
    fillNormal(*row, context);
}

void AccountPanelModel::fillNormal(const TradeStuctData& row, const FillContext& context) {
    setFigure(4, row.avail_balance());
    setFigure(5, row.balance());
    setFigure(6, context.zuvaRozar ? row.balance() : row.usable_bal());
    setFigure(7, row.frozen_bal());
    // Rows 2 and 3 are left to SetMarketValue. The total adds the balance to the market value now
    // on screen: "1500.00" in row 2 and a balance of "200.5" give "1700.50". With row 2 blank it
    // is the balance alone.
    setValue(1, AccountFigures::format2(shown(2) + AccountFigures::doubleOf(row.balance())));
}

void AccountPanelModel::fillQVB(const TradeStuctData& row) {
    // This is the balance alone until SetMarketValue replaces it with a total that includes the
    // market value.
    setFigure(1, row.balance());
    setFigure(2, row.market_value());
    setFigure(3, row.margin_value());
    setFigure(4, row.usable_bal());
    setFigure(5, row.frozen_bal());
    setFigure(6, row.balance());
    setFigure(7, row.avail_balance());
    setFigure(8, row.loan());
}

void AccountPanelModel::fillYRV(const TradeStuctData& row) {
    setFigure(3, row.margin_value());
    setFigure(4, row.avail_balance());
    setFigure(5, row.credit_value());
    setFigure(6, row.withdraw());
    // Row 7 has a blank caption in this set but is not emptied by it, so the value is removed
    // here. Rows 1 and 2 are filled by SetMarketValue.
    emptyRows(7, 8);
}

void AccountPanelModel::fillWJX(const TradeStuctData& row) {
    setValue(1, AccountFigures::format2(shown(2) + AccountFigures::doubleOf(row.balance())));
    setFigure(4, row.avail_balance());
    setFigure(5, row.withdraw());
    setFigure(6, row.usable_bal());
    setFigure(7, row.frozen_bal());
}

void AccountPanelModel::fillWUE(const TradeStuctData& row, const FillContext& context) {
    using F = AccountFigures;
    // The base-currency item is recognised by its title, and its figures all come from the cash
    // row. For another currency most figures come from the matching currency list entry instead,
    // while row 4 still uses the cash row.
    if (context.popUpTitle == context.baseCurrencyTitle) {
        setFigure(1, row.balance());
        setFigure(2, row.market_value());
        setFigure(3, row.asset());
        setFigure(4, row.enable_balance_base());
        setFigure(5, row.withdraw());
        setValue(6, F::format2(F::doubleOf(row.frozen_bal()) + F::doubleOf(row.balance_wait_deal())));
        return;
    }
    // Stands in when no entry matches, so the code below can read through the pointer without a
    // null check.
    static const KQCurrencyInlist noEntry;
    const KQCurrencyInlist* entry = &noEntry;
    if (context.currencyList) {
        for (const auto& candidate : *context.currencyList) {
            if (candidate && candidate->ccy_code() == row.ccy_code()) {
                entry = candidate.get();
                // The first entry with the row's currency wins; later duplicates are ignored.
                break;
            }
        }
    }
    setFigure(1, entry->cash());
    setFigure(2, entry->market_value());
    setFigure(3, entry->asset());
    setFigure(4, row.enable_balance_base());
    setFigure(5, entry->gf_fetch_balance_t());
    setValue(6, F::format2(F::doubleOf(entry->frozen_balance()) + F::doubleOf(entry->balance_wait_deal())));
}

void AccountPanelModel::p_fillValue2TextField(const TradeStuctData* record, const FillContext& context) {
    using F = AccountFigures;
    // Empties all rows, not just eight, because a margin account may have filled the lower ones
    // earlier.
    if (!record) return emptyRows(1, kRows);
    const TradeStuctData& row = *record;
    const std::string type = row.account_type().value_or("");
    if (type == "1") {
        applyCaptionSet(CaptionSet::MaZhan);
        setFigure(1, row.equity());
        setFigure(2, row.totalHoldingBalance());
        setFigure(3, row.marketValue());
        // Joins code and name, such as "2:High". Without a name the row is blank even if there is
        // a code.
        setValue(4, row.riskStatusName() ? row.riskStatusCode().value_or("") + ":" + *row.riskStatusName()
                                         : std::string());
        setFigure(5, row.withdraw());
        setFigure(6, row.debitBalance());
        setFigure(7, row.avail_balance());
        setFigure(8, row.callMarginCall());
        setFigure(9, row.usable_bal());
        setFigure(10, row.onWayBalance());
        setFigure(11, row.fundBondMarketValue());
        setFigure(12, row.anticipatedInterest());
        setFigure(13, row.mortgageMarketValue());
        setFigure(14, row.credit_value());
        if (row.creditRatio()) {
            char ratio[64];
            // The ratio arrives as a fraction: "0.355" is shown as "35.50%". A missing ratio
            // leaves the row blank instead of showing "0.00%".
            std::snprintf(ratio, sizeof ratio, "%.2f%%", F::doubleOf(row.creditRatio()) * 100);
            setValue(15, ratio);
        } else {
            setValue(15, std::string());
        }
        // Passed through as received, without rounding to two decimals.
        setValue(16, row.marginRatioYear().value_or(""));
        return;
    }
    // Types other than "0" and "1" also reach the figures below, but keep the captions and fold
    // state already there.
    if (type == "0") {
        const int index = context.selectedIndex;
        applyCaptionSet(index == 1 ? CaptionSet::US : index == 2 ? CaptionSet::A : CaptionSet::HK);
        // The default action toggles, so it runs only when the panel is unfolded; calling it on a
        // folded one would open it.
        if (m_unfold && foldAction) foldAction();
    }
    setFigure(1, row.asset());
    const double holding = F::doubleOf(row.totalHoldingBalance());
    // The sign comes from the unrounded figure, so 0.004 shows as "0.00" yet counts as positive.
    setValue(2, F::format2(holding), static_cast<float>(holding));
    setFigure(3, row.balance());
    setFigure(4, row.usable_bal());
    setFigure(5, row.frozen_bal());
    setFigure(6, row.marketValue());
    // The last two rows must follow the caption set of the same index: cash in transit is row 7
    // for index 2 but row 8 for HK, and index 1 shows bonds in row 8.
    if (context.selectedIndex == 2) {
        setFigure(7, row.onWayBalance());
        setValue(8, std::string());
    } else if (context.selectedIndex == 1) {
        setFigure(7, row.fundMarketValue());
        setFigure(8, row.bondMarketValue());
    } else {
        setFigure(7, row.fundMarketValue());
        setFigure(8, row.onWayBalance());
    }
}

// Returns true when the profit rose, false when it fell, and nothing when there is no change to
// signal or the family does not report one. Amounts are divided by the currency's rate: a market
// value of "780" at rate 7.8 shows as "100.00".
std::optional<bool> AccountPanelModel::SetMarketValue(const std::string& market, const std::string& profit,
                                                      const std::string& todayProfit,
                                                      const ValueContext& context,
                                                      const std::function<void()>& refill) {
    using F = AccountFigures;
    (void)todayProfit;  // no family shows it
    // This family takes its market value and profit from the cash row in fill().
    if (context.org == kJQW) return std::nullopt;
    if (context.org == kWUE) {
        if (!context.popUpTitle.empty()) setValue(7, std::string());
        return std::nullopt;
    }
    // Stored as received, before the rate is applied.
    m_marketValue = market;
    m_profitValue = profit;
    const float rate = F::rateFor(context.rates, context.currencyCode);
    const auto cash = context.cash.find(context.currencyCode);
    // A key with a null row is treated like a missing key.
    const TradeStuctData* cashRow = cash != context.cash.end() && cash->second ? cash->second.get() : nullptr;
    if (context.org == kQVB || context.org == kYRV) {
        setValue(2, F::format2(F::doubleOf(market) / rate));
        // Without a cash row the total in row 1 keeps its earlier text. With one, "1000.00" in row
        // 2, a balance of 200 and an ipo of 50 give "1250.00".
        if (cashRow) {
            setValue(1, F::format2(shown(2) + F::doubleOf(cashRow->balance()) + F::doubleOf(cashRow->ipo())));
        }
        return std::nullopt;
    }
    setValue(2, F::format2(F::doubleOf(market) / rate));
    const double newProfit = F::doubleOf(profit) / rate;
    // Must be read before the next statement overwrites row 3.
    const double oldProfit = shown(3);
    setValue(3, F::format2(newProfit), static_cast<float>(newProfit));
    std::optional<bool> flash;
    // A zero on either side gives no signal. A blank row or placeholder reads as 0, so the first
    // profit shown does not count as a rise. Later, going from "120.00" to 125.5 returns true and
    // to 118 returns false.
    if (oldProfit != 0 && newProfit != 0 && std::fabs(newProfit - oldProfit) > 0.001) {
        flash = newProfit > oldProfit;
    }
    // m_rows[4] is row 5, blank when no cash figures are in place. The callback runs before row 1
    // is written, so the total below has the last word. It must not release the rows in
    // context.cash, because cashRow is used again afterwards.
    if (m_rows[4].value.empty() && refill) refill();
    // A missing cash row counts as 0 here, so the total becomes the market value alone.
    const double balance = cashRow ? F::doubleOf(cashRow->balance()) : 0;
    setValue(1, F::format2(shown(2) + balance));
    return flash;
}

void AccountPanelModel::emptyValues(bool allRows) {
    emptyRows(1, allRows ? kRows : 8);
    // m_rows[2] is row 3, the profit that SetMarketValue writes with a sign. Captions and the
    // stored market and profit texts are left alone.
    m_rows[2].signValue.reset();
}

}  // namespace kq
