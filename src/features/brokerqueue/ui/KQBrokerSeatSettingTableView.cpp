/*
 * Keeps a list of seat filter records and mirrors it in a QTableWidget that is rebuilt whenever
 * the list changes. initTableView() has to run before records are loaded, because reloadData()
 * picks each cell's content by the column identifiers stored there. Records enter through
 * setItems() and addItems(); they leave through a row's button, the context menu or a key, and
 * those deletions are reported to the host's delegate after the list and the table are up to date.
 * Row r of the table is entry r of m_dataSource, so row numbers serve as indexes into the list.
 */
#include "features/brokerqueue/ui/KQBrokerSeatSettingTableView.h"

#include "foundation/KQBrokerSeatSettingModel.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <set>

namespace kq {
namespace {

constexpr int kSeatRowHeight = 24;
constexpr double kSeatCellFontSize = 12;

// Whether the cell cuts `text` (an English broker's name in the broker column): the item view keeps the
// style's text margin on either side.
bool cutInColumn(const QString& text, const QFont& font, int width) {
    // Four points on either side: in a column 140 wide, text of more than 132 counts as cut.
    constexpr int kItemTextMargins = 2 * 4;
    return QFontMetrics(font).horizontalAdvance(text) > width - kItemTextMargins;
}

// A type outside the three known ones gives an empty cell.
QString typeText(int16_t type) {
    switch (type) {
    case KQBrokerSeatSettingModel::kTypeHighlight:
        return localizedText("高亮");
    case KQBrokerSeatSettingModel::kTypePositive:
        return localizedText("正选");
    case KQBrokerSeatSettingModel::kTypeNegative:
        return localizedText("反选");
    default:
        return QString();
    }
}

}  // namespace

std::vector<KQBrokerSeatSettingTableView::Column> KQBrokerSeatSettingTableView::defaultColumns() {
    return {{"column1", "席位", 80}, {"column2", "券商", 140}, {"column3", "过滤类型", 80}};
}

KQBrokerSeatSettingTableView::KQBrokerSeatSettingTableView(QWidget* parent) : QWidget(parent) {
    m_table = new QTableWidget(this);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(kSeatRowHeight);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette palette = m_table->palette();
    palette.setColor(QPalette::Base, ThemeColors::colorWithName("market-background0"));
    m_table->setPalette(palette);
    QObject::connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The position is in the viewport's coordinates, as rowAt() expects and as the mapping to
        // the screen below assumes. Below the last row rowAt() gives -1.
        const int row = m_table->rowAt(at.y());
        if (row < 0) {
            m_table->clearSelection();
        } else if (!m_table->selectionModel()->isRowSelected(row, QModelIndex())) {
            // A right click on an unselected row selects it before the menu is built, since the
            // title counts the selection and the deletion acts on it. A click inside an existing
            // selection leaves that selection whole.
            m_table->selectRow(row);
        }
        QMenu menu(this);
        QAction* remove = menu.addAction(menuTitle());
        remove->setEnabled(row >= 0);
        // exec() blocks until the menu closes and returns null when nothing was chosen, so
        // dismissing it deletes nothing.
        if (menu.exec(m_table->viewport()->mapToGlobal(at)) == remove) deleteSelectedRows();
    });
}

// Without this call the table has no columns, and loaded records would give rows without cells.
void KQBrokerSeatSettingTableView::initTableView(std::vector<Column> columns) {
    m_columns = std::move(columns);
    m_table->setColumnCount(static_cast<int>(m_columns.size()));
    for (size_t i = 0; i < m_columns.size(); ++i) {
        auto* header = new QTableWidgetItem(localizedText(m_columns[i].title));
        header->setTextAlignment(Qt::AlignCenter);
        m_table->setHorizontalHeaderItem(static_cast<int>(i), header);
        m_table->horizontalHeader()->setSectionResizeMode(static_cast<int>(i), QHeaderView::Fixed);
        // The widths are drawn for the Chinese headers: a longer header (as in English) widens its column
        // to show whole.
        const QHeaderView* bar = m_table->horizontalHeader();
        const int margin = bar->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, bar);
        // The widened width is written back into m_columns, because the minimum width below is
        // summed from it. For example, a column of 80 whose header text takes 90 with a margin of
        // 4 becomes 98 wide.
        m_columns[i].width =
            std::max(m_columns[i].width, bar->fontMetrics().horizontalAdvance(header->text()) + 2 * margin);
        m_table->setColumnWidth(static_cast<int>(i), m_columns[i].width);
    }
    // The table never narrows past its columns: it scrolls no column out of sight.
    int total = 0;
    for (const Column& column : m_columns)
        total += column.width;
    // The default columns ask for at least 80 + 140 + 80 = 300, plus the table's frame on both
    // sides.
    setMinimumWidth(total + 2 * m_table->frameWidth());
}

