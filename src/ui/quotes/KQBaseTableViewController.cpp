/*
 * Gives table screens their common machinery: it makes the table and its bottom line, builds
 * columns from columnIdentifyArray, and passes clicks, selection and keys to hooks after checking
 * them. Scrolling leads through a short delay to makeRequestRange and, when the range has changed,
 * to startRequest. Push channels run on two separate paths, codes held and released by name in
 * m_channels and codes that follow the visible rows in m_channelFeed. Table and line are made on
 * first use, and delayed work is tied to this object through OwnerTimers.
 */
#include "ui/quotes/KQBaseTableViewController.h"

#include "foundation/AppSetting.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/port/RequirePort.h"
#include "marketdata/quotes/QuoteRowFeed.h"
#include "ui/KQMyScroller.h"
#include "ui/KQTableHeaderView.h"
#include "ui/QtOwnership.h"
#include "ui/controls/KQLineView.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

bool contains(const std::vector<std::string>& codes, const std::string& code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Keeps the table and the bottom line laid out over the screen's view.
class EdgeLayout : public QObject {
public:
    // Lays out once at the start, since the view may already have its size and send no resize
    // event.
    EdgeLayout(QWidget* view, QWidget* table, QWidget* line) : m_view(view), m_table(table), m_line(line) {
        view->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_view && event->type() == QEvent::Resize) {
            apply();
        }
        // False lets the view handle its resize event as well.
        return false;
    }

private:
    void apply() {
        const int width = m_view->width();
        const int height = m_view->height();
        // The table's top sits one point above the view's, hiding its own top edge line.
        if (m_table) {
            // The extra point of height makes up for the shift: at height 400 the table runs from
            // -1 for 401 points and still ends at the view's bottom.
            m_table->setGeometry(0, -1, width, height + 1);
        }
        if (m_line) {
            m_line->setGeometry(0, height - KQBaseTableViewController::kLineHeight, width,
                                KQBaseTableViewController::kLineHeight);
        }
    }

    QWidget* m_view;
    // Cleared by Qt when the widget ends. The controller's destructor deletes the table before the
    // view, and a resize after that must not reach it.
    QPointer<QWidget> m_table;
    QPointer<QWidget> m_line;
};

}  // namespace

// Leaves m_port empty, so port() has nothing to give until one is set. The token's deleter does
// nothing: the token stands for this object without owning it.
KQBaseTableViewController::KQBaseTableViewController() : m_senderToken(this, [](void*) {}) {}

KQBaseTableViewController::KQBaseTableViewController(std::shared_ptr<QuotesPort> port)
    : m_port(requirePort(std::move(port), "KQBaseTableViewController")), m_senderToken(this, [](void*) {}) {}

KQBaseTableViewController::~KQBaseTableViewController() {
    // The timers' callbacks hold this, so they are cancelled before anything is taken apart.
    OwnerTimers::cancelAll(this);
    // The table reads its rows from this controller, whose part of the object ends here: the table ends
    // first, before the view that holds it.
    if (m_tableView) {
        // Deleted at the end of this block; Qt then takes the table off its parent's child list,
        // so the view does not delete it again.
        std::unique_ptr<QuoteTableView> table(m_tableView.data());
    }
}

std::shared_ptr<QuotesPort> KQBaseTableViewController::port() const {
    return requirePort(m_port, "KQBaseTableViewController");
}

QuoteTableView* KQBaseTableViewController::tableView() {
    // Asked for before the check below: view() can run the set-up, which calls tableView() itself.
    // In the other order a second table would replace the first in m_tableView.
    QWidget* parent = view();  // the set-up may make the table itself
    if (!m_tableView) {
        m_tableView = adoptByParent(std::make_unique<QuoteTableView>(this), parent);
        m_tableView->onHeaderClicked = [this](int logical) { tableViewDidClickTableColumn(logical); };
        m_tableView->shouldSelectRow = [this](int64_t row) { return tableViewShouldSelectRow(row); };
        m_tableView->onSelectionChanged = [this](int64_t row) { tableViewSelectionDidChange(row); };
        m_tableView->onDoubleClick = [this](int64_t row) { tableViewDoubleAction(row); };
        m_tableView->onReturnKey = [this](int64_t row) { insertNewline(row); };
        // The dark skins' thin bars keep the table's background behind them.
        if (AppSetting::defaultSetting().skinType() >= AppSetting::kSkinBlack) {
            auto vertical = std::make_unique<KQMyScroller>(Qt::Vertical);
            vertical->setLightKnob(true);
            m_tableView->setVerticalScrollBar(adoptByParent(std::move(vertical), m_tableView.data()));
            auto horizontal = std::make_unique<KQMyScroller>(Qt::Horizontal);
            horizontal->setLightKnob(true);
            m_tableView->setHorizontalScrollBar(adoptByParent(std::move(horizontal), m_tableView.data()));
        }
    }
    return m_tableView;
}

