/*
 * Joins a paged quote list to its views and lets each react to the other. Views are made on first
 * request, and making the table also registers the screen as the list's view, so row reloads come
 * back through reloadData(). A selection in the table may first ask the list for rows near the
 * edge, then after a short rest it becomes the list's selected index, from which the grid page and
 * the page buttons are worked out. Appearing starts the refresh timer and a delayed first request;
 * disappearing stops both. The hooks carry what goes beyond the list, such as opening a security
 * or the watchlist.
 */
#include "features/marketlists/ui/PagedQuoteListViewController.h"

#include "features/marketlists/ui/BlockMenuBarView.h"
#include "features/marketlists/ui/KQStockDtailWithMultipleColumnsView.h"
#include "features/marketlists/ui/MarketQuoteTableView.h"
#include "features/marketlists/ui/PagedQuoteListTable.h"
#include "features/marketlists/ui/RemindUserInforView.h"
#include "features/quotecolumns/MarketColumnCatalogue.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/KQUndoManager.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "ui/ImageUtils.h"
#include "ui/KQTableHeaderView.h"
#include "ui/QtOwnership.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"
#include "ui/quotecolumns/QuoteColumnMoves.h"
#include "ui/quotecolumns/QuoteListControls.h"
#include "ui/quotecolumns/QuoteListTabLayout.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace kq {

// The back step of the grid switch: the undo history keeps its target alive, the screen may end first.
struct PagedQuoteListViewController::UndoTarget {
    PagedQuoteListViewController* screen = nullptr;  // cleared by the screen as it ends
    // The int is there because the undo step is registered with an argument, 0, which has no
    // meaning here. A step run after the screen has gone finds a null pointer and does nothing.
    void SetButtonClicked(int /*unused*/) {
        if (screen) {
            screen->SetButtonClicked();
        }
    }
};

namespace {


}  // namespace

