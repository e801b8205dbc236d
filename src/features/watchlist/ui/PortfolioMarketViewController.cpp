/*
 * Joins a filterable quote list to a table, a bar of four market tabs, an optional banner and an
 * optional grid of charts. The list holds the rows and fetches their data; this code tells it of
 * scrolling, tab, header and page clicks, and answers what it asks about visible and selected
 * rows. A selected row is announced after a short delay, as a notification with its code and name.
 * Delayed work runs on timers owned by the screen, so one call drops it on disappearing and on
 * destruction. Callbacks that may outlive the screen go through a shared link whose pointer the
 * destructor clears.
 */
#include "features/watchlist/ui/PortfolioMarketViewController.h"

#include "features/quotecolumns/MarketColumnCatalogue.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/KQUndoManager.h"
#include "foundation/Tools.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "platform/MainQueue.h"
#include "ui/ImageUtils.h"
#include "ui/KQTableHeaderView.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/XQButton.h"
#include "ui/quotecolumns/QuoteColumnTable.h"
#include "ui/quotecolumns/QuoteListControls.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>
#include <stdexcept>

namespace kq {

namespace {

constexpr std::string_view kMenuSelectedColorKey = "main-tabSelection";
constexpr std::string_view kMenuNormalColorKey = "g-background2";
constexpr std::string_view kRowNumberColumn = "id";
// The button takes no focus, so a click on it leaves the keyboard with the table or the grid.
std::unique_ptr<XQButton> pageButton(std::string_view key) {
    auto button = quoteListPageButton(key);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

// The screen as calls that may outlive it reach it: the back step of the grid switch, which the undo history
// keeps, and the hop of a rights change to the main queue.
struct PortfolioMarketViewController::Link {
    PortfolioMarketViewController* screen = nullptr;  // cleared by the screen as it ends
    // The parameter receives the 0 given at registration and is ignored. Once the screen has ended
    // the pointer is null and a back step does nothing.
    void SetButtonClicked(int /*unused*/) {
        if (screen) {
            screen->SetButtonClicked();
        }
    }
};

// Lays the views out again whenever the screen's view changes size.
class PortfolioMarketViewController::LayoutFilter : public QObject {
public:
    // addSubViews makes the filter a child of the screen, so the plain pointer carries no
    // ownership.
    explicit LayoutFilter(PortfolioMarketViewController* screen) : m_screen(screen) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            m_screen->layoutSubViews();
        }
        // False lets the event go on to the view itself; the filter only listens.
        return false;
    }

private:
    PortfolioMarketViewController* m_screen;
};

// Sets the column-order saver and the delete question. The constructor fills in stockName and
// sameColumnOrder when they are empty.
PortfolioMarketViewController::Hooks PortfolioMarketViewController::defaultHooks() {
    Hooks hooks;
    hooks.saveColumnOrder = [](const std::vector<std::string>& order) {
        MarketColumnCatalogue::saveColumnOrder(order, AppUserPreference::defaultPreference());
    };
    hooks.confirm = [](const std::string& message, const std::string& title) {
        // Only the answer 1 counts as confirmed; any other result means no.
        return Tools::showAlertWithWarnMsg(message, title, LocalizedString("确定"),
                                           LocalizedString("取消")) == 1;
    };
    return hooks;
}

// The order here is the order of the tabs: addSubViews numbers its items from it, and
// tabButtonViewClickedAtIndex uses the clicked index to look a title up in it again.
const std::vector<std::string_view>& PortfolioMarketViewController::menuTitles() {
    static const std::vector<std::string_view> titles = {
        PortfolioMarketList::kTitleAll, PortfolioMarketList::kTitleHongKong, PortfolioMarketList::kTitleUS,
        PortfolioMarketList::kTitleMainland};
    return titles;
}

// A null list throws std::invalid_argument; a null registry is replaced by a default-made one.
// m_cells refers to *m_columns and m_rights takes the port out of m_list, so the class must
// declare those two members before the ones that use them, as C++ initialises members in
// declaration order.
PortfolioMarketViewController::PortfolioMarketViewController(
    Hooks hooks, std::shared_ptr<PortfolioMarketList> list, AppUser& user,
    std::shared_ptr<const MarketColumnRegistry> columns)
    : m_hooks(std::move(hooks)),
      m_user(user),
      m_list(list ? std::move(list)
                  : throw std::invalid_argument("PortfolioMarketViewController needs its list")),
      m_columns(columns ? std::move(columns) : std::make_shared<const MarketColumnRegistry>()),
      m_cells(*m_columns),
      m_link(std::make_shared<Link>()),
      m_rights(m_user, m_list->port()) {
    m_link->screen = this;
    if (!m_hooks.stockName) {
        // The fallback captures the port and not the screen. A code the security master does not
        // find gives an empty name.
        m_hooks.stockName = [port = m_list->port()](const std::string& code) {
            const auto row = port->securities().searchStockByCode(code);
            return row ? row->stockName : std::string();
        };
    }
    if (!m_hooks.sameColumnOrder) {
        // Capturing the shared registry keeps it alive for as long as the hook exists.
        m_hooks.sameColumnOrder = [columns = m_columns](const std::vector<std::string>& order) {
            return MarketColumnCatalogue(*columns).sameOderAsDefaultOrder(
                order, AppUserPreference::defaultPreference());
        };
    }
    // The context holds plain pointers to the user and to this object's own m_rights, so it must
    // not be used after the screen has gone.
    m_context.user = &m_user;
    m_context.rights = &m_rights;
    // An unknown code gives nullopt, which stays distinct from a known security whose type is an
    // empty string.
    m_context.securityType = [port = m_list->port()](const std::string& code) -> std::optional<std::string> {
        const auto row = port->securities().searchStockByCode(code);
        return row ? std::optional<std::string>(row->SecurityType) : std::nullopt;
    };
    // The user's codes are read afresh at each call, so a cell filled after a code was added or
    // removed shows the new state without the context being rebuilt.
    m_context.isInPortfolio = [signedIn = &m_user](const std::string& code) {
        const auto codes = signedIn->portfolioCodes();
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
}

PortfolioMarketViewController::~PortfolioMarketViewController() {
    // The ways back into the screen are cut first: the link, the observers, the timers, then the
    // grid and banner callbacks that capture this. Only then are the views taken apart.
    m_link->screen = nullptr;
    m_userObservers.clear();
    OwnerTimers::cancelAll(this);
    if (m_grid) {
        m_grid->returnNowSelectStockCode = nullptr;
        m_grid->returnDoubleSelectStockCode = nullptr;
        m_grid->returnKeyDownSelectStockCode = nullptr;
    }
    if (m_remindView) {
        m_remindView->closeAction = nullptr;
    }
    // The list is shared and may live on, so it must forget this view before the table goes. With
    // the view cleared first, the viewWillDisappear that follows can no longer reach the table
    // through it.
    m_list->setView(nullptr);
    m_list->viewWillDisappear();
    if (m_menuView) {
        m_menuView->setDelegate(nullptr);
    }
    // The table asks this screen for its rows until it is gone, also while its window closes: it goes first.
    m_columnMoves.reset();
    // The local pointer deletes the table as the function returns, when m_table is already null. A
    // call that arrives during the deletion therefore finds no table in visibleRows, reloadData or
    // selectedRow and ends there.
    std::unique_ptr<QuoteTableView> table(m_table);
    m_table = nullptr;
}

// --- Views

void PortfolioMarketViewController::addSubViews() {
    QWidget* root = view();
    m_menuView = adoptByParent(std::make_unique<PortfolioTabButtonView>(), root);
    std::vector<PortfolioTabButtonViewItem> items;
    // Tags count up from kFirstMenuTag in title order, and only the item with that first tag
    // starts selected.
    int64_t tag = kFirstMenuTag;
    for (const auto title : menuTitles()) {
        PortfolioTabButtonViewItem item;
        item.title = LocalizedString(std::string(title));
        // The identifier keeps the untranslated title, so it stays the same whatever language the
        // label is shown in.
        item.identifier = std::string(title);
        item.tag = tag;
        item.selected = tag == kFirstMenuTag;
        item.enable = true;
        item.selectedBGColor = ThemeColors::colorWithName(kMenuSelectedColorKey);
        item.normalBGColor = ThemeColors::colorWithName(kMenuNormalColorKey);
        items.push_back(std::move(item));
        ++tag;
    }
    m_menuView->addTabButtonViewItems(items);
    // The first entry shows selected from the start; a click on it reports nothing new.
    m_menuView->selectTabButtonAtIndex(0);
    // Set after the first entry was selected, so that this initial selection cannot reach
    // tabButtonViewClickedAtIndex and start a filter.
    m_menuView->setDelegate(this);

    auto multiview = NSSelectedButton::buttonWithNormalBackgroundImage(
        ImageUtils::imageNamed("market_4_map_float"), ImageUtils::imageNamed("market_list_float"));
    multiview->setFocusPolicy(Qt::NoFocus);
    multiview->addTarget([this] { SetButtonClicked(); });
    m_multiviewButton = adoptByParent(std::move(multiview), root);
    m_nextViewButton = adoptByParent(pageButton("下一页"), root);
    m_nextViewButton->addTarget([this] { m_list->nextButtonAction(); });
    m_prevButton = adoptByParent(pageButton("上一页"), root);
    m_prevButton->addTarget([this] { m_list->prevButtonAction(); });
    if (m_hooks.makeRemindView) {
        m_remindView = m_hooks.makeRemindView();
    }
    if (m_remindView) {
        m_remindView->view()->setParent(root);
        m_remindView->view()->setHidden(true);
        m_remindView->closeAction = [this] { SetCloseButtonClicked(); };
    }

    m_table = adoptByParent(std::make_unique<QuoteTableView>(this), root);
    // Several rows can be selected at once; the delete entry of the context menu works on all of
    // them.
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    reloadColumns();
    m_table->onHeaderClicked = [this](int logical) { headerClicked(logical); };
    m_table->shouldSelectRow = [this](int64_t row) { return shouldSelectRow(row); };
    m_table->onSelectionChanged = [this](int64_t row) {
        // A cleared selection announces nothing and leaves the calls already waiting as they are.
        if (row < 0) {
            return;
        }
        // Of selection changes in quick succession only the last is announced.
        for (const auto id : m_delayedCalls) {
            OwnerTimers::cancel(id);
        }
        m_delayedCalls.clear();
        OwnerTimers::cancel(m_scrollRequest);
        delaySelectedWithRow(row);
    };
    m_table->onDoubleClick = [this](int64_t row) { openRow(row); };
    m_table->onReturnKey = [this](int64_t row) { openRow(row); };
    m_table->headerView()->setSectionsMovable(true);
    m_columnMoves = std::make_unique<QuoteColumnMoves>(
        *m_table, this, QuoteColumnMoves::screenHooks(*this, m_hooks, [this] { reloadData(); }));
    // The signal comes for every step of a scroll; scrollViewDidScroll reduces the steps to one
    // request.
    QObject::connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this,
                     [this](int) { scrollViewDidScroll(); });
    // Qt emits customContextMenuRequested only under this policy.
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        // For a scroll area Qt gives the point in viewport coordinates, which is what rowAt
        // expects and why the global position is mapped from the viewport. Below the last row
        // rowAt gives -1, and the menu then opens with its entry disabled.
        if (auto menu = contextMenuForClickedRow(m_table->rowAt(point.y()))) {
            menu->exec(m_table->viewport()->mapToGlobal(point));
        }
    });

    if (m_hooks.makeGrid) {
        m_grid = m_hooks.makeGrid();
    }
    if (m_grid) {
        m_grid->view()->setParent(root);
        m_grid->view()->setHidden(true);
        // A single click hands its code to the list. A double click and Return ignore the reported
        // code and open the row selected in the table.
        m_grid->returnNowSelectStockCode = [this](const std::string& code) {
            m_list->returnNowSelectStockCode(code);
        };
        m_grid->returnDoubleSelectStockCode = [this](const std::string&) { returnDoubleSelectStockCode(); };
        m_grid->returnKeyDownSelectStockCode = [this](const std::string&) { returnDoubleSelectStockCode(); };
    } else {
        // Without a grid there is nothing to switch to.
        m_multiviewButton->setHidden(true);
    }
    root->installEventFilter(adoptByParent(std::make_unique<LayoutFilter>(this), this));
}

