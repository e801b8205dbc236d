/*
 * Holds the rows of the chosen tab and keeps them current. makeDataSource copies shared row
 * pointers out of the product models, the request methods collect codes from those rows, and the
 * apply methods write replies and pushes back into them. Because the pointers are shared, a change
 * made through m_dataSource also shows in the model's own table. Building a tab appends to the
 * list, so cleanTableView comes first when the tab changes, and row numbers from the lookup
 * methods hold only until then.
 */
#include "features/boards/core/FuturesBoard.h"

#include "marketdata/messages/quote/ComboSeriesItemCode.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/quotes/QuoteRows.h"
#include "platform/Bundle.h"

#include <algorithm>

namespace kq {

namespace {

constexpr uint64_t kLangEnglish = 3;
constexpr size_t kAllProductsRows = 4;  // title, index and the first two months
constexpr double kRowHeight = 20;
constexpr double kWindowChrome = 200;

using Row = KQQiZhiTableViewModel;

// Every row that has a code and is not a spread passes. The type is not checked further, so a row
// kept out of requests must be a spread or have an empty code.
bool hasRequestCode(const Row& row) {
    return !row.stockCode().empty() && row.type() != Row::kTypeCombo;
}

}  // namespace

// Walks the products rather than the rows on show, so contracts outside the current tab are marked
// too. The rows are shared, so it makes no difference whether the tab was built before or after
// this call.
void FuturesBoard::markNightContracts(
    const FuturesListFile::NightSession& night,
    const std::function<std::vector<std::pair<int32_t, int32_t>>(const std::string&)>& sessions) {
    for (const auto& model : m_models) {
        for (const auto& row : model->tableViewModel()) {
            if (row->type() != Row::kTypeContract) continue;
            if (FuturesListFile::tradesAtNight(sessions(row->stockCode()), night)) row->setNightTrade(true);
        }
    }
}

std::vector<std::string> FuturesBoard::tabTitles(const std::string& allProducts) const {
    std::vector<std::string> titles{allProducts};
    for (const auto& model : m_models) {
        if (!model->title().empty()) titles.push_back(model->title());
    }
    return titles;
}

void FuturesBoard::makeDataSource(size_t tab) {
    if (tab >= 1) {
        // A tab number beyond the last product adds no rows.
        if (tab - 1 < m_models.size()) {
            const auto& rows = m_models[tab - 1]->tableViewModel();
            m_dataSource.insert(m_dataSource.end(), rows.begin(), rows.end());
        }
        return;
    }
    for (const auto& model : m_models) {
        const auto& rows = model->tableViewModel();
        // A product needs at least five rows here, so the last row pushed below can't repeat one
        // of the first four. With 7 rows, rows 0 to 3 and row 6 are taken; with 4 the product is
        // left out.
        if (rows.size() <= kAllProductsRows) continue;
        m_dataSource.insert(m_dataSource.end(), rows.begin(), rows.begin() + kAllProductsRows);
        m_dataSource.push_back(rows.back());
    }
}

std::vector<std::string> FuturesBoard::requestCode() const {
    std::vector<std::string> codes;
    for (const auto& row : m_dataSource) {
        // The linear search keeps the codes in row order, which a set would lose, and sends a code
        // once even when several rows carry it.
        if (hasRequestCode(*row) && std::find(codes.begin(), codes.end(), row->stockCode()) == codes.end())
            codes.push_back(row->stockCode());
    }
    return codes;
}

std::vector<std::string> FuturesBoard::requestCombsCode() const {
    std::vector<std::string> codes;
    for (const auto& row : m_dataSource) {
        if (row->type() == Row::kTypeCombo && !row->stockCode().empty() &&
            std::find(codes.begin(), codes.end(), row->stockCode()) == codes.end())
            codes.push_back(row->stockCode());
    }
    return codes;
}

std::vector<std::string> FuturesBoard::visibleCodes(RowRange range) const {
    std::vector<std::string> codes;
    // Cuts the range at the end of the list. With 10 rows, location 8 and length 5 give min(10,
    // 13) = 10, so rows 8 and 9 are read; a location past the end reads nothing.
    const size_t end = std::min(m_dataSource.size(), range.location + range.length);
    for (size_t i = range.location; i < end; ++i) {
        const Row& row = *m_dataSource[i];
        if (hasRequestCode(row) && std::find(codes.begin(), codes.end(), row.stockCode()) == codes.end())
            codes.push_back(row.stockCode());
    }
    return codes;
}

FuturesBoard::RowRange FuturesBoard::requestRange(RowRange visible, double windowHeight, size_t rows) {
    RowRange range = visible;
    if (range.location == 0 && range.length == 0) {
        // A window 700 high gives (700 - 200) / 20 = 25 rows. One 150 high gives a negative
        // result, which must become 0 before the cast, since converting a negative double to
        // size_t is undefined.
        const double fit = (windowHeight - kWindowChrome) / kRowHeight;
        range.length = fit > 0 ? static_cast<size_t>(fit) : 0;
    }
    // Limits only the length, not where the range ends: location 5 and length 8 over 10 rows stay
    // as they are, and visibleCodes stops at row 10.
    range.length = std::min(range.length, rows);
    return range;
}

FuturesBoard::ChannelChange FuturesBoard::channelDifference(const std::vector<std::string>& open,
                                                            const std::vector<std::string>& visible) {
    ChannelChange change;
    // An empty visible list means no change, not that everything should close. The equality test
    // is a shortcut: the same codes in another order pass it by, and the loops below still find
    // nothing to do.
    if (visible.empty() || open == visible) return change;
    // With A, B, C open and B, C, D visible, A goes to close and D to open; B and C are left
    // alone.
    for (const auto& code : open) {
        if (std::find(visible.begin(), visible.end(), code) == visible.end()) change.close.push_back(code);
    }
    for (const auto& code : visible) {
        if (std::find(open.begin(), open.end(), code) == open.end()) change.open.push_back(code);
    }
    return change;
}

// Returns every matching row, as one code can stand in several. An empty code is not refused here
// and matches rows without one, so callers check for it first.
std::vector<size_t> FuturesBoard::rowOfStockCode(const std::string& code) const {
    std::vector<size_t> rows;
    for (size_t i = 0; i < m_dataSource.size(); ++i) {
        if (m_dataSource[i]->type() != Row::kTypeCombo && m_dataSource[i]->stockCode() == code)
            rows.push_back(i);
    }
    return rows;
}

// Stops at the first spread row of the code and refuses an empty code, so a reply without an item
// code finds no row.
std::optional<size_t> FuturesBoard::rowOfComboStockCode(const std::string& code) const {
    if (code.empty()) return std::nullopt;
    for (size_t i = 0; i < m_dataSource.size(); ++i) {
        if (m_dataSource[i]->type() == Row::kTypeCombo && m_dataSource[i]->stockCode() == code) return i;
    }
    return std::nullopt;
}

std::shared_ptr<KQQiZhiModel> FuturesBoard::modelOfShortCode(const std::string& shortCode) const {
    if (shortCode.empty()) return nullptr;
    for (const auto& model : m_models) {
        if (model->shortCode() == shortCode) return model;
    }
    return nullptr;
}

// An index outside the list or an unknown column name gives an empty cell. Title rows fill only
// the first column, and blank rows fill none.
FuturesBoard::Cell FuturesBoard::cell(size_t index, std::string_view column, bool night,
                                      uint64_t lang) const {
    Cell cell;
    if (index >= m_dataSource.size()) return cell;
    Row& row = *m_dataSource[index];
    const bool english = lang == kLangEnglish;
    switch (row.type()) {
    case Row::kTypeTitle:
        if (column == kColumns[0]) {
            cell.color = ThemeColor::colorWithName(ThemeColor::kAppColor);
            cell.leftAligned = true;
            cell.text = "   " + row.title() + (english ? " Futures" : "");
        }
        return cell;
    case Row::kTypeBlank:
        return cell;
    default:
        break;
    }
    // The index and spreads always show the day; a contract the night only when it trades then.
    const bool nightValues = row.type() == Row::kTypeContract && night && row.nightTrade();
    if (column == kColumns[0]) {
        cell.leftAligned = true;
        cell.color = ThemeColor::colorWithName(ThemeColor::kAppColor);
        if (row.type() == Row::kTypeIndex) {
            cell.text = "   " + Bundle::localizedString("现货") + "(" +
                        ReportBase::getRemovePrefixStockCode(row.stockCode()) + ")";
        } else if (row.type() == Row::kTypeCombo) {
            cell.text = "   " + row.stockName(lang);
        } else {
            const auto& month = row.codeDate();
            // m_date is a year and month without the day, as 20240315 / 100 = 202403, so the
            // contract of the current month gets its own colour. A row without a month keeps the
            // app colour and shows only the indent.
            if (month && month->date() == m_date) cell.color = ThemeColor(0.929412, 0.305882, 0.274510);
            cell.text = "   " + (month ? month->description(lang).value_or("") : std::string());
        }
        return cell;
    }
    // Gives the direction of the last price move, or 0 for spreads and for rows whose snapshot has
    // not arrived. The price, change and percent columns use it.
    const auto flash = [&row] {
        return row.type() != Row::kTypeCombo && row.snapshot() ? row.snapshot()->rise() : int16_t{0};
    };
    // The night flag goes only to previous close, price, turnover, high and low; the other columns
    // take none.
    if (column == kColumns[1]) {
        cell.text = row.strPrevClose(nightValues);
    } else if (column == kColumns[2]) {
        cell.color = row.zdfColor();
        cell.text = row.strNomaiol(nightValues);
        cell.flash = flash();
    } else if (column == kColumns[3]) {
        cell.color = row.BidColor();
        cell.text = row.strBid();
    } else if (column == kColumns[4]) {
        cell.color = row.AskColor();
        cell.text = row.strAsk();
    } else if (column == kColumns[5]) {
        cell.color = row.zdfColor();
        cell.text = row.strZd();
        cell.flash = flash();
    } else if (column == kColumns[6]) {
        cell.color = row.zdfColor();
        cell.text = row.strZdf();
        cell.flash = flash();
    } else if (column == kColumns[7]) {
        cell.color = row.waterColor();
        cell.text = row.strWater();
    } else if (column == kColumns[8]) {
        cell.text = row.strTurnover(nightValues);
    } else if (column == kColumns[9]) {
        cell.color = row.highColor(nightValues);
        cell.text = row.strHigh(nightValues);
    } else if (column == kColumns[10]) {
        cell.color = row.lowColor(nightValues);
        cell.text = row.strLow(nightValues);
    }
    return cell;
}

// The position returned counts only the rows put in the list, not the board's rows. With a title
// at row 0, an index at 1 and contracts at 2 and 3, where row 2 has no snapshot yet, choosing row
// 3 gives position 1.
std::optional<std::pair<std::vector<std::shared_ptr<SnapShotInternet>>, size_t>> FuturesBoard::selectRow(
    int64_t index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<uint64_t>(index) >= m_dataSource.size()) return std::nullopt;
    const Row& row = *m_dataSource[static_cast<size_t>(index)];
    if (!hasRequestCode(row)) return std::nullopt;
    std::vector<std::shared_ptr<SnapShotInternet>> list;
    for (const auto& each : m_dataSource) {
        if (hasRequestCode(*each) && each->snapshot()) list.push_back(each->snapshot());
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // A chosen row without a snapshot has no entry of its own to match, so the search usually
        // ends with nothing. If a code is listed twice, the first position is returned.
        if (list[i]->itemCode() == row.stockCode()) return std::pair{std::move(list), i};
    }
    return std::nullopt;
}