// Without a registry given, a default one is made, so m_columns is not null for the table and the
// column hooks. The default hooks capture the user, the registry or the port rather than the
// screen; openStock, addStocksInPortfolio and makeMiniChart stay empty until a host sets them.
PagedQuoteListViewController::PagedQuoteListViewController(
    MarketListKind kind, std::shared_ptr<MarketDataPort> port, PagedQuoteList::Environment environment,
    AppUser& user, std::shared_ptr<const MarketColumnRegistry> columns)
    : m_kind(kind),
      m_user(user),
      m_columns(columns ? std::move(columns) : std::make_shared<const MarketColumnRegistry>()),
      m_undoTarget(std::make_shared<UndoTarget>()) {
    m_undoTarget->screen = this;
    // Must come before the hooks, since the stockName hook takes the port back from the list; the
    // constructor's own port has been moved away by then.
    m_list = PagedQuoteList::create(kind, requirePort(std::move(port), "PagedQuoteListViewController"),
                                    std::move(environment));
    const AppUser* hookUser = &m_user;
    // Asks the user for the codes at each call, so a change of the watchlist shows at the next
    // menu without any refresh here.
    m_hooks.isInPortfolio = [hookUser](const std::string& code) {
        const auto codes = hookUser->portfolioCodes();
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    m_hooks.sameColumnOrder = [columns = m_columns](const std::vector<std::string>& order) {
        return MarketColumnCatalogue(*columns).sameOderAsDefaultOrder(order,
                                                                      AppUserPreference::defaultPreference());
    };
    m_hooks.saveColumnOrder = [](const std::vector<std::string>& order) {
        MarketColumnCatalogue::saveColumnOrder(order, AppUserPreference::defaultPreference());
    };
    // A code the security master does not find gives an empty name, which is then posted as it is.
    m_hooks.stockName = [port = m_list->port()](const std::string& code) {
        const auto row = port->securities().searchStockByCode(code);
        return row ? row->stockName : std::string();
    };
    m_hooks.showSuccess = [](const std::string& text) {
        XQPromptView::showSuccess(QString::fromStdString(text));
    };
}

// Cuts the ways back into the screen before the members and views go: first the undo target, which
// the history may hold longer, then the table and grid callbacks, the event filter and the list's
// view.
PagedQuoteListViewController::~PagedQuoteListViewController() {
    m_undoTarget->screen = nullptr;
    // The views go after this body: nothing they report as they end may reach this screen.
    if (m_table) {
        MarketQuoteTableView* table = m_table->tableView();
        table->shouldSelectRow = nullptr;
        table->onSelectionChanged = nullptr;
        table->onDoubleClick = nullptr;
        table->onReturnKey = nullptr;
        QObject::disconnect(table->headerView(), nullptr, this, nullptr);
        QObject::disconnect(table, nullptr, this, nullptr);
    }
    if (m_gridView) {
        m_gridView->returnNowSelectStockCode = nullptr;
        m_gridView->returnDoubleSelectStockCode = nullptr;
        m_gridView->returnKeyDownSelectStockCode = nullptr;
    }
    // Asked before view(), because there is no filter to remove when the view was never made.
    if (isViewLoaded()) {
        view()->removeEventFilter(this);
    }
    // The view is taken away before the list is told to disappear, so what the list does while
    // closing cannot call a screen half torn down.
    m_list->setView(nullptr);
    // Covers a screen destroyed while still shown, for which viewWillDisappear() has not run; a
    // list already hidden is not told twice.
    if (m_list->isShown()) {
        m_list->viewWillDisappear();
    }
}

// --- Views

BlockMenuBarView* PagedQuoteListViewController::menuView() {
    if (!m_menuView) {
        m_menuView = adoptByParent(std::make_unique<BlockMenuBarView>(m_list->menuView()), view());
    }
    return m_menuView;
}

lists::RemindUserInforView* PagedQuoteListViewController::mRemindUserView() {
    if (!m_remindView) {
        AppUser* user = &m_user;
        // The banner gets a function rather than a value, so it reads the user's data level at the
        // time it asks.
        m_remindView = adoptByParent(
            std::make_unique<lists::RemindUserInforView>([user] { return user->hkAuthority(); }), view());
        QObject::connect(m_remindView->mCloseButton(), &QPushButton::clicked, this,
                         [this] { SetCloseButtonClicked(); });
    }
    return m_remindView;
}

// m_table is set before setUpTable() runs, because the set-up reads it and makes the screen the
// list's view, whose rowsView() is this same pointer.
PagedQuoteListTable* PagedQuoteListViewController::quoteTable() {
    if (!m_table) {
        m_table = adoptByParent(std::make_unique<PagedQuoteListTable>(m_list, m_user, m_columns), view());
        setUpTable();
    }
    return m_table;
}

MarketQuoteTableView* PagedQuoteListViewController::tableView() {
    return quoteTable()->tableView();
}

NSSelectedButton* PagedQuoteListViewController::multiviewButton() {
    if (!m_multiviewButton) {
        auto button = NSSelectedButton::buttonWithNormalBackgroundImage(
            ImageUtils::imageNamed("market_4_map_float"), ImageUtils::imageNamed("market_list_float"));
        // A click leaves the keyboard focus alone; SetButtonClicked() then gives it to the grid or
        // to the table.
        button->setFocusPolicy(Qt::NoFocus);
        button->addTarget([this] { SetButtonClicked(); });
        m_multiviewButton = adoptByParent(std::move(button), view());
    }
    return m_multiviewButton;
}

XQButton* PagedQuoteListViewController::nextViewButton() {
    return pageButtonIn(m_nextViewButton, "下一页", &PagedQuoteList::nextButtonAction);
}

XQButton* PagedQuoteListViewController::prevButton() {
    return pageButtonIn(m_prevButton, "上一页", &PagedQuoteList::prevButtonAction);
}

// The click handler keeps the screen and the turn, not the slot. The page is turned first, because
// the buttons are then enabled from the list's selected index and row count.
XQButton* PagedQuoteListViewController::pageButtonIn(XQButton*& slot, std::string_view key,
                                                     void (PagedQuoteList::*turn)()) {
    if (!slot) {
        slot = adoptByParent(quoteListPageButton(key), view());
        slot->addTarget([this, turn] {
            (*m_list.*turn)();
            updatePageButtons();
        });
    }
    return slot;
}

KQStockDtailWithMultipleColumnsView* PagedQuoteListViewController::gridView() {
    if (!m_gridView) {
        auto grid = std::make_unique<KQStockDtailWithMultipleColumnsView>();
        grid->returnNowSelectStockCode = [this](const std::string& code) { returnNowSelectStockCode(code); };
        grid->returnDoubleSelectStockCode = [this](const std::string& code) {
            returnDoubleSelectStockCode(code);
        };
        // Return in the grid takes the same path as a double click there.
        grid->returnKeyDownSelectStockCode = [this](const std::string& code) {
            returnDoubleSelectStockCode(code);
        };
        // Asked when the cells are made, so a host that sets the hook after the view still gets its charts.
        grid->setChartFactory([this]() -> std::unique_ptr<MultipleColumnsMiniChart> {
            return m_hooks.makeMiniChart ? m_hooks.makeMiniChart() : nullptr;
        });
        // Stays hidden until SetButtonClicked() switches the grid on.
        grid->setHidden(true);
        m_gridView = adoptByParent(std::move(grid), view());
    }
    return m_gridView;
}

// --- Set-up and layout

void PagedQuoteListViewController::addSubViews() {
    m_list->viewDidLoad();
    // Later views lie above earlier ones.
    const bool bannerFirst = m_kind != MarketListKind::HongKong && m_kind != MarketListKind::AShare;
    // For Hong Kong and A-share the menu bar is made before any banner, and A-share makes no
    // banner at all. The other lists make the banner first.
    if (bannerFirst) {
        mRemindUserView();
        menuView();
    } else {
        menuView();
        if (m_kind == MarketListKind::HongKong) {
            mRemindUserView();
        }
    }
    multiviewButton();
    nextViewButton();
    prevButton();
    quoteTable();
    gridView();
    // Raising in turn settles the final stacking whatever the order of making: the banner lowest
    // of these, the table on top, and the grid below them all until SetButtonClicked() raises it.
    // The null test is for A-share, whose banner pointer is empty here.
    for (QWidget* child : std::initializer_list<QWidget*>{m_remindView, m_menuView, m_multiviewButton,
                                                          m_nextViewButton, m_prevButton, m_table}) {
        if (child) {
            child->raise();
        }
    }
    // The US banner has one text, set once here; for the other lists the text comes through
    // setRemindTextValue().
    if (m_kind == MarketListKind::US) {
        mRemindUserView()->SetRemindTextValue(PagedQuoteList::kRemindNoUSRealTime);
    }
    view()->installEventFilter(this);
}

void PagedQuoteListViewController::initialize() {
    addNotification();
    observe(kAddPortfolioNotification, [this](const Notification& note) { onPortfolioChanged(note, true); });
    observe(kRemovePortfolioNotification,
            [this](const Notification& note) { onPortfolioChanged(note, false); });
    observe(kNotificationColumnDidChange, [this](const Notification& note) {
        // The column moves exist once the table has been made; a notice that comes earlier is
        // dropped.
        if (m_columnMoves) {
            m_columnMoves->tableViewColumnDidChanged(note);
        }
    });
    // The banner follows the user's data level (US: the basic-quotes flag), now and at every set.
    const bool usList = m_kind == MarketListKind::US;
    // A-share is left out because remindBarShown() is false for it whatever the user's level. The
    // token is kept in m_userObservers, and the direct call sets the state that holds before the
    // first change.
    if (m_kind != MarketListKind::AShare) {
        m_userObservers.push_back(m_user.addObserver(usList ? "USBMP" : std::string(AppUser::kKeyHkAuthority),
                                                     [this](const Notification&) { authorityChanged(); }));
        authorityChanged();
    }
    updatePageButtons();
}

int PagedQuoteListViewController::menuWidth() const {
    switch (m_kind) {
    case MarketListKind::HongKong: return 1400;
    case MarketListKind::US: return 980;
    case MarketListKind::AShare: return 750;
    case MarketListKind::ShanghaiConnect: return 700;
    case MarketListKind::ShenzhenConnect:
    case MarketListKind::Taiwan: return 600;
    }
    // Reached for a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new kind is not handled.
    return 600;
}

// Needs the flag, an open purchase and the condition of the kind. The flag alone is not enough:
// outside the US list it is true for any nonzero level, while the banner needs exactly the delayed
// one. The two connects further ask that the list's market is 'E'.
bool PagedQuoteListViewController::remindBarShown() const {
    if (!m_isShowRemindUser || !m_user.isOpenPurchase()) {
        return false;
    }
    switch (m_kind) {
    case MarketListKind::HongKong: return m_user.hkAuthority() == AppUser::kHkAuthorityDelayed;
    case MarketListKind::US: return m_user.isUSBMP();
    case MarketListKind::ShanghaiConnect:
    case MarketListKind::ShenzhenConnect:
        return m_user.hkAuthority() == AppUser::kHkAuthorityDelayed && m_list->cMarket() == 'E';
    case MarketListKind::AShare:
    case MarketListKind::Taiwan: return false;
    }
    return false;
}

// Uses the accessors, so a layout makes views that are still lacking. The banner is the exception:
// it is read from the member, or a layout would make one for A-share.
void PagedQuoteListViewController::layoutSubViews() {
    QuoteListTabLayout layout;
    layout.bar = menuView();
    layout.barWidth = menuWidth();
    layout.gridButton = multiviewButton();
    layout.nextButton = nextViewButton();
    layout.prevButton = prevButton();
    layout.banner = m_remindView;
    layout.bannerShown = m_remindView && remindBarShown();
    layout.table = quoteTable();
    layout.grid = gridView();
    layout.layOut(view()->size());
}

// Lays out again at each resize of the root view and then hands the event to the base class
// instead of swallowing it.
bool PagedQuoteListViewController::eventFilter(QObject* watched, QEvent* event) {
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        layoutSubViews();
    }
    return KQBaseViewController::eventFilter(watched, event);
}

