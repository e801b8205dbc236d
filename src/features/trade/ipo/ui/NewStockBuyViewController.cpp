/*
 * Shows the offers and the account's own applications in two tables on one panel and runs the
 * requests behind them. A query goes through tradeEipoQuery to the list request of the checked
 * tab, and an accepted reply replaces that tab's records and rebuilds its table. Row handlers
 * carry a row number that indexes the record vector. Replies are matched against their request and
 * the broker current at that moment before they are used. Prompts, questions and the windows for
 * applying are reached through the shared hooks, so reply handlers can keep those alive without
 * the panel.
 */
#include "features/trade/ipo/ui/NewStockBuyViewController.h"

#include "features/trade/core/TradeColumns.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/ipo/core/IpoBrokerRules.h"
#include "features/trade/ipo/core/IpoCellTexts.h"
#include "features/trade/ipo/core/IpoDateRange.h"
#include "features/trade/ipo/core/IpoNotifications.h"
#include "features/trade/ipo/core/IpoRequests.h"
#include "features/trade/ipo/ui/IpoScreenHooks.h"
#include "features/trade/ipo/ui/KQIPOApplyViewController.h"
#include "features/trade/ipo/ui/KQIPOApplyViewForWUEController.h"
#include "features/trade/ipo/ui/KQIPODisclarmerViewController.h"
#include "features/trade/ipo/ui/PublicApplyStockViewController.h"
#include "features/trade/ipo/ui/TradeIPOListDelegate.h"
#include "features/trade/orders/ui/TradeOrderListCell.h"
#include "foundation/Tools.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/MarketClock.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqIpoQuery.h"
#include "trade/messages/ReqIpocancel.h"
#include "trade/messages/ReqIpolist.h"
#include "trade/messages/ReqIpolistDetail.h"
#include "trade/messages/ReqQueryCash.h"
#include "trade/messages/ResEIPOQueryList.h"
#include "trade/messages/ResEIpoCancleorder.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/ResEIpoQueryOrder.h"
#include "trade/messages/ResQueryCash.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSTrackingButton.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>

#include <algorithm>
#include <vector>

namespace kq {

namespace {

// Pixels. layoutTips uses the same figure as the height it leaves clear for the table's heading.
constexpr int kRowHeight = 24;

// Text that does not fit the eight-digit pattern gives an invalid QDate rather than an error.
QDate ipoDate(const std::string& yyyymmdd) {
    return QDate::fromString(QString::fromStdString(yyyymmdd), QStringLiteral("yyyyMMdd"));
}

QTableWidget* ipoTable(QWidget* parent) {
    auto* table = new QTableWidget(parent);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setSectionsMovable(true);
    table->horizontalHeader()->setSectionsClickable(true);
    QPalette palette = table->palette();
    const QColor background = ThemeColors::colorWithName("market-background0");
    palette.setColor(QPalette::Base, background);
    // A factor of 115 makes every second row 15 percent brighter than the theme's background.
    palette.setColor(QPalette::AlternateBase, background.lighter(115));
    palette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    table->setPalette(palette);
    return table;
}

// The rows whose cells can be a column's widest: the widest text by the table's font, and every row that
// holds a cell widget there. Asking the view for each cell's size hint, as fitting a column to its contents
// does, lays every text out through the style and was most of a thousand-offer reply's cost. Shaping a text
// is the cost that remains, and a column's texts repeat (dates, prices, "Y"): each is measured once.
std::vector<int> widestRowsOfColumn(const QTableWidget* table, int column, const QFontMetrics& metrics,
                                    QHash<QString, int>& advances) {
    std::vector<int> rows;
    int widestRow = -1;
    // Starts below zero so that a column of empty texts, each 0 pixels wide, still yields a row to
    // measure.
    int widest = -1;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->cellWidget(row, column)) {
            rows.push_back(row);
            continue;
        }
        const QTableWidgetItem* item = table->item(row, column);
        // A cell that was never given an item has no text to compare and cannot be the widest.
        if (!item) continue;
        const QString text = item->text();
        auto advance = advances.find(text);
        if (advance == advances.end()) advance = advances.insert(text, metrics.horizontalAdvance(text));
        // The strict comparison keeps the first of equally wide texts. With texts of 40, 62 and 62
        // pixels in rows 0 to 2 and a widget in row 3, the result is rows 3 and 1.
        if (*advance > widest) {
            widest = *advance;
            widestRow = row;
        }
    }
    if (widestRow >= 0) rows.push_back(widestRow);
    return rows;
}

// A column keeps the catalogue's width unless its heading or a cell (English) needs more.
void fitIpoColumns(QTableWidget* table, const std::vector<std::string>& identifiers) {
    // The grid line is drawn inside the column, so a cell needs one pixel more than its hint while
    // the grid shows.
    const int gridLine = table->showGrid() ? 1 : 0;
    const QFontMetrics metrics(table->font());
    // Shared by all the columns, which is sound because they are measured with the same table
    // font.
    QHash<QString, int> advances;
    for (int i = 0; i < static_cast<int>(identifiers.size()); ++i) {
        int width = TradeColumns::columnWithIdentifier(identifiers[static_cast<size_t>(i)]).width;
        width = std::max(width, table->horizontalHeader()->sectionSizeHint(i));
        for (const int row : widestRowsOfColumn(table, i, metrics, advances)) {
            const QModelIndex index = table->model()->index(row, i);
            int cell = table->sizeHintForIndex(index).width();
            if (const QWidget* widget = table->indexWidget(index))
                cell = std::max(cell, widget->sizeHint().width());
            // With a catalogue width of 80, a heading of 96 and a widest cell of 110 pixels, the
            // column becomes 111 where the grid is shown.
            width = std::max(width, cell + gridLine);
        }
        table->setColumnWidth(i, width);
    }
}