void FuturesBoard::applyPageSnapshot(const VEZQueryPageSnapShotResponse& reply) {
    if (!reply.snapShots()) return;
    for (const auto& snapshot : *reply.snapShots()) {
        if (!snapshot) continue;
        const std::string& code = snapshot->itemCode();
        // All products are searched, even those not in the current tab, while rows are updated
        // only in the tab that is built.
        for (const auto& model : m_models) {
            if (model->stockCode() == code) model->setCorrSnapshot(snapshot);
        }
        for (const auto& row : m_dataSource) {
            if (row->type() != Row::kTypeCombo && row->stockCode() == code) row->setSnapshot(snapshot);
        }
    }
}

// Null items are dropped in the first loop, because the sort dereferences both sides. The stable
// sort leaves items that compare equal in the order of the reply.
void FuturesBoard::applyComboList(const std::vector<std::shared_ptr<ComboSeriesItemCode>>& items) {
    std::vector<std::shared_ptr<ComboSeriesItemCode>> kept;
    for (const auto& item : items) {
        if (item &&
            std::find(kShortCodes.begin(), kShortCodes.end(), item->corrItemCode()) != kShortCodes.end())
            kept.push_back(item);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a->compare(*b) < 0; });
    for (const auto& item : kept) {
        // An item whose product is not on the board is passed over.
        if (const auto model = modelOfShortCode(item->corrItemCode())) model->addCombCode(item->itemCode());
    }
}

