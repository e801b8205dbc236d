#pragma once

#include "marketdata/quotes/QuoteRowRange.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class SnapShotInternet;
class VEZQueryPageSnapShotRequest;
class VEZQueryPageSnapShotResponse;

// What every paged quote list does alike (the paged market lists, the watchlist's market tab, the recently
// viewed list) beside its live rows (QuoteRowFeed): the header's sort direction, remembered per column; the
// page request in force; a page of server rows laid over the list's rows. The list keeps what is its own
// (its request, which replies it takes, its boards or filters) and owns the engine. Main thread.
class QuoteListEngine {
public:
    using Codes = std::vector<std::string>;
    using Rows = std::vector<std::shared_ptr<SnapShotInternet>>;

    // --- Page replies

    // The page request in force: replies to earlier ones are not taken.
    void setPageRequest(std::shared_ptr<VEZQueryPageSnapShotRequest> request) {
        m_pageRequest = std::move(request);
    }
    const std::shared_ptr<VEZQueryPageSnapShotRequest>& pageRequest() const { return m_pageRequest; }
    // Whether a page reply answers the request in force: it echoes the request's head and holds only codes
    // asked for. With `shorterLastPage` a head with a shorter count answers too: the last page of a list
    // that grows a page at a time.
    bool answersPageRequest(const VEZQueryPageSnapShotResponse& reply, bool shorterLastPage = false) const;

    // --- Sorting

    // A column's mark holds the opposite of the direction it was last sorted in, so that a column the user
    // comes back to resumes that direction.
    void resetSort(bool ascending, const std::string& column = {});
    // A header click: the new direction and column; false for the row-number column, which does not sort.
    bool clickColumn(const std::string& identifier);
    bool columnAscendingMark(const std::string& identifier) const;
    void setColumnAscendingMark(const std::string& identifier, bool ascending) {
        m_columnAscending[identifier] = ascending;
    }
    bool isASC() const { return m_isASC; }
    const std::string& sortColumn() const { return m_sortColumn; }

    // --- Rows

    // The page request's first row and count are 16-bit fields.
    static constexpr int64_t kMaxPageField = std::numeric_limits<int16_t>::max();
    // Whether `index` is a row that has no code yet: one the next page still has to fill.
    static bool rowAwaitsCode(const Rows& rows, int64_t index);
    // Where the table scrolls once the grid row moved to `selected` of `count` rows, a page being `step`
    // rows: about a screen further once it nears the end of the rows in view, back to it once it nears their
    // start; nothing in between. The first row may lie above the top for a table shorter than five rows.
    static std::optional<int64_t> gridScrollRow(int64_t selected, QuoteRowRange visible, int64_t count,
                                                int64_t step);

    // The codes of the rows `location` to `location + length`, those without a code left out; nothing
    // unless the whole range lies within the rows.
    template <class List, class CodeOf>
    static Codes codesInRange(const List& rows, int64_t location, int64_t length, CodeOf&& codeOf) {
        Codes codes;
        const int64_t count = static_cast<int64_t>(rows.size());
        if (length <= 0 || location < 0 || location >= count || length > count - location) {
            return codes;
        }
        for (int64_t row = location; row < location + length; ++row) {
            const std::string& code = codeOf(rows[static_cast<size_t>(row)]);
            if (!code.empty()) {
                codes.push_back(code);
            }
        }
        return codes;
    }
    static Codes codesInRange(const Rows& rows, int64_t location, int64_t length);
    // Lays a page of server rows over the rows from `pageFirst` on: quote fields, and the flash of a row
    // that had a price. False when the page ran past the rows (those past the end are dropped).
    static bool fillPage(Rows& rows, const Rows& page, int64_t pageFirst);

private:
    std::shared_ptr<VEZQueryPageSnapShotRequest> m_pageRequest;
    bool m_isASC = false;
    std::string m_sortColumn;
    std::map<std::string, bool, std::less<>> m_columnAscending;
};

}  // namespace kq
