#pragma once

#include "features/ipo/core/ANewStockInstitutioninfoModel.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewCell.h"
#include "ui/ViewController.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/quotes/BlockStocksTable.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class ReferencePort;
// The detail table of the IPO screens: one column of name/value rows that scrolls, with a spinner in its
// middle. Its owner hands it the whole row list and runs the spinner; nothing in it can be selected. Row
// heights: a web address and the use of proceeds one line, a link list 20 points a name plus 2, any other
// row its wrapped value. Main thread only.
class KQIPO_A_MarketContentViewController : public ViewController {
public:
    static constexpr int kWidth = 320;
    static constexpr int kSpinnerSize = 60;

    // Its rows open windows over the tables of `reference`, which outlives the table.
    // `blockStocks` makes the table of an industry's stocks; none: no industry panel opens.
    explicit KQIPO_A_MarketContentViewController(const ReferencePort& reference,
                                                 BlockStocksTableMaker blockStocks = {});
    ~KQIPO_A_MarketContentViewController() override;

    // Absent: the rows stay as they are.
    void showData(const std::optional<std::vector<ANewStockInstitutioninfoModel>>& rows);
    void removeDataSource();
    void startLoading();
    void stopLoading();
    bool isLoading() const;
    void setOpenDocument(std::function<void(const std::string&)> open) { m_openDocument = std::move(open); }

    const std::vector<ANewStockInstitutioninfoModel>& dataSource() const { return m_dataSource; }
    int heightOfRow(size_t row) const;
    // The width of the key column, the same in every two-column row.
    int keyWidth() const { return m_keyWidth; }
    KQIPO_A_MarketContentViewCell* cellAt(size_t row) const;
    QScrollArea* tableView() const { return m_scroll; }

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reloadData();
    void fitRowHeights();

    const ReferencePort& m_reference;
    BlockStocksTableMaker m_blockStocks;
    std::vector<ANewStockInstitutioninfoModel> m_dataSource;
    std::vector<QPointer<KQIPO_A_MarketContentViewCell>> m_cells;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_document;
    QPointer<QVBoxLayout> m_rows;
    QPointer<KQIndicatorView> m_spinner;
    std::function<void(const std::string&)> m_openDocument;
    int m_keyWidth = KQIPO_A_MarketContentViewCell::kKeyWidth;
};

}  // namespace kq