// Rebuilds the cells of every row from m_dataSource. Records are dereferenced without a check,
// which holds because setItems() and addItems() drop null entries.
void KQBrokerSeatSettingTableView::reloadData() {
    m_table->setRowCount(static_cast<int>(m_dataSource.size()));
    for (size_t r = 0; r < m_dataSource.size(); ++r) {
        const auto& record = m_dataSource[r];
        for (size_t c = 0; c < m_columns.size(); ++c) {
            const int row = static_cast<int>(r);
            const int column = static_cast<int>(c);
            const std::string& id = m_columns[c].identifier;
            if (id == "column4") {
                auto* button = new QPushButton(localizedText("删除"));
                button->setFlat(true);
                button->setFont(Fonts::systemFontOfSize(kSeatCellFontSize));
                QPalette palette = button->palette();
                palette.setColor(QPalette::ButtonText, ThemeColors::colorWithName("g-red"));
                button->setPalette(palette);
                // The button remembers its row number, not its record. That number stays right
                // because each deletion reloads the table and gives the remaining rows new
                // buttons.
                QObject::connect(button, &QPushButton::clicked, this, [this, r] { deleteButtonAt(r); });
                m_table->setCellWidget(row, column, button);
                continue;
            }
            QString text;
            // An identifier that matches none of these leaves the text empty.
            if (id == "column1") text = QString::fromStdString(record->strAKeyToTrack());
            if (id == "column2") text = brokerNameText(*record);
            if (id == "column3") text = typeText(record->type());
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignCenter);
            item->setFont(Fonts::labelFontOfSize(kSeatCellFontSize));
            item->setForeground(ThemeColors::colorWithName("g-appSecondColor"));
            // The font has to be set before this, as the check measures the text with the item's
            // own font. The width comes from the table, so it includes any widening for the
            // header.
            item->setToolTip(cutInColumn(text, item->font(), m_table->columnWidth(column))
                                 ? plainToolTip(text)
                                 : QString());
            m_table->setItem(row, column, item);
        }
    }
    // Records are appended at the end, so this brings the newest one into view.
    if (!m_dataSource.empty()) m_table->scrollToBottom();
}

// A name from the callback wins over the stored one. Without a callback, or when it has no answer,
// the record's own name is used, and an empty text if that is missing too.
QString KQBrokerSeatSettingTableView::brokerNameText(const KQBrokerSeatSettingModel& record) const {
    std::optional<std::string> name =
        m_brokerNameOfSeat ? m_brokerNameOfSeat(record.brokerSeatNo()) : std::nullopt;
    if (!name) name = record.brokerName();
    return QString::fromStdString(name.value_or(std::string()));
}

// Replaces the whole list. Null entries are dropped, but equal records are kept, unlike in
// addItems().
void KQBrokerSeatSettingTableView::setItems(const Filters& records) {
    m_dataSource.clear();
    for (const auto& record : records) {
        if (record) m_dataSource.push_back(record);
    }
    reloadData();
    m_dataSourceChanged = true;
}

void KQBrokerSeatSettingTableView::addItems(const Filters& records) {
    for (const auto& record : records) {
        // The check also sees rows appended earlier in this loop, so two equal records in one call
        // add a single row.
        if (record && !containItem(*record)) m_dataSource.push_back(record);
    }
    m_dataSourceChanged = true;
    reloadData();
}

bool KQBrokerSeatSettingTableView::containItem(const KQBrokerSeatSettingModel& record) const {
    return std::any_of(m_dataSource.begin(), m_dataSource.end(),
                       [&](const auto& row) { return row->isEqual(record); });
}

void KQBrokerSeatSettingTableView::selectAtIndex(size_t row) {
    if (row >= m_dataSource.size()) return;
    m_table->clearSelection();
    m_table->selectRow(static_cast<int>(row));
    m_table->scrollToItem(m_table->item(static_cast<int>(row), 0));
}

// The set yields the row numbers in ascending order, which deleteSelectedRows() needs for its
// backward walk.
std::vector<size_t> KQBrokerSeatSettingTableView::selectedRows() const {
    std::set<size_t> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        rows.insert(static_cast<size_t>(index.row()));
    }
    return {rows.begin(), rows.end()};
}

bool KQBrokerSeatSettingTableView::deleteButtonEnable() const {
    return !selectedRows().empty();
}

QString KQBrokerSeatSettingTableView::menuTitle() const {
    const size_t count = selectedRows().size();
    // With three rows selected the title is the text for "删除", then 3, then the text for "项".
    return count == 0 ? localizedText("删除")
                      : localizedText("删除") + QString::number(count) + localizedText("项");
}

void KQBrokerSeatSettingTableView::deleteButtonAt(size_t row) {
    if (row >= m_dataSource.size()) return;
    // The pointer is copied before its entry is erased, so the record can still be handed to the
    // delegate at the end.
    const auto record = m_dataSource[row];
    m_dataSource.erase(m_dataSource.begin() + static_cast<std::ptrdiff_t>(row));
    reloadData();
    m_dataSourceChanged = true;
    if (m_delegate.deleteRowAtIndex) m_delegate.deleteRowAtIndex(row, *record);
}

void KQBrokerSeatSettingTableView::deleteSelectedRows() {
    const auto rows = selectedRows();
    if (rows.empty()) return;
    // Erasing from the highest row down keeps the lower numbers valid: with rows 1 and 3 selected,
    // removing 3 first leaves 1 where it was.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it < m_dataSource.size())
            m_dataSource.erase(m_dataSource.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    // Otherwise the selection could stay on row numbers that now belong to other records.
    m_table->clearSelection();
    reloadData();
    m_dataSourceChanged = true;
    if (m_delegate.deleteRowAtIndexSet) m_delegate.deleteRowAtIndexSet(rows);
}

void KQBrokerSeatSettingTableView::keyPressEvent(QKeyEvent* event) {
    // Both keys are consumed here even when nothing is selected; other keys go on to the base
    // class.
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        deleteSelectedRows();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KQBrokerSeatSettingTableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The table is in no layout, so it is stretched over the widget by hand.
    m_table->setGeometry(rect());
}

}  // namespace kq