void PortfolioMarketViewController::layoutSubViews() {
    // The menu bar is the first view addSubViews makes, so without it there is nothing to lay out
    // yet.
    if (!m_menuView) {
        return;
    }
    QuoteListTabLayout layout;
    layout.bar = m_menuView;
    layout.barWidth = kMenuWidth;
    layout.gridButton = m_multiviewButton;
    layout.nextButton = m_nextViewButton;
    layout.prevButton = m_prevButton;
    // Banner and grid are optional: the layout gets null for one that was not made, and a missing
    // banner is also never marked as shown.
    layout.banner = m_remindView ? m_remindView->view() : nullptr;
    layout.bannerShown = m_remindView && remindBarShown();
    layout.table = m_table;
    layout.grid = m_grid ? m_grid->view() : nullptr;
    layout.layOut(view()->size());
}

void PortfolioMarketViewController::initialize() {
    // From here on the list can call back into the screen; the destructor takes the view away
    // again.
    m_list->setView(this);
    addNotification();
    observe(kNotificationLogout, [this](const Notification&) { m_list->logoutAction(); });
    observe(kAddPortfolioNotification, [this](const Notification&) { m_list->addStockToPortfolio(); });
    observe(kRemovePortfolioNotification,
            [this](const Notification& note) { removeStockFromPortfolio(note); });
    observe(kNotificationColumnDidChange, [this](const Notification& note) {
        if (m_columnMoves) {
            m_columnMoves->tableViewColumnDidChanged(note);
        }
    });
    // The banner follows the user's Hong Kong data level: the value now, and every later setting of it.
    // It may be set off the main thread: the layout waits for the main queue.
    std::weak_ptr<Link> link = m_link;
    // The observer holds the link only weakly and touches the screen only in the block run by the
    // main queue. An expired link or a cleared screen pointer there means the screen has ended,
    // and the change is dropped.
    m_userObservers.push_back(
        m_user.addObserver(std::string(AppUser::kKeyHkAuthority), [link](const Notification&) {
            MainQueue::shared().async([link] {
                if (const auto target = link.lock(); target && target->screen) {
                    target->screen->authorityChanged();
                }
            });
        }));
    authorityChanged();
    selectedIndexDidChange();
}

