/*
 * Draws a board of square cells, filled column by column, in one Grid widget inside a scroll view,
 * and reports selection changes to the delegate. reloadData takes m_items and m_anpan over into
 * the shown fields; painting, changeOfItem and clickItem read those, so the three agree until the
 * next reload. A click travels from the Grid's mousePressEvent to clickItem, which keeps at most
 * one cell selected. reloadData drops the selection without telling the delegate.
 */
#include "features/ipo/ui/HKNSDishBoardView.h"

#include "features/ipo/core/DishRoadTexts.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace kq {

// The cells drawn in one view: a board of a few hundred listings stays one widget.
class HKNSDishBoardView::Grid : public QWidget {
public:
    explicit Grid(HKNSDishBoardView& board) : m_board(board) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    HKNSDishBoardView& m_board;
};

namespace {

constexpr int kSide = DishRoadTexts::kCellSide;
constexpr int kRows = DishRoadTexts::kCellsPerColumn;
constexpr int kImageInset = 2;
constexpr double kSeparatorWidth = 0.5;
constexpr double kSelectionWidth = 2;

}  // namespace

void HKNSDishBoardView::Grid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), ThemeColors::colorWithName("g-background1"));
    const int64_t cells = m_board.m_shownCells;
    const int64_t listings = m_board.m_shownItems ? static_cast<int64_t>(m_board.m_shownItems->size()) : 0;
    const int64_t firstColumn = std::max(0, event->rect().left() / kSide);
    const int64_t lastColumn = event->rect().right() / kSide;
    QPen separator(ThemeColors::colorWithName("g-seperator"));
    separator.setWidthF(kSeparatorWidth);
    QFont font = Fonts::systemFontOfSize(11);
    painter.setFont(font);
    // Visits only the columns that touch the repainted area. If kRows were 6, columns 2 to 4 would
    // give items 12 to 29, capped at the number of shown cells.
    for (int64_t item = firstColumn * kRows; item < std::min(cells, (lastColumn + 1) * kRows); ++item) {
        const QRectF cell(cellFrame(item));
        // Cells past the last listing get their separators but no image or text.
        if (item < listings) {
            const auto trend = DishRoadTexts::trendOf(m_board.changeOfItem(item));
            const QImage image = ImageUtils::imageNamed(DishRoadTexts::trendImage(trend));
            if (!image.isNull())
                painter.drawImage(cell.adjusted(kImageInset, kImageInset, -kImageInset, -kImageInset), image);
            painter.setPen(Qt::white);
            painter.drawText(cell, Qt::AlignCenter, localizedText(DishRoadTexts::trendKey(trend)));
        }
        QPainterPath edges;
        edges.moveTo(cell.right() + 1, cell.top());
        edges.lineTo(cell.right() + 1, cell.bottom() + 1);
        edges.lineTo(cell.left(), cell.bottom() + 1);
        // The left edge is otherwise the right edge of the column before, so only the first
        // column, items below kRows, draws its own.
        if (item < kRows) edges.lineTo(cell.left(), cell.top());
        painter.setPen(separator);
        painter.drawPath(edges);
        if (item == m_board.m_selected) {
            QPen dash(ThemeColors::colorWithName("g-blue"));
            dash.setWidthF(kSelectionWidth);
            dash.setDashPattern({2.0, 2.0});  // in pen widths: 4 points drawn, 4 left out
            painter.setPen(dash);
            painter.drawRect(cell.adjusted(1, 1, -1, -1));
        }
    }
}

void HKNSDishBoardView::Grid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // Division truncates towards zero, so a small negative position would count as the first cell;
    // a y below the last row would count as an item of the next column.
    if (at.x() < 0 || at.y() < 0 || at.y() >= kRows * kSide) return;
    // With a side of 50 and 6 rows, a click at (120, 60) is column 2, row 1, so item 2 * 6 + 1 =
    // 13.
    m_board.clickItem(static_cast<int64_t>(at.x() / kSide) * kRows + at.y() / kSide);
}

HKNSDishBoardView::HKNSDishBoardView(QWidget* parent) : QWidget(parent) {
    m_scrollView = new KQCanntScrollView(this);
    m_scrollView->setEnableScroll(true);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setWidgetResizable(false);
    m_grid = new Grid(*this);
    // The scroll view takes ownership of the grid here, and as it does not resize its widget,
    // reloadData has to give the grid its size.
    m_scrollView->setWidget(m_grid);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollView);
    reloadData();
}

HKNSDishBoardView::~HKNSDishBoardView() = default;

void HKNSDishBoardView::reloadData() {
    m_shownItems = m_items;
    m_shownAnpan = m_anpan;
    m_shownCells = DishRoadTexts::numberOfItems(itemCount());
    m_selected = -1;
    // Rounds up, so a partly filled last column gets its full width: with 6 rows, 8 cells need 2
    // columns.
    const int64_t columns = (m_shownCells + kRows - 1) / kRows;
    m_grid->resize(static_cast<int>(columns) * kSide, kRows * kSide);
    m_grid->update();
}

// The inverse of the division in mousePressEvent; both must keep the same column-first order.
QRect HKNSDishBoardView::cellFrame(int64_t item) {
    return {static_cast<int>(item / kRows) * kSide, static_cast<int>(item % kRows) * kSide, kSide, kSide};
}

QPoint HKNSDishBoardView::itemOrigin(int64_t item, const QWidget* other) const {
    const QPoint origin = cellFrame(item).topLeft();
    // Goes through global coordinates, so `other` need not be related to the grid and the scroll
    // offset is included. Without it the origin stays in grid coordinates.
    return other ? other->mapFromGlobal(m_grid->mapToGlobal(origin)) : origin;
}

double HKNSDishBoardView::changeOfItem(int64_t item) const {
    // Items without a listing count as a change of 0.
    if (!m_shownItems || item < 0 || item >= static_cast<int64_t>(m_shownItems->size())) return 0;
    const auto& listing = (*m_shownItems)[static_cast<size_t>(item)];
    return HKNSDishRoadCellModel::doubleValue(m_shownAnpan ? listing.graypricechg : listing.fistdaychg);
}

void HKNSDishBoardView::clickItem(int64_t item) {
    const int64_t listings = m_shownItems ? static_cast<int64_t>(m_shownItems->size()) : 0;
    // Filler cells cannot be selected, and a click on the selected cell neither clears it nor
    // calls the delegate again.
    if (item < 0 || item >= listings || item >= m_shownCells || item == m_selected) return;
    const int64_t before = m_selected;
    // Stored before the delegate is called. The delegate hears of the deselected item first, and
    // of none when nothing was selected.
    m_selected = item;
    m_grid->update();
    if (!m_delegate) return;
    if (before >= 0) m_delegate->collectionViewDidDeselectItemsAtIndexPaths(*this, {before});
    m_delegate->collectionViewDidSelectItemsAtIndexPaths(*this, {item});
}

}  // namespace kq
