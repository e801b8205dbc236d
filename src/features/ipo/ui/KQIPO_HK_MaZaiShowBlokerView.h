#pragma once

#include "features/ipo/core/KQ_MaZaiShowBlokerModel.h"
#include "features/ipo/ui/KQIPO_HK_MaZaiShowBlokerViewCell.h"
#include "ui/controls/KQCanntScrollView.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

namespace kq {

// The margin broker table: the rows it is given, in that order, 18 points each, in a scroll view that
// scrolls by the wheel until its end and then hands the wheel to the page around it. Cells are reused.
// Nothing is selected. Main thread only.
class KQIPO_HK_MaZaiShowBlokerView : public QWidget {
public:
    static constexpr int kRowHeight = 18;

    explicit KQIPO_HK_MaZaiShowBlokerView(QWidget* parent = nullptr);

    // Absent: the rows stay as they are.
    void showDataWith(const std::optional<std::vector<KQ_MaZaiShowBlokerModel>>& rows);
    void removeDataSource();

    const std::vector<KQ_MaZaiShowBlokerModel>& dataSource() const { return m_dataSource; }
    int numberOfRows() const { return static_cast<int>(m_dataSource.size()); }
    // The cell showing `row`; null beyond the rows.
    KQIPO_HK_MaZaiShowBlokerViewCell* cellAt(size_t row) const;
    KQCanntScrollView* tableViewScrollView() const { return m_tableViewScrollView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadData();

    QPointer<KQCanntScrollView> m_tableViewScrollView;
    QPointer<QWidget> m_tableView;
    std::vector<QPointer<KQIPO_HK_MaZaiShowBlokerViewCell>> m_cells;
    std::vector<KQ_MaZaiShowBlokerModel> m_dataSource;
};

}  // namespace kq
