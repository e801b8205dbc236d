#pragma once

#include "marketdata/quotes/CodesPageQuery.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class BlockLayer;
class SnapShotInternet;

// The stocks of one block in one page for all its members, as the server sends them: no paging, no server
// sort, no refresh. Header clicks turn the arrow and keep the order. Main thread only.
class KQPlate_StocksViewController : public KQBaseTableViewController {
public:
    using Rows = std::vector<std::shared_ptr<SnapShotInternet>>;

    static constexpr double kElasticity = 30;
    static constexpr double kFontSize = 12;
    static constexpr std::string_view kDefaultSortColumn = "column5";

    explicit KQPlate_StocksViewController(std::shared_ptr<QuotesPort> port);
    ~KQPlate_StocksViewController() override;

    void onItemStockBlocker(const std::shared_ptr<BlockLayer>& block);
    void requestData();
    void onReceiveVEZQueryPageSnapShotResponse(const Rows& rows);
    const std::vector<std::string>& requstArray() const { return m_requstArray; }
    const Rows& rows() const { return m_rows; }

    struct CellText {
        QString text;
        int64_t alignment = 0;  // 0 left, 1 right, 2 centre
        QColor color;           // invalid: the cell's own colour
    };
    CellText cellText(const std::string& identifier, int64_t row) const;

protected:
    void initialize() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column) override;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

private:
    class Sender;

    std::vector<std::string> m_requstArray;
    Rows m_rows;
    CodesPageQuery m_query{CodesPageQuery::kFinanceRows};
    std::shared_ptr<Sender> m_sender;
};

}  // namespace kq
