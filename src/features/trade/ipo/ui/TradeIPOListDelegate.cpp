/*
 * Paints the table through one reused cell per column identifier and reports clicks on the
 * subscribe button by row. Painting and measuring take their cell from the same cache, so a cell
 * holds the state of the row painted last and paint sets it up anew each time. The click test uses
 * the cell's own button geometry and so matches what was drawn.
 */
#include "features/trade/ipo/ui/TradeIPOListDelegate.h"

#include "features/trade/ipo/ui/TradeIPOListCell.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace kq {

TradeIPOListDelegate::TradeIPOListDelegate(std::function<std::string(int column)> identifierOf,
                                           std::function<void(int row)> onSubscribe, QObject* parent)
    : QStyledItemDelegate(parent),
      m_identifierOf(std::move(identifierOf)),
      m_onSubscribe(std::move(onSubscribe)) {}

// Defined here, where TradeIPOListCell is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
TradeIPOListDelegate::~TradeIPOListDelegate() = default;

TradeIPOListCell& TradeIPOListDelegate::cellFor(const std::string& identifier) const {
    // The lookup inserts an empty pointer for a new identifier, filled on the next line. The cells
    // live on the heap, so references stay valid as columns are added.
    auto& cell = m_cells[identifier];
    if (!cell) cell = std::make_unique<TradeIPOListCell>(identifier, false);
    return *cell;
}

QRect TradeIPOListDelegate::buttonRect(const QRect& rect) const {
    return cellFor(std::string(kSubscribeColumn)).buttonRect(rect);
}

void TradeIPOListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // The row's background (alternating, selected) as the style draws it, then the cell over it.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // initStyleOption filled in the model's text; left there, the style would draw it under the
    // cell's own.
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const std::string identifier = m_identifierOf(index.column());
    TradeIPOListCell& cell = cellFor(identifier);
    // The cell may have been laid out for another size, and both the cut of the text and its
    // vertical place depend on it.
    cell.setCellSize(option.rect.size());
    const bool button = identifier == kSubscribeColumn;
    cell.showButton(button);
    if (button)
        cell.setTag(index.row());
    else
        cell.setText(index.data(Qt::DisplayRole).toString());
    cell.drawInto(*painter, option.rect);
}

QSize TradeIPOListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const std::string identifier = m_identifierOf(index.column());
    TradeIPOListCell& cell = cellFor(identifier);
    // Measured on the model's full text, not the cut one in the cell: a text 60 wide asks for 60 +
    // 2 * 4 = 68.
    const int width =
        identifier == kSubscribeColumn
            ? cell.buttonSize().width()
            : cell.textField()->fontMetrics().horizontalAdvance(index.data(Qt::DisplayRole).toString());
    // A few points either side so a text that fits does not touch the grid.
    constexpr int kMargin = 4;
    return {width + 2 * kMargin, option.rect.height()};
}

bool TradeIPOListDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                       const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease && m_identifierOf(index.column()) == kSubscribeColumn) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Both the position and the rect are in the view's coordinates. With a button 56 wide in a
        // cell 100 wide, only the middle 56 count, and a release beside it goes on to the base
        // class.
        if (mouse->button() == Qt::LeftButton &&
            buttonRect(option.rect).contains(mouse->position().toPoint())) {
            if (m_onSubscribe) m_onSubscribe(index.row());
            // The release counts as handled even when no callback is set.
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace kq