// Replacing the columns also empties the cells, while the row count stays. Callers that hold
// records therefore write the rows again afterwards.
void setIpoColumns(QTableWidget* table, const std::vector<std::string>& identifiers) {
    table->clear();
    table->setColumnCount(static_cast<int>(identifiers.size()));
    for (int i = 0; i < static_cast<int>(identifiers.size()); ++i) {
        const auto column = TradeColumns::columnWithIdentifier(identifiers[static_cast<size_t>(i)]);
        auto* header =
            new QTableWidgetItem(localizedText(column.titleKey) + QString::fromStdString(column.titleSuffix));
        table->setHorizontalHeaderItem(i, header);
    }
    fitIpoColumns(table, identifiers);
}

// The item has no owner until setItem hands it to a table.
QTableWidgetItem* ipoItem(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

}  // namespace

NewStockBuyViewController::NewStockBuyViewController(IpoSession& session,
                                                     std::shared_ptr<IpoScreenHooks> hooks, QWidget* parent)
    : QWidget(parent), m_session(session), m_hooks(std::move(hooks)) {
    // A child widget does not paint its own background by default, so the palette's window colour
    // below would not show without this.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);
    const std::string org = m_session.currTradeOrg();

    m_mineButton = new QPushButton(localizedText("我的申购"), this);
    m_offersButton = new QPushButton(localizedText(IpoBrokerRules::offersButtonTitle(org)), this);
    for (QPushButton* button : {m_offersButton, m_mineButton}) {
        button->setCheckable(true);
        // Auto-exclusive buttons under one parent uncheck each other, so one of the two tabs is
        // checked at a time; tradeEipoQuery picks its request by that.
        button->setAutoExclusive(true);
        button->setFlat(true);
    }
    m_offersButton->setChecked(true);
    m_queryButton = new QPushButton(localizedText("查询"), this);
    m_beginLabel = new QLabel(localizedText("开始日期"), this);
    m_endLabel = new QLabel(localizedText("结束日期"), this);
    const auto [begin, end] = IpoDateRange::defaults(MarketClock::today());
    m_beginDate = new QDateEdit(ipoDate(begin), this);
    m_endDate = new QDateEdit(ipoDate(end), this);
    for (QDateEdit* date : {m_beginDate, m_endDate}) {
        date->setDisplayFormat(QStringLiteral("yyyyMMdd"));
        date->setCalendarPopup(true);
    }

    // Both tables have to exist before the connections below and before any resize event, whose
    // layout places them.
    initTableViewnew();
    initTableViewmyself();
    m_myselftableView->hide();
    m_tips = new QLabel(this);
    m_myselfTips = new QLabel(this);
    for (QLabel* tips : {m_tips, m_myselfTips}) {
        tips->setAlignment(Qt::AlignCenter);
        // The label lies over the table, so clicks and the context menu have to pass through it.
        tips->setAttribute(Qt::WA_TransparentForMouseEvents);
        tips->hide();
    }

    // clicked comes from the user alone, so the setChecked calls in the constructor and in
    // ChooseShowOrder do not start another switch.
    QObject::connect(m_offersButton, &QPushButton::clicked, this, [this] { ChooseShowOrder(kOffersTag); });
    QObject::connect(m_mineButton, &QPushButton::clicked, this, [this] { ChooseShowOrder(kMineTag); });
    QObject::connect(m_queryButton, &QPushButton::clicked, this, [this] { tradeEipoQuery(true); });
    QObject::connect(m_tableView->horizontalHeader(), &QHeaderView::sectionClicked, this,
                     [this](int column) { sortBy(false, column); });
    QObject::connect(m_myselftableView->horizontalHeader(), &QHeaderView::sectionClicked, this,
                     [this](int column) { sortBy(true, column); });
    QObject::connect(m_tableView, &QTableWidget::cellClicked, this,
                     [this](int row, int) { shouldSelectRow(false, row); });
    QObject::connect(m_myselftableView, &QTableWidget::cellClicked, this,
                     [this](int row, int) { shouldSelectRow(true, row); });
    for (QTableWidget* table : {m_tableView, m_myselftableView}) {
        // The first column stays first.
        QObject::connect(table->horizontalHeader(), &QHeaderView::sectionMoved, this,
                         [table](int, int from, int to) {
                             // A move from or onto the first position is undone by the opposite
                             // move: dragging position 3 to 0 is answered by moving 0 back to 3.
                             // The blocker keeps that second move from entering this handler
                             // again.
                             if (from == 0 || to == 0) {
                                 const QSignalBlocker blocker(table->horizontalHeader());
                                 table->horizontalHeader()->moveSection(to, from);
                             }
                         });
    }
    // The boxes are hidden rather than left out, because requestDates and the date check read them
    // for either tab.
    if (!IpoBrokerRules::showsDatesForOffers(org)) {
        for (QWidget* date :
             std::initializer_list<QWidget*>{m_beginLabel, m_beginDate, m_endLabel, m_endDate})
            date->hide();
    }
    // A post of this notification refreshes whichever tab is checked, leaving its present rows in
    // place until the reply.
    m_observer = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationQueryMyApplyIPOList),
        [this](const Notification&) { tradeEipoQuery(false); });
    resize(900, 400);
}

