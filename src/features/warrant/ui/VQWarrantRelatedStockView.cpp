/*
 * Ties the list of related contracts in a table to the feed that loads, sorts and updates it. The
 * feed owns the rows; the view gives it callbacks to ask which rows are in view and to redraw the
 * table or single cells, and reports header clicks, selection and scrolling back to it. A table
 * row number is an index into the feed's rows, and a column number an index into m_identifiers.
 * The list can change between events, so handlers check their indexes before use. The destructor
 * stops the feed and removes the callbacks, as others may still hold it.
 */
#include "features/warrant/ui/VQWarrantRelatedStockView.h"

#include "features/warrant/core/VQWarrantColumns.h"
#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "features/warrant/core/WarrantRelatedFeed.h"
#include "features/warrant/ui/WarrantTableCells.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kq {

VQWarrantRelatedStockView::VQWarrantRelatedStockView(int type, std::shared_ptr<MarketDataPort> port,
                                                     QWidget* parent, std::shared_ptr<Clock> clock)
    : QWidget(parent),
      m_identifiers(VQWarrantColumns::relatedStockIdentifiersOfPage(type)),
      m_feed(WarrantRelatedFeed::create(type, std::move(port), std::move(clock))) {
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName("g-background2"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFixedHeight(kTitleHeight);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(VQWarrantColumns::kAppColorKey));
    m_title->setPalette(palette);
    layout->addWidget(m_title);
    m_table = new QTableWidget(this);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The page gives the list the keyboard when it is asked to (focus), and Return opens the selected row.
    m_table->setFocusPolicy(Qt::StrongFocus);
    m_table->horizontalHeader()->setSectionsClickable(true);
    WarrantTableCells::setColumns(*m_table,
                                  VQWarrantColumns::relatedStockColumnsOfIdentifiers(m_identifiers));
    layout->addWidget(m_table, 1);

    // These callbacks use m_table, so they are handed to the feed once the table and its columns
    // exist.
    WarrantRelatedFeed::View view;
    view.visibleRows = [this] {
        // A first row of -1 with a count of 0 tells the feed that no row is in view.
        WarrantRelatedFeed::Range range{-1, 0};
        const int first = m_table->rowAt(0);
        if (first < 0) {
            return range;
        }
        // Rows cut off at either edge count as visible. With 24 pixel rows, a 240 pixel viewport
        // scrolled to the top gives rows 0 to 9, a count of 10. With just three rows the bottom
        // pixel lies below the list, rowAt gives -1, and the last row becomes 2, a count of 3.
        int last = m_table->rowAt(m_table->viewport()->height() - 1);
        if (last < 0) {
            last = m_table->rowCount() - 1;
        }
        range.first = first;
        range.count = last - first + 1;
        return range;
    };
    // A height function that has been set wins over the height of the window this view sits in.
    // Either is read at each call, so resizing needs no notice.
    view.mainWindowHeight = [this] {
        if (m_mainWindowHeight) {
            return m_mainWindowHeight();
        }
        const QWidget* top = window();
        return top ? static_cast<double>(top->height()) : 0.0;
    };
    view.reloadData = [this] { reloadData(); };
    view.reloadCells = [this](size_t row, const std::vector<std::string_view>& ids) {
        reloadCells(row, ids);
    };
    m_feed->setView(std::move(view));

    QObject::connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column < 0 || static_cast<size_t>(column) >= m_identifiers.size()) {
            return;
        }
        // The sort column is copied, not referenced, because clickColumn may change it. The list
        // goes back to the top if the column or the direction really changed; a click that leaves
        // both as they were keeps the scroll position.
        const std::string sortBefore = m_feed->rows().sortColumn();
        const bool ascBefore = m_feed->rows().isASC();
        m_feed->clickColumn(m_identifiers[static_cast<size_t>(column)]);
        if (sortBefore != m_feed->rows().sortColumn() || ascBefore != m_feed->rows().isASC()) {
            m_table->scrollToTop();
        }
    });
    QObject::connect(m_table, &QTableWidget::cellClicked, this, [this](int row, int column) {
        const auto& rows = m_feed->rows().rows();
        if (row < 0 || static_cast<size_t>(row) >= rows.size() || column < 0 ||
            static_cast<size_t>(column) >= m_identifiers.size()) {
            return;
        }
        // Clicks in other columns do nothing here beyond the table's own selection.
        if (m_identifiers[static_cast<size_t>(column)] == WarrantRelatedRows::kDetailColumn && m_target) {
            m_target(rows[static_cast<size_t>(row)]);
        }
    });
    // Mouse and keyboard moves both arrive here. The row is -1 when the table loses its current
    // cell, and it is passed on unchecked. The title holds the position, so it is redrawn when
    // selectRow returns true.
    QObject::connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (m_feed->selectRow(row)) {
            showTitle();
        }
    });
    QObject::connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openRow(row); });
    // Key presses go to the focused table, not to this widget, so Return has to be caught on its
    // way there.
    m_table->installEventFilter(this);
    // A dragged scroll bar brackets its scroll; wheel steps come alone.
    QScrollBar* bar = m_table->verticalScrollBar();
    QObject::connect(bar, &QScrollBar::sliderPressed, this,
                     [this] { m_feed->scrollViewWillStartLiveScroll(); });
    QObject::connect(bar, &QScrollBar::sliderReleased, this,
                     [this] { m_feed->scrollViewDidEndLiveScroll(); });
    // The bar also reports moves made by code, such as scrollToTop after a new sort, so the feed
    // hears of those as scroll steps too.
    QObject::connect(bar, &QScrollBar::valueChanged, this,
                     [this](int) { m_feed->scrollViewDidLiveScroll(); });
}