void PortfolioMarketViewController::reloadColumns() {
    m_table->setColumns(quoteTableColumns(*m_columns));
}

// --- Life cycle

void PortfolioMarketViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    m_list->viewWillAppear();
    m_updateStockTimer = OwnerTimers::every(PortfolioMarketList::kRefreshInterval, this,
                                            [this] { m_list->onUpdateStockTimer(); });
    m_list->setSelectFirst(true);
    // With rows still there from the last appearance only their quotes are requested; an empty
    // table needs the list's full start request. The two cases wait for different delays.
    if (visibleRows().length > 0) {
        m_delayedCalls.push_back(OwnerTimers::after(kFirstRequestDelayWithRows, this,
                                                    [this] { m_list->requestTestSnapshotData(); }));
    } else {
        m_delayedCalls.push_back(OwnerTimers::after(kFirstRequestDelayEmpty, this, [this] {
            // Set once more right before the request, so that a change of the flag during the
            // delay does not count.
            m_list->setSelectFirst(true);
            m_list->startRequest();
        }));
    }
}

void PortfolioMarketViewController::viewDidAppear() {
    KQBaseViewController::viewDidAppear();
    // The keyboard goes to the table, as on the other lists: left without a taker, it would fall to the
    // search field and open quick search's pop-over.
    if (m_gridMode && m_grid) {
        m_grid->view()->setFocus();
    } else {
        m_table->setFocus();
    }
}