NewStockBuyViewController::~NewStockBuyViewController() = default;

void NewStockBuyViewController::initTableViewnew() {
    m_tableView = ipoTable(this);
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_tableView, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // rowAt gives -1 below the last row, where no menu is offered.
        const int row = m_tableView->rowAt(at.y());
        if (row < 0) return;
        QMenu menu(this);
        QObject::connect(menu.addAction(localizedText("公开招股申请")), &QAction::triggered, this,
                         [this, row] { openPublicOffer(row); });
        // The request comes in viewport coordinates, and the menu needs screen coordinates. exec
        // returns when the menu closes, so the menu can live on the stack.
        menu.exec(m_tableView->viewport()->mapToGlobal(at));
    });
    // The delegate asks for a column's identifier through the callback, so it follows
    // m_offerColumns when the broker changes it. A column out of range is answered with an empty
    // name.
    m_offerCells = new TradeIPOListDelegate(
        [this](int column) {
            return column >= 0 && column < static_cast<int>(m_offerColumns.size())
                       ? m_offerColumns[static_cast<size_t>(column)]
                       : std::string();
        },
        [this](int row) { onIPODetailOrderClicked(row); }, m_tableView);
    m_tableView->setItemDelegate(m_offerCells);
    // Kept so that configShow can tell when the broker has changed and the columns need
    // rebuilding.
    m_offersOrg = m_session.currTradeOrg();
    m_offerColumns = IpoBrokerRules::offerColumns(m_offersOrg);
    setIpoColumns(m_tableView, m_offerColumns);
}

// The table is created on the first call; later calls can only change its columns.
void NewStockBuyViewController::initTableViewmyself() {
    if (!m_myselftableView) m_myselftableView = ipoTable(this);
    const std::string org = m_session.currTradeOrg();
    // An empty broker does not count as unchanged, so the columns are set again for it on each
    // call.
    if (m_oldOrg && !org.empty() && *m_oldOrg == org) return;
    m_mineColumns = IpoBrokerRules::applicationColumns(org);
    setIpoColumns(m_myselftableView, m_mineColumns);
    m_oldOrg = org;
}

void NewStockBuyViewController::resetTableView() {
    const std::string org = m_session.currTradeOrg();
    if (m_oldOrg && !org.empty() && *m_oldOrg == org) return;
    m_oldOrg.reset();
    initTableViewmyself();
    // The column change emptied the cells, so the held records are written out again under the new
    // identifiers.
    reloadMine();
}

void NewStockBuyViewController::configShow() {
    // The offers' columns follow the broker too: its hidden columns come with its configuration.
    const std::string org = m_session.currTradeOrg();
    // The records stay as they are when the broker differs; they are just shown again under its
    // columns, and no query is sent from here.
    if (org != m_offersOrg) {
        m_offersOrg = org;
        m_offerColumns = IpoBrokerRules::offerColumns(org);
        setIpoColumns(m_tableView, m_offerColumns);
        reloadOffers();
    }
    resetTableView();
}

// Empties both tabs, whichever is showing. The records go first because the reload functions build
// their rows from them; no query follows.
void NewStockBuyViewController::clean() {
    m_dataSource.clear();
    reloadOffers();
    m_myselfdataSource.clear();
    reloadMine();
    removeTips(false);
    removeTips(true);
}

void NewStockBuyViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show event comes from the window system, as when a minimised window is
    // restored, and does not start a query. Showing the panel from the program does, without a
    // prompt when nobody is logged in.
    if (!event->spontaneous()) tradeEipoQuery(false);
}

void NewStockBuyViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

namespace {

// One control in the strip above the tables, in pixels. The top is counted from the control's own
// row; placeStrip adds the row's shift.
struct StripPlace {
    QWidget* control;
    int gap;  // before the control
    int width;
    int top;
};

// The least width of a date box that shows its date whole: a box with its calendar pop-up is drawn as a
// combo box, its entry in the combo's edit field, which keeps a point for the cursor on either side.
int dateFloor(const QDateEdit& date) {
    QStyleOptionComboBox option;
    option.initFrom(&date);
    option.rect = QRect(0, 0, 100, 20);
    option.editable = true;
    option.frame = date.hasFrame();
    const QRect field =
        date.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &date);
    // The trial box's width less its edit field is what the frame and the arrow take. If the field
    // gets 76 of the 100 pixels and the date measures 58, the floor is 100 - 76 + 58 + 2 = 84.
    return option.rect.width() - field.width() + date.fontMetrics().horizontalAdvance(date.text()) + 2;
}

