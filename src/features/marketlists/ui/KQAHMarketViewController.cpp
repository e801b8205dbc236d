/*
 * Shows paired H and A shares in a table with prices, changes and the premium, under an optional
 * quote-rights banner. AHPremiumList holds the rows and does the sorting and requesting; this
 * controller turns rows into cells and passes on header clicks, selections and timer ticks.
 * addSubViews() has to come before initialize(), which marks the sort column in the table's
 * header. Appearing subscribes, requests and starts the timer, and disappearing stops the timer
 * and unsubscribes. A system reset empties the list and later reads it again.
 */
#include "features/marketlists/ui/KQAHMarketViewController.h"

#include "features/marketlists/ui/PagedQuoteListViewController.h"
#include "features/marketlists/ui/RemindUserInforView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/FloatText.h"
#include "marketdata/model/records/RecAH.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "ui/KQTableHeaderView.h"
#include "ui/QtOwnership.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace kq {

namespace {

// The identifier ties a column to its sort order and to its branch in updateQuartzCellView(), so a
// change there must be made in both places. The title key is looked up through LocalizedString().
struct ColumnSpec {
    std::string_view identifier;
    std::string_view titleKey;
    double width;
    Qt::Alignment alignment;
};

// How far a column may be dragged from its base width, in either direction.
constexpr double kElasticity = 50;
constexpr uint64_t kLangEnglish = 3;

// Column6 and column10 share one title key, so columns must be told apart by identifier and not by
// title.
const std::array<ColumnSpec, 11>& columnSpecs() {
    static const std::array<ColumnSpec, 11> specs = {{
        {"column1", "序号", 50, Qt::AlignHCenter | Qt::AlignVCenter},
        {"column2", "名称", 120, Qt::AlignLeft | Qt::AlignVCenter},
        {"column3", "H股", 100, Qt::AlignRight | Qt::AlignVCenter},
        {"column4", "昨收(HKD)", 100, Qt::AlignRight | Qt::AlignVCenter},
        {"column5", "现价(HKD)", 100, Qt::AlignRight | Qt::AlignVCenter},
        {"column6", "涨幅", 100, Qt::AlignRight | Qt::AlignVCenter},
        {"column7", "A股", 100, Qt::AlignRight | Qt::AlignVCenter},
        {"column8", "昨收(RMB)", 100, Qt::AlignRight | Qt::AlignVCenter},
        {"column9", "现价(RMB)", 100, Qt::AlignRight | Qt::AlignVCenter},
        {"column10", "涨幅", 100, Qt::AlignRight | Qt::AlignVCenter},
        {"column11", "溢价%", 100, Qt::AlignRight | Qt::AlignVCenter},
    }};
    return specs;
}

// A price of exactly 0 means there is none to show and is drawn as a dash.
std::string priceText(float price, const std::string& code) {
    return price == 0 ? "-" : ReportBase::formatPrice(price, code);
}

// The change is a fraction: 0.0123 is shown as 1.23%. The zero case also catches negative zero,
// which would otherwise be able to show a minus sign.
std::string changeText(float change) {
    return change == 0 ? "0.00%" : FloatText::fixed(change * 100, 2) + "%";
}

}  // namespace

KQAHMarketViewController::KQAHMarketViewController(std::shared_ptr<MarketDataPort> port,
                                                   const KQCBlock_AHReader* reader, AppUser& user,
                                                   const AppSetting& setting)
    : m_user(user), m_setting(setting) {
    // The hook copies the shared pointer, which keeps the port alive for later name lookups. It
    // must be built before the port is moved into the list below, or it would capture an empty
    // pointer. An unknown code gives an empty name.
    m_hooks.stockName = [port](const std::string& code) {
        const auto row = port->securities().searchStockByCode(code);
        return row ? row->stockName : std::string();
    };
    m_list = AHPremiumList::create(std::move(port), reader);
}

// The table is a child of the view and is not owned by this object, so its callbacks, which
// capture this, are cleared before the controller goes.
KQAHMarketViewController::~KQAHMarketViewController() {
    if (m_table) {
        m_table->onHeaderClicked = nullptr;
        m_table->onSelectionChanged = nullptr;
        m_table->onDoubleClick = nullptr;
        m_table->onReturnKey = nullptr;
    }
    if (isViewLoaded()) {
        view()->removeEventFilter(this);
    }
    m_list->unsubscribe();
}

