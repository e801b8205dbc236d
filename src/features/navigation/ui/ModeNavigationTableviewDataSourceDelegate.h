#pragma once

#include "features/navigation/ui/Mode.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStyledItemDelegate>

#include <vector>

class QListView;

namespace kq {

// The data source and look of a one-column table of modes: one 50-point row per mode with its image and
// title, the selected rows on yellow and the others on white. No screen of the terminal shows it; a window
// that wants a table of modes puts it on a list view with attachTo().
class ModeNavigationTableviewDataSourceDelegate : public QAbstractListModel {
public:
    static constexpr int kRowHeight = 50;
    static inline const QColor kSelectedBackground{Qt::yellow};
    static inline const QColor kNormalBackground{Qt::white};

    ModeNavigationTableviewDataSourceDelegate(std::vector<Mode> modes, QListView* tableview);

    const std::vector<Mode>& modeArry() const { return m_modeArry; }
    QListView* tableview() const { return m_tableview; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<Mode> m_modeArry;
    QPointer<QListView> m_tableview;
};

// Draws a row of the mode table: the image at the left, the title beside it.
class NavigationTableCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace kq