// Takes a row's overflow of `available` from its gaps first, then from the buttons down to their titles'
// widths, then from the date fields down to what shows their dates; what cannot be taken is returned.
int squeezeStrip(std::vector<StripPlace>& strip, int available) {
    // Counted from minus the room, so the sum is what sticks out: gaps and widths of 520 in a room
    // of 500 give 20, and a strip with room to spare ends below zero.
    int overflow = -available;
    for (const StripPlace& place : strip) {
        overflow += place.gap + place.width;
    }
    // Takes one pixel from each place in turn, so the loss is spread evenly instead of falling on
    // the first control. It stops when nothing sticks out or when a whole round found no room
    // left.
    const auto squeeze = [&](auto room) {
        bool taken = true;
        while (overflow > 0 && taken) {
            taken = false;
            for (StripPlace& place : strip) {
                if (overflow > 0 && room(place)) {
                    --overflow;
                    taken = true;
                }
            }
        }
    };
    // Gaps of 4 or less stay as they are. The single row with dates has gaps of 20, 20, 20, 0, 15,
    // 0 and 20, which can give up 75 pixels together.
    squeeze([](StripPlace& place) {
        if (place.gap <= 4) return false;
        --place.gap;
        return true;
    });
    // A button keeps 12 pixels beyond its title: a title of 50 pixels stops it at 62. Other
    // controls fail the cast and keep their width here.
    squeeze([](StripPlace& place) {
        const auto* button = qobject_cast<QPushButton*>(place.control);
        if (!button || place.width <= button->fontMetrics().horizontalAdvance(button->text()) + 12)
            return false;
        --place.width;
        return true;
    });
    // Labels are neither buttons nor date boxes, so no pass narrows them.
    squeeze([](StripPlace& place) {
        const auto* date = qobject_cast<QDateEdit*>(place.control);
        if (!date || place.width <= dateFloor(*date)) return false;
        --place.width;
        return true;
    });
    // Spare room counts as nothing left over, so zero means that the strip fits.
    return std::max(0, overflow);
}

// Lays the controls from left to right, each after its own gap. Two tabs 80 wide with gaps of 20
// start at 20 and 120.
void placeStrip(const std::vector<StripPlace>& strip, int shift) {
    int x = 0;
    for (const StripPlace& place : strip) {
        x += place.gap;
        place.control->setGeometry(x, place.top + shift, place.width, 20);
        x += place.width;
    }
}

}  // namespace

void NewStockBuyViewController::layoutSubViews() {
    // Each control keeps its width unless its text (English) needs more.
    const auto wide = [](const QWidget* control, int width) {
        return std::max(width, control->sizeHint().width());
    };
    std::vector<StripPlace> tabs{{m_offersButton, 20, wide(m_offersButton, 80), 4},
                                 {m_mineButton, 20, wide(m_mineButton, 80), 4}};
    std::vector<StripPlace> query;
    // isHidden tells whether the box was hidden explicitly, so the answer is right even before the
    // panel itself is shown. The four date controls are hidden and shown together, so one stands
    // for all.
    const bool dates = !m_beginDate->isHidden();
    if (dates) {
        query.push_back({m_beginLabel, 20, wide(m_beginLabel, 60), 3});
        query.push_back({m_beginDate, 0, 100, 3});
        query.push_back({m_endLabel, 15, wide(m_endLabel, 60), 3});
        query.push_back({m_endDate, 0, 100, 3});
    }
    query.push_back({m_queryButton, dates ? 20 : 55, wide(m_queryButton, 80), 3});

    // A pane narrower than the row (a small window, English) squeezes it so that the query button stays on
    // screen; where squeezing cannot make the room, the dates and the button take a second row.
    const int available = width() - 4;
    // squeezeStrip changes the places it is given, so it works on a copy; the two-row layout below
    // has to start from the full widths.
    std::vector<StripPlace> oneRow = tabs;
    oneRow.insert(oneRow.end(), query.begin(), query.end());
    int rows = 1;
    if (squeezeStrip(oneRow, available) == 0) {
        placeStrip(oneRow, 0);
    } else {
        // The button follows the dates where the second row has the room, else it ends the first.
        rows = 2;
        std::vector<StripPlace> second = query;
        if (squeezeStrip(second, available) > 0 && dates) {
            // The query button is the last entry of the query strip, so it can be moved to the end
            // of the tabs' row.
            tabs.push_back(query.back());
            query.pop_back();
            // Taken afresh from the unsqueezed places, since the first attempt already narrowed
            // this copy and the button no longer needs room here.
            second = query;
            squeezeStrip(second, available);
        }
        squeezeStrip(tabs, available);
        placeStrip(tabs, 0);
        placeStrip(second, kStripRowHeight);
    }
    // With one row the tables start at kStripTop; a second row pushes them down by
    // kStripRowHeight.
    m_tablesTop = kStripTop + (rows - 1) * kStripRowHeight;
    const QRect tables(1, m_tablesTop, width(), height() - m_tablesTop);
    m_tableView->setGeometry(tables);
    m_myselftableView->setGeometry(tables);
    // Has to come after m_tablesTop is set, because the tips are placed from it.
    layoutTips();
}

// Covers the table below its heading, so the column titles stay readable while a tip is shown.
void NewStockBuyViewController::layoutTips() {
    const QRect area(1, m_tablesTop + kRowHeight, width(), height() - m_tablesTop - kRowHeight);
    m_tips->setGeometry(area);
    m_myselfTips->setGeometry(area);
}

void NewStockBuyViewController::showTips(bool applications, const QString& text) {
    QLabel* tips = applications ? m_myselfTips : m_tips;
    tips->setText(text);
    tips->show();
    // The tips and the tables are siblings, so the label is brought to the front to be seen over
    // the table.
    tips->raise();
}