KQLineView* KQBaseTableViewController::lineView() {
    QWidget* parent = view();
    if (!m_lineView) {
        m_lineView = adoptByParent(std::make_unique<KQLineView>(), parent);
    }
    return m_lineView;
}

void KQBaseTableViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    // Read once, when the view loads; setting incrementalRequest later connects nothing.
    if (incrementalRequest) {
        watchLiveScroll();
    }
}

void KQBaseTableViewController::addSubViews() {
    tableView();
    lineView()->raise();  // the line lies above the table
}

void KQBaseTableViewController::layoutSubViews() {
    // Owned by the view, so the layout goes on for as long as the view lives.
    adoptByParent(std::make_unique<EdgeLayout>(view(), tableView(), lineView()), view());
}

void KQBaseTableViewController::initialize() {
    initTableView();
}

void KQBaseTableViewController::initTableView() {
    std::vector<TableColumn> columns;
    columns.reserve(columnIdentifyArray.size());
    for (const std::string& identifier : columnIdentifyArray) {
        columns.push_back(m_tableColumnWithIdentifier(identifier));
    }
    tableView()->setColumns(std::move(columns));
    // columnSortable lets the user drag columns and also admits a default sort mark; sorting by
    // click depends on sortable instead.
    tableView()->horizontalHeader()->setSectionsMovable(columnSortable);
}

TableColumn KQBaseTableViewController::m_tableColumnWithIdentifier(const std::string& identifier) {
    TableColumn column;
    column.identifier = identifier;
    // The hook sets the width that the limits below start from. Its returned string becomes the
    // title, replacing one it wrote into column, and limits it sets are overwritten too.
    column.title = tableColumnConfigWithIdentifier(identifier, column);
    column.maxWidth = column.width + fElasticity;
    column.minWidth = column.width - fElasticity;
    // A width of 60 with an elasticity of 20 gives 40 to 80. A width of 15 would give -5, so the
    // smaller reduction is tried, and the fixed fallback serves if that is not above zero either.
    if (column.minWidth <= 0) {
        column.minWidth = column.width - kMinimumWidthReduction;
    }
    if (column.minWidth <= 0) {
        column.minWidth = kFallbackMinimumWidth;
    }
    return column;
}

QString KQBaseTableViewController::tableColumnConfigWithIdentifier(const std::string& /*identifier*/,
                                                                   TableColumn& /*column*/) {
    // The base has no columns of its own: the title is empty and the column keeps its default
    // width.
    return {};
}

void KQBaseTableViewController::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                     const std::string& /*identifier*/, int64_t /*row*/) {
    // Placeholder text for a screen that does not override this. The length is passed because a
    // string view need not end in a zero.
    cell.setString(QString::fromUtf8(kTestCellText.data(), static_cast<qsizetype>(kTestCellText.size())));
}

void KQBaseTableViewController::focusTableView() {
    tableView()->setFocus(Qt::OtherFocusReason);
}

void KQBaseTableViewController::reloadDataKeepingSelection() {
    tableView()->reloadDataKeepingSelection();
}

// --- Sorting

void KQBaseTableViewController::setDescOrAscInTableColumn(TableColumn& column) {
    // Shows the column's ascending flag as its arrow. Marks on other columns stay, so a caller
    // that changes the sort column clears them first.
    column.indicator =
        column.ascending ? TableColumn::Indicator::Ascending : TableColumn::Indicator::Descending;
    tableView()->headerView()->viewport()->update();
}

void KQBaseTableViewController::setDefaultSortableColumnWithIdentifier(const std::string& identifier) {
    setDefaultSortableColumnWithIdentifier(identifier, false);
}

