/*
 * Keeps the state a paged list needs between server replies: the page request in force, the sort
 * column with its direction, and a mark for each column. Replies are matched against the request
 * before the list lays them over its rows with fillPage. The row helpers are static and work on
 * whatever rows the caller passes.
 */
#include "marketdata/quotes/QuoteListEngine.h"

#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/quotes/PageReplies.h"

#include <utility>

namespace kq {

namespace {

constexpr std::string_view kRowNumberColumn = "id";

}  // namespace

bool QuoteListEngine::rowAwaitsCode(const Rows& rows, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(rows.size()) &&
           rows[static_cast<size_t>(index)]->itemCode().empty();
}

std::optional<int64_t> QuoteListEngine::gridScrollRow(int64_t selected, QuoteRowRange visible, int64_t count,
                                                      int64_t step) {
    const bool none = visible.location == QuoteRowRange::kNotFound;
    const int64_t first = none ? 0 : visible.location;
    const int64_t length = none ? 0 : visible.length;
    const int64_t end = first + length;
    // With rows 20 to 49 in view (first 20, length 30, end 50), a step of 10 and 200 rows,
    // selecting row 40 gives min(50 + 30 - 5, 199) = 75, and selecting row 30 gives 30. Where both
    // tests hold in a short view, this one wins.
    if (selected >= end - step) {
        return std::min(end + length - 5, count - 1);
    }
    if (selected <= first + step) {
        return std::max<int64_t>(selected, 0);
    }
    return std::nullopt;
}

// --- Page replies

bool QuoteListEngine::answersPageRequest(const VEZQueryPageSnapShotResponse& reply,
                                         bool shorterLastPage) const {
    if (!m_pageRequest) {
        return false;
    }
    if (isReplyTo(*m_pageRequest, reply)) {
        return true;
    }
    const tagPAGESNAPSHOT* head = reply.getHead();
    if (!shorterLastPage || !head || head->pageCount < 0 || head->pageCount >= m_pageRequest->pageCount()) {
        return false;
    }
    // A copy takes the shorter count, so the request in force stays as sent. If 20 rows were asked
    // for and the head says 7, the reply is matched as if 7 had been asked for.
    VEZQueryPageSnapShotRequest shorter = *m_pageRequest;
    shorter.setPageCount(head->pageCount);
    return isReplyTo(shorter, reply);
}

// --- Sorting

void QuoteListEngine::resetSort(bool ascending, const std::string& column) {
    m_isASC = ascending;
    m_sortColumn = column;
    m_columnAscending.clear();
}

bool QuoteListEngine::columnAscendingMark(const std::string& identifier) const {
    const auto found = m_columnAscending.find(identifier);
    // A column never sorted carries the platform's YES.
    return found == m_columnAscending.end() ? true : found->second;
}

bool QuoteListEngine::clickColumn(const std::string& identifier) {
    if (identifier == kRowNumberColumn) {
        return false;
    }
    if (identifier == m_sortColumn) {
        // The mark keeps the direction being left. A column sorted descending gets the mark false
        // and turns ascending; after a visit to another column, !false makes it ascending again.
        m_columnAscending[identifier] = m_isASC;
        m_isASC = !m_isASC;
    } else {
        m_isASC = !columnAscendingMark(identifier);
    }
    m_sortColumn = identifier;
    return true;
}

// --- Rows

QuoteListEngine::Codes QuoteListEngine::codesInRange(const Rows& rows, int64_t location, int64_t length) {
    return codesInRange(
        rows, location, length,
        [](const std::shared_ptr<SnapShotInternet>& row) -> const std::string& { return row->itemCode(); });
}

bool QuoteListEngine::fillPage(Rows& rows, const Rows& page, int64_t pageFirst) {
    if (pageFirst < 0) {
        return false;
    }
    size_t position = static_cast<size_t>(pageFirst);
    for (const auto& snap : page) {
        if (position >= rows.size()) {
            return false;
        }
        SnapShotInternet& row = *rows[position++];
        // The flash compares the old price with the new one, so it is settled before
        // copyPageQuote. A row at 10.2 that receives 10.5 gets 1; a row at 0 had no price and
        // stays at 0.
        row.setRise(0);
        if (row.nominal() != 0) {
            if (snap->nominal() > row.nominal()) {
                row.setRise(1);
            } else if (snap->nominal() < row.nominal()) {
                row.setRise(-1);
            }
        }
        row.copyPageQuote(*snap);
    }
    return true;
}

}  // namespace kq
