/*
 * Merges position lists into rows, prices them from snapshots and quotes, and sums market value
 * and profits. Each row holds its own price and profits; beside the rows sit caches tied to the
 * row index: the code look-up, the parsed figures and each row's share of the totals. Code that
 * adds, removes or reorders rows must call forgetTotals, or those caches would describe the wrong
 * rows. A single quote goes through applyQuote, which notes the row in m_repriced, and the next
 * totals call swaps that row's share. Merges, snapshots and sorting lead to a full sum instead.
 */
#include "features/trade/account/core/HoldingsTable.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "features/trade/account/core/AccountFigures.h"
#include "features/trade/account/core/HoldingsCells.h"
#include "marketdata/model/records/ReportBase.h"
#include "trade/brokers/TraderTools.h"

namespace kq {

namespace {

using F = AccountFigures;

// The quantity is whole shares: a fraction in the reply is cut off.
Decimal wholeSharesOf(const TradeStuctData& row) {
    // Cuts toward zero, so 12.7 gives 12 and -12.7 gives -12.
    return F::decimalOf(row.qty()).rounded(0, Decimal::RoundingMode::TowardZero);
}

}  // namespace

// The map is built on the first look-up after forgetTotals and reused until the next one. emplace
// keeps the first entry, so if rows 1 and 4 have the same code the answer is 1. Rows without a
// code cannot be found.
size_t HoldingsTable::indexOfStockCode(std::string_view code) const {
    if (!m_rowOfCodeKept) {
        m_rowOfCode.clear();
        for (size_t index = 0; index < m_rows.size(); ++index) {
            const auto& stockCode = m_rows[index] ? m_rows[index]->stock_code() : std::nullopt;
            if (stockCode) m_rowOfCode.emplace(*stockCode, index);
        }
        m_rowOfCodeKept = true;
    }
    const auto found = m_rowOfCode.find(std::string(code));
    return found == m_rowOfCode.end() ? npos : found->second;
}

// Entry i belongs to row i; a null row gives an empty string so that the later positions do not
// shift.
std::vector<std::string> HoldingsTable::stockCodesOfHoldings() const {
    std::vector<std::string> codes;
    codes.reserve(m_rows.size());
    for (const auto& row : m_rows)
        codes.push_back(row ? row->stockCode() : std::string());
    return codes;
}

HoldingsTable::MergeResult HoldingsTable::ReLoadHoldData(const TradeRecords& records) {
    forgetTotals();
    MergeResult result;
    // With nothing on one side there is nothing to match, so the rows are replaced outright. An
    // empty list ends here too and leaves no rows.
    if (records.empty() || m_rows.empty()) {
        result.removed = m_rows.size();
        result.inserted = records.size();
        m_rows.clear();
        for (const auto& record : records) {
            if (record) m_rows.push_back(record);
        }
        result.fullRefresh = true;
        sortTableViewList();
        return result;
    }
    // Marks the old rows that the new list still contains; the unmarked ones are dropped below.
    std::vector<bool> matched(m_rows.size(), false);
    TradeRecords fresh;
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        if (!record) continue;
        size_t found = npos;
        // Replies often keep their order, so the same position is tried before the look-up by
        // code. m_rows does not change during this loop, which keeps the looked-up indexes valid.
        if (i < m_rows.size() && m_rows[i]->stock_code() == record->stock_code()) {
            found = i;
        } else {
            found = indexOfStockCode(record->stock_code().value_or(""));
        }
        if (found == npos) {
            fresh.push_back(record);
            continue;
        }
        TradeStuctData& row = *m_rows[found];
        // Rows are shared pointers taken from earlier lists, so the same list merged again can
        // hand back the very object that is already the row; there is nothing to copy then.
        if (&row != record.get()) {
            // Copies the broker's figures into the existing row instead of replacing it. Price,
            // previous close, direction and currency code are not copied, so the row keeps showing
            // its last price until the next snapshot.
            row.setStock_name(record->stock_name());
            row.setQty_sell_pending(record->qty_sell_pending());
            row.setQty_sellable(record->qty_sellable());
            row.setQty_today_buy(record->qty_today_buy());
            row.setQty_today_sell(record->qty_today_sell());
            row.setQty(record->qty());
            row.setStock_code(record->stock_code());
            row.setCost_price(record->cost_price());
            // A fill moves the average as much as the quantity: the 购入均价 column and the profit read it.
            row.setAvg_price(record->avg_price() ? record->avg_price() : record->cost_price());
            row.setMarket_code(record->market_code());
        }
        matched[found] = true;
        result.redraw.push_back(i);
    }
    // New positions go in front, then the surviving rows in their old order. Rows A, B, C merged
    // with a list of B, D become D, B, with two removed and one inserted.
    TradeRecords kept;
    kept.reserve(m_rows.size() + fresh.size());
    kept.insert(kept.end(), fresh.begin(), fresh.end());
    for (size_t index = 0; index < m_rows.size(); ++index) {
        if (matched[index]) {
            kept.push_back(m_rows[index]);
        } else {
            ++result.removed;
        }
    }
    result.inserted = fresh.size();
    m_rows = std::move(kept);
    // Needed a second time: the look-ups above may have rebuilt the code map for the old row
    // order.
    forgetTotals();
    // A kept row's profit follows its new quantity and average at once, at the price it has.
    for (size_t index = 0; index < m_rows.size(); ++index) {
        const TradeStuctData& row = *m_rows[index];
        // A row without a price is skipped; its profits wait for the first snapshot or quote.
        // Today's profit also needs a previous close.
        if (row.nominal() != 0) setProfits(index, row.prvClose() != 0);
    }
    // Indexes have shifted, so single-row redraws would hit the wrong rows and a full refresh
    // replaces them.
    if (result.removed || result.inserted) {
        result.fullRefresh = true;
        result.redraw.clear();
        sortTableViewList();
    } else {
        // Nothing moved: every row is redrawn in place, without sorting.
        result.redraw.clear();
        for (size_t index = 0; index < m_rows.size(); ++index)
            result.redraw.push_back(index);
    }
    return result;
}