// Sets the flag afresh, so a banner the user has closed can come back when the level is set again,
// even to the same value if the user object reports that.
void PagedQuoteListViewController::authorityChanged() {
    m_isShowRemindUser = m_kind == MarketListKind::US ? m_user.isUSBMP() : m_user.hkAuthority() != 0;
    layoutSubViews();
}

// Closing lasts until the next authorityChanged(), which overwrites the flag.
void PagedQuoteListViewController::SetCloseButtonClicked() {
    m_isShowRemindUser = false;
    layoutSubViews();
}

// --- Life cycle

void PagedQuoteListViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    // The list decides how long its first request waits. An earlier request still waiting is
    // cancelled below, so appearing twice in a row does not send two.
    const double delay = m_list->viewWillAppear();
    startTimer();
    OwnerTimers::cancel(m_firstRequest);
    m_firstRequest = OwnerTimers::after(delay, this, [this] {
        // The id is cleared before the request, so it does not go on naming a timer that has
        // already fired.
        m_firstRequest = 0;
        m_list->AfterDelayRequest();
    });
}

void PagedQuoteListViewController::viewDidAppear() {
    KQBaseViewController::viewDidAppear();
    // In grid mode the table stays without focus, or the arrow keys would move in the table behind
    // the grid.
    if (!m_gridMode) {
        tableView()->setFocus();
    }
}