// Creates the table on first use, so callers may ask for it in any order. The view owns it and
// m_table only points to it.
QuoteTableView* KQAHMarketViewController::tableView() {
    if (!m_table) {
        m_table = adoptByParent(std::make_unique<QuoteTableView>(this), view());
    }
    return m_table;
}

lists::RemindUserInforView* KQAHMarketViewController::mRemindUserView() {
    if (!m_banner) {
        m_banner = adoptByParent(std::make_unique<lists::RemindUserInforView>(), view());
        m_banner->textLabel()->setText(QString::fromStdString(LocalizedString(kBannerTextKey)));
        QObject::connect(m_banner->mCloseButton(), &QPushButton::clicked, this,
                         [this] { SetCloseButtonClicked(); });
        // The banner starts hidden; from then on layoutSubViews() decides its visibility from
        // m_bannerShown.
        m_banner->setHidden(true);
    }
    return m_banner;
}

void KQAHMarketViewController::addSubViews() {
    QuoteTableView* table = tableView();
    const bool english = m_setting.lang() == kLangEnglish;
    std::vector<TableColumn> columns;
    for (const auto& layout : columnSpecs()) {
        TableColumn column;
        column.identifier = layout.identifier;
        column.title = layout.identifier == "column7" && english
                           ? QStringLiteral("A-share")
                           : QString::fromStdString(LocalizedString(layout.titleKey));
        column.width = layout.width;
        // Falls back to a smaller margin where the full one would leave nothing: a width of 50
        // gives 50 - 50 = 0, so the minimum is 50 - 20 = 30, while 100 gives 50 and 120 gives 70.
        column.minWidth = layout.width - kElasticity > 0 ? layout.width - kElasticity : layout.width - 20;
        column.maxWidth = layout.width + kElasticity;
        column.headerAlignment = layout.alignment;
        columns.push_back(std::move(column));
    }
    table->setColumns(std::move(columns));
    // The header reports a column index, but sorting and marking work with identifiers, so it is
    // translated here.
    table->onHeaderClicked = [this, table](int logical) { headerClicked(table->columnIdentifier(logical)); };
    table->onSelectionChanged = [this](int64_t row) { selectionChanged(row); };
    table->onDoubleClick = [this](int64_t row) { open(row); };
    table->onReturnKey = [this](int64_t row) { open(row); };
    // Called for its side effect: layoutSubViews() places the banner only if it already exists.
    mRemindUserView();
    // The list asks for the range through this callback when it needs it, so scrolling does not
    // have to be reported. A location of -1 with length 0 stands for no visible rows.
    m_list->setVisibleRange([this] {
        const auto range = m_table->rowsInVisibleRect();
        return range.location == QuoteTableView::kNotFound
                   ? AHPremiumList::Range{-1, 0}
                   : AHPremiumList::Range{range.location, range.length};
    });
    m_list->setRowsChanged([this] { m_table->reloadDataKeepingSelection(); });
    // The view is a separate widget, so its resizes reach this controller only through the filter.
    view()->installEventFilter(this);
}

// Sets the first state: header mark, rows, selection, then observers. The mark is set here because
// the list does not touch the header itself.
void KQAHMarketViewController::initialize() {
    markSortColumn(std::string(AHPremiumList::kDefaultSortColumn), true);
    m_list->readAHStock();
    if (!m_list->rows().empty()) {
        TableHelpers::selectRow(m_table, 0);
    }
    addNotification();
    m_userObservers.push_back(m_user.addObserver(std::string(AppUser::kKeyHkAuthority),
                                                 [this](const Notification&) { authorityChanged(); }));
    // The observer reports only later changes, so the current authority is applied once by hand.
    authorityChanged();
}

void KQAHMarketViewController::layoutSubViews() {
    QWidget* root = view();
    const int top = m_bannerShown ? kBannerHeight : 0;
    if (m_banner) {
        m_banner->setGeometry(0, 0, root->width(), kBannerHeight);
        m_banner->setVisible(m_bannerShown);
    }
    // The table gets what the banner leaves. The lower bound of 0 covers a view shorter than the
    // banner, which would otherwise give a negative height.
    tableView()->setGeometry(0, top, root->width(), std::max(root->height() - top, 0));
}

bool KQAHMarketViewController::eventFilter(QObject* watched, QEvent* event) {
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        layoutSubViews();
    }
    // The resize is passed on to the base class, not consumed, so the view still handles it
    // itself.
    return KQBaseViewController::eventFilter(watched, event);
}

