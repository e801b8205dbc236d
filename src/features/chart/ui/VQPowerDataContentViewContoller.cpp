/*
 * Builds the list of ex-rights records shown in a pop-over, with one fixed-height row for each
 * record. loadView() makes the framed background at its preferred size, and viewDidLoad() puts the
 * table into it, fills the rows and then selects and centres the chosen one. The rows are filled
 * from the data source at that point, so records set later do not reach the table by themselves.
 * The table is created on first use and belongs to this object until the view's layout takes it
 * over.
 */
#include "features/chart/ui/VQPowerDataContentViewContoller.h"

#include "features/chart/core/KQPowerDataWording.h"
#include "features/chart/ui/VQPowerDataTableCellView.h"
#include "marketdata/model/records/THongKongPowerClass.h"
#include "marketdata/model/records/VQPowerDataClass.h"
#include "platform/Bundle.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kq {

VQPowerDataContentViewContoller::VQPowerDataContentViewContoller() = default;

VQPowerDataContentViewContoller::~VQPowerDataContentViewContoller() = default;

std::unique_ptr<QWidget> VQPowerDataContentViewContoller::loadView() {
    // Framed like the chart's tip bubbles, so the list stands apart from the chart under it.
    auto view = std::make_unique<QFrame>();
    view->setFrameShape(QFrame::Box);
    view->setFrameShadow(QFrame::Plain);
    view->setLineWidth(1);
    QPalette palette = view->palette();
    // A plain box frame is drawn in the WindowText colour, so the border colour is set through
    // that role.
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("kline-powerDataBorder"));
    view->setPalette(palette);
    view->resize(preferredContentSize());
    return view;
}

QTableWidget* VQPowerDataContentViewContoller::tableView() {
    // m_tableView is a QPointer and turns null when the view deletes the table, so a later call
    // makes a new table instead of returning a dangling pointer.
    if (!m_tableView) {
        auto table = std::make_unique<QTableWidget>();
        table->setColumnCount(1);
        auto column = std::make_unique<QTableWidgetItem>(QString::fromStdString(LocalizedString("数据")));
        column->setData(Qt::UserRole, kColumnIdentifier);
        table->setHorizontalHeaderItem(0, column.release());  // the table keeps its header items
        table->horizontalHeader()->hide();
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->verticalHeader()->hide();
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setDefaultSectionSize(kRowHeight);
        // The minimum is set as well, because a style's own minimum may be above 20 pixels and
        // would keep the rows taller than preferredContentSize() reckons with.
        table->verticalHeader()->setMinimumSectionSize(kRowHeight);
        table->setShowGrid(false);
        table->setFrameShape(QFrame::NoFrame);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // The pop-over never takes the keyboard, so the list never has focus: its selection shows in the
        // inactive colours, which are made the active ones.
        table->setFocusPolicy(Qt::NoFocus);
        QPalette palette = table->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Window, Qt::transparent);
        for (const auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
            palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
        }
        table->setPalette(palette);
        table->viewport()->setAutoFillBackground(false);
        m_tableView = table.get();
        m_ownedTable = std::move(table);
    }
    return m_tableView;
}

int VQPowerDataContentViewContoller::numberOfRowsInTableView() const {
    return std::visit([](const auto& records) { return static_cast<int>(records.size()); }, m_dataSource);
}

std::optional<std::string> VQPowerDataContentViewContoller::rowText(size_t row) const {
    return std::visit(
        [row](const auto& records) -> std::optional<std::string> {
            // Covers a row past the end and a null record. A negative row, cast to size_t by
            // tableViewForRow(), becomes a huge number and ends here too.
            if (row >= records.size() || !records[row]) {
                return std::nullopt;
            }
            return KQPowerDataWording::singleLinepowerDataInfo(*records[row]);
        },
        m_dataSource);
}

VQPowerDataTableCellView* VQPowerDataContentViewContoller::tableViewForRow(int row) {
    QTableWidget* table = tableView();
    // The static cast holds because cell widgets are set only in this method, and always of this
    // type. A cell found here is used again and only its text is replaced.
    auto* cell = static_cast<VQPowerDataTableCellView*>(table->cellWidget(row, 0));
    if (!cell) {
        auto made = std::make_unique<VQPowerDataTableCellView>();
        made->setIdentifier(kColumnIdentifier);
        cell = made.get();
        table->setCellWidget(row, 0, made.release());  // the table owns its cells
    }
    const auto text = rowText(static_cast<size_t>(row));
    cell->contentLabel()->setText(text ? QString::fromStdString(*text) : QString());
    return cell;
}

QSize VQPowerDataContentViewContoller::preferredContentSize() const {
    // An empty list still gets the height of one row. No records give 20 + 20 = 40 pixels, three
    // give 60 + 20 = 80, and twenty are held to eight rows, 160 + 20 = 180.
    const int rows = std::clamp(numberOfRowsInTableView(), 1, kVisibleRows);
    return QSize(kContentWidth, rows * kRowHeight + 2 * kVerticalInset);
}

void VQPowerDataContentViewContoller::viewDidLoad() {
    QWidget* content = view();
    ViewHelpers::setBackgroundColor(content, ThemeColors::colorWithName("kline-powerDataBG"));
    QTableWidget* table = tableView();
    auto layout = std::make_unique<QVBoxLayout>();
    layout->setContentsMargins(0, kVerticalInset, 0, kVerticalInset);
    layout->setSpacing(0);
    layout->addWidget(table);
    // The layout had no widget when the table was added, so it is this call that makes the content
    // the table's parent. Only after it may m_ownedTable let go: released earlier the table would
    // have no owner, and kept longer it would have two.
    content->setLayout(layout.release());
    static_cast<void>(m_ownedTable.release());  // the view has adopted the table
    layoutSubViews();
    // Sized now, so that the selected row is scrolled to before the pop-over first shows.
    content->layout()->activate();
    const int rows = numberOfRowsInTableView();
    // Checked as a 64-bit value before it is narrowed to int. An index outside the list leaves the
    // table without a selection made here.
    if (m_selectedIndex >= 0 && m_selectedIndex < rows) {
        const int row = static_cast<int>(m_selectedIndex);
        table->clearSelection();
        table->selectRow(row);
        table->scrollTo(table->model()->index(row, 0), QAbstractItemView::PositionAtCenter);
    }
}

void VQPowerDataContentViewContoller::layoutSubViews() {
    QTableWidget* table = tableView();
    const int rows = numberOfRowsInTableView();
    // The rows must exist before cells are put into them. A smaller count also removes the surplus
    // rows together with their cells.
    table->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        table->setRowHeight(row, kRowHeight);
        tableViewForRow(row);
    }
}

}  // namespace kq
