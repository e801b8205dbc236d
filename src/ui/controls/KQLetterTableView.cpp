/*
 * Turns a flat list of names into a grid of headings and names, and fits the widget around it.
 * setItems drives the whole path: it groups the names, counts names plus headings, picks a type
 * from that count, derives columns and frame, lays the entries out in rows and lets reloadData
 * fill the cells. The letter strip, the redraw and the scroll handler share the rows and the
 * highlight position, and m_scrollingItself keeps the program's own scrolling from being taken for
 * the user's.
 */
#include "ui/controls/KQLetterTableView.h"

#include "foundation/StringUtils.h"
#include "foundation/Tools.h"
#include "ui/Fonts.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLetterButtonView.h"
#include "ui/controls/KQLetterCell.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kq {

namespace {

constexpr double kLabelFontSize = 12;

}  // namespace

KQLetterTableView::KQLetterTableView(QWidget* parent) : QWidget(parent) {
    m_tableView = adoptByParent(std::make_unique<QTableWidget>(), this);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    // Without this the style's own minimum section size could keep the rows taller than
    // kRowHeight.
    m_tableView->verticalHeader()->setMinimumSectionSize(0);
    m_tableView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_tableView->horizontalHeader()->setMinimumSectionSize(0);
    m_tableView->setShowGrid(false);
    // The cells take the clicks; the grid itself never selects or takes the keyboard.
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    QPalette palette = m_tableView->palette();
    // With a transparent base and no viewport fill, the colour set by paintSkinBackground shows
    // behind the cells.
    palette.setColor(QPalette::Base, Qt::transparent);
    m_tableView->setPalette(palette);
    m_tableView->viewport()->setAutoFillBackground(false);
    // The bar is hidden but still reports changes of position, whether the wheel or the program
    // caused them; the flag tells the two apart.
    connect(m_tableView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_scrollingItself) {
            scrollViewDidLiveScroll();
        }
    });

    m_letterButtonView = adoptByParent(std::make_unique<KQLetterButtonView>(), this);
    m_letterButtonView->addTarget([this](const QString& letter) { letterButtonAction(letter); });
    m_letterButtonView->hide();
    setAutoFillBackground(true);
    paintSkinBackground();
}

void KQLetterTableView::paintSkinBackground() {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName(kBackgroundColorKey));
    setPalette(palette);
}

KQLetterTableView::~KQLetterTableView() = default;

// --- Sizing

int KQLetterTableView::typeOfTotalCount(qsizetype count) {
    // The type settles three things together: the number of columns, the way the frame is sized,
    // and whether the letter strip shows.
    if (count <= kSmallListLimit) {
        return 0;
    }
    return count < kLongListStart ? 1 : 2;
}

int32_t KQLetterTableView::estimateColumnCountWithTotalCount(qsizetype count, int type) {
    if (type == 0) {
        return 1;
    }
    // Aims at about four times as many rows as columns: 50 entries give sqrt(12.5) = 3.54, hence 4
    // columns; 11 entries give 2 and 99 give 5.
    if (type == 1) {
        // Single precision, a half rounded up, as the sizes were first worked out.
        const float root = std::sqrt(static_cast<float>(count) / 4.0f);
        return std::min<int32_t>(kMaxColumns, static_cast<int32_t>(std::floor(root + 0.5f)));
    }
    return kMaxColumns;
}

QRect KQLetterTableView::estimateFrameWithTotalCount(qsizetype count, int type) {
    if (type == 0) {
        return QRect(0, 0, kColumnWidth, kRowHeight * static_cast<int>(count));
    }
    if (type == 1) {
        const int32_t columns = estimateColumnCountWithTotalCount(count, type);
        // Rounded up so that a part-filled last row still fits: 50 entries in 4 columns take 13
        // rows, a frame of 352 by 286.
        const float rows = std::ceil(static_cast<float>(count) / static_cast<float>(columns));
        return QRect(0, 0, kColumnWidth * columns, kRowHeight * static_cast<int>(rows));
    }
    // The size no longer follows the count, and further rows are reached by scrolling. The strip
    // takes 15 of the 455, which leaves 440 for five columns of 88.
    return QRect(0, 0, 455, 440);
}

QRect KQLetterTableView::estimateFrameWithColumnCount(int columns) {
    return QRect(0, 0, kColumnWidth * columns, columns < 5 ? 300 : 400);
}

// --- Layout

