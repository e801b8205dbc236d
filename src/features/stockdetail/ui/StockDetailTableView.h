#pragma once

#include <QScrollArea>

#include <functional>
#include <vector>

namespace kq {

// The detail page's card list: a scroll area of fixed-height rows, one card view a row, one column the
// width of the page. A row is never selected. Rows come from the data source; a row whose height changes is
// resized alone, the rows below it only move.
class StockDetailTableView : public QScrollArea {
public:
    struct DataSource {
        std::function<int()> numberOfRows;
        std::function<QWidget*(int row)> viewForRow;
        std::function<double(int row)> heightOfRow;
    };

    explicit StockDetailTableView(QWidget* parent = nullptr);

    void setDataSource(DataSource source) { m_source = std::move(source); }
    void reloadData();
    void noteHeightOfRowChanged(int row);
    int numberOfRows() const { return static_cast<int>(m_rows.size()); }
    QWidget* rowView(int row) const;
    QWidget* documentView() const { return widget(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeRows();

    DataSource m_source;
    std::vector<QWidget*> m_rows;
};

}  // namespace kq