void FuturesBoard::showCachedCombo(const std::string& code, const QuoteReport* cached) {
    const auto row = rowOfComboStockCode(code);
    if (!row || !cached || cached->prevclose() == 0) return;
    // The cached record is put into a response object of the kind the server sends, so the row
    // displays it the same way. The real reply later replaces it through setCombData.
    auto placeholder = std::make_shared<VEZ_ComboSeries_QueryItemSnapshot_Response>();
    placeholder->setItemWithReportData(*cached);
    m_dataSource[*row]->setCombData(std::move(placeholder));
}

// Has three outcomes: no row of the code, rows without a snapshot (redrawn, nothing merged), and
// rows with one. Only the first row's snapshot is changed, which relies on all rows of a code
// holding the same object, as applyPageSnapshot hands them out.
FuturesBoard::PushResult FuturesBoard::applyQuotePush(const QuoteUpdate& update) {
    const std::vector<size_t> rows = rowOfStockCode(update.code);
    if (rows.empty()) return {};
    const auto& snapshot = m_dataSource[rows.front()]->snapshot();
    if (!snapshot) return {.rows = true};
    ::kq::applyQuotePush(*snapshot, update, {.rise = QuotePushRules::Rise::kOnPrice});
    if (update.snapshot && update.snapshot->book) {
        *snapshot->getItem() = *update.snapshot->book;
        // Runs after the ladder is replaced, since the best bid and ask are worked out from it.
        snapshot->recaculateBidAsk();
    }
    // The direction of the last price push stays until the next one: every redraw while it lasts flashes.
    return {.rows = true, .flash = snapshot->rise() != 0};
}

FuturesBoard::PushResult FuturesBoard::applyOrderBook(const std::string& code,
                                                      const std::function<void(BidAskLadder& book)>& merge) {
    const std::vector<size_t> rows = rowOfStockCode(code);
    if (rows.empty()) return {};
    const auto& snapshot = m_dataSource[rows.front()]->snapshot();
    if (!snapshot) return {.rows = true};
    // The caller decides which levels change; the best prices are worked out again afterwards, so
    // `merge` need not touch them.
    merge(*snapshot->getItem());
    snapshot->recaculateBidAsk();
    return {.rows = true, .flash = snapshot->rise() != 0};
}

}  // namespace kq
