/*
 * Feeds a list view with modes and paints its rows. The constructor makes this object the view's
 * model and gives the view a NavigationTableCell, which reads title and image back through data()
 * and takes its colours and row height from the model class.
 */
#include "features/navigation/ui/ModeNavigationTableviewDataSourceDelegate.h"

#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"

#include <QListView>
#include <QPainter>

#include <utility>

namespace kq {

ModeNavigationTableviewDataSourceDelegate::ModeNavigationTableviewDataSourceDelegate(std::vector<Mode> modes,
                                                                                     QListView* tableview)
    : m_modeArry(std::move(modes)), m_tableview(tableview) {
    // The list may be null, and then the model stands alone. QListView owns neither its model nor
    // its delegate: the cell is parented to the list, while this model must be kept alive by its
    // holder.
    if (m_tableview) {
        m_tableview->setModel(this);
        m_tableview->setItemDelegate(
            adoptByParent(std::make_unique<NavigationTableCell>(), m_tableview.data()));
        // sizeHint() gives the rows one height, so the view can measure a single row for the whole
        // list.
        m_tableview->setUniformItemSizes(true);
    }
}

int ModeNavigationTableviewDataSourceDelegate::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and the rows of a flat list have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_modeArry.size());
}

QVariant ModeNavigationTableviewDataSourceDelegate::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Mode& mode = m_modeArry[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(mode.modetitle);
    case Qt::DecorationRole:
        return ImageUtils::imageNamed(mode.modeimg);
    default:
        return {};
    }
}

Qt::ItemFlags ModeNavigationTableviewDataSourceDelegate::flags(const QModelIndex& index) const {
    // Rows are picked, never edited.
    return QAbstractListModel::flags(index) & ~Qt::ItemIsEditable;
}

void NavigationTableCell::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? ModeNavigationTableviewDataSourceDelegate::kSelectedBackground
                                            : ModeNavigationTableviewDataSourceDelegate::kNormalBackground);
    const QImage image = index.data(Qt::DecorationRole).value<QImage>();
    // The image leaves 5 above and below: a row 50 high gives a side of 40, and the title starts
    // at 56, which is 8 of margin, 40 of image and 8 of gap. Without an image the title starts at
    // 8.
    const int side = option.rect.height() - 10;
    QRect textRect = option.rect.adjusted(8, 0, -8, 0);
    if (!image.isNull()) {
        painter->drawImage(QRect(option.rect.left() + 8, option.rect.top() + 5, side, side), image);
        textRect.setLeft(option.rect.left() + 16 + side);
    }
    painter->setPen(Qt::black);
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize NavigationTableCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), ModeNavigationTableviewDataSourceDelegate::kRowHeight};
}

}  // namespace kq