void NewStockBuyViewController::removeTips(bool applications) {
    (applications ? m_myselfTips : m_tips)->hide();
}

QString NewStockBuyViewController::tipsText(bool applications) const {
    const QLabel* tips = applications ? m_myselfTips : m_tips;
    // isVisibleTo asks whether the label would show once the panel does, so the text is also given
    // while the panel itself is hidden.
    return tips->isVisibleTo(this) ? tips->text() : QString();
}

std::vector<std::string> NewStockBuyViewController::columns(bool applications) const {
    return applications ? m_mineColumns : m_offerColumns;
}

// With notify, as from the query button, the present rows are dropped first and a missing login is
// reported. Without it the old rows stay until a reply replaces them, and a missing login passes
// silently.
void NewStockBuyViewController::tradeEipoQuery(bool notify) {
    if (m_offersButton->isChecked()) {
        if (notify) {
            m_dataSource.clear();
            reloadOffers();
        }
        GetEIpolist(notify);
    } else if (m_mineButton->isChecked()) {
        if (notify) {
            m_myselfdataSource.clear();
            reloadMine();
        }
        EIPOQueryOrder(notify);
    }
}

// Switches the tables and sends a quiet query for the tab chosen, so rows from an earlier visit
// stay in view meanwhile. For broker ZQK the dates belong to the applications tab alone.
void NewStockBuyViewController::ChooseShowOrder(int tag) {
    const bool zqk = m_session.currTradeOrg() == "ZQK";
    if (tag == kOffersTag) {
        m_offersButton->setChecked(true);
        m_tableView->show();
        m_myselftableView->hide();
        // Each tab has its own tip at the same place, so the other tab's has to go or it would lie
        // over this table.
        removeTips(true);
        GetEIpolist(false);
        if (zqk) {
            for (QWidget* w :
                 std::initializer_list<QWidget*>{m_beginLabel, m_beginDate, m_endLabel, m_endDate})
                w->hide();
        }
    } else if (tag == kMineTag) {
        m_mineButton->setChecked(true);
        m_tableView->hide();
        m_myselftableView->show();
        removeTips(false);
        EIPOQueryOrder(false);
        if (zqk) {
            for (QWidget* w :
                 std::initializer_list<QWidget*>{m_beginLabel, m_beginDate, m_endLabel, m_endDate})
                w->show();
        }
    }
    // Runs after the dates are hidden or shown, because the layout reads that state to choose its
    // strip.
    layoutSubViews();
}

// Gives true when the range is accepted. Otherwise the reason is shown before returning, so
// callers just stop.
bool NewStockBuyViewController::checkChooseTimeisOK() {
    const auto failure = IpoDateRange::check(m_beginDate->date().toString("yyyyMMdd").toStdString(),
                                             m_endDate->date().toString("yyyyMMdd").toStdString(),
                                             MarketClock::today(), m_session.currTradeOrg());
    if (!failure) return true;
    m_hooks->prompts.showError(localizedText(*failure).toStdString());
    return false;
}

// A date for which Gettime gives no value goes out as an empty text.
std::pair<std::string, std::string> NewStockBuyViewController::requestDates() const {
    return {IpoDateRange::Gettime(m_beginDate->date().toString("yyyyMMdd").toStdString()).value_or(""),
            IpoDateRange::Gettime(m_endDate->date().toString("yyyyMMdd").toStdString()).value_or("")};
}

// Fills both results for the caller, who may use them only when this returns true. notify governs
// the login message alone; a range that fails the check is reported on a quiet query as well.
bool NewStockBuyViewController::readyForList(bool notify, IpoSession::Ready& ready,
                                             std::pair<std::string, std::string>& dates) {
    if (!m_session.ready(ready)) {
        if (notify) m_hooks->prompts.showError(localizedText("未登录交易账户").toStdString());
        return false;
    }
    dates = requestDates();
    return checkChooseTimeisOK();
}

// Gives true for a reply that may be used. An ignored one changes nothing on screen, so a loading
// tip stays up, while a missing answer takes the tip down and is reported.
bool NewStockBuyViewController::takesListReply(IpoRequests::Reply taken, bool applications) {
    if (taken == IpoRequests::Reply::Ignored) return false;
    if (taken == IpoRequests::Reply::NoAnswer) {
        removeTips(applications);
        m_hooks->prompts.showError(localizedText(IpoRequests::kTextListNoAnswer).toStdString());
        return false;
    }
    return true;
}

void NewStockBuyViewController::GetEIpolist(bool notify) {
    IpoSession::Ready ready;
    std::pair<std::string, std::string> dates;
    if (!readyForList(notify, ready, dates)) return;
    const auto& [begin, end] = dates;
    auto request = IpoRequests::list(ready, begin, end);
    // The loading text appears only over an empty table; rows from an earlier reply stay readable
    // during the request.
    if (m_dataSource.empty()) showTips(false, localizedText("Network_jiazaizhong"));
    // The reply can arrive after the panel is deleted, when the QPointer has turned null.
    QPointer<NewStockBuyViewController> self(this);
    ready.link->EIPOList(request, [self, request](std::shared_ptr<ResEIPOQueryList> reply) {
        if (!self || !reply) return;
        // The broker is read when the reply arrives, not when the request is sent, so the check
        // can notice a change of broker in between.
        const std::string org = self->m_session.currTradeOrg();
        const auto taken = IpoRequests::check(request->currcompany(), request->msgnum(), org, *reply);
        if (self->takesListReply(taken, false)) self->takeOfferReply(*reply);
    });
}

