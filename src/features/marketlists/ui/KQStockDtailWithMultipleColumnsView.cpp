/*
 * Keeps a code list and a row-major vector of cells that share one index, the cell's tag id, and
 * m_tagId as the highlighted position in both. A new list reaches the cells through reloadData(),
 * which first rebuilds them if the line or column count changed, so no cell exists before the
 * first load. Clicks pass through changeTOSelectStockCode() and keys through moveToTagId(); both
 * report through returnNowSelectStockCode. That callback runs in the middle of the highlight
 * change and may hand in a new list, so cells are looked up again by position after it.
 */
#include "features/marketlists/ui/KQStockDtailWithMultipleColumnsView.h"

#include "features/marketlists/ui/KQStockDtailWithMultipleColumnsViewCell.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QKeyEvent>

#include <algorithm>

namespace kq {

KQStockDtailWithMultipleColumnsView::KQStockDtailWithMultipleColumnsView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);
}

KQStockDtailWithMultipleColumnsView::~KQStockDtailWithMultipleColumnsView() = default;

// --- Cells

void KQStockDtailWithMultipleColumnsView::reflashView() {
    const int lines = std::max(numberOfLine ? numberOfLine() : kDefaultLines, 0);
    const int columns = std::max(numberOfcolumn ? numberOfcolumn() : kDefaultColumns, 0);
    if (lines == m_saveline && columns == m_savecolumn) {
        return;
    }
    // A cell's own mouse handler can lead here through the callbacks, so the old cells are deleted
    // later, from the event loop, and not under that handler. Until then they must be hidden, or
    // they would show beneath the new ones.
    for (KQStockDtailWithMultipleColumnsViewCell* cell : m_stockViewArray) {
        cell->hide();
        cell->deleteLater();
    }
    m_stockViewArray.clear();
    m_saveline = lines;
    m_savecolumn = columns;
    // New cells start with the normal frame; reloadData() highlights position 0 once this returns.
    m_tagId = 0;
    for (int line = 0; line < lines; ++line) {
        for (int column = 0; column < columns; ++column) {
            auto cell = std::make_unique<KQStockDtailWithMultipleColumnsViewCell>(this, m_chartFactory,
                                                                                  line * columns + column);
            KQStockDtailWithMultipleColumnsViewCell* raw = adoptByParent(std::move(cell), this);
            raw->show();
            m_stockViewArray.push_back(raw);
        }
    }
    layoutCells();
}

void KQStockDtailWithMultipleColumnsView::layoutCells() {
    if (m_saveline <= 0 || m_savecolumn <= 0) {
        return;
    }
    // Each cell starts where the one before it ends, so the cells tile the view without gaps.
    for (KQStockDtailWithMultipleColumnsViewCell* cell : m_stockViewArray) {
        const int line = cell->tagId() / m_savecolumn;
        const int column = cell->tagId() % m_savecolumn;
        // Multiplying before dividing spreads the rounding: a width of 101 in 2 columns gives
        // edges 0, 50 and 101, so cells of 50 and 51.
        const int left = width() * column / m_savecolumn;
        const int right = width() * (column + 1) / m_savecolumn;
        const int top = height() * line / m_saveline;
        const int bottom = height() * (line + 1) / m_saveline;
        cell->setGeometry(left, top, right - left, bottom - top);
    }
}

void KQStockDtailWithMultipleColumnsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCells();
}

// Null when no cell stands at the position, as before the first build or when the code list is
// longer than the grid.
KQStockDtailWithMultipleColumnsViewCell* KQStockDtailWithMultipleColumnsView::cellWithTagId(
    int position) const {
    for (KQStockDtailWithMultipleColumnsViewCell* cell : m_stockViewArray) {
        if (cell->tagId() == position) {
            return cell;
        }
    }
    return nullptr;
}

void KQStockDtailWithMultipleColumnsView::reloadData() {
    reflashView();
    // With 3 codes and 4 cells, cells 0 to 2 are filled and cell 3 is cleared; with 6 codes, the
    // last two have no cell.
    const size_t count = std::min(m_stockArray.size(), m_stockViewArray.size());
    for (size_t index = 0; index < count; ++index) {
        KQStockDtailWithMultipleColumnsViewCell* cell = m_stockViewArray[index];
        // An unchanged code is not given again: its chart keeps its data and its channel.
        if (m_stockArray[index] != cell->mStockCode()) {
            cell->onItemChangeWithStockCode(m_stockArray[index]);
        }
        if (cell->tagId() == m_tagId) {
            cell->changedColor(false);
        }
    }
    for (size_t index = count; index < m_stockViewArray.size(); ++index) {
        m_stockViewArray[index]->clean();
    }
}

// --- Code lists

void KQStockDtailWithMultipleColumnsView::reFlashNewStockArray(std::vector<std::string> codes) {
    m_stockArray = std::move(codes);
    if (m_stockArray.empty()) {
        for (KQStockDtailWithMultipleColumnsViewCell* cell : m_stockViewArray) {
            cell->clean();
        }
        return;
    }
    // The highlight moves before the cells are loaded, so the previous cell loses its frame while
    // it still exists. If reloadData() then rebuilds the grid, it highlights position 0 itself.
    changeTOSelectStockCode(m_stockArray.front(), 0);
    reloadData();
}

void KQStockDtailWithMultipleColumnsView::reFlashNewSingleStock(const std::string& code) {
    if (m_stockViewArray.empty() || m_tagId < 0 || static_cast<size_t>(m_tagId) >= m_stockArray.size()) {
        return;
    }
    m_stockArray[static_cast<size_t>(m_tagId)] = code;
    reloadData();
}