void KQBaseTableViewController::setDefaultSortableColumnWithIdentifier(const std::string& identifier,
                                                                       bool isAsc) {
    if (!columnSortable) {
        return;
    }
    // Sets mark and direction without calling the sort hook. As the next click flips the flag, a
    // column set to descending here turns ascending at its first click.
    if (TableColumn* column = tableView()->column(identifier)) {
        column->ascending = isAsc;
        setDescOrAscInTableColumn(*column);
    }
}

void KQBaseTableViewController::tableViewDidClickTableColumn(int logicalIndex) {
    // The index is logical, not visual, so a dragged column is still found.
    TableColumn* clicked = tableView()->headerView()->column(logicalIndex);
    if (!sortable || !clicked || contains(exceptSortableArray, clicked->identifier)) {
        return;
    }
    for (TableColumn& column : tableView()->headerView()->mutableColumns()) {
        if (&column != clicked) {
            column.indicator = TableColumn::Indicator::None;
            // Reset to true because a click flips the flag before use: after sorting by another
            // column, the first click on this one gives descending, the second ascending.
            column.ascending = true;
        }
    }
    clicked->ascending = !clicked->ascending;
    setDescOrAscInTableColumn(*clicked);
    const std::string identifier = clicked->identifier;  // the hook may rebuild the columns
    sortWithTableColumnIdentifier(identifier, clicked->ascending);
}

// --- Rows

bool KQBaseTableViewController::tableViewShouldSelectRow(int64_t row) {
    if (!isItemRow(row)) {
        return false;
    }
    const RowRange visible = tableView()->rowsInVisibleRect();
    const int64_t first = visible.location == QuoteTableView::kNotFound ? 0 : visible.location;
    // With 20 rows visible from row 10, choosing 11 to 29 asks for nothing, while 10 or 30 does.
    // The row may be selected in either case.
    if (row <= first || row >= first + visible.length) {
        // The table is about to scroll: the rows it brings in need their data.
        OwnerTimers::cancel(m_pendingSelectRequest);
        // Replaces the request still waiting, so running through rows quickly ends in one request.
        // It calls startRequest directly, without the comparison with m_oldRange.
        m_pendingSelectRequest = OwnerTimers::after(kRequestDelay, this, [this] { startRequest(); });
    }
    return true;
}

void KQBaseTableViewController::tableViewSelectionDidChange(int64_t row) {
    // Selection, double click and Return each pass this test, so a row number that is no item goes
    // no further.
    if (isItemRow(row)) {
        tableViewSelectionDidChangeAtRow(row);
    }
}

void KQBaseTableViewController::tableViewDoubleAction(int64_t row) {
    if (isItemRow(row)) {
        tableViewDoubleActionAtRow(row);
    }
}

void KQBaseTableViewController::insertNewline(int64_t row) {
    if (isItemRow(row)) {
        onReturnKeyDownOfRow(row);
    }
}

// --- Visible rows

KQBaseTableViewController::RowRange KQBaseTableViewController::makeRequestRange() {
    RowRange range = tableView()->rowsInVisibleRect();
    if (range.location == QuoteTableView::kNotFound) {
        range.location = 0;
    }
    // A table with no visible rows yet still asks for a first batch.
    if (range.location == 0 && range.length == 0) {
        range.length = kInitialRequestLength;
    }
    // Capped at the item count, not at what is left after the location.
    range.length = std::min(range.length, numberOfRows());
    return range;
}

void KQBaseTableViewController::p_startRequest() {
    const RowRange range = makeRequestRange();
    // Scrolling that ends on the same rows sends nothing. Data needed again for an unchanged range
    // has to come from a direct startRequest.
    if (range != m_oldRange) {
        m_oldRange = range;
        startRequest();
    }
}

void KQBaseTableViewController::scrollViewDidScroll() {
    // Each scroll event restarts the delay, so the request goes out once scrolling has paused for
    // kRequestDelay.
    OwnerTimers::cancel(m_pendingRequest);
    m_pendingRequest = OwnerTimers::after(kRequestDelay, this, [this] {
        // Zero marks that nothing is waiting, before the request runs and may cause further
        // scrolling.
        m_pendingRequest = 0;
        p_startRequest();
    });
}

void KQBaseTableViewController::scrollViewWillStartLiveScroll() {
    m_willScroll = true;
}