void NewStockBuyViewController::takeOfferReply(const ResEIPOQueryList& reply) {
    // A result other than 1 is a failure. It is reported and the rows already held are kept.
    if (reply.result() != 1) {
        removeTips(false);
        m_hooks->prompts.showError(IpoRequests::failureText(reply, "Network_qqsb"));
        return;
    }
    // The records are replaced before the reload, which sizes and fills the table from them.
    m_dataSource = IpoRequests::offersOf(reply, m_session.currTradeOrg());
    reloadOffers();
    if (reply.records() && !reply.records()->empty())
        removeTips(false);
    else
        showTips(false, localizedText("暂无数据"));
}

void NewStockBuyViewController::EIPOQueryOrder(bool notify) {
    IpoSession::Ready ready;
    std::pair<std::string, std::string> dates;
    if (!readyForList(notify, ready, dates)) return;
    const auto& [begin, end] = dates;
    auto request = IpoRequests::query(ready, begin, end);
    if (m_myselfdataSource.empty()) showTips(true, localizedText("Network_jiazaizhong"));
    QPointer<NewStockBuyViewController> self(this);
    ready.link->EIPOOrderQuery(request, [self, request](std::shared_ptr<ResEIpoQueryOrder> reply) {
        if (!self || !reply) return;
        // The number and company of the very request that was sent are held by the closure, so a
        // reply is compared with its own request and not with a later one.
        const auto taken = IpoRequests::check(request->currcompany(), request->msgnum(),
                                              self->m_session.currTradeOrg(), *reply);
        if (!self->takesListReply(taken, true)) return;
        if (reply->result() != 1) {
            self->removeTips(true);
            self->m_hooks->prompts.showError(IpoRequests::failureText(*reply, "Network_qqsb"));
            return;
        }
        // Cleared only once the reply is known to be good, so a failed query leaves the earlier
        // applications in place.
        self->m_myselfdataSource.clear();
        for (const auto& record : reply->records().value_or(TradeRecords{})) {
            // Null entries are dropped here, which lets reloadMine and the row handlers
            // dereference a record without asking.
            if (record) self->m_myselfdataSource.push_back(record);
        }
        self->reloadMine();
        if (!self->m_myselfdataSource.empty())
            self->removeTips(true);
        else
            self->showTips(true, localizedText("暂无数据"));
    });
}

void NewStockBuyViewController::reloadOffers() {
    const std::string org = m_session.currTradeOrg();
    // Keeps the table from repainting during the fill. Updates have to be switched on again at the
    // end, or the table would stay frozen.
    m_tableView->setUpdatesEnabled(false);
    m_tableView->clearContents();
    m_tableView->setRowCount(static_cast<int>(m_dataSource.size()));
    for (int row = 0; row < static_cast<int>(m_dataSource.size()); ++row) {
        const auto& record = *m_dataSource[static_cast<size_t>(row)];
        for (int column = 0; column < static_cast<int>(m_offerColumns.size()); ++column) {
            const std::string& identifier = m_offerColumns[static_cast<size_t>(column)];
            // This column has no value in the record; its item carries the button's title, which
            // also gives fitIpoColumns a text to measure.
            if (identifier == TradeIPOListDelegate::kSubscribeColumn) {
                // The cells draw the subscribe button here.
                m_tableView->setItem(row, column, ipoItem(localizedText("认购(新股)").toStdString()));
                continue;
            }
            m_tableView->setItem(
                row, column,
                ipoItem(IpoCellTexts::displayText(identifier, record, false, org, m_hooks->names)));
        }
    }
    // The widths depend on the texts, so they are fitted after the last cell is set.
    fitIpoColumns(m_tableView, m_offerColumns);
    m_tableView->setUpdatesEnabled(true);
}

void NewStockBuyViewController::reloadMine() {
    const std::string org = m_session.currTradeOrg();
    m_myselftableView->clearContents();
    m_myselftableView->setRowCount(static_cast<int>(m_myselfdataSource.size()));
    for (int row = 0; row < static_cast<int>(m_myselfdataSource.size()); ++row) {
        const auto& record = *m_myselfdataSource[static_cast<size_t>(row)];
        for (int column = 0; column < static_cast<int>(m_mineColumns.size()); ++column) {
            const std::string& identifier = m_mineColumns[static_cast<size_t>(column)];
            const auto buttons = IpoBrokerRules::buttons(identifier, record, org);
            // A cell without buttons is a plain item; a cell with them becomes a widget that shows
            // its text and the buttons side by side.
            if (!buttons.offered) {
                m_myselftableView->setItem(
                    row, column,
                    ipoItem(IpoCellTexts::displayText(identifier, record, true, org, m_hooks->names)));
                continue;
            }
            auto* cell = new TradeOrderListCell(identifier, false);
            cell->textField()->hide();
            cell->statustextField()->show();
            cell->statustextField()->setText(QString::fromStdString(
                IpoCellTexts::displayText(identifier, record, true, org, m_hooks->names)));
            cell->mModifyOrderButton()->setVisible(buttons.modify);
            cell->mCancleOrderButton()->setVisible(buttons.cancel);
            // The handlers keep the row number from the moment the cell is built and look the
            // record up by it when clicked.
            QObject::connect(cell->mModifyOrderButton(), &QAbstractButton::clicked, this,
                             [this, row] { onModifyOrderButtonClicked(row); });
            QObject::connect(cell->mCancleOrderButton(), &QAbstractButton::clicked, this,
                             [this, row] { onCancleOrderClicked(row); });
            // The table takes ownership of the cell widget.
            m_myselftableView->setCellWidget(row, column, cell);
        }
    }
    fitIpoColumns(m_myselftableView, m_mineColumns);
}