// Parses a row's quantity and average price once and again only when their text differs from the
// text last read. The list is resized just when the row count differs, so references from earlier
// calls stay valid while the rows are unchanged. The full quantity serves the profits and the
// whole shares serve the market value: a quantity of 12.7 is kept as both 12.7 and 12.
HoldingsTable::RowFigures& HoldingsTable::figuresOf(size_t index) {
    if (m_figures.size() != m_rows.size()) m_figures.assign(m_rows.size(), RowFigures());
    RowFigures& figures = m_figures[index];
    const TradeStuctData& row = *m_rows[index];
    if (!figures.read || figures.qtyText != row.qty() || figures.averageText != row.avg_price()) {
        figures.read = true;
        figures.qtyText = row.qty();
        figures.averageText = row.avg_price();
        figures.qty = F::decimalOf(row.qty());
        figures.wholeShares = wholeSharesOf(row);
        figures.average = F::decimalOf(row.avg_price());
    }
    return figures;
}

const Decimal& HoldingsTable::priceOf(size_t index) {
    RowFigures& figures = figuresOf(index);
    // Compares the bits rather than the floats: a NaN never equals itself, so a float comparison
    // would convert it again on every call. The priced flag tells an unfilled entry from one whose
    // bits happen to match.
    const uint32_t bits = std::bit_cast<uint32_t>(m_rows[index]->nominal());
    if (!figures.priced || figures.priceBits != bits) {
        figures.priced = true;
        figures.priceBits = bits;
        figures.price = F::decimalOfPrice(m_rows[index]->nominal());
    }
    return figures.price;
}

// Kept apart from the price because it changes far less often than the last price during a day.
const Decimal& HoldingsTable::prevCloseOf(size_t index) {
    RowFigures& figures = figuresOf(index);
    const uint32_t bits = std::bit_cast<uint32_t>(m_rows[index]->prvClose());
    if (!figures.closed || figures.prevCloseBits != bits) {
        figures.closed = true;
        figures.prevCloseBits = bits;
        figures.prevClose = F::decimalOfPrice(m_rows[index]->prvClose());
    }
    return figures.prevClose;
}