void PagedQuoteListViewController::viewWillDisappear() {
    KQBaseViewController::viewWillDisappear();
    // A first request still waiting would ask for a page the hidden list no longer listens for.
    OwnerTimers::cancel(m_firstRequest);
    m_firstRequest = 0;
    m_list->viewWillDisappear();
    stopTimer();
}

// Stops a running timer first, so repeated calls leave one timer, at the interval of the list's
// profile.
void PagedQuoteListViewController::startTimer() {
    stopTimer();
    m_timer =
        OwnerTimers::every(m_list->profile().refreshInterval, this, [this] { m_list->onUpdateStockTimer(); });
}

void PagedQuoteListViewController::stopTimer() {
    OwnerTimers::cancel(m_timer);
    m_timer = 0;
}

void PagedQuoteListViewController::serverDidReLogin() {
    m_list->serverDidReLogin();
}

void PagedQuoteListViewController::serverDidDisConnected() {
    // The list goes on as it is: the service keeps its channels and opens them again at the log-in.
}

void PagedQuoteListViewController::startRequest() {
    m_list->startRequest();
}

void PagedQuoteListViewController::requestASnapshotData() {
    m_list->requestASnapshotData();
}

// The buttons depend on the selected index and the row count, so they are worked out again after
// the list is emptied.
void PagedQuoteListViewController::clean() {
    m_list->clean();
    updatePageButtons();
}