void KQBaseTableViewController::scrollViewDidLiveScroll() {
    // While the slider is held, value changes are passed over and its release makes the one
    // request. Wheel and keyboard scrolling press no slider, so they take the delayed path at
    // once.
    if (!m_willScroll) {
        scrollViewDidScroll();
    }
}

void KQBaseTableViewController::scrollViewDidEndLiveScroll() {
    scrollViewDidScroll();
    m_willScroll = false;
}

void KQBaseTableViewController::watchLiveScroll() {
    // Connected to the bar the table has now. tableView() has already put in the dark skins' bar;
    // a bar exchanged later would be deleted together with these connections.
    QScrollBar* bar = tableView()->verticalScrollBar();
    QObject::connect(bar, &QScrollBar::sliderPressed, this, [this] { scrollViewWillStartLiveScroll(); });
    QObject::connect(bar, &QScrollBar::valueChanged, this, [this] { scrollViewDidLiveScroll(); });
    QObject::connect(bar, &QScrollBar::sliderReleased, this, [this] { scrollViewDidEndLiveScroll(); });
}

// --- Refresh timer

void KQBaseTableViewController::startTimer() {
    // Stopping first keeps a second call from leaving two timers running. A new timeInterval
    // counts from the next start.
    stopTimer();
    m_timer = OwnerTimers::every(timeInterval, this, [this] { onTimer(); });
}

void KQBaseTableViewController::stopTimer() {
    OwnerTimers::cancel(m_timer);
    m_timer = 0;
}

// --- Push channels

void KQBaseTableViewController::subscribChannelWithStockCodes(const std::vector<std::string>& codes) {
    if (codes.empty()) return;
    // These codes stay held until released by name; closeAllChannel does not touch them.
    m_channels.hold(*port(), codes, channelType);
}

void KQBaseTableViewController::unSubscribChannelWithStockCodes(const std::vector<std::string>& codes) {
    m_channels.release(codes);
}

QuoteRowFeed& KQBaseTableViewController::channelFeed() {
    // The feed keeps the channel type it opened with until its channels are closed, so that a change of type
    // meanwhile closes what was opened, not a channel nobody holds.
    if (!m_channelFeed || (m_channelFeed->channelCodes().empty() && m_channelFeedType != channelType)) {
        m_channelFeed = std::make_unique<QuoteRowFeed>(QuoteRowFeed::Interest{channelType, {}}, nullptr);
        m_channelFeed->setPorts(QuoteRowFeed::portsOf(*port()));
        m_channelFeedType = channelType;
    }
    return *m_channelFeed;
}

void KQBaseTableViewController::updateChannelWithStockCodes(const std::vector<std::string>& codes) {
    // An empty list leaves the open channels as they are, so a moment without visible rows drops
    // nothing; closeAllChannel is the way to close them.
    if (codes.empty()) {
        return;
    }
    channelFeed().followVisibleCodes(codes);
}

void KQBaseTableViewController::closeAllChannel() {
    if (m_channelFeed) {
        m_channelFeed->closeAllChannels();
    }
}

const std::vector<std::string>& KQBaseTableViewController::subscribeItemCodes() const {
    // Static, so the returned reference has something lasting to refer to while there is no feed.
    static const std::vector<std::string> kNone;
    return m_channelFeed ? m_channelFeed->channelCodes() : kNone;
}

std::vector<std::string> KQBaseTableViewController::getVisibleCellsStockCode(
    const std::function<std::optional<std::string>(int64_t row)>& codeOfRow) {
    std::vector<std::string> codes;
    const RowRange range = tableView()->rowsInVisibleRect();
    const int64_t items = numberOfRows();
    // A range that runs past the items gives no codes at all, not a shortened list: with 30 items,
    // 15 rows from row 20 yield nothing.
    if (!codeOfRow || range.location == QuoteTableView::kNotFound || range.length <= 0 ||
        range.location >= items || range.location + range.length > items) {
        return codes;
    }
    for (int64_t row = range.location; row < range.location + range.length; ++row) {
        std::optional<std::string> code = codeOfRow(row);
        // Rows without a code are left out, so a place in the result is not an offset from the
        // first visible row.
        if (code && !code->empty()) {
            codes.push_back(std::move(*code));
        }
    }
    return codes;
}

}  // namespace kq