// Stopping comes first, then the callbacks that capture this view are cleared, since the shared
// feed may live on.
VQWarrantRelatedStockView::~VQWarrantRelatedStockView() {
    m_feed->stop();
    m_feed->setView({});
}

bool VQWarrantRelatedStockView::eventFilter(QObject* watched, QEvent* event) {
    // Return and the keypad's Enter are treated alike. Both are consumed even when nothing opens,
    // so the table does not handle them as well.
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return with no row selected does nothing.
            if (!m_table->selectionModel()->selectedRows().isEmpty()) {
                openRow(m_table->currentRow());
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The index passed on is a place in the filtered quote list, not the row number. If rows 0 and 2
// have quotes and row 1 has none, opening row 2 passes two quotes and index 1. Opening row 1 finds
// no quote with its code and does nothing.
void VQWarrantRelatedStockView::openRow(int row) {
    const auto& rows = m_feed->rows().rows();
    if (row < 0 || static_cast<size_t>(row) >= rows.size() || !rows[static_cast<size_t>(row)] ||
        !m_openStock) {
        return;
    }
    const std::string& code = rows[static_cast<size_t>(row)]->stockCode();
    if (code.empty()) {
        return;
    }
    // Rows no page has filled yet have no quote to page through.
    std::vector<std::shared_ptr<SnapShotInternet>> snapShots;
    for (const auto& model : rows) {
        if (model && model->snapShot()) {
            snapShots.push_back(model->snapShot());
        }
    }
    // The search goes by code; if a code occurs twice, the first quote with it is chosen.
    const auto found = std::find_if(snapShots.begin(), snapShots.end(),
                                    [&code](const auto& snapShot) { return snapShot->itemCode() == code; });
    if (found != snapShots.end()) {
        m_openStock(snapShots, found - snapShots.begin());
    }
}

// The prefix is kept because the title is rebuilt from it whenever the selection or the rows
// change.
void VQWarrantRelatedStockView::setTitle(std::string prefix) {
    m_titlePrefix = std::move(prefix);
    showTitle();
}

// Setting an empty function brings back the fallback to the window's own height.
void VQWarrantRelatedStockView::setMainWindowHeight(std::function<double()> height) {
    m_mainWindowHeight = std::move(height);
}

void VQWarrantRelatedStockView::showTitle() {
    m_title->setText(QString::fromStdString(m_feed->rows().title(m_titlePrefix)));
}

void VQWarrantRelatedStockView::reloadData() {
    const auto& rows = m_feed->rows().rows();
    // Resizing and reselecting would emit currentCellChanged, and the handler would report that to
    // the feed as a move by the user. With the table's signals blocked the feed's selection
    // stands, which is why the title is refreshed by hand at the end.
    const QSignalBlocker blocker(m_table);
    m_table->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        fillRow(row);
    }
    // The selection is restored from the feed's rows, not from the table. A position past the end
    // is skipped, as with 0 in an empty list.
    const int selected = static_cast<int>(m_feed->rows().selectedRow());
    if (selected < static_cast<int>(rows.size())) {
        m_table->selectRow(selected);
    }
    showTitle();
}

void VQWarrantRelatedStockView::fillRow(int row) {
    reloadCells(static_cast<size_t>(row), {});
}

// An empty identifier list redraws the whole row, which is how fillRow uses it. The row is checked
// against both the feed's list and the table, since their lengths can differ until reloadData has
// resized the table.
void VQWarrantRelatedStockView::reloadCells(size_t row, const std::vector<std::string_view>& identifiers) {
    const auto& rows = m_feed->rows().rows();
    if (row >= rows.size() || static_cast<int>(row) >= m_table->rowCount()) {
        return;
    }
    const auto& model = rows[row];
    const auto& ids = identifiers;
    const auto fillOne = [&](size_t column) {
        // Existing items are reused, so an update leaves the selection and the scroll position
        // alone.
        auto* item = m_table->item(static_cast<int>(row), static_cast<int>(column));
        if (!item) {
            item = new QTableWidgetItem;
            m_table->setItem(static_cast<int>(row), static_cast<int>(column), item);
        }
        VQWarrantColumns::Cell cell;
        VQWarrantColumns::updateQuartzCellView(cell, m_identifiers[column], *model, true, {});
        // A row no page has filled yet shows its code alone.
        if (!model->snapShot() && m_identifiers[column] == "code") {
            cell.text = ReportBase::getRemovePrefixStockCode(model->stockCode());
        }
        WarrantTableCells::apply(*item, cell);
    };
    if (ids.empty()) {
        for (size_t column = 0; column < m_identifiers.size(); ++column) {
            fillOne(column);
        }
        return;
    }
    // An identifier without a column on this page is passed over.
    for (const std::string_view id : ids) {
        const auto found = std::find(m_identifiers.begin(), m_identifiers.end(), id);
        if (found != m_identifiers.end()) {
            fillOne(static_cast<size_t>(found - m_identifiers.begin()));
        }
    }
}

}  // namespace kq