void PagedQuoteListViewController::selectMarketBlock(const std::string& blockID) {
    m_list->selectMarketBlock(blockID);
    if (m_menuView) {
        m_menuView->refreshState();
    }
}

// --- Table

void PagedQuoteListViewController::setUpTable() {
    // Called from quoteTable() alone, once, right after the table is made. The callbacks set here
    // are the ones the destructor clears.
    MarketQuoteTableView* table = m_table->tableView();
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->shouldSelectRow = [this](int64_t row) { return tableViewShouldSelectRow(row); };
    table->onSelectionChanged = [this](int64_t row) { tableViewSelectionDidChange(row); };
    table->onDoubleClick = [this](int64_t row) { doubletableviewAction(row); };
    table->onReturnKey = [this](int64_t) { insertNewline(); };
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(table, &QWidget::customContextMenuRequested, this, [this, table](const QPoint& point) {
        // The point is in viewport coordinates, as Qt gives it for a scroll area, so it fits
        // rowAt() and the mapping below. Below the last row rowAt() gives -1, which yields a menu
        // with its item disabled.
        const int row = table->rowAt(point.y());
        if (auto menu = contextMenuForClickedRow(row)) {
            menu->exec(table->viewport()->mapToGlobal(point));
        }
    });
    table->headerView()->setSectionsMovable(true);
    // The moves get the screen's hooks and a way to reload; the notices of moves made in other
    // lists reach them through the observer set in initialize().
    m_columnMoves = std::make_unique<QuoteColumnMoves>(
        *table, this, QuoteColumnMoves::screenHooks(*this, m_hooks, [this] { reloadData(); }));
    // The screen shows the list's rows through the table and answers the rest of what the list asks.
    m_list->setView(this);
}

// Null until the table is made. The relay passes the row part of the list's requests to what this
// returns.
PagedListView* PagedQuoteListViewController::rowsView() const {
    return m_table;
}

void PagedQuoteListViewController::reloadData() {
    PagedListViewRelay::reloadData();
    // The list reloads after every choice of board, also those it makes itself.
    if (m_menuView) {
        m_menuView->refreshState();
    }
    // A reload can change the number of rows, and with it whether there is a next page.
    updatePageButtons();
}

// --- Selection

bool PagedQuoteListViewController::rowHasCode(int64_t row) const {
    // The range is tested before the row is read, so -1 or a row past the end gives false. Rows
    // not yet loaded are placeholders with an empty code, and also give false.
    const auto& rows = m_list->rows();
    return row >= 0 && row < static_cast<int64_t>(rows.size()) &&
           !rows[static_cast<size_t>(row)]->itemCode().empty();
}

