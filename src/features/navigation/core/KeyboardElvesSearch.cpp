/*
 * Keeps the list behind the quick search: m_arry holds the rows built so far, m_count the number
 * of matches, and m_selectedRow an index into m_arry or -1. Typed text goes through
 * searchStockByKey to buildRows, which has the master search and filter in one pass; an empty key
 * loads the saved picks instead. Stepping down past the last built row builds more, and taking a
 * row saves its code to the history.
 */
#include "features/navigation/core/KeyboardElvesSearch.h"

#include "features/navigation/core/KQHistorySearchedManager.h"

namespace kq {

// Wraps the fixed master in a source, so that searches reach it the same way with either
// constructor. The lambda's explicit return type matters: without it the lambda would return a
// copy, and the reference handed on would dangle.
KeyboardElvesSearch::KeyboardElvesSearch(const StockBaseInfroManager& master,
                                         KQHistorySearchedManager& historyCache)
    : KeyboardElvesSearch([&master]() -> const StockBaseInfroManager& { return master; }, historyCache) {}

KeyboardElvesSearch::KeyboardElvesSearch(MasterSource master, KQHistorySearchedManager& historyCache)
    : m_master(std::move(master)), m_historyCache(historyCache) {}

void KeyboardElvesSearch::searchStockByKey(std::string_view key) {
    if (key.empty()) {
        loadCacheData();
        return;
    }
    m_layout = Layout::Results;
    m_key = key;
    buildRows(kBuiltRows);
    selectFirstRow();
}

// Builds the list anew from the first match instead of appending, so `built` is a total. For 120
// matches successive calls ask for 50, 100 and 150 rows, and the last brings all 120.
void KeyboardElvesSearch::buildRows(size_t built) {
    if (m_numberOfButton == SearchMarketFilter::kButtonAll) {
        auto hits = m_master().searchStockByKey(m_key, built, {});
        m_allArry = std::move(hits.rows);
        m_arry = m_allArry;
        m_count = hits.count;
        return;
    }
    // m_allArry is filled only while no market is chosen; under a market filter it stays empty.
    m_allArry.clear();
    const int button = m_numberOfButton;
    // The filter goes into the search itself, so that both the built rows and the count cover this
    // market alone. Filtering a finished page of 50 could leave a handful of rows and a count for
    // all markets.
    auto hits = m_master().searchStockByKey(m_key, built, [button](std::string_view code) {
        return SearchMarketFilter::buttonKeeps(button, code);
    });
    m_arry = std::move(hits.rows);
    m_count = hits.count;
}

bool KeyboardElvesSearch::buildMoreRows() {
    // The history is loaded whole, so only search results can grow.
    if (m_layout != Layout::Results || m_arry.size() >= m_count) {
        return false;
    }
    buildRows(m_arry.size() + kBuiltRows);
    return true;
}

KeyboardElvesSearch::Rows KeyboardElvesSearch::getButtonArray(const Rows& rows) const {
    if (m_numberOfButton == SearchMarketFilter::kButtonAll) {
        return rows;
    }
    Rows kept;
    for (const auto& row : rows) {
        if (SearchMarketFilter::buttonKeeps(m_numberOfButton, row->stockCode)) {
            kept.push_back(row);
        }
    }
    return kept;
}

void KeyboardElvesSearch::loadCacheData() {
    m_layout = Layout::History;
    m_allArry.clear();
    m_arry.clear();
    m_key.clear();
    // A store that cannot be read shows an empty history; codes the master no longer knows (delisted, the
    // master not loaded yet, prefixed codes of the broker markets) are left out.
    for (const auto& code : m_historyCache.queryAllStockCode().value_or(std::vector<std::string>{})) {
        if (auto row = m_master().searchStockByCode(code)) {
            m_arry.push_back(std::move(row));
        }
    }
    m_count = m_arry.size();
    selectFirstRow();
}

void KeyboardElvesSearch::buttonAction(int tag) {
    // Emptied before the tag is checked: in the history layout, or with a tag out of range, the
    // list stays empty. In the history layout a valid tag is still remembered for the next search.
    m_arry.clear();
    m_count = 0;
    if (tag >= SearchMarketFilter::kButtonAll && tag <= SearchMarketFilter::kButtonTaiwan) {
        m_numberOfButton = tag;
        if (m_layout == Layout::Results) {
            // The built page of every market may hold none of this market's rows: its page is built anew.
            buildRows(kBuiltRows);
        }
    }
    m_selectedRow = -1;
}

void KeyboardElvesSearch::resetFilter() {
    m_numberOfButton = SearchMarketFilter::kButtonAll;
}

bool KeyboardElvesSearch::keyboardElvesTableViewUpRow() {
    if (m_selectedRow <= 0) {
        return false;
    }
    --m_selectedRow;
    return true;
}

bool KeyboardElvesSearch::keyboardElvesTableViewDownRow() {
    // Without a selection, as after a filter button, the keys do not move; selectRow or a new list
    // has to set one first.
    if (m_selectedRow < 0) {
        return false;
    }
    // More rows are built only when the step would leave the built ones. From row 49 of 50 with
    // 120 matches, the list grows to 100 and the selection moves to row 50; at row 119 nothing is
    // left to build and it stays.
    if (m_selectedRow + 1 >= static_cast<int64_t>(m_arry.size()) && !buildMoreRows()) {
        return false;
    }
    ++m_selectedRow;
    return true;
}

bool KeyboardElvesSearch::selectRow(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_arry.size())) {
        return false;
    }
    m_selectedRow = row;
    return true;
}

KeyboardElvesSearch::Row KeyboardElvesSearch::p_getCurrentSelectedStockBaseInfor(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_arry.size())) {
        return nullptr;
    }
    Row chosen = m_arry[static_cast<size_t>(row)];
    // A failed save only leaves the history as it was: the pick still goes through.
    m_historyCache.saveStockCode(chosen->stockCode);
    return chosen;
}

KeyboardElvesSearch::Row KeyboardElvesSearch::getCurrentSelectedStockBaseInfor() {
    // With nothing selected this passes -1, which the range check turns into null without saving
    // anything.
    return p_getCurrentSelectedStockBaseInfor(m_selectedRow);
}

void KeyboardElvesSearch::deleteButtonAction() {
    m_historyCache.deleteAll();
    m_allArry.clear();
    m_arry.clear();
    // Reset along with the lists, because buildMoreRows compares it with the size of m_arry and
    // would take an old count for rows still to be built.
    m_count = 0;
    m_selectedRow = -1;
}

void KeyboardElvesSearch::selectFirstRow() {
    // An empty list must give -1, since 0 would point at a row that does not exist.
    m_selectedRow = m_arry.empty() ? -1 : 0;
}

}  // namespace kq
