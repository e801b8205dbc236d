/*
 * Turns a list of contract codes into filtered rows and keeps them for display, lookup, paging and
 * sorting. buildRows appends to the rows and the map but replaces the kept codes, so clean() comes
 * first when a new list is loaded. replacePage then swaps rows for filled models; the kept codes
 * stay as built, and the title count with them. A header click changes the sort state alone and
 * moves no rows.
 */
#include "features/warrant/core/WarrantRelatedRows.h"

#include "features/warrant/core/VQWarrantColumns.h"
#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "marketdata/model/records/VQWarrantInfo.h"

namespace kq {

WarrantRelatedRows::WarrantRelatedRows(int type)
    : m_type(type),
      m_sortColumn(kInitialSortColumn),
      m_sortID(VQWarrantColumns::sortIDOfIdentifier(kInitialSortColumn)) {
    m_directions[m_sortColumn] = false;
}

bool WarrantRelatedRows::passes(const VQWarrantInfo* info) const {
    if (!info) {
        return false;
    }
    const int16_t kind = info->isGouOrBull();
    return ((m_filter & kCalls) != 0 && kind == 1) || ((m_filter & kPuts) != 0 && kind == 0);
}

bool WarrantRelatedRows::buildRows(const std::vector<std::string>& codes, const AnalyticsOf& analyticsOf) {
    std::vector<std::string> kept;
    for (const std::string& code : codes) {
        auto info = analyticsOf ? analyticsOf(code) : nullptr;
        if (!passes(info.get())) {
            continue;
        }
        auto model = VQWarrantTableViewModel::objectWithStockCode(code);
        model->setWarrantInfo(std::move(info));
        m_rows.push_back(model);
        // The row and the map share one model object, so a change made through either shows in
        // both.
        m_map[code] = std::move(model);
        kept.push_back(code);
    }
    m_codes = std::move(kept);
    // The test is on the codes given, not on those kept: a list the filter empties still answers
    // true, with the title at 1/0.
    if (codes.empty()) {
        m_titlePosition = 0;
        m_titleCount = 0;
        return false;
    }
    m_titlePosition = 1;
    m_titleCount = static_cast<int64_t>(m_codes.size());
    return true;
}

void WarrantRelatedRows::clean() {
    m_codes.clear();
    m_rows.clear();
    m_map.clear();
}

bool WarrantRelatedRows::replacePage(size_t first, size_t count, const std::vector<Model>& models) {
    // The map is updated before the range check, so a page that no longer fits still refreshes the
    // lookup by code.
    for (const Model& model : models) {
        m_map[model->stockCode()] = model;
    }
    // Comparing first with the size before subtracting keeps the unsigned difference from
    // wrapping. With 50 rows, first 40 and count 20, 20 exceeds 10 and the page is refused.
    if (first > m_rows.size() || count > m_rows.size() - first) {
        return false;
    }
    const auto begin = m_rows.begin() + static_cast<std::ptrdiff_t>(first);
    m_rows.erase(begin, begin + static_cast<std::ptrdiff_t>(count));
    // The position is computed again because erase invalidates iterators from there on. Fewer
    // models than count shorten the list.
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(first), models.begin(), models.end());
    return true;
}

std::optional<size_t> WarrantRelatedRows::indexOfStockCode(const std::string& code) const {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->stockCode() == code) {
            return i;
        }
    }
    return std::nullopt;
}

WarrantRelatedRows::Model WarrantRelatedRows::modelOfStockCode(const std::string& code) const {
    const auto found = m_map.find(code);
    return found == m_map.end() ? nullptr : found->second;
}

bool WarrantRelatedRows::clickColumn(const std::string& identifier) {
    if (identifier == kDetailColumn) {
        return false;
    }
    if (identifier == m_sortColumn) {
        m_isASC = !m_isASC;
    } else {
        // From the start, a click on "zl" gives ascending; another column then begins descending,
        // and a return to "zl" finds ascending again.
        const auto remembered = m_directions.find(identifier);
        m_isASC = remembered != m_directions.end() && remembered->second;
        m_sortColumn = identifier;
    }
    m_directions[m_sortColumn] = m_isASC;
    m_sortID = VQWarrantColumns::sortIDOfIdentifier(m_sortColumn);
    return true;
}

std::string WarrantRelatedRows::title(const std::string& prefix) const {
    return prefix + "(" + std::to_string(m_titlePosition) + "/" + std::to_string(m_titleCount) + ")";
}

bool WarrantRelatedRows::selectRow(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) {
        return false;
    }
    m_selectedRow = row;
    m_titlePosition = row + 1;
    m_titleCount = static_cast<int64_t>(m_codes.size());
    return true;
}

}  // namespace kq