void PortfolioMarketViewController::viewWillDisappear() {
    KQBaseViewController::viewWillDisappear();
    m_list->viewWillDisappear();
    // The timer and every delayed call go; rows, sort and filter stay for the next appearance.
    OwnerTimers::cancelAll(this);
    // The cancelled timers' ids are forgotten as well, so that a later cancel does not name a
    // timer that is already gone.
    m_updateStockTimer = 0;
    m_scrollRequest = 0;
    m_delayedCalls.clear();
}

// --- What the list asks of the table

PortfolioMarketListView::RowRange PortfolioMarketViewController::visibleRows() const {
    if (!m_table) {
        return {};
    }
    const auto range = m_table->rowsInVisibleRect();
    // The table's "not found" marker is turned into an empty range here, so callers need to look
    // only at the length and never meet the marker.
    if (range.location == QuoteTableView::kNotFound) {
        return {};
    }
    return {range.location, range.length};
}

void PortfolioMarketViewController::reloadData() {
    if (m_table) {
        m_table->reloadData();
    }
}

void PortfolioMarketViewController::reloadRows(int64_t first, int64_t count) {
    // A push changes a row or two: the table repaints the cells whose contents changed, not the viewport.
    if (m_table) {
        m_table->refreshRows(first, count);
    }
}

