#pragma once

#include "marketdata/quotes/CodesPageQuery.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class SnapShotInternet;

// The live, sortable quote table of a subject's constituents: one page snapshot with the finance figures for
// exactly the subject's codes, asked again every 5 s while Hong Kong or Shanghai trades (whatever the
// constituents' own markets), sorted by change descending until a header says otherwise; a double click opens
// the row's stock with the table's rows as the paging list, Return opens it alone. Subscribed to the market
// data, with its timer running, only while on screen. Main thread only.
class KQRecommendsStockOf_StockView : public KQBaseTableViewController {
public:
    using Rows = std::vector<std::shared_ptr<SnapShotInternet>>;

    static constexpr double kRefreshInterval = 5;
    static constexpr double kElasticity = 30;
    static constexpr std::string_view kDefaultSortColumn = "column5";
    // The markets whose trading hours decide the refresh.
    static constexpr std::string_view kHongKongIndex = "EHSI";
    static constexpr std::string_view kShanghaiIndex = "B1A0001";

    struct Hooks {
        std::function<void(const Rows& rows, int64_t index)> openStock;
        std::function<void(const std::string& code)> openStockCode;
        // Whether the market of the code trades now, as the shell's market data judges; unset: none trades,
        // so the timer asks nothing.
        std::function<bool(const std::string& code)> isOpenMarket;
    };

    explicit KQRecommendsStockOf_StockView(std::shared_ptr<QuotesPort> port);
    ~KQRecommendsStockOf_StockView() override;
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    void onItemStockArray(const std::vector<std::string>& codes);
    void requestData();
    // Takes the rows of a reply that answers the last request: sorted, shown, the chosen row selected again.
    void onReceiveVEZQueryPageSnapShotResponse(const Rows& rows);
    void reloadData();
    void removeDataSource();
    void sortWithTableColumnIdentifier_reloadData(const std::string& identifier, bool asc);

    const std::vector<std::string>& requestArray() const { return m_requestArray; }
    const std::string& sortColunm() const { return m_sortColunm; }
    bool asc() const { return m_asc; }
    int64_t selectRow() const { return m_selectRow; }
    const Rows& rows() const { return m_rows; }
    // The text, alignment (0 left, 1 right, 2 centre) and colour key or rule of one cell.
    struct CellText {
        QString text;
        int64_t alignment = 0;
        QColor color;
    };
    CellText cellText(const std::string& identifier, int64_t row) const;

protected:
    void initialize() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column) override;
    void sortWithTableColumnIdentifier(const std::string& identifier, bool asc) override;
    void tableViewSelectionDidChangeAtRow(int64_t row) override { m_selectRow = row; }
    void tableViewDoubleActionAtRow(int64_t row) override;
    void onReturnKeyDownOfRow(int64_t row) override;
    void onTimer() override;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

private:
    class Receiver;
    void initSort();
    void syncDataSource();
    bool isOpenMarket(std::string_view code) const;

    Hooks m_hooks;
    std::vector<std::string> m_requestArray;
    CodesPageQuery m_checkReq{CodesPageQuery::kFinanceRows};
    std::string m_sortColunm;
    bool m_asc = false;
    int64_t m_selectRow = 0;
    Rows m_rows;
    std::shared_ptr<Receiver> m_receiver;
};

}  // namespace kq