void NewStockBuyViewController::sortBy(bool applications, int column) {
    const auto& identifiers = applications ? m_mineColumns : m_offerColumns;
    // The header reports the logical section, so the number still fits the identifiers after
    // columns have been dragged to other places.
    if (column < 0 || column >= static_cast<int>(identifiers.size())) return;
    const std::string& identifier = identifiers[static_cast<size_t>(column)];
    // click returns the direction to sort in; the indicator on the heading is set from the same
    // value below.
    const bool ascending = m_sorting.click(identifier);
    IpoSorting::sort(m_dataSource, identifier, false, ascending);
    IpoSorting::sort(m_myselfdataSource, identifier, true, ascending);
    QTableWidget* table = applications ? m_myselftableView : m_tableView;
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    applications ? reloadMine() : reloadOffers();
}

// A click on an offer passes its stock on to the shared selection, if one is set and the panel is
// visible. An application's row is accepted with no further effect.
bool NewStockBuyViewController::shouldSelectRow(bool applications, int row) {
    if (row < 0) return false;
    if (applications) return true;
    if (row >= static_cast<int>(m_dataSource.size())) return false;
    if (m_selection && isVisible()) {
        const auto& offer = *m_dataSource[static_cast<size_t>(row)];
        // A missing market or stock code is treated as an empty text.
        const int32_t market = TraderTools::getMarketSignToMarkettyid(offer.market_code().value_or(""));
        m_selection->setStockCode(
            TraderTools::allocString_FullCode_NEW(offer.stock_code().value_or(""), market));
    }
    return true;
}

const TradeStuctData* NewStockBuyViewController::findListDataItemWithCode(
    const std::optional<std::string>& code, const std::optional<std::string>& market) const {
    for (const auto& offer : m_dataSource) {
        // The optionals themselves are compared, so a missing market matches just a missing one
        // and not an empty text.
        if (offer->stock_code() == code && offer->market_code() == market) return offer.get();
    }
    return nullptr;
}

void NewStockBuyViewController::onIPODetailOrderClicked(int row) {
    if (row < 0 || row >= static_cast<int>(m_dataSource.size())) return;
    // A shared copy, not a reference: the record stays alive even if a reply replaces the list
    // while the risk page is open.
    const auto offer = m_dataSource[static_cast<size_t>(row)];
    // Asked before the risk page, so nobody has to accept it for an offer that cannot be applied
    // for.
    if (!IpoBrokerRules::isOpenOnline(*offer)) {
        m_hooks->prompts.showError(localizedText("此新股不接受网上认购").toStdString());
        return;
    }
    // The risk gate runs for a new application only.
    if (!m_hooks->riskWarning(m_session.disclaimerUrl(m_session.currTradeOrg()))) return;
    OpenEIPODetailController(offer);
}

// Sends two requests side by side and opens the window when both have been answered without
// failure. The offer's openness and the login are checked first, so nothing is sent for a row that
// would be refused.
void NewStockBuyViewController::openPublicOffer(int row) {
    if (row < 0 || row >= static_cast<int>(m_dataSource.size())) return;
    const auto offer = m_dataSource[static_cast<size_t>(row)];
    if (!IpoBrokerRules::isOpenOnline(*offer)) {
        m_hooks->prompts.showError(localizedText("此新股不接受网上认购").toStdString());
        return;
    }
    IpoSession::Ready ready;
    if (!m_session.ready(ready)) {
        m_hooks->prompts.showError(localizedText("未登录交易账户").toStdString());
        return;
    }
    const auto [begin, end] = requestDates();
    auto detail = IpoRequests::detail(ready, *offer, begin, end, MarketClock::today());
    // The form reads the session's detail and cash: both are made current before it opens.
    auto cash = IpoRequests::cash(ready);
    // The state both replies share: how many are still awaited and the first failure text.
    struct Pending {
        int replies = 2;
        std::string failure;
    };
    // Held by a shared pointer because each reply handler has its own copy of arrived, and both
    // have to count down the same number.
    auto pending = std::make_shared<Pending>();
    QPointer<NewStockBuyViewController> self(this);
    // Captured as a plain pointer, so the session has to outlive the replies; the panel need not,
    // as self covers it.
    IpoSession* session = &m_session;
    const auto arrived = [self, offer, pending, session, hooks = m_hooks](std::string failure) {
        // The first failure is kept. If the detail fails and the cash then succeeds, the first
        // call leaves one reply to wait for and the second shows the detail's text.
        if (pending->failure.empty()) pending->failure = std::move(failure);
        // The earlier of the two replies stops here. So does the later one when the panel is gone,
        // and then neither a message nor a window appears.
        if (--pending->replies > 0 || !self) return;
        if (!pending->failure.empty()) {
            hooks->prompts.showError(pending->failure);
            return;
        }
        auto window = std::make_unique<PublicApplyStockViewController>(*session, hooks);
        window->SetPubApplystockInfor(offer);
        hooks->openPublicOfferWindow(std::move(window));
    };
    ready.link->EIPOlistdetail(detail, [detail, session, arrived](std::shared_ptr<ResEIpoDetailList> reply) {
        if (!reply) return;
        const auto taken =
            IpoRequests::check(detail->currcompany(), detail->msgnum(), session->currTradeOrg(), *reply);
        // Returning without calling arrived leaves the count above zero, so a reply that does not
        // belong to this request cannot open the window.
        if (taken == IpoRequests::Reply::Ignored) return;
        if (taken != IpoRequests::Reply::Answered)
            return arrived(std::string(IpoRequests::kTextListNoAnswer));
        // An empty text stands for success; arrived tells failure by the text alone.
        arrived(reply->result() == 1 ? std::string()
                                     : IpoRequests::failureText(*reply, "获取IPO详细信息失败！"));
    });
    const auto cached =
        ready.link->tradequerycash(cash, [cash, session, arrived](std::shared_ptr<ResQueryCash> reply) {
            if (!reply) return;
            const auto taken =
                IpoRequests::check(cash->currcompany(), cash->msgnum(), session->currTradeOrg(), *reply);
            if (taken == IpoRequests::Reply::Ignored) return;
            arrived(taken == IpoRequests::Reply::Answered ? std::string()
                                                          : std::string(IpoRequests::kTextListNoAnswer));
        });
    (void)cached;
}