void PortfolioMarketViewController::scrollRowToVisible(int64_t row) {
    // Rows outside the list are ignored, as the list may have become shorter since the caller
    // worked out the number.
    if (m_table && row >= 0 && row < numberOfRows()) {
        m_table->scrollTo(m_table->model()->index(static_cast<int>(row), 0));
    }
}

int64_t PortfolioMarketViewController::selectedRow() const { return m_table ? m_table->selectedRow() : -1; }

void PortfolioMarketViewController::selectRow(int64_t row) {
    if (m_table && row >= 0 && row < numberOfRows()) {
        // Several rows may be selected in this mode; clearing first leaves exactly the one asked
        // for.
        m_table->clearSelection();
        m_table->selectRow(static_cast<int>(row));
    }
}

void PortfolioMarketViewController::delaySelectedWithRow(int64_t row) {
    // The row number is captured, not its code. announceRow looks the row up when the delay is
    // over, so after a re-sort it announces the security that stands there by then.
    m_delayedCalls.push_back(OwnerTimers::after(kSelectionDelay, this, [this, row] { announceRow(row); }));
}

double PortfolioMarketViewController::mainWindowHeight() const {
    const QWidget* top = m_table ? m_table->window() : nullptr;
    // A table without a parent is its own window, which is no main window: the height is then 0.
    // Otherwise it includes the window's frame.
    return top && top != m_table ? top->frameGeometry().height() : 0;
}

