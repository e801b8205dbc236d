#pragma once

#include "features/navigation/core/SearchMarketFilter.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kq {

class KQHistorySearchedManager;

// What the quick search of the main window shows and which row is chosen: the securities the master finds for
// the typed text, kept to the market of the active filter button, or, before anything is typed, the saved
// picks. The popover draws these lists; the keyboard and clicks move the selection and take rows through
// here, so the picks are saved in one place.
//
// The master and the history store are not owned and must outlive this object. Main thread only.
class KeyboardElvesSearch {
public:
    using Row = StockBaseInfroManager::Row;
    using Rows = StockBaseInfroManager::Rows;

    enum class Layout { History, Results };
    // Rows of an answer built at a time: the popover shows about a dozen, so the rest of a one-letter answer
    // of thousands is only counted until the list is scrolled or stepped to its end.
    static constexpr size_t kBuiltRows = 50;

    // The master a search reads, asked at each search: a run's tables, which a later run replaces.
    using MasterSource = std::function<const StockBaseInfroManager&()>;

    KeyboardElvesSearch(const StockBaseInfroManager& master, KQHistorySearchedManager& historyCache);
    KeyboardElvesSearch(MasterSource master, KQHistorySearchedManager& historyCache);
    KeyboardElvesSearch(const KeyboardElvesSearch&) = delete;
    KeyboardElvesSearch& operator=(const KeyboardElvesSearch&) = delete;

    // The matches of `key` as the master orders them, kept to the active filter, the first row selected; the
    // empty key shows the history instead. The first kBuiltRows are built, the rest counted.
    void searchStockByKey(std::string_view key);
    // Builds the next kBuiltRows of the answer; false when every match is built already.
    bool buildMoreRows();
    // How many rows the answer holds under the active filter, built or not.
    size_t count() const { return m_count; }
    // The active filter applied to `rows`, in their order.
    Rows getButtonArray(const Rows& rows) const;
    // The saved picks, newest first, that the master still knows (no filter), the first row selected.
    void loadCacheData();
    // A filter button (1 to 5): re-filters the last results; nothing is selected afterwards.
    void buttonAction(int tag);
    // The filter goes back to every market (the popover left the screen); the lists stay.
    void resetFilter();

    // Move the selection one row; false when it stays where it is (an end, or no selection).
    bool keyboardElvesTableViewUpRow();
    bool keyboardElvesTableViewDownRow();
    bool selectRow(int64_t row);

    // The security of row `row` (of the selected row), saved to the history; null, and nothing saved, for a
    // row outside the list.
    Row p_getCurrentSelectedStockBaseInfor(int64_t row);
    Row getCurrentSelectedStockBaseInfor();

    // Clears the saved picks and both lists; the history layout stays.
    void deleteButtonAction();

    Layout layout() const { return m_layout; }
    const Rows& arry() const { return m_arry; }
    const Rows& allArry() const { return m_allArry; }
    int numberOfButton() const { return m_numberOfButton; }
    // -1 when no row is selected.
    int64_t selectedRow() const { return m_selectedRow; }

private:
    void selectFirstRow();
    // The first `built` rows of the last key's answer under the active filter into m_arry, and their count.
    void buildRows(size_t built);

    MasterSource m_master;
    KQHistorySearchedManager& m_historyCache;
    Layout m_layout = Layout::History;
    Rows m_allArry;
    Rows m_arry;
    std::string m_key;
    size_t m_count = 0;
    int m_numberOfButton = SearchMarketFilter::kButtonAll;
    int64_t m_selectedRow = -1;
};

}  // namespace kq
