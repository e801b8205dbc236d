/*
 * Shows rows whose count, heights, drawing and actions all come from the callbacks in `m_rows`.
 * The model carries nothing but the count, the delegate asks the callbacks for size and content,
 * and the list turns pointer positions into rows and button clicks. Hover is not stored: painting
 * asks hoveredRow() for the pointer's present row, so an event that can change that row has to
 * repaint the viewport. The data behind the callbacks may change at any time, but the layout
 * follows it only through reloadData().
 */
#include "features/pricealert/ui/PriceAlertRowList.h"

#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ToolTipAnswer.h"

#include <QAbstractListModel>
#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace kq {

class PriceAlertRowList::Model : public QAbstractListModel {
public:
    Model(const Rows& rows, QObject* parent) : QAbstractListModel(parent), m_rows(rows) {}
    int rowCount(const QModelIndex& parent) const override {
        // A valid parent would ask for children of a row, which a flat list has none of; a missing
        // count callback makes the list empty.
        return parent.isValid() || !m_rows.count ? 0 : m_rows.count();
    }
    // No role carries data, because the delegate draws from the callbacks.
    QVariant data(const QModelIndex&, int) const override { return {}; }
    void reload() {
        // The reset makes the view drop its layout and ask for the count and the row heights
        // again; a repaint alone would keep the old ones.
        beginResetModel();
        endResetModel();
    }

private:
    const Rows& m_rows;
};

class PriceAlertRowList::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(PriceAlertRowList& list) : QStyledItemDelegate(&list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const auto& rows = m_list.m_rows;
        return QSize(0, rows.height ? rows.height(index.row()) : 60);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row();
        const auto colors = ThemeColors::controlAlternatingRowBackgroundColors();
        // Even rows take the first colour and odd rows the second, so the palette needs at least
        // two entries.
        painter->fillRect(option.rect, colors[static_cast<size_t>(row % 2)]);
        // The callback may leave its own pen, font or clip on the painter; restoring before the
        // buttons are drawn keeps a row's clip from cutting them.
        painter->save();
        if (m_list.m_rows.paint) {
            m_list.m_rows.paint(*painter, option.rect, row);
        }
        painter->restore();
        if (m_list.hoveredRow() == row) {
            painter->drawImage(m_list.setButtonRect(option.rect), ImageUtils::imageNamed("shezhi"));
            painter->drawImage(m_list.deleteButtonRect(option.rect), ImageUtils::imageNamed("shanchu"));
        }
    }

private:
    PriceAlertRowList& m_list;
};

PriceAlertRowList::PriceAlertRowList(Rows rows, QWidget* parent)
    : QListView(parent), m_rows(std::move(rows)) {
    // The model gets the member and keeps a reference to it: the parameter `rows` has been moved
    // from by now and ends with the constructor.
    m_model = adoptByParent(std::make_unique<Model>(m_rows, nullptr), static_cast<QObject*>(this));
    setModel(m_model);
    setItemDelegate(adoptByParent(std::make_unique<Delegate>(*this), static_cast<QObject*>(this)));
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setUniformItemSizes(false);
    // Without tracking, moves arrive only while a button is held, and the repaint that shows the
    // hover buttons would not happen.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // Below the last row the list shows the pane's ground.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);
}

PriceAlertRowList::~PriceAlertRowList() = default;

void PriceAlertRowList::reloadData() {
    m_model->reload();
    viewport()->update();
}

int PriceAlertRowList::numberOfRows() const {
    return m_model->rowCount(QModelIndex());
}

int PriceAlertRowList::hoveredRow() const {
    if (!isVisible()) {
        return -1;
    }
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    if (!viewport()->rect().contains(at)) {
        return -1;
    }
    const QModelIndex index = indexAt(at);
    return index.isValid() ? index.row() : -1;
}

QRect PriceAlertRowList::rowRect(int row) const {
    return visualRect(m_model->index(row, 0));
}

QRect PriceAlertRowList::setButtonRect(const QRect& rowRect) const {
    // QRect::right() is the last pixel inside, hence the + 1. In a row from x = 0 of width 300 the
    // set button covers 252 to 269 and the delete button 276 to 293, so they do not overlap.
    return QRect(rowRect.right() + 1 - kSetButtonRight - kButtonSize, rowRect.top() + m_rows.buttonsTop,
                 kButtonSize, kButtonSize);
}

QRect PriceAlertRowList::deleteButtonRect(const QRect& rowRect) const {
    return QRect(rowRect.right() + 1 - kDeleteButtonRight - kButtonSize, rowRect.top() + m_rows.buttonsTop,
                 kButtonSize, kButtonSize);
}

void PriceAlertRowList::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
    // The whole viewport, since the row the pointer left has to lose its buttons as well as the
    // new one gain them.
    viewport()->update();
}

void PriceAlertRowList::mousePressEvent(QMouseEvent* event) {
    // The rows take no selection; a press only starts a button click.
    event->accept();
}

void PriceAlertRowList::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // The row drawn under the pointer now: a list changed since the last draw acts on its new row, and a
    // row no longer there does nothing.
    if (!index.isValid() || index.row() >= numberOfRows()) {
        return;
    }
    const int row = index.row();
    const QRect rect = visualRect(index);
    // A button without a callback does nothing: its click cannot pass to the other one, as the two
    // rectangles are apart.
    if (setButtonRect(rect).contains(at) && m_rows.setAction) {
        m_rows.setAction(row);
    } else if (deleteButtonRect(rect).contains(at) && m_rows.deleteAction) {
        m_rows.deleteAction(row);
    }
}

void PriceAlertRowList::leaveEvent(QEvent* event) {
    QListView::leaveEvent(event);
    viewport()->update();
}

void PriceAlertRowList::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    // Scrolling can shift pixels already drawn, which would carry the buttons along with the old
    // row; a full repaint puts them under the pointer again.
    viewport()->update();
}

bool PriceAlertRowList::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QListView::viewportEvent(event);
    }
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString tip = index.isValid() && m_rows.toolTip
                            ? m_rows.toolTip(index.row(), visualRect(index), help->pos())
                            : QString();
    return answerToolTip(help, tip, viewport());
}

}  // namespace kq