void PortfolioMarketViewController::announceRow(int64_t row) {
    const auto& rows = m_list->rows();
    // The rows may have shrunk and the screen may have been hidden during the delay, so both are
    // checked at this point and not when the call is scheduled.
    if (row < 0 || row >= static_cast<int64_t>(rows.size()) || !view()->isVisible()) {
        return;
    }
    const std::string& code = rows[static_cast<size_t>(row)]->itemCode();
    // A row that is not loaded yet has no code and is not announced; m_selectedCode keeps its
    // previous value.
    if (code.empty()) {
        return;
    }
    m_selectedCode = code;
    const std::string name = m_hooks.stockName ? m_hooks.stockName(code) : std::string();
    notificationCenter().post(std::string(kNotificationCurrentSelectedMarketStock), nullptr,
                              {{"stockCode", code}, {"stockName", name}});
}

void PortfolioMarketViewController::openRow(int64_t row) {
    // Without an openStock hook a double click or Return does nothing.
    if (row < 0 || row >= numberOfRows() || !m_hooks.openStock) {
        return;
    }
    m_hooks.openStock(m_list->rows(), row);
}

// Refuses only rows outside the list. Its other work is a side effect: a selection close to an
// edge of the visible part loads the neighbouring page, so that moving on with the arrow keys
// finds rows with data.
bool PortfolioMarketViewController::shouldSelectRow(int64_t row) {
    const int64_t count = numberOfRows();
    if (row < 0 || row >= count) {
        return false;
    }
    const RowRange visible = visibleRows();
    const int64_t first = visible.location;
    const int64_t shown = visible.length;
    std::optional<RowRange> request;
    std::optional<int64_t> lookAhead;
    // With rows 10 to 29 visible, first is 10 and shown is 20. Selecting row 29 meets 29 >= 10 +
    // 20 - 1, so the request is 20 rows from 29 and row 31 is the one examined. If the visible
    // part is so short that both edges match, this lower one wins.
    if (row >= first + shown - 1) {
        request = RowRange{row, shown};
        if (row + 2 < count) {
            lookAhead = row + 2;
        }
    } else if (row <= first + 1) {
        // With the same 20 rows visible, selecting row 11 meets 11 <= 10 + 1. The start would be
        // 11 - 20 = -9 and is held at 0, so rows 0 to 19 are requested if row 9 lacks data.
        request = RowRange{std::max<int64_t>(0, row - shown), shown};
        if (row >= 2) {
            lookAhead = row - 2;
        }
    }
    // Within two rows of the list's end or start there is no row to examine, and nothing is
    // requested.
    if (lookAhead) {
        const auto& next = *m_list->rows()[static_cast<size_t>(*lookAhead)];
        // The row two steps on is not loaded yet: fetch the page beyond the selection.
        if (next.itemCode().empty() || next.prvClose() == 0) {
            m_list->requestTestSnapshotDataWithRange(*request);
        }
    }
    return true;
}

int64_t PortfolioMarketViewController::numberOfRows() const {
    return static_cast<int64_t>(m_list->rows().size());
}

void PortfolioMarketViewController::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                         const std::string& identifier, int64_t row) {
    const auto& rows = m_list->rows();
    // The table may still ask for a row the list has just dropped; the cell is then left as it is.
    if (row < 0 || row >= static_cast<int64_t>(rows.size())) {
        return;
    }
    fillQuoteCell(cell, m_cells.updateQuartzCell(identifier, *rows[static_cast<size_t>(row)], row, false, 0,
                                                 m_context));
}

// --- Filter, sorting and columns

void PortfolioMarketViewController::tabButtonViewClickedAtIndex(PortfolioTabButtonView*, int64_t index) {
    const auto& titles = menuTitles();
    if (index < 0 || index >= static_cast<int64_t>(titles.size())) {
        return;
    }
    // The list is given the untranslated title, not the label on the tab, so filtering does not
    // depend on the language.
    m_list->GetMarkSockInfor(std::string(titles[static_cast<size_t>(index)]));
}

