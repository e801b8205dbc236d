#pragma once

#include "features/ipo/core/IpoFilingRows.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewCell.h"
#include "features/ipo/ui/NewestIpoStatementModelCell.h"
#include "ui/ViewController.h"
#include "ui/quotes/BlockStocksTable.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <vector>

namespace kq {

class ReferencePort;
// One board's list of the newest listing applications: a heading line ("公司名称", "申请日期") over one row
// per filing. Selecting a filing unfolds its sponsors (as links) and its main business under it; another
// filing folds it back, the same one folds it. The rows scroll; each is as high as what it shows. Main
// thread only.
class KQIPO_HK_newRequestTableViewController : public ViewController {
public:
    static constexpr int kHeadingHeight = 22;

    // Its rows open windows over the tables of `reference`, which outlives the table.
    // `blockStocks` makes the table of an industry's stocks; none: no industry panel opens.
    explicit KQIPO_HK_newRequestTableViewController(const ReferencePort& reference,
                                                    BlockStocksTableMaker blockStocks = {});
    ~KQIPO_HK_newRequestTableViewController() override;

    void showData(const std::vector<NewestIpoStatementModel>& filings);
    // A click on row `row` (filing rows only; the others cannot be chosen).
    void tableViewSelectionDidChangeAtRow(int64_t row);

    const IpoFilingRows& rows() const { return m_rows; }
    int64_t numberOfRows() const { return static_cast<int64_t>(m_rows.rows().size()); }
    int heightOfRow(int64_t row) const;
    QWidget* cellAt(int64_t row) const;
    // Where the hints show.
    QScrollArea* tableView();
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* dataLabel() const { return m_dataLabel; }

protected:
    void viewDidLoad() override;

private:
    void reloadData();

    const ReferencePort& m_reference;
    BlockStocksTableMaker m_blockStocks;
    IpoFilingRows m_rows;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_dataLabel;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_document;
    QPointer<QVBoxLayout> m_column;
    std::vector<QPointer<QWidget>> m_cells;
};

}  // namespace kq