// Lets any row within the list be selected and, near an edge of the visible rows, asks for data
// ahead. With rows 10 to 29 visible out of 100, selecting row 29 looks at row 31 and may ask for
// 20 rows from 29; selecting row 11 looks at row 9 and may ask for 20 rows from 0. Row 20 asks for
// nothing.
bool PagedQuoteListViewController::tableViewShouldSelectRow(int64_t row) {
    const auto& rows = m_list->rows();
    const auto count = static_cast<int64_t>(rows.size());
    if (row < 0 || row == kNotFound || row >= count) {
        return false;
    }
    const RowRange visible = visibleRowRange();
    // Without a visible range there is no edge to measure from, so the row is accepted and nothing
    // is requested.
    if (visible.location == kNotFound) {
        return true;
    }
    const int64_t first = visible.location;
    const int64_t length = visible.length;
    const int64_t end = first + length;
    std::optional<int64_t> target;
    RowRange range;
    // Tested first, so in a very short table, where a row is near both edges, the downward
    // direction wins. With 31 rows, row 29 would look at row 31, which does not exist, so no
    // target is set.
    if (row >= end - 1) {
        range = {row, length};
        if (row + 2 < count) {
            target = row + 2;
        }
    } else if (row <= first + 1) {
        range = {std::max<int64_t>(0, row - length), length};
        if (row - 2 >= 0) {
            target = row - 2;
        }
    }
    if (target) {
        const auto& record = *rows[static_cast<size_t>(*target)];
        // An empty code or a previous close of zero counts as not loaded. A target already filled
        // sends no request, which keeps steady arrow key movement from asking at each step.
        if (record.itemCode().empty() || record.prvClose() == 0.0f) {
            m_list->startRequestWithRange(range);
        }
    }
    return true;
}

void PagedQuoteListViewController::tableViewSelectionDidChange(int64_t row) {
    // A cleared selection announces nothing and leaves an announcement already waiting in place.
    if (row < 0) {
        return;
    }
    // Only the announcement waits for the selection to rest: the page request of a settling scroll and the
    // first request after appearing still go out, or the rows in view would stay placeholders.
    OwnerTimers::cancel(m_announcement);
    // Each new selection restarts the wait. Passing rows 3, 4 and 5 faster than 0.1 seconds apart
    // announces row 5 alone. The row is checked again when the timer fires, as the list may have
    // changed by then.
    m_announcement = OwnerTimers::after(kAnnounceDelay, this, [this, row] {
        m_announcement = 0;
        delaySelectedWithRow(row);
    });
}

bool PagedQuoteListViewController::isAnnouncementPending() const {
    return m_announcement != 0 && OwnerTimers::isPending(m_announcement);
}

// Also open to the list through PagedListView, so it repeats the range check itself. A row without
// a code is passed over and the former selection stands.
void PagedQuoteListViewController::delaySelectedWithRow(int64_t row) {
    const auto& rows = m_list->rows();
    if (rows.empty() || row < 0 || row >= static_cast<int64_t>(rows.size()) || !rowHasCode(row)) {
        return;
    }
    // The screen may have been hidden while the announcement waited; viewWillDisappear() does not
    // cancel it, so this test is what keeps a hidden list from announcing.
    if (!isViewLoaded() || !view()->window() || !view()->isVisible()) {
        return;
    }
    // Every list keeps the row: the grid opens at it and pages from it.
    m_list->setSelectedIndex(row);
    updatePageButtons();
    const std::string code = rows[static_cast<size_t>(row)]->itemCode();
    // Index and code are both stored before the notification goes out, so an observer that asks
    // the list finds the new selection.
    m_list->setSelectedCode(code);
    postCurrentSelectedStock(code, m_hooks.stockName ? m_hooks.stockName(code) : std::string());
}

void PagedQuoteListViewController::postCurrentSelectedStock(const std::string& code,
                                                            const std::string& name) {
    notificationCenter().post(std::string(kNotificationCurrentSelectedMarketStock), this,
                              {{"stockCode", code}, {"stockName", name}});
}

void PagedQuoteListViewController::setRemindTextValue(int32_t type) {
    mRemindUserView()->SetRemindTextValue(type);
}

// Opens the table's selected row. It serves Return in the table and, through
// returnDoubleSelectStockCode(), the grid as well.
void PagedQuoteListViewController::insertNewline() {
    const int64_t row = selectedRow();
    if (row < 0 || row >= static_cast<int64_t>(m_list->rows().size()) || !m_hooks.openStock) {
        return;
    }
    m_hooks.openStock(m_list->rows(), row);
}