// With no codes left, reloadData() fills nothing and clears each cell; m_tagId stays where it was.
void KQStockDtailWithMultipleColumnsView::clean() {
    m_stockArray.clear();
    reloadData();
}

void KQStockDtailWithMultipleColumnsView::onUpdateCmd() {
    for (KQStockDtailWithMultipleColumnsViewCell* cell : m_stockViewArray) {
        cell->onUpdateCmd();
    }
}

// --- Highlight

void KQStockDtailWithMultipleColumnsView::changeTOSelectStockCode(const std::string& code, int position) {
    if (code.empty()) {
        return;
    }
    if (auto* cell = cellWithTagId(m_tagId)) {
        cell->changedColor(true);
    }
    // Set before the callback, so that a listener reading tagId() gets the new position.
    m_tagId = position;
    if (returnNowSelectStockCode) {
        returnNowSelectStockCode(code);
    }
    if (auto* cell = cellWithTagId(position)) {
        cell->changedColor(false);
    }
}

// Reports and highlights a position that moveToTagId() has already made current. For an empty
// entry neither happens, yet m_tagId stands on it, so the next arrow key steps on from there.
void KQStockDtailWithMultipleColumnsView::changeToNewViewWithTagid(int position) {
    if (position < 0 || static_cast<size_t>(position) >= m_stockArray.size()) {
        return;
    }
    const std::string& code = m_stockArray[static_cast<size_t>(position)];
    if (code.empty()) {
        return;
    }
    // Copied: the delegate may hand the grid a new list while it hears this one.
    const std::string reported = code;
    if (returnNowSelectStockCode) {
        returnNowSelectStockCode(reported);
    }
    if (auto* cell = cellWithTagId(position)) {
        cell->changedColor(false);
    }
}

void KQStockDtailWithMultipleColumnsView::returnHadClickedOnView(
    bool /*selected*/, KQStockDtailWithMultipleColumnsViewCell& cell) {
    // Copied because mStockCode() refers to the cell's own string, which a new list set during the
    // callback would overwrite.
    const std::string code = cell.mStockCode();
    changeTOSelectStockCode(code, cell.tagId());
}

void KQStockDtailWithMultipleColumnsView::returnHadDoubleClickedOnView(
    bool /*selected*/, KQStockDtailWithMultipleColumnsViewCell& cell) {
    if (returnDoubleSelectStockCode) {
        const std::string code = cell.mStockCode();
        returnDoubleSelectStockCode(code);
    }
}

// --- Keys

void KQStockDtailWithMultipleColumnsView::moveLeft() {
    const int count = static_cast<int>(m_stockArray.size());
    moveToTagId(m_tagId - 1 < 0 ? count - 1 : m_tagId - 1);
}

void KQStockDtailWithMultipleColumnsView::moveRight() {
    const int count = static_cast<int>(m_stockArray.size());
    moveToTagId(m_tagId + 1 >= count ? 0 : m_tagId + 1);
}

// Wraps from the top line towards the end of the list: with 4 codes in 2 columns, position 1 goes
// to 4 + 1 - 2 = 3, in the same column. The wrap keeps the column only when the count is a
// multiple of the columns.
void KQStockDtailWithMultipleColumnsView::moveUp() {
    const int count = static_cast<int>(m_stockArray.size());
    const int columns = std::max(m_savecolumn, 1);
    moveToTagId(m_tagId - columns < 0 ? count + m_tagId - columns : m_tagId - columns);
}

void KQStockDtailWithMultipleColumnsView::moveDown() {
    const int count = static_cast<int>(m_stockArray.size());
    // No columns are saved before the first build; at least 1 keeps the remainder below from
    // dividing by zero.
    const int columns = std::max(m_savecolumn, 1);
    // Past the end it returns to the top line of the same column: with 4 codes in 2 columns, 3 + 2
    // reaches 5, so it goes to 3 % 2 = 1.
    moveToTagId(m_tagId + columns >= count ? m_tagId % columns : m_tagId + columns);
}

void KQStockDtailWithMultipleColumnsView::moveToTagId(int tagId) {
    if (auto* cell = cellWithTagId(m_tagId)) {
        cell->changedColor(true);
    }
    m_tagId = tagId;
    changeToNewViewWithTagid(m_tagId);
}

void KQStockDtailWithMultipleColumnsView::insertNewline() {
    if (m_tagId < 0 || static_cast<size_t>(m_tagId) >= m_stockArray.size()) {
        return;
    }
    const std::string code = m_stockArray[static_cast<size_t>(m_tagId)];
    if (!code.empty() && returnKeyDownSelectStockCode) {
        returnKeyDownSelectStockCode(code);
    }
}

bool KQStockDtailWithMultipleColumnsView::event(QEvent* event) {
    // Tab moves the highlight on and then still moves the focus, as the platform's handling does.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // QWidget::event() uses Tab for the focus change before keyPressEvent() would see it, so
        // the step has to be taken here.
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            moveRight();
        }
    }
    return QWidget::event(event);
}

void KQStockDtailWithMultipleColumnsView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left: moveLeft(); return;
    case Qt::Key_Right: moveRight(); return;
    case Qt::Key_Up: moveUp(); return;
    case Qt::Key_Down: moveDown(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: insertNewline(); return;
    default: QWidget::keyPressEvent(event);
    }
}

void KQStockDtailWithMultipleColumnsView::wheelEvent(QWheelEvent* event) {
    // The grid does not scroll, nor lets the screen around it scroll.
    event->accept();
}

// Accepting the event keeps it from reaching the parent widgets, so none of them opens a menu over
// the grid.
void KQStockDtailWithMultipleColumnsView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

}  // namespace kq