void HoldingsTable::setProfits(size_t index, bool todayPriced) {
    TradeStuctData& row = *m_rows[index];
    // This call sizes m_figures if necessary, so the two references taken here are not moved by
    // the later calls.
    const Decimal& price = priceOf(index);
    const RowFigures& figures = figuresOf(index);
    // (price − average price) × quantity; today's: (price − previous close) × quantity.
    row.setYkje((price - figures.average) * figures.qty);
    // With price 10.5, average 9, previous close 10 and quantity 200, the profit is 300 and
    // today's is 100. Without a usable previous close today's profit is a default Decimal, not the
    // whole value of the position.
    row.setJryk(todayPriced ? (price - prevCloseOf(index)) * figures.qty : Decimal());
}

// The direction has to be worked out before the new price is stored, since it compares the two.
// From 10.2 to 10.5 it is 1, from 10.5 to 10.4 it is 2, and a repeat of 10.4 sets it back to 0.
void HoldingsTable::price(size_t index, float nominal, float prevClose, bool zeroTestOnQuote) {
    TradeStuctData& row = *m_rows[index];
    int16_t rise = 0;
    if (row.nominal() < nominal) rise = 1;
    if (row.nominal() > nominal) rise = 2;
    row.setRise(rise);
    row.setNominal(nominal);
    row.setPrvClose(prevClose);
    // Today's profit needs both prices to be non-zero; the flag chooses whether the arguments or
    // the values just stored in the row are tested.
    setProfits(index, zeroTestOnQuote ? (nominal != 0 && prevClose != 0)
                                      : (row.nominal() != 0 && row.prvClose() != 0));
}

bool HoldingsTable::LoadHoldViewStock(const std::vector<Snapshot>& snapshots) {
    // A page can reprice many rows, so the kept sums are dropped and the next totals call adds
    // everything up again.
    forgetTotals();
    bool changed = false;
    for (size_t i = 0; i < snapshots.size(); ++i) {
        const Snapshot& snap = snapshots[i];
        size_t index = npos;
        // Tries the same position with the code as given, then looks it up with the market prefix
        // removed. A code that is no longer held is passed over.
        if (i < m_rows.size() && m_rows[i]->stockCode() == snap.itemCode) {
            index = i;
        } else {
            index = indexOfStockCode(ReportBase::getRemovePrefixStockCode(snap.itemCode));
        }
        if (index == npos) continue;
        TradeStuctData& row = *m_rows[index];
        // A first price has nothing to compare with: no direction.
        if (row.nominal() != 0 && snap.nominal != 0) {
            int16_t rise = 0;
            if (row.nominal() < snap.nominal) rise = 1;
            if (row.nominal() > snap.nominal) rise = 2;
            row.setRise(rise);
        }
        row.setNominal(snap.nominal);
        row.setPrvClose(snap.prvClose);
        setProfits(index, row.nominal() != 0 && row.prvClose() != 0);
        // Tells that at least one snapshot found its row, even if its prices were the same as
        // before.
        changed = true;
    }
    return changed;
}

// Prices one row and returns its index so the caller can redraw it, or npos when the code is not
// held.
size_t HoldingsTable::applyQuote(const std::string& fullCode, float nominal, float prevClose,
                                 bool zeroTestOnQuote) {
    const size_t index = indexOfStockCode(ReportBase::getRemovePrefixStockCode(fullCode));
    if (index == npos) return npos;
    price(index, nominal, prevClose, zeroTestOnQuote);
    // The list matters only while there are kept sums to correct; otherwise the next sum is made
    // afresh anyway. A row is listed once, however many quotes reach it between two sums.
    if (m_totalsKept && std::find(m_repriced.begin(), m_repriced.end(), index) == m_repriced.end())
        m_repriced.push_back(index);
    return index;
}