void PortfolioMarketViewController::headerClicked(int logicalIndex) {
    const std::string identifier = m_table->columnIdentifier(logicalIndex);
    // The row number is a position and not a value of the security, so its header does not sort.
    if (identifier == kRowNumberColumn) {
        return;
    }
    m_list->tableViewDidClickTableColumn(
        identifier, MarketColumnCatalogue(*m_columns).sortIDOfColumnIdentifier(identifier));
    // The mark is set after the list has handled the click, because isASC must give the direction
    // that results from it.
    markSortedColumn(*m_table, identifier, m_list->isASC());
}

std::vector<std::string> PortfolioMarketViewController::columnIdentifiesOfTableView() const {
    return m_columnMoves ? m_columnMoves->columnIdentifiesOfTableView() : std::vector<std::string>();
}

// --- Scrolling and the store

void PortfolioMarketViewController::scrollViewDidScroll() {
    // Each scroll step cancels the waiting call and starts the delay anew, so the request goes out
    // only once scrolling has paused.
    OwnerTimers::cancel(m_scrollRequest);
    m_scrollRequest = OwnerTimers::after(kScrollRequestDelay, this, [this] {
        const RowRange visible = visibleRows();
        // Scrolling down and back before the delay ends leaves the same rows in view, and no
        // request is sent.
        if (visible == m_oldRange) {
            return;
        }
        m_oldRange = visible;
        m_list->requestTestSnapshotData();
    });
}

void PortfolioMarketViewController::removeStockFromPortfolio(const Notification& notification) {
    const auto& info = notification.userInfo;
    std::optional<std::string> code;
    std::vector<std::string> codes;
    // A single code under "info" takes precedence over "itemCodeArray". Types are tested before
    // reading: entries that are not strings are skipped, and a notification with neither key
    // passes on no code and an empty list.
    if (info.contains("info") && info["info"].is_string()) {
        code = info["info"].get<std::string>();
    } else if (info.contains("itemCodeArray") && info["itemCodeArray"].is_array()) {
        for (const auto& entry : info["itemCodeArray"]) {
            if (entry.is_string()) {
                codes.push_back(entry.get<std::string>());
            }
        }
    }
    m_list->removeStockFromPortfolio(code, codes);
}

// --- Deleting from the context menu

std::vector<int64_t> PortfolioMarketViewController::selectedRows() const {
    return m_table ? selectedRowsOf(*m_table->selectionModel()) : std::vector<int64_t>{};
}

std::unique_ptr<QMenu> PortfolioMarketViewController::contextMenuForClickedRow(int64_t clickedRow) {
    // The store account of an edition that sells nothing gets no menu at all.
    if (m_user.isMacAppStoreSpecialAccount() && !m_user.isOpenPurchase()) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>();
    QAction* item = menu->addAction(QString::fromStdString(LocalizedString(std::string(kDeleteMenuTitle))));
    item->setData(static_cast<int>(kDeleteMenuTag));
    // A click beside the rows still gets the menu, but the entry is disabled and has no action
    // connected.
    if (clickedRow < 0 || clickedRow >= numberOfRows()) {
        item->setEnabled(false);
        return menu;
    }
    // A right click on a row outside the selection deletes that row alone; on a selected row, the selection.
    const auto selected = selectedRows();
    // The selection is adjusted before the menu opens, so menuItemAction needs no clicked row and
    // simply works on what is selected.
    if (std::find(selected.begin(), selected.end(), clickedRow) == selected.end()) {
        selectRow(clickedRow);
    }
    QObject::connect(item, &QAction::triggered, this, [this] { menuItemAction(); });
    return menu;
}

void PortfolioMarketViewController::menuItemAction() {
    const auto rows = selectedRows();
    if (rows.empty()) {
        return;
    }
    // The question counts the codes the list returns for the rows, so three codes put a 3 between
    // the two halves of the message.
    const auto codes = m_list->codesOfRows(rows);
    const std::string message =
        LocalizedString("确定删除这") + std::to_string(codes.size()) + LocalizedString("项吗？");
    // Without a confirm hook nothing is deleted.
    if (!m_hooks.confirm || !m_hooks.confirm(message, LocalizedString(std::string(kDeleteMenuTitle)))) {
        return;
    }
    // The question was modal: rows that went meanwhile are skipped by the list.
    m_list->deleteRows(selectedRows());
}

