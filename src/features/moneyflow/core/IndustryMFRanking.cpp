/*
 * Loads the industry ranking page by page and turns its rows into table cells. requestData takes
 * the next start from m_pages and sends it through m_logic; pageArrived stores the reply,
 * announces the change and asks for the next page until enough rows are in. Selections pass
 * through tableViewSelectionDidChange, which tells the delegate the industry's code. A new sort
 * order goes through clean(), whose new generation shuts out pages of the old one.
 */
#include "features/moneyflow/core/IndustryMFRanking.h"

#include "features/moneyflow/core/RankingFieldText.h"

#include <fmt/format.h>

namespace kq {

namespace {

using Align = MoneyFlowColumn::Align;

// A missing figure gets no suffix, so it reads "--" and not "--%".
std::string industryFigureOrMissing(const std::string& text, std::string_view suffix = {}) {
    return text.empty() ? std::string(kMoneyFlowMissing) : text + std::string(suffix);
}

}  // namespace

IndustryMFRanking::IndustryMFRanking() = default;

IndustryMFRanking::~IndustryMFRanking() {
    // The request callbacks capture this; a cancelled job no longer runs them.
    m_logic.cancel();
}

const std::vector<MoneyFlowColumn>& IndustryMFRanking::columns() {
    static const std::vector<MoneyFlowColumn> kColumns = {
        {"column1", "序号", 40, 80, Align::Centre, std::nullopt, Align::Centre, {}},
        {"column2", "名称", 80, 80, Align::Centre, std::nullopt, Align::Centre, {}},
        {"column3", "净流入", 80, 80, Align::Right, 205, Align::Right, kMoneyFlowWidestSignedAmount},
        {"column4", "涨幅", 80, 80, Align::Right, 202, Align::Right, kMoneyFlowWidestChange},
        {"column5", "净流入率", 98, 80, Align::Right, 206, Align::Right, kMoneyFlowWidestChange},
        {"column6", "领涨股", 120, 120, Align::Right, 207, Align::Right, {}},
    };
    return kColumns;
}

void IndustryMFRanking::clean() {
    m_logic.cancel();
    m_pages.clean();
    // Forgotten so that row 0 of the next order is reported even if row 0 of the old one was.
    m_reportedRow.reset();
    if (m_rowsChanged) m_rowsChanged();
}

void IndustryMFRanking::sortWithTableColumnIdentifier(std::string_view identifier, bool asc) {
    const auto* column = findMoneyFlowColumn(columns(), identifier);
    if (!column || !column->sortId) return;
    m_isASC = asc;
    m_hadSelectRowInTableView = 0;
    clean();
    m_sortID = *column->sortId;
    requestASnapshotData();
}

void IndustryMFRanking::requestASnapshotData() {
    m_isFirstRequestData = true;
    requestData();
}

void IndustryMFRanking::requestData() {
    if (m_pages.hadINDown()) return;
    // nextStart marks the page as in flight, so a second call before it arrives or fails gets
    // nothing and does not replace the running job.
    const auto start = m_pages.nextStart();
    if (!start) return;
    const uint64_t generation = m_pages.generation();
    const int first = *start;
    m_logic.acquireIndustryCapitalFlow(
        std::string(kHongKong), std::to_string(m_sortID), m_isASC ? "1" : "0", std::to_string(first),
        [this, generation, first](std::shared_ptr<ResponseIndustryMF> reply) {
            pageArrived(generation, first, reply);
        },
        [this, generation, first](std::shared_ptr<ResponseIndustryMF>) {
            m_pages.failed(generation, first);
        });
}

void IndustryMFRanking::pageArrived(uint64_t generation, int start,
                                    const std::shared_ptr<ResponseIndustryMF>& reply) {
    std::vector<IndustryMFListModel> page;
    // A reply without data counts as an empty page, which ends the list.
    if (reply && reply->data()) page = reply->data()->list;
    if (m_pages.accept(generation, start, std::move(page)) !=
        RankingPages<IndustryMFListModel>::Outcome::Appended)
        return;
    if (m_rowsChanged) m_rowsChanged();
    // With pages of 10 and 30 rows wanted, m_startIndex goes 10, 20, 30, and the chain stops
    // because 30 < 30 is false.
    if (m_pages.wantsMore()) requestData();
    // Every page selects the remembered row (the first after a reset), so the host follows it.
    if (m_isFirstRequestData || !m_pages.wantsMore()) selectRememberedRow();
}

void IndustryMFRanking::selectRememberedRow() {
    // After a plain clean() the remembered row can lie beyond the first page: row 14 has to wait
    // until a second page of 10 brings 20 rows.
    if (m_hadSelectRowInTableView >= static_cast<int>(rows().size())) return;
    if (m_selectRow) {
        m_selectRow(m_hadSelectRowInTableView);
    } else {
        tableViewSelectionDidChange(m_hadSelectRowInTableView);
    }
}

void IndustryMFRanking::tableViewSelectionDidChange(int row) {
    if (row < 0 || row >= static_cast<int>(rows().size())) return;
    m_hadSelectRowInTableView = row;
    // Arriving pages select the same row again; this check keeps the delegate from hearing of it
    // twice.
    if (m_reportedRow == row) return;
    m_reportedRow = row;
    if (m_delegate) m_delegate(rows()[static_cast<size_t>(row)].Code);
}

MoneyFlowCell IndustryMFRanking::cell(std::string_view identifier, size_t row) const {
    if (row >= rows().size()) return {};
    return cellOf(rows()[row], row, identifier);
}

MoneyFlowCell IndustryMFRanking::cellOf(const IndustryMFListModel& r, size_t row,
                                        std::string_view identifier) {
    MoneyFlowCell cell;
    const auto* column = findMoneyFlowColumn(columns(), identifier);
    if (!column) return cell;
    cell.align = column->cellAlign;
    const auto bySign = [&cell](const std::string& text, std::string_view suffix = {}) {
        cell.text = industryFigureOrMissing(text, suffix);
        // The colour comes from the bare text: "-1.25" shows as "-1.25%" in the fall colour, while
        // an empty text counts as 0 and stays flat.
        cell.colour = moneyFlowSignColour(rankingLeadingNumber(text));
    };
    if (identifier == "column1") {
        cell.text = fmt::format("{}", row + 1);
    } else if (identifier == "column2") {
        cell.text = industryFigureOrMissing(r.Name);
    } else if (identifier == "column3") {
        bySign(r.Netinflow);
    } else if (identifier == "column4") {
        bySign(r.Chgper, "%");
    } else if (identifier == "column5") {
        bySign(r.NetinflowRate, "%");
    } else if (identifier == "column6") {
        cell.text = industryFigureOrMissing(r.IndustryLedName);
    }
    return cell;
}

}  // namespace kq
