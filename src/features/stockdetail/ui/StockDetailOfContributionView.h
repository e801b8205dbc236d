#pragma once

#include "features/stockdetail/core/StockContributionModel.h"
#include "features/stockdetail/core/StockContributionSort.h"

#include <QWidget>

namespace kq {

class AppSetting;
class DetailCardTable;
class DetailCardTitleView;

// The index-contribution card's view: the title strip "成分股贡献度" over the five-column table of the
// index's constituents (name, price, change, points, one-minute points), 21-point rows, sorted by the
// column whose header was clicked last (contribution, largest first, until then). The sort state outlives
// every change of rows and security.
class StockDetailOfContributionView : public QWidget {
public:
    static constexpr int kTitleHeight = 21;
    static constexpr int kRowHeight = 21;

    // Its captions in the language of `setting`, which outlives the table.
    explicit StockDetailOfContributionView(const AppSetting& setting, QWidget* parent = nullptr);

    // The rows (shared with the card) become the table's, sorted by the current column.
    void ShowDataSourceWithArray(StockContributionRows rows);
    void removeDataSource();
    // A click on a column header.
    void didClickTableColumn(const std::string& identifier);

    const StockContributionRows& dataSource() const { return m_rows; }
    const StockContributionSort& sortState() const { return m_sort; }
    DetailCardTable* tableView() const { return m_table; }
    DetailCardTitleView* nameLabel() const { return m_title; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setSortIndicator();

    DetailCardTitleView* m_title = nullptr;
    DetailCardTable* m_table = nullptr;
    StockContributionRows m_rows;
    StockContributionSort m_sort;
};

}  // namespace kq