// Takes the clicked row rather than the selection. A click outside the rows, or no openStock hook,
// does nothing.
void PagedQuoteListViewController::doubletableviewAction(int64_t clickedRow) {
    if (clickedRow < 0 || clickedRow >= static_cast<int64_t>(m_list->rows().size()) || !m_hooks.openStock) {
        return;
    }
    m_hooks.openStock(m_list->rows(), clickedRow);
}

std::vector<int64_t> PagedQuoteListViewController::selectedRows() const {
    return m_table ? selectedRowsOf(*m_table->tableView()->selectionModel()) : std::vector<int64_t>{};
}

// The menu has its one item in every case, disabled until a clicked row proves it useful. The
// caller owns the menu.
std::unique_ptr<QMenu> PagedQuoteListViewController::contextMenuForClickedRow(int64_t clickedRow) {
    auto menu = std::make_unique<QMenu>();
    QAction* item = menu->addAction(QString::fromStdString(LocalizedString(kContextMenuTitleKey)));
    item->setEnabled(false);
    if (clickedRow < 0 || clickedRow >= static_cast<int64_t>(m_list->rows().size())) {
        return menu;
    }
    auto selected = selectedRows();
    // A click inside the selection acts on all of it; a click outside replaces it. With rows 2 and
    // 3 selected, clicking 3 keeps both, while clicking 7 leaves 7 alone. The table itself must
    // change too, since menuItemAction() reads its selection again.
    if (std::find(selected.begin(), selected.end(), clickedRow) == selected.end()) {
        selectRow(clickedRow, false);
        selected = {clickedRow};
    }
    bool anyNew = false;
    for (const int64_t row : selected) {
        if (rowHasCode(row)) {
            const std::string& code = m_list->rows()[static_cast<size_t>(row)]->itemCode();
            // One code not yet in the watchlist is enough to enable the item. Without an
            // isInPortfolio hook every code counts as new.
            anyNew = anyNew || !m_hooks.isInPortfolio || !m_hooks.isInPortfolio(code);
        }
    }
    item->setEnabled(anyNew && static_cast<bool>(m_hooks.addStocksInPortfolio));
    QObject::connect(item, &QAction::triggered, this, [this] { menuItemAction(); });
    return menu;
}

// Collects the codes from the selection at the moment of the click, leaving out placeholders.
// Codes already in the watchlist are passed on too; the hook reports whether at least one was
// added, and the prompt follows only then.
void PagedQuoteListViewController::menuItemAction() {
    std::vector<std::string> codes;
    for (const int64_t row : selectedRows()) {
        if (rowHasCode(row)) {
            codes.push_back(m_list->rows()[static_cast<size_t>(row)]->itemCode());
        }
    }
    if (codes.empty() || !m_hooks.addStocksInPortfolio) {
        return;
    }
    if (m_hooks.addStocksInPortfolio(codes) && m_hooks.showSuccess) {
        m_hooks.showSuccess(LocalizedString(kAddedPromptKey));
    }
}

// Redraws the watchlist marks. The notice carries either one code under "info" or several under
// "itemCodeArray"; a non-empty "info" wins and the array is then not read, even if its code is not
// in this list.
void PagedQuoteListViewController::onPortfolioChanged(const Notification& notification, bool added) {
    if (!isViewLoaded() || !view()->isVisible() || !m_table) {
        return;
    }
    const auto& info = notification.userInfo;
    if (info.contains("info") && info["info"].is_string() && !info["info"].get<std::string>().empty()) {
        const int64_t row = m_list->indexOfStockCode(info["info"].get<std::string>());
        if (row != kNotFound) {
            m_table->reloadRows(row, 1);
        }
        return;
    }
    if (!info.contains("itemCodeArray") || !info["itemCodeArray"].is_array()) {
        return;
    }
    const auto& codes = info["itemCodeArray"];
    // A removal of several reloads the whole table, whereas an addition looks up each code and
    // reloads just the rows found.
    if (!added) {
        if (!codes.empty()) {
            m_table->reloadData();
        }
        return;
    }
    for (const auto& code : codes) {
        if (!code.is_string()) {
            continue;
        }
        const int64_t row = m_list->indexOfStockCode(code.get<std::string>());
        if (row != kNotFound) {
            m_table->reloadRows(row, 1);
        }
    }
}