void NewStockBuyViewController::onModifyOrderButtonClicked(int row) {
    if (row < 0 || row >= static_cast<int>(m_myselfdataSource.size())) return;
    if (!m_session.tradeAccount(m_session.currTradeOrg())) {
        m_hooks->prompts.showError(localizedText("未登录交易账户").toStdString());
        return;
    }
    const auto& application = *m_myselfdataSource[static_cast<size_t>(row)];
    // The row for a change is built from the application and the matching offer. The offer is null
    // when the offers list holds no such stock, for instance before it has been loaded.
    OpenEIPODetailController(IpoRequests::rowForChange(
        application, findListDataItemWithCode(application.stock_code(), application.market_code())));
}

// Serves new applications, which pass the offer's own record, and changes, which pass the row made
// by rowForChange. The window gets its data and dates before the hook takes it over.
void NewStockBuyViewController::OpenEIPODetailController(std::shared_ptr<TradeStuctData> row) {
    // Broker WUE applies through its own window, whatever the edition.
    std::unique_ptr<KQIPOApplyViewController> window =
        IpoBrokerRules::opensWUEWindow(m_session.currTradeOrg())
            ? std::make_unique<KQIPOApplyViewForWUEController>(m_session, m_hooks)
            : std::make_unique<KQIPOApplyViewController>(m_session, m_hooks);
    const auto [begin, end] = requestDates();
    window->setApplyInfoData(std::move(row));
    window->setBeginDate(begin);
    window->setEndDate(end);
    m_hooks->openApplyWindow(std::move(window));
}

void NewStockBuyViewController::onCancleOrderClicked(int row) {
    if (row < 0 || row >= static_cast<int>(m_myselfdataSource.size())) return;
    // The shared copy keeps the record alive while the question is open, even if the list is
    // replaced meanwhile.
    const auto record = m_myselfdataSource[static_cast<size_t>(row)];
    const std::string org = m_session.currTradeOrg();
    if (!m_session.tradeAccount(org)) {
        m_hooks->prompts.showError(localizedText("未登录交易账户").toStdString());
        return;
    }
    // Without a connection the question is not asked, since its answer could not be sent.
    if (!m_session.link(org)) return;
    if (!m_hooks->cancelQuestion()) return;
    EIPOCancelOrder(*record);
}

void NewStockBuyViewController::EIPOCancelOrder(const TradeStuctData& record) {
    IpoSession::Ready ready;
    // Asked again although the caller has checked the account, because the login can end while the
    // question is open.
    if (!m_session.ready(ready)) {
        // Confirmed for an account that has logged out meanwhile: say so rather than do nothing.
        m_hooks->prompts.showError(localizedText("未登录交易账户").toStdString());
        return;
    }
    auto request = IpoRequests::cancel(ready, record);
    QPointer<NewStockBuyViewController> self(this);
    IpoSession* session = &m_session;
    // The hooks are captured on their own, so the outcome of a cancellation is reported even when
    // the panel has been deleted; only the refresh needs the panel.
    ready.link->EIPOCancelOrder(request, [self, request, session,
                                          hooks = m_hooks](std::shared_ptr<ResEIpoCancleorder> reply) {
        if (!reply) return;
        const auto taken =
            IpoRequests::check(request->currcompany(), request->msgnum(), session->currTradeOrg(), *reply);
        if (taken == IpoRequests::Reply::Ignored) return;
        // One call turns both a missing answer and a received one into a text and a success flag,
        // so the two cases need no separate branches here.
        const auto prompt = IpoRequests::prompt(IpoRequests::Step::Cancel, taken, *reply);
        if (!prompt.success) {
            hooks->prompts.showError(prompt.text);
            return;
        }
        hooks->prompts.showSuccess(prompt.text);
        // A quiet refresh of the checked tab, so the rows stay in view until the new list arrives.
        if (self) self->tradeEipoQuery(false);
    });
}

}  // namespace kq
