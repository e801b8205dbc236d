#pragma once

#include "features/chart/core/KlineItemKline.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

class QTableWidget;

namespace kq {

class VQPowerDataTableCellView;

// The content of the pop-over that a click on an ex-rights mark opens: every ex-rights event of the security,
// one line each, the clicked one selected and scrolled into view. It only shows; the pop-over closes on a
// click elsewhere. The opener sets the code, the records and the selection before the view is first asked
// for. Main thread only.
class VQPowerDataContentViewContoller : public ViewController {
public:
    static constexpr int kRowHeight = 20;
    // The list's gap to the top and bottom of the pop-over.
    static constexpr int kVerticalInset = 10;
    // The pop-over's width, and the most rows it shows before the list scrolls.
    static constexpr int kContentWidth = 330;
    static constexpr int kVisibleRows = 8;
    static inline const QString kColumnIdentifier = QStringLiteral("data");

    // The mainland or the Hong Kong records, in the chart's order; both give their row text alike.
    using DataSource = std::variant<KlineItemKline::PowerList, KlineItemKline::HKPowerList>;

    VQPowerDataContentViewContoller();
    ~VQPowerDataContentViewContoller() override;

    const std::string& stockCode() const { return m_stockCode; }
    void setStockCode(std::string code) { m_stockCode = std::move(code); }
    const DataSource& dataSource() const { return m_dataSource; }
    void setDataSource(DataSource records) { m_dataSource = std::move(records); }
    int64_t selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int64_t index) { m_selectedIndex = index; }

    // Made on first access; a table is its own scroll view here.
    QTableWidget* tableView();
    int numberOfRowsInTableView() const;
    // The cell of `row`, its label set to the record's one-line description (empty when it has none).
    VQPowerDataTableCellView* tableViewForRow(int row);
    // The one-line description of the record at `row`; nothing for a record without one.
    std::optional<std::string> rowText(size_t row) const;
    // The size the pop-over gives its content: the list's rows up to kVisibleRows, and the insets.
    QSize preferredContentSize() const;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    void layoutSubViews();

    std::string m_stockCode;
    DataSource m_dataSource;
    int64_t m_selectedIndex = 0;
    std::unique_ptr<QTableWidget> m_ownedTable;  // until the view adopts it
    QPointer<QTableWidget> m_tableView;
};

}  // namespace kq