// Works out the banner again from the user's rights: it shows for anything but real-time
// authority. Where purchase is not open, the flag keeps its value and only the layout is redone.
void KQAHMarketViewController::authorityChanged() {
    // The banner only where quote packages are offered.
    if (m_user.isOpenPurchase()) {
        m_bannerShown = m_user.hkAuthority() != AppUser::kHkAuthorityRealTime;
    }
    layoutSubViews();
}

// Closing clears only the current flag and is not remembered, so the next authority change can
// bring the banner back.
void KQAHMarketViewController::SetCloseButtonClicked() {
    if (m_user.isOpenPurchase()) {
        m_bannerShown = false;
    }
    layoutSubViews();
}

void KQAHMarketViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    m_list->subscribe();
    // The first request goes out at once; otherwise the rows would wait a whole timer interval for
    // data.
    m_list->startRequest();
    startTimer();
}

void KQAHMarketViewController::viewDidAppear() {
    KQBaseViewController::viewDidAppear();
    // Key presses go to the focused widget, so this lets the Return key open a stock without a
    // click in the table first.
    tableView()->setFocus();
}

void KQAHMarketViewController::viewWillDisappear() {
    KQBaseViewController::viewWillDisappear();
    stopTimer();
    m_list->unsubscribe();
    m_list->forgetAnnouncement();
}

void KQAHMarketViewController::startTimer() {
    // A start can come while a timer is running, for example after a new login on screen. Stopping
    // first keeps it to one timer and begins a full new interval.
    stopTimer();
    m_timer = OwnerTimers::every(AHPremiumList::kTimerInterval, this, [this] { m_list->onTimer(); });
}

void KQAHMarketViewController::stopTimer() {
    OwnerTimers::cancel(m_timer);
    // Zero stands for no timer, so a second stop does not act on an old id.
    m_timer = 0;
}

// Changes only the header's look and the remembered column; callers sort the list themselves.
// Other columns lose their arrow but keep their ascending flag, which headerClicked() ignores
// unless the column is the current one.
void KQAHMarketViewController::markSortColumn(const std::string& identifier, bool ascending) {
    m_sortColumn = identifier;
    for (auto& column : tableView()->headerView()->mutableColumns()) {
        const bool sorted = column.identifier == identifier;
        if (sorted) {
            column.ascending = ascending;
        }
        column.indicator = !sorted     ? TableColumn::Indicator::None
                           : ascending ? TableColumn::Indicator::Ascending
                                       : TableColumn::Indicator::Descending;
    }
    // The columns were edited in place, so the header has to be told to repaint.
    tableView()->headerView()->viewport()->update();
}

void KQAHMarketViewController::headerClicked(const std::string& identifier) {
    // A column sorts descending first; each further click on it turns the direction round.
    const TableColumn* column = tableView()->column(identifier);
    // Read before markSortColumn() overwrites both the current column and its flag. Clicking
    // column6 while column5 is sorted gives false, descending; a second click turns that false
    // into true, ascending; going back to column5 starts at descending again.
    const bool ascending = identifier == m_sortColumn && column ? !column->ascending : false;
    markSortColumn(identifier, ascending);
    m_list->sortWithTableColumnIdentifier(identifier, ascending);
    scheduleSortRequest();
}

// Each call drops the pending request and restarts the delay, so the request goes out only after
// the clicks have paused and carries the last order chosen.
void KQAHMarketViewController::scheduleSortRequest() {
    // Quick clicks send one request.
    OwnerTimers::cancel(m_sortRequest);
    m_sortRequest = OwnerTimers::after(AHPremiumList::kSortRequestDelay, this, [this] {
        // The timer has fired, so its id is cleared before the next click tries to cancel it.
        m_sortRequest = 0;
        m_list->startRequest();
    });
}

// Tells the rest of the program which stock is selected, but only while the view is visible, so a
// row selected in a hidden list posts nothing. The list decides through announceRow() whether
// there is a code to announce.
void KQAHMarketViewController::selectionChanged(int64_t row) {
    if (!isViewLoaded() || !view()->isVisible()) {
        return;
    }
    const auto code = m_list->announceRow(row);
    if (!code) {
        return;
    }
    // An empty code is still posted, but without a name lookup.
    const std::string name = m_hooks.stockName && !code->empty() ? m_hooks.stockName(*code) : std::string();
    notificationCenter().post(std::string(kNotificationCurrentSelectedMarketStock), this,
                              {{"stockCode", *code}, {"stockName", name}});
}

