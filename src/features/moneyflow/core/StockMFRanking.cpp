#include "features/moneyflow/core/StockMFRanking.h"

#include "features/moneyflow/core/RankingFieldText.h"
#include "marketdata/model/records/ReportBase.h"

#include <fmt/format.h>

#include <algorithm>

namespace kq {

namespace {

using Align = MoneyFlowColumn::Align;

std::string joinedStockCodes(const std::vector<std::string>& codes) {
    std::string joined;
    for (const auto& code : codes) {
        if (!joined.empty()) joined += ',';
        joined += code;
    }
    return joined;
}

std::string stockFigureOrMissing(const std::string& text, std::string_view suffix = {}) {
    return text.empty() ? std::string(kMoneyFlowMissing) : text + std::string(suffix);
}

}  // namespace

StockMFRanking::StockMFRanking() = default;

StockMFRanking::~StockMFRanking() {
    m_logic.cancel();
    m_refreshLogic.cancel();
}

const std::vector<MoneyFlowColumn>& StockMFRanking::columns() {
    static const std::vector<MoneyFlowColumn> kColumns = {
        {"column1", "序号", 30, 30, Align::Centre, std::nullopt, Align::Centre, {}},
        {"column2", "代码", 80, 80, Align::Centre, std::nullopt, Align::Centre, {}},
        {"column3", "名称", 120, 100, Align::Left, std::nullopt, Align::Left, {}},
        {"column4", "净流入", 80, 60, Align::Centre, 102, Align::Centre, kMoneyFlowWidestSignedAmount},
        {"column5", "成交额", 60, 60, Align::Right, 8, Align::Right, kMoneyFlowWidestAmount},
        {"column6", "散户净流入", 121, 80, Align::Right, 122, Align::Right, kMoneyFlowWidestSignedAmount},
        {"column7", "主力净流入", 135, 80, Align::Right, 119, Align::Right, kMoneyFlowWidestSignedAmount},
        {"column8", "3日净流入", 110, 80, Align::Right, 143, Align::Right, kMoneyFlowWidestSignedAmount},
        {"column9", "5日净流入", 110, 80, Align::Right, 153, Align::Right, kMoneyFlowWidestSignedAmount},
        {"column10", "20日净流入", 115, 80, Align::Right, 173, Align::Right, kMoneyFlowWidestSignedAmount},
        {"column11", "3日涨幅", 107, 80, Align::Right, 146, Align::Right, kMoneyFlowWidestChange},
        {"column12", "5日涨幅", 107, 80, Align::Right, 156, Align::Right, kMoneyFlowWidestChange},
        {"column13", "20日涨幅", 110, 80, Align::Right, 176, Align::Right, kMoneyFlowWidestChange},
    };
    return kColumns;
}

void StockMFRanking::clean() {
    m_logic.cancel();
    m_refreshLogic.cancel();
    m_refreshing = false;
    m_pages.clean();
    if (m_rowsChanged) m_rowsChanged();
}

void StockMFRanking::sortWithTableColumnIdentifier(std::string_view identifier, bool asc) {
    const auto* column = findMoneyFlowColumn(columns(), identifier);
    if (!column || !column->sortId) return;
    m_isASC = asc;
    clean();
    m_sortID = *column->sortId;
    requestASnapshotData();
}

void StockMFRanking::requestData() {
    if (m_pages.hadINDown()) return;
    m_codeString = m_segMentType == kSegmentWatchlist
                       ? joinedStockCodes(m_watchlistCodes ? m_watchlistCodes() : std::vector<std::string>{})
                       : std::string(kAllHongKong);
    const auto start = m_pages.nextStart();
    if (!start) return;
    const uint64_t generation = m_pages.generation();
    const int first = *start;
    m_logic.acquireStockCapitalFlow(
        m_codeString, std::to_string(m_sortID), m_isASC ? "1" : "0", std::to_string(first),
        [this, generation, first](std::shared_ptr<ResponseStockMF> reply) {
            pageArrived(generation, first, reply);
        },
        [this, generation, first](std::shared_ptr<ResponseStockMF>) { m_pages.failed(generation, first); });
}

void StockMFRanking::refreshRows(int first, int count) {
    // A refresh on its way is let finish: asked again at every tick, an answer slower than the timer would
    // never land.
    if (m_refreshing) return;
    const int end = std::min(first + count, static_cast<int>(rows().size()));
    if (first < 0 || first >= end) return;
    m_refreshing = true;
    refreshFrom(m_pages.generation(), first, end);
}

void StockMFRanking::refreshFrom(uint64_t generation, int start, int end) {
    // The codes the rows were asked with: a changed watchlist waits for the next sort, as the paging does.
    m_refreshLogic.acquireStockCapitalFlow(
        m_codeString, std::to_string(m_sortID), m_isASC ? "1" : "0", std::to_string(start),
        [this, generation, start, end](std::shared_ptr<ResponseStockMF> reply) {
            std::vector<StockMFList> page;
            if (reply && reply->data()) page = reply->data()->list;
            if (page.size() > static_cast<size_t>(end - start)) page.resize(static_cast<size_t>(end - start));
            const size_t replaced = m_pages.refresh(generation, start, std::move(page));
            const int next = start + static_cast<int>(replaced);
            m_refreshing = replaced != 0 && next < end;
            if (replaced == 0) return;
            if (m_rowsRefreshed) m_rowsRefreshed(start, static_cast<int>(replaced));
            if (m_refreshing) refreshFrom(generation, next, end);
        },
        [this](std::shared_ptr<ResponseStockMF>) { m_refreshing = false; });
}

void StockMFRanking::pageArrived(uint64_t generation, int start,
                                 const std::shared_ptr<ResponseStockMF>& reply) {
    std::vector<StockMFList> page;
    if (reply && reply->data()) page = reply->data()->list;
    if (m_pages.accept(generation, start, std::move(page)) != RankingPages<StockMFList>::Outcome::Appended)
        return;
    if (m_rowsChanged) m_rowsChanged();
    if (m_pages.wantsMore()) requestData();
}

MoneyFlowCell StockMFRanking::cell(std::string_view identifier, size_t row) const {
    if (row >= rows().size()) return {};
    return cellOf(rows()[row], row, identifier, m_inWatchlist);
}

MoneyFlowCell StockMFRanking::cellOf(const StockMFList& r, size_t row, std::string_view identifier,
                                     const InWatchlist& inWatchlist) {
    MoneyFlowCell cell;
    const auto* column = findMoneyFlowColumn(columns(), identifier);
    if (!column) return cell;
    cell.align = column->cellAlign;
    const auto bySign = [&cell](const std::string& text, std::string_view suffix = {}) {
        cell.text = stockFigureOrMissing(text, suffix);
        cell.colour = moneyFlowSignColour(rankingLeadingNumber(text));
    };
    const auto watchlistColour = [&] {
        return inWatchlist && inWatchlist(r.Code) ? kMoneyFlowInWatchlist : kMoneyFlowNotInWatchlist;
    };
    if (identifier == "column1") {
        cell.text = fmt::format("{}", row + 1);
    } else if (identifier == "column2") {
        // A code that is only its market letter (or "EQ") has no display code: it shows as a left-out code
        // does.
        cell.text = stockFigureOrMissing(ReportBase::getStockTypeWithCode(r.Code));
        cell.colour = watchlistColour();
    } else if (identifier == "column3") {
        cell.text = stockFigureOrMissing(r.Name);
        cell.colour = watchlistColour();
    } else if (identifier == "column4") {
        bySign(r.NetInFlow);
    } else if (identifier == "column5") {
        cell.text = stockFigureOrMissing(r.Turnover);
    } else if (identifier == "column6") {
        bySign(r.RetailNetinflow);
    } else if (identifier == "column7") {
        bySign(r.MainNetinflow);
    } else if (identifier == "column8") {
        bySign(r.Day3Netinflow);
    } else if (identifier == "column9") {
        bySign(r.Day5Netinflow);
    } else if (identifier == "column10") {
        bySign(r.Day20Netinflow);
    } else if (identifier == "column11") {
        bySign(r.Day3Chgper, "%");
    } else if (identifier == "column12") {
        bySign(r.Day5Chgper, "%");
    } else if (identifier == "column13") {
        bySign(r.Day20Chgper, "%");
    }
    return cell;
}

}  // namespace kq