QMap<QString, QStringList> KQLetterTableView::makeupPinYinWithItems(
    const QStringList& items, const std::optional<QStringList>& priorityItems) {
    QMap<QString, QStringList> groups;
    // An empty priority list makes no group, so its heading never stands without names.
    if (priorityItems && !priorityItems->isEmpty()) {
        groups.insert(kPriorityKey, *priorityItems);
    }
    for (const QString& item : items) {
        if (priorityItems && priorityItems->contains(item)) {
            continue;
        }
        const std::string letter = StringUtils::firstLetter(item.toStdString());
        const QString key =
            Tools::isValidateString(letter) ? QString::fromStdString(letter) : kOtherKey;
        groups[key].append(item);
    }
    return groups;
}

QStringList KQLetterTableView::sortedKeys(const QMap<QString, QStringList>& groups) {
    // The map already holds its keys in plain UTF-16 order.
    QStringList keys = groups.keys();
    // The full-width star sorts after the Latin letters, so it has to be moved: "#", "B", "a", "＊"
    // becomes "＊", "#", "B", "a".
    if (keys.removeOne(kPriorityKey)) {
        keys.prepend(kPriorityKey);
    }
    return keys;
}

KQLetterTableView::Rows KQLetterTableView::rowsWithDictionary(const QMap<QString, QStringList>& groups,
                                                              int columns) {
    QStringList flat;
    for (const QString& key : sortedKeys(groups)) {
        flat.append(key);
        flat.append(groups.value(key));
    }
    Rows rows;
    // Guards the division below; no columns means no rows.
    if (columns <= 0) {
        return rows;
    }
    const auto rowCount = static_cast<qsizetype>(std::ceil(static_cast<double>(flat.size()) / columns));
    for (qsizetype i = 0; i < rowCount; ++i) {
        QStringList row;
        // Neighbours in a row lie rowCount apart in the flat list. Five entries in 2 columns make
        // 3 rows: entries 0 and 3, 1 and 4, then 2 alone. Rows may therefore be shorter than the
        // column count, and updateCellView blanks the cells left over.
        for (qsizetype j = 0; j < columns && j * rowCount + i < flat.size(); ++j) {
            row.append(flat.at(j * rowCount + i));
        }
        rows.append(row);
    }
    return rows;
}

KQLetterTableView::Rows KQLetterTableView::createModelWithDictionary(const QMap<QString, QStringList>& groups,
                                                                     int columns, int type) {
    if (type == 2) {
        m_letterButtonView->setKeys(sortedKeys(groups));
        m_letterButtonView->show();
    } else {
        m_letterButtonView->hide();
    }
    // Showing or hiding the strip doesn't resize the picker, so no resize event can be relied on
    // to share out the width again.
    layoutSubViews();
    return rowsWithDictionary(groups, columns);
}

void KQLetterTableView::addTableColumnWithCount(int columns) {
    // Going through zero columns discards the old cells, so reloadData makes new ones for the new
    // list.
    m_tableView->setColumnCount(0);
    m_tableView->setColumnCount(columns);
    for (int column = 0; column < columns; ++column) {
        m_tableView->setColumnWidth(column, kColumnWidth);
    }
}

void KQLetterTableView::setItems(const QStringList& items) {
    setItems(items, std::nullopt);
}

void KQLetterTableView::setItems(const QStringList& items, const std::optional<QStringList>& priorityItems) {
    const QMap<QString, QStringList> groups = makeupPinYinWithItems(items, priorityItems);
    // A priority name that is also an item counts twice here, though it is shown once.
    const qsizetype total = items.size() + (priorityItems ? priorityItems->size() : 0) + groups.size();
    // The total counts headings as well as names, because each heading takes a cell: 9 names under
    // 3 letters make 12 entries, which is already type 1.
    const int type = typeOfTotalCount(total);
    const int columns = estimateColumnCountWithTotalCount(total, type);
    m_frame = estimateFrameWithTotalCount(total, type);
    setGeometry(m_frame);
    updateGeometry();
    const Rows rows = createModelWithDictionary(groups, columns, type);
    addTableColumnWithCount(columns);
    m_dataSource = rows;
    // The old position means nothing in the new rows, and reloadData would colour whatever cell
    // now stands there.
    m_highlightRow = kNotHighlighted;
    m_highlightColumn = kNotHighlighted;
    reloadData();
}

bool KQLetterTableView::isHeading(const QString& entry) {
    if (entry.size() != 1) {
        return false;
    }
    const QChar c = entry.front();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || entry == kOtherKey || entry == kPriorityKey;
}