namespace {

// Three sources in order: the broker's own currency code, then the quote side, then the currency
// of the row's market. The callback may be empty and is then skipped.
std::string currencyOfRow(const TradeStuctData& row, const HoldingsTable::QuoteCurrency& quoteCurrency) {
    std::string currency = row.ccy_code().value_or("");
    if (currency.empty() && quoteCurrency) currency = quoteCurrency(row.stockCode());
    if (currency.empty()) currency = TraderTools::getMarketCodeToCurrencytype(row.market_code().value_or(""));
    return currency;
}

HoldingsTable::Totals shareAt(const TradeStuctData& row, const Decimal& price, const Decimal& shares,
                              const Decimal& rate) {
    // Most rows are in the base currency: a rate of one changes nothing and costs three products.
    static const Decimal one = Decimal::fromInt64(1);
    if (rate == one) return {price * shares, row.ykje(), row.jryk()};
    // At price 10, 100 shares and a rate of 0.9 the market value is 900. The profits already
    // contain the quantity from setProfits and take just the rate.
    return {price * shares * rate, row.ykje() * rate, row.jryk() * rate};
}

}  // namespace

// Works without the caches, from the row alone. The profits are read as stored, so they must have
// been set for the row's present price.
HoldingsTable::Totals HoldingsTable::shareOf(const TradeStuctData& row,
                                             const std::optional<ResQueryFundingcurrency::RateMap>& rates,
                                             const QuoteCurrency& quoteCurrency) {
    return shareAt(row, F::decimalOfPrice(row.nominal()), wholeSharesOf(row),
                   F::decimalRateFor(rates, currencyOfRow(row, quoteCurrency)));
}

// Finds each currency's rate once per full sum. The kept rates belong to the map given to
// sumAfresh, and totals starts a new sum when the map differs, so a stale rate is not used.
const Decimal& HoldingsTable::keptRateOf(const std::optional<ResQueryFundingcurrency::RateMap>& rates,
                                         const std::string& currency) {
    for (const auto& [code, rate] : m_rateOfCurrency) {
        if (code == currency) return rate;
    }
    m_rateOfCurrency.emplace_back(currency, F::decimalRateFor(rates, currency));
    return m_rateOfCurrency.back().second;
}

// Adds up every row without reading or changing the kept sums, which is what lets it be const.
HoldingsTable::Totals HoldingsTable::CalculateMarketvalue(
    const std::optional<ResQueryFundingcurrency::RateMap>& rates, const QuoteCurrency& quoteCurrency) const {
    Totals totals;
    for (const auto& pointer : m_rows) {
        const Totals share = shareOf(*pointer, rates, quoteCurrency);
        totals.market = totals.market + share.market;
        totals.profit = totals.profit + share.profit;
        totals.today = totals.today + share.today;
    }
    return totals;
}

// Drops everything that depends on row positions. The old sums stay in m_totals but are not used
// again, because m_totalsKept is false until sumAfresh has run.
void HoldingsTable::forgetTotals() {
    m_rowOfCodeKept = false;
    m_figures.clear();
    m_totalsKept = false;
    m_shares.clear();
    m_repriced.clear();
}

void HoldingsTable::sumAfresh(const std::optional<ResQueryFundingcurrency::RateMap>& rates,
                              const QuoteCurrency& quoteCurrency) {
    m_totals = Totals();
    m_shares.clear();
    m_shares.reserve(m_rows.size());
    // Must be emptied before the loop, or keptRateOf would return rates from the previous map.
    m_rateOfCurrency.clear();
    for (size_t index = 0; index < m_rows.size(); ++index) {
        m_shares.push_back(keptShareOf(index, rates, quoteCurrency));
        m_totals.market = m_totals.market + m_shares.back().market;
        m_totals.profit = m_totals.profit + m_shares.back().profit;
        m_totals.today = m_totals.today + m_shares.back().today;
    }
    // Remembered so that the next totals call can tell whether the kept shares were converted with
    // the same rates.
    m_totalsRates = rates;
    m_repriced.clear();
    m_totalsKept = true;
}

HoldingsTable::Totals HoldingsTable::keptShareOf(size_t index,
                                                 const std::optional<ResQueryFundingcurrency::RateMap>& rates,
                                                 const QuoteCurrency& quoteCurrency) {
    const Decimal& price = priceOf(index);
    const RowFigures& figures = figuresOf(index);
    const TradeStuctData& row = *m_rows[index];
    return shareAt(row, price, figures.wholeShares, keptRateOf(rates, currencyOfRow(row, quoteCurrency)));
}