// --- Banner

bool PortfolioMarketViewController::remindBarShown() const {
    // All three must hold: the delayed data level, a banner not closed since the level was last
    // set, and an edition with purchases open.
    return m_user.hkAuthority() == AppUser::kHkAuthorityDelayed && m_isShowRemindUser &&
           m_user.isOpenPurchase();
}

void PortfolioMarketViewController::authorityChanged() {
    // Every setting other than 0 shows the banner again, also one the user closed.
    m_isShowRemindUser = m_user.hkAuthority() != 0;
    // The layout reads remindBarShown again, which is how a changed flag reaches the screen.
    layoutSubViews();
}

void PortfolioMarketViewController::SetCloseButtonClicked() {
    // The banner stays closed until authorityChanged sets the flag again.
    m_isShowRemindUser = false;
    layoutSubViews();
}

void PortfolioMarketViewController::setRemindTextValue(int32_t type) {
    if (m_remindView) {
        m_remindView->SetRemindTextValue(type);
    }
}

// --- Grid

void PortfolioMarketViewController::SetButtonClicked() {
    if (!m_grid || !m_multiviewButton) {
        return;
    }
    // The button's selected state is the switch and m_gridMode follows it. Each call toggles, so
    // the back step, which calls the same method through the link, turns an open grid off.
    m_multiviewButton->setSelected(!m_multiviewButton->isSelected());
    m_gridMode = m_multiviewButton->isSelected();
    if (m_gridMode) {
        // The back navigation turns the grid off again.
        if (m_undoManager) {
            // The link is registered as the target and not the screen, because the history may
            // keep its entry longer than the screen lives.
            m_undoManager->registerUndoWithTarget(m_link, &Link::SetButtonClicked, 0);
        }
        m_grid->view()->setHidden(false);
        // The table is not hidden in grid mode; the grid has to be raised to lie above it.
        m_grid->view()->raise();
        m_nextViewButton->setHidden(false);
        m_prevButton->setHidden(false);
        // The page buttons are enabled or disabled for the current position as they appear, before
        // the grid is filled.
        selectedIndexDidChange();
        changeToMultipleColumnsViewController();
        m_grid->view()->setFocus();
    } else {
        m_nextViewButton->setHidden(true);
        m_prevButton->setHidden(true);
        m_grid->view()->setHidden(true);
        m_table->setFocus();
        if (m_undoManager) {
            // The back step is withdrawn when the grid closes; left in the history, it would
            // toggle the grid on again.
            m_undoManager->unRegisterUndoWithTarget(m_link.get(), &Link::SetButtonClicked);
        }
    }
}

void PortfolioMarketViewController::changeToMultipleColumnsViewController() {
    if (!m_gridMode || !m_grid) {
        return;
    }
    auto codes = m_list->codesOfGridPage();
    // An empty page is not passed on, so the grid keeps the securities it already shows.
    if (!codes.empty()) {
        m_grid->reFlashNewStockArray(std::move(codes));
    }
}

void PortfolioMarketViewController::selectedIndexDidChange() {
    if (!m_prevButton || !m_nextViewButton) {
        return;
    }
    // The rows are counted now; a change of the rows alone leaves the buttons as they are.
    enableQuoteListPageButtons(*m_prevButton, *m_nextViewButton, m_list->selectedIndex(), numberOfRows(),
                               PortfolioMarketList::kGridPageStep);
}

// Without a selected row selectedRow gives -1, which openRow turns away.
void PortfolioMarketViewController::returnDoubleSelectStockCode() {
    // The grid keeps the table's selection on its current stock: that row opens.
    openRow(selectedRow());
}

}  // namespace kq