void KQLetterTableView::reloadData() {
    // Shown again after a change of skin, the list takes the skin's colours as it refills.
    paintSkinBackground();
    // Changing the row count can move the scroll bar; without the flag that would count as a hand
    // scroll and drop the highlight scrollRowToVisiable has just set.
    m_scrollingItself = true;
    m_tableView->setRowCount(static_cast<int>(m_dataSource.size()));
    for (int row = 0; row < m_tableView->rowCount(); ++row) {
        m_tableView->setRowHeight(row, kRowHeight);
        for (int column = 0; column < m_tableView->columnCount(); ++column) {
            // Cells already in place are reused and only refilled, so a reload for a new highlight
            // builds no widgets.
            KQLetterCell* cell = cellAt(row, column);
            if (!cell) {
                auto made = std::make_unique<KQLetterCell>();
                made->addTarget([this](KQLetterCell* chosen) { cellViewAction(chosen); });
                cell = made.get();
                m_tableView->setCellWidget(row, column, made.release());  // the table owns its cells
            }
            updateCellView(cell, row, column);
        }
    }
    m_scrollingItself = false;
}

KQLetterCell* KQLetterTableView::cellAt(int row, int column) const {
    // The cast holds because reloadData puts only KQLetterCell widgets into the table; a position
    // without a widget gives null.
    return static_cast<KQLetterCell*>(m_tableView->cellWidget(row, column));
}

// Sets the letter mark, colours, font, tool tip and title on every call, so a reused cell shows
// nothing of its former entry. The row must exist in m_dataSource, while a column past the end of
// a short row gives a blank cell.
void KQLetterTableView::updateCellView(KQLetterCell* cell, int row, int column) {
    const QStringList& entries = m_dataSource.at(row);
    QFont font = Fonts::labelFontOfSize(kLabelFontSize);
    QColor color = ThemeColors::colorWithName(kNameColorKey);
    QString text;
    QString toolTip;
    cell->setLetter(false);
    if (column < entries.size()) {
        cell->m_tag = column;
        text = entries.at(column);
        if (text.size() >= kToolTipLength) {
            toolTip = text;
        }
        if (isHeading(text)) {
            font = Fonts::boldSystemFontOfSize(kLabelFontSize);
            color = kHeadingColor;
            cell->setLetter(true);
            toolTip.clear();
        }
    }
    const bool highlighted = row == m_highlightRow && column == m_highlightColumn;
    cell->setTitleBackgroundColor(highlighted ? kHighlightColor : QColor());
    cell->setTitleColor(color);
    cell->setTitleFont(font);
    cell->setToolTip(plainToolTip(toolTip));
    cell->setTitle(text);
}

void KQLetterTableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void KQLetterTableView::layoutSubViews() {
    // Asks whether the strip would show once the picker does. Plain isVisible() is false while the
    // picker itself is hidden, and the strip would get no width when items are set before showing.
    const int stripWidth = m_letterButtonView->isVisibleTo(this) ? kLetterStripWidth : 0;
    m_letterButtonView->setGeometry(width() - stripWidth, 0, stripWidth, height());
    m_tableView->setGeometry(0, 0, width() - stripWidth, height());
}

// --- Choosing and jumping

void KQLetterTableView::cellViewAction(KQLetterCell* cell) {
    // Return reaches this without the test in choose, so headings are turned away here too.
    if (cell->isLetter() || !m_action) {
        return;
    }
    m_action(cell->title());
}

void KQLetterTableView::letterButtonAction(const std::optional<QString>& letter) {
    if (letter) {
        scrollRowToVisiable(*letter);
    }
}

void KQLetterTableView::scrollRowToVisiable(const QString& key) {
    for (int row = 0; row < m_dataSource.size(); ++row) {
        const qsizetype column = m_dataSource.at(row).indexOf(key);
        if (column < 0) {
            continue;
        }
        // Set before reloadData, which clears the former highlight and paints the new one in a
        // single pass.
        m_highlightRow = row;
        m_highlightColumn = static_cast<int>(column);
        reloadData();
        // Raised again because reloadData lowered it on its way out; otherwise this jump would
        // erase its own highlight.
        m_scrollingItself = true;
        m_tableView->scrollTo(m_tableView->model()->index(row, 0), QAbstractItemView::PositionAtTop);
        m_scrollingItself = false;
        return;
    }
}

void KQLetterTableView::scrollViewDidLiveScroll() {
    if (m_highlightRow == kNotHighlighted) {
        return;
    }
    const int row = m_highlightRow;
    const int column = m_highlightColumn;
    // Cleared before the redraw, since updateCellView compares against these fields and would
    // paint the highlight again. The copies above still say which cell to redraw.
    m_highlightRow = kNotHighlighted;
    m_highlightColumn = kNotHighlighted;
    if (KQLetterCell* cell = cellAt(row, column)) {
        updateCellView(cell, row, column);
    }
}

}  // namespace kq
