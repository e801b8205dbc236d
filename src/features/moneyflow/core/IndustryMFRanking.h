#pragma once

#include "features/moneyflow/core/CapitalFlowIZLogic.h"
#include "features/moneyflow/core/IndustryMFListModel.h"
#include "features/moneyflow/core/MoneyFlowCell.h"
#include "features/moneyflow/core/MoneyFlowColumn.h"
#include "features/moneyflow/core/RankingPages.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// The industry money-flow ranking behind its table: the Hong Kong industries sorted by the server, loaded
// in pages of 10 that chain until numberOfCell rows have arrived. Every page that arrives selects the
// remembered row again, and each selection of another industry tells the host its code, so the stocks
// beside the table follow the first industry of a new order. "名称" has no sort id and is not sortable.
class IndustryMFRanking {
public:
    static constexpr int kDefaultSortID = 205;
    static constexpr int kDefaultNumberOfCell = 30;
    static constexpr int kDefaultPageNmuber = 10;
    static constexpr std::string_view kDefaultSortColumn = "column3";
    static constexpr std::string_view kHongKong = "E";

    IndustryMFRanking();
    ~IndustryMFRanking();
    IndustryMFRanking(const IndustryMFRanking&) = delete;
    IndustryMFRanking& operator=(const IndustryMFRanking&) = delete;

    static const std::vector<MoneyFlowColumn>& columns();

    int numberOfCell() const { return m_pages.numberOfCell(); }
    void setNumberOfCell(int value) { m_pages.setNumberOfCell(value); }
    // The host's returnInstyryCode.
    void setDelegate(std::function<void(const std::string& code)> delegate) {
        m_delegate = std::move(delegate);
    }
    void setRowsChanged(std::function<void()> changed) { m_rowsChanged = std::move(changed); }
    // Selects a row of the table, which reports back through tableViewSelectionDidChange; unset, the
    // selection is taken at once.
    void setSelectRow(std::function<void(int row)> select) { m_selectRow = std::move(select); }

    int sortID() const { return m_sortID; }
    bool isASC() const { return m_isASC; }
    int hadSelectRowInTableView() const { return m_hadSelectRowInTableView; }
    const RankingPages<IndustryMFListModel>& pages() const { return m_pages; }
    const std::vector<IndustryMFListModel>& rows() const { return m_pages.rows(); }

    void requestASnapshotData();
    void requestData();
    void sortWithTableColumnIdentifier(std::string_view identifier, bool asc);
    void clean();
    // The table's selection moved to `row` (-1: none).
    void tableViewSelectionDidChange(int row);

    MoneyFlowCell cell(std::string_view identifier, size_t row) const;
    static MoneyFlowCell cellOf(const IndustryMFListModel& r, size_t row, std::string_view identifier);

private:
    void pageArrived(uint64_t generation, int start, const std::shared_ptr<ResponseIndustryMF>& reply);
    void selectRememberedRow();

    int m_sortID = kDefaultSortID;
    bool m_isASC = false;
    int m_hadSelectRowInTableView = 0;
    bool m_isFirstRequestData = false;
    // The row whose code the delegate was last told, since the last reset.
    std::optional<int> m_reportedRow;
    RankingPages<IndustryMFListModel> m_pages{kDefaultNumberOfCell, kDefaultPageNmuber};
    std::function<void(const std::string&)> m_delegate;
    std::function<void()> m_rowsChanged;
    std::function<void(int)> m_selectRow;
    // Cancelled when the ranking goes, so that no callback reaches it afterwards.
    CapitalFlowIZLogic m_logic;
};

}  // namespace kq