const HoldingsTable::Totals& HoldingsTable::totals(
    const std::optional<ResQueryFundingcurrency::RateMap>& rates, const QuoteCurrency& quoteCurrency) {
    // The kept sums hold only for the same rows and the same rates; new exchange rates change
    // every converted share, so correcting single rows would not be enough.
    if (!m_totalsKept || m_shares.size() != m_rows.size() || rates != m_totalsRates) {
        sumAfresh(rates, quoteCurrency);
        return m_totals;
    }
    // Corrects the sums by the repriced rows alone. If the market total is 5000 and a row goes
    // from 1000 to 1100, it becomes 5000 - 1000 + 1100 = 5100.
    for (const size_t index : m_repriced) {
        const Totals share = keptShareOf(index, rates, quoteCurrency);
        Totals& kept = m_shares[index];
        // A NaN share cannot be taken back out of a sum: the sum starts again.
        if (share.market.isNaN() || share.profit.isNaN() || share.today.isNaN() || m_totals.market.isNaN() ||
            m_totals.profit.isNaN() || m_totals.today.isNaN()) {
            // Leaving the loop halfway does no harm: sumAfresh works out every share again and
            // empties m_repriced.
            sumAfresh(rates, quoteCurrency);
            return m_totals;
        }
        m_totals.market = m_totals.market - kept.market + share.market;
        m_totals.profit = m_totals.profit - kept.profit + share.profit;
        m_totals.today = m_totals.today - kept.today + share.today;
        // The new share replaces the old one, so the next correction takes out exactly what the
        // sum now contains.
        kept = share;
    }
    m_repriced.clear();
    return m_totals;
}

// A column's flag holds the opposite of the direction it was last sorted in. A column clicked for
// the first time after another one gets true and so sorts descending; a second click stores false
// and sorts ascending. The name column is refused and leaves the sort as it was.
bool HoldingsTable::clickColumn(const std::string& identifier) {
    if (identifier == HoldingsCells::kName) return false;
    auto flag = std::find_if(m_columnFlags.begin(), m_columnFlags.end(),
                             [&](const auto& entry) { return entry.first == identifier; });
    if (flag == m_columnFlags.end()) {
        m_columnFlags.emplace_back(identifier, true);
        flag = std::prev(m_columnFlags.end());
    }
    m_sortID = identifier;
    if (identifier == m_columName) {
        flag->second = m_isASC;
        m_isASC = !m_isASC;
    } else {
        // Coming back to a column restores its earlier direction: left ascending, its flag is
        // false and it is ascending again.
        m_isASC = !flag->second;
    }
    m_columName = identifier;
    sortTableViewList();
    return true;
}

void HoldingsTable::sortTableViewList() {
    // Until a column is chosen the rows keep the order that the merge gave them.
    if (m_sortID.empty()) return;
    // Sorting moves rows to other indexes, so the caches tied to them have to go first.
    forgetTotals();
    if (m_sortID == HoldingsCells::kMarket) {
        const bool ascending = m_isASC;
        std::stable_sort(m_rows.begin(), m_rows.end(), [ascending](const auto& a, const auto& b) {
            const std::string left = a->market_code().value_or("");
            const std::string right = b->market_code().value_or("");
            // Descending swaps the operands instead of negating the result, since a negated test
            // would be true for equal codes and break the ordering std::stable_sort requires. Rows
            // of one market keep their relative order.
            return ascending ? left < right : right < left;
        });
        return;
    }
    // A column without a sort key leaves the rows where they are.
    if (!HoldingsCells::hasSortKey(m_sortID)) return;
    // Keys computed once; a key that is no number counts as the smallest, so the order stays strict weak.
    std::vector<std::pair<double, std::shared_ptr<TradeStuctData>>> keyed;
    keyed.reserve(m_rows.size());
    for (const auto& row : m_rows) {
        double key = HoldingsCells::sortKey(m_sortID, *row);
        // Such rows come first when ascending and last when descending.
        if (std::isnan(key)) key = -std::numeric_limits<double>::infinity();
        keyed.emplace_back(key, row);
    }
    const bool ascending = m_isASC;
    std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : b.first < a.first;
    });
    // The keyed list shares ownership of the rows, so overwriting m_rows entry by entry loses none
    // of them.
    for (size_t index = 0; index < keyed.size(); ++index)
        m_rows[index] = std::move(keyed[index].second);
}

}  // namespace kq