// --- Grid

void PagedQuoteListViewController::updatePageButtons() {
    // Both are needed by reference. While the views are being made one button can exist without
    // the other, and the call then does nothing.
    if (!m_prevButton || !m_nextViewButton) {
        return;
    }
    enableQuoteListPageButtons(*m_prevButton, *m_nextViewButton, m_list->selectedIndex(),
                               static_cast<int64_t>(m_list->rows().size()), PagedQuoteList::kGridPageStep);
}

// Flips the button and takes the mode from it. A click and the back step both come here, so a back
// step simply flips the grid off again.
void PagedQuoteListViewController::SetButtonClicked() {
    NSSelectedButton* button = multiviewButton();
    button->setSelected(!button->isSelected());
    m_gridMode = button->isSelected();
    if (m_gridMode) {
        // Entering leaves a back step in the history. Leaving withdraws it below, or a later back
        // step would switch the grid on again.
        if (m_undoManager) {
            m_undoManager->registerUndoWithTarget(m_undoTarget, &UndoTarget::SetButtonClicked, 0);
        }
        gridView()->setHidden(false);
        gridView()->raise();
        nextViewButton()->setHidden(false);
        prevButton()->setHidden(false);
        updatePageButtons();
        // Returns at once unless m_gridMode is set and the grid exists, so both must be in place
        // before this call.
        changeToMultipleColumnsViewController();
        gridView()->setFocus();
    } else {
        nextViewButton()->setHidden(true);
        prevButton()->setHidden(true);
        gridView()->setHidden(true);
        tableView()->setFocus();
        if (m_undoManager) {
            m_undoManager->unRegisterUndoWithTarget(m_undoTarget.get(), &UndoTarget::SetButtonClicked);
        }
    }
}

// Fills the grid with the page that starts at the selected index, or at row 0 when nothing is
// selected. With a step of 4, index 8 and 10 rows, the page is rows 8 and 9; the end is cut to the
// row count.
void PagedQuoteListViewController::changeToMultipleColumnsViewController() {
    if (!m_gridMode || !m_gridView) {
        return;
    }
    const auto& rows = m_list->rows();
    const int64_t first = std::max<int64_t>(m_list->selectedIndex(), 0);
    const int64_t end =
        std::min<int64_t>(first + PagedQuoteList::kGridPageStep, static_cast<int64_t>(rows.size()));
    std::vector<std::string> codes;
    for (int64_t row = first; row < end; ++row) {
        if (rowHasCode(row)) {
            codes.push_back(rows[static_cast<size_t>(row)]->itemCode());
        }
    }
    // When no row of the page has a code yet, the grid keeps the securities it shows instead of
    // going blank.
    if (!codes.empty()) {
        m_gridView->reFlashNewStockArray(std::move(codes));
    }
    updatePageButtons();
}

// Carries the grid's current cell back to the table. This keeps insertNewline() right for the
// grid, since it opens the table's selected row. A code no longer in the list changes nothing.
void PagedQuoteListViewController::returnNowSelectStockCode(const std::string& code) {
    const int64_t row = m_list->indexOfStockCode(code);
    if (row == kNotFound) {
        return;
    }
    m_list->setSelectedIndex(row);
    selectRow(row, false);
    updatePageButtons();
}

void PagedQuoteListViewController::returnDoubleSelectStockCode(const std::string& /*code*/) {
    // The grid keeps the table's selection on its current cell.
    insertNewline();
}

// --- Columns

std::vector<std::string> PagedQuoteListViewController::columnIdentifiesOfTableView() const {
    // Empty until the table is made, because the column moves are made with it.
    return m_columnMoves ? m_columnMoves->columnIdentifiesOfTableView() : std::vector<std::string>();
}

}  // namespace kq