// Serves both double click and Return. The row is checked before the cast to size_t, where a
// negative value would turn into a huge index. The H share's code is the one opened.
void KQAHMarketViewController::open(int64_t row) {
    if (row < 0 || row >= numberOfRows() || !m_hooks.openStock) {
        return;
    }
    m_hooks.openStock(m_list->rows()[static_cast<size_t>(row)]->itemCode_H());
}

void KQAHMarketViewController::willResetSystem() {
    m_list->clean();
    m_list->resetSort();
    // The header has to follow resetSort(), or the arrow would stay on the column the user last
    // clicked.
    markSortColumn(std::string(AHPremiumList::kDefaultSortColumn), true);
    stopTimer();
}

void KQAHMarketViewController::didResetSystem() {
    m_list->readAHStock();
    // The pairs are read even off screen, but requests and the timer wait for a visible list;
    // otherwise viewWillAppear() starts them.
    if (isViewLoaded() && isDisplayInScreen()) {
        m_list->startRequest();
        startTimer();
    }
}

// Unlike after a system reset, the pairs are kept and only their quotes are requested again.
void KQAHMarketViewController::serverDidReLogin() {
    if (isViewLoaded() && isDisplayInScreen()) {
        m_list->startRequest();
        startTimer();
    }
}

// Signed, so that it can be compared directly with row numbers that may be negative.
int64_t KQAHMarketViewController::numberOfRows() const {
    return static_cast<int64_t>(m_list->rows().size());
}

// Picks text, alignment and colour for one cell by column identifier. An unknown identifier gives
// an empty, right-aligned cell, and a row outside the list leaves the cell untouched.
void KQAHMarketViewController::updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                                                    int64_t row) {
    if (row < 0 || row >= numberOfRows()) {
        return;
    }
    const RecAH& pair = *m_list->rows()[static_cast<size_t>(row)];
    const QColor yellow = ThemeColors::colorWithName("g-yellow");
    // With no hook set, the rights count as present. Without rights the A share's price and change
    // cells read "--", which keeps them apart from the single dash of a missing price.
    const bool aRights = !m_hooks.hasAShareRights || m_hooks.hasAShareRights(pair.itemCode_A());
    std::string text;
    int64_t alignment = KQTableCellViewLayer::kAlignmentRight;
    std::optional<QColor> color;
    if (identifier == "column1") {
        // Rows count from 0 and the shown number from 1. It is the position in the current order,
        // so it does not move with a stock when the list is sorted.
        text = std::to_string(row + 1);
        alignment = KQTableCellViewLayer::kAlignmentCenter;
    } else if (identifier == "column2") {
        text = m_hooks.stockName ? m_hooks.stockName(pair.itemCode_H()) : std::string();
        alignment = KQTableCellViewLayer::kAlignmentLeft;
        color = yellow;
    } else if (identifier == "column3") {
        text = ReportBase::getStockTypeWithCode(pair.itemCode_H());
        color = yellow;
    } else if (identifier == "column4") {
        text = priceText(pair.prvclose_H(), pair.itemCode_H());
    } else if (identifier == "column5") {
        text = priceText(pair.nominal_H(), pair.itemCode_H());
        // The price takes its colour from the same value that column6 prints as the change, so the
        // two cells agree.
        color = ThemeColors::colorWithValue(pair.bid_H());
    } else if (identifier == "column6") {
        text = changeText(pair.bid_H());
        color = ThemeColors::colorWithValue(pair.bid_H());
    } else if (identifier == "column7") {
        text = ReportBase::getStockTypeWithCode(pair.itemCode_A());
        color = yellow;
    } else if (identifier == "column8") {
        text = aRights ? priceText(pair.prvclose_A(), pair.itemCode_A()) : "--";
    } else if (identifier == "column9") {
        text = aRights ? priceText(pair.nominal_A(), pair.itemCode_A()) : "--";
        color = ThemeColors::colorWithValue(pair.bid_A());
    } else if (identifier == "column10") {
        text = aRights ? changeText(pair.bid_A()) : "--";
        color = ThemeColors::colorWithValue(pair.bid_A());
    } else if (identifier == "column11") {
        text = pair.premiumPerc() == 0 ? "-" : pair.premiumText();
        color = ThemeColors::colorWithValue(pair.premiumPerc());
    }
    cell.setString(QString::fromStdString(text));
    cell.setAlignment(alignment);
    // Columns that chose no colour leave the cell's own colour as it is.
    if (color) {
        cell.setColor(*color);
    }
}

}  // namespace kq
