/*
 * Shows two side-by-side tables, buys and sells, for either a stock or a broker, and tells the two
 * modes apart by how many tabs the tab bar holds. A new search clears the rows, picks the tab set
 * and ends in tabViewAction, which sets the columns and then fetches. Stock rows are computed on
 * the spot by requestDataOnce; broker rows are requested and arrive later in onReply, so play()
 * must have subscribed first. Both tables read the shared m_rows through their Side, so a change
 * there shows after reloadData.
 */
#include "features/brokertrack/ui/KQBrokerTrackTop10ViewController.h"

#include "features/brokertrack/core/BrokerTopTen.h"
#include "features/brokertrack/core/BrokerTrackSearch.h"
#include "features/brokertrack/ui/BrokerTrackCells.h"
#include "features/brokertrack/ui/BrokerTrackResize.h"
#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/Fonts.h"
#include "ui/KQMyHeaderCell.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/KQWindowFrameView.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQTitleTabBarView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>

#include <algorithm>

namespace kq {
namespace {

using brokertrackui::Align;

// The order here is the order on screen, so column4 stands before column3. BrokerTopTen::column
// may leave some out for a given tab.
constexpr const char* kTopTenColumns[] = {"column1", "column2", "column4", "column3", "column5", "column6"};
// The count must equal BrokerTopTen::kStockTabs, since stock mode is recognised by comparing
// tabCount() with it. The position of a title is the tab index handed to the row and column code.
constexpr const char* kStockTabs[] = {"买入/卖出券商", "买入/卖出席位", "净买入/净卖出券商",
                                      "净买入/净卖出席位"};
constexpr const char* kBrokerTabs[] = {"买入/卖出证券", "净买入/净卖出证券"};
constexpr int kStripTop = 5;
constexpr int kTabHeight = 20;
constexpr int kLabelGap = 12;

Align alignOf(BrokerTopTen::Align align) {
    switch (align) {
    case BrokerTopTen::Align::Left:
        return Align::Left;
    case BrokerTopTen::Align::Right:
        return Align::Right;
    case BrokerTopTen::Align::Centre:
        break;
    }
    // Centre breaks out of the switch to here, so a value outside the enum is centred too.
    return Align::Centre;
}

}  // namespace

// One of the two tables: the buy side (0) or the sell side (1).
class KQBrokerTrackTop10ViewController::Side : public QuoteTableDataSource {
public:
    // The row count is asked of the owner at each call, so it follows the current mode without the
    // table being told.
    Side(const KQBrokerTrackTop10ViewController& owner, int side) : m_owner(owner), m_side(side) {}
    int64_t numberOfRows() const override { return static_cast<int64_t>(m_owner.rowCount(m_side == 0)); }
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

private:
    // Not owned: the controller holds both sides by unique_ptr and so outlives them.
    const KQBrokerTrackTop10ViewController& m_owner;
    const int m_side;
};

void KQBrokerTrackTop10ViewController::Side::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                                  const std::string& identifier,
                                                                  int64_t row) {
    // A negative row must stop here, because the cast to size_t below would turn -1 into a huge
    // index.
    if (row < 0) return;
    const auto& owner = m_owner;
    const int64_t tab = owner.m_tabView ? owner.m_tabView->selectedIndex() : 0;
    // Turnover and previous close are passed in at paint time, so new report figures need a reload
    // of the table, not a new computation of the rows.
    brokertrackui::paint(cell, owner.m_rows.cell(m_side, identifier, static_cast<size_t>(row),
                                                 owner.tabCount() == BrokerTopTen::kStockTabs, tab,
                                                 owner.m_turnover, owner.m_prevClose));
}

KQBrokerTrackTop10ViewController::KQBrokerTrackTop10ViewController(std::shared_ptr<MarketDataPort> port)
    : m_feed(std::move(port)) {
    // Index 0 is buy and 1 is sell, in m_sides, m_tables and m_rows alike. Both sides must exist
    // before addSubViews gives their raw pointers to the tables.
    m_sides[0] = std::make_unique<Side>(*this, 0);
    m_sides[1] = std::make_unique<Side>(*this, 1);
}

KQBrokerTrackTop10ViewController::~KQBrokerTrackTop10ViewController() {
    // The timer's callback uses this controller, so it must also end when the controller goes
    // without viewWillDisappear having run.
    OwnerTimers::cancel(m_timer);
}

KQWindowFrameView* KQBrokerTrackTop10ViewController::windowFrameView() {
    // Called for its effect: m_frame is null until the view has been built by addSubViews.
    view();
    return m_frame;
}

int KQBrokerTrackTop10ViewController::tabCount() const {
    // Before the tab bar exists the count is 0, which fits neither mode, so code that checks the
    // mode does nothing.
    return m_tabView ? static_cast<int>(m_tabView->items().size()) : 0;
}

size_t KQBrokerTrackTop10ViewController::rowCount(bool buy) const {
    return m_rows.rowCount(buy ? 0 : 1, tabCount() == BrokerTopTen::kStockTabs);
}

void KQBrokerTrackTop10ViewController::addSubViews() {
    QWidget* root = view();
    m_frame = adoptByParent(std::make_unique<KQWindowFrameView>(), root);
    m_tabView = adoptByParent(std::make_unique<KQTitleTabBarView>(), root);
    m_tabView->addTarget(root, [this] { tabViewAction(); });
    m_stockCodeLabel = adoptByParent(std::make_unique<QLabel>(), root);
    m_tipsLabel = adoptByParent(std::make_unique<QLabel>(), root);
    QPalette palette = m_stockCodeLabel->palette();
    palette.setColor(QPalette::WindowText, brokertrackui::appColor());
    m_stockCodeLabel->setPalette(palette);
    palette.setColor(QPalette::WindowText, brokertrackui::noteColor());
    m_tipsLabel->setPalette(palette);
    for (int side = 0; side < 2; ++side) {
        m_tables[side] = adoptByParent(std::make_unique<QuoteTableView>(m_sides[side].get()), root);
        m_tables[side]->setSelectionMode(QAbstractItemView::NoSelection);
        // The row height is read from m_inStock once, here, so setInStock has to be called before
        // the view is built.
        m_tables[side]->verticalHeader()->setDefaultSectionSize(m_inStock ? 20 : 24);
    }
}

void KQBrokerTrackTop10ViewController::layoutSubViews() {
    BrokerTrackResize::watch(view(), [this] { relayout(); });
}

void KQBrokerTrackTop10ViewController::relayout() {
    QWidget* root = view();
    const int top = m_isWindow ? kFrameHeight : 0;
    m_frame->setVisible(m_isWindow);
    m_frame->setGeometry(0, 0, root->width(), kFrameHeight);
    // At least the usual width, wider where the tabs' titles need it (in English and in our fonts).
    const int tabBarWidth = std::max(kTabBarWidth, m_tabView->fittingWidth());
    m_tabView->setGeometry(4, top + kStripTop, tabBarWidth, kTabHeight);
    const int labelsLeft = 4 + tabBarWidth;
    // The accuracy stays whole; the title gives way, cut with an ellipsis and whole as its tooltip.
    m_tipsLabel->adjustSize();
    // The two gaps are the one between title and accuracy and the one at the right edge. With a
    // root 1144 wide, tabs of 465 and an accuracy label of 120, the title gets 1144 - 469 - 12 -
    // 120 - 12 = 531. In a narrow root this goes negative, hence the floor of 0 below.
    const int titleRoom = root->width() - labelsLeft - kLabelGap - m_tipsLabel->width() - kLabelGap;
    const QString title =
        m_stockCodeLabel->fontMetrics().elidedText(m_stockCodeText, Qt::ElideRight, std::max(0, titleRoom));
    m_stockCodeLabel->setText(title);
    // An uncut title sets an empty tooltip, which also removes the one left by an earlier, longer
    // title.
    m_stockCodeLabel->setToolTip(title == m_stockCodeText ? QString() : plainToolTip(m_stockCodeText));
    m_stockCodeLabel->adjustSize();
    m_stockCodeLabel->move(labelsLeft, top + kStripTop + (kTabHeight - m_stockCodeLabel->height()) / 2);
    m_tipsLabel->move(m_stockCodeLabel->geometry().right() + kLabelGap,
                      top + kStripTop + (kTabHeight - m_tipsLabel->height()) / 2);
    // Without the window frame this is 0 + 5 + 20 + 5 + 1 = 31; with it, 53.
    const int tablesTop = top + kStripTop + kTabHeight + kStripTop + 1;
    if (m_inStock) {
        // The sell table takes the remainder, so an odd width leaves no gap: 789 splits into 394
        // and 395.
        const int half = root->width() / 2;
        m_tables[0]->setGeometry(0, tablesTop, half, root->height() - tablesTop);
        m_tables[1]->setGeometry(half, tablesTop, root->width() - half, root->height() - tablesTop);
    } else {
        m_tables[0]->setGeometry(0, tablesTop, kTableWidth, kTableHeight);
        // In the tab the sizes are fixed and ignore the root's width: the sell table starts at 508
        // + 128 = 636 and ends at 1144.
        m_tables[1]->setGeometry(kTableWidth + kTableGap, tablesTop, kTableWidth, kTableHeight);
    }
}

void KQBrokerTrackTop10ViewController::initialize() {
    // The tabs come first, because the columns depend on the tab count and the selected index.
    updateTabView(true);
    updateColumnTitles();
}

void KQBrokerTrackTop10ViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    // The panel subscribes for itself here. In the tracking tab the containing controller calls
    // play() and stop(), and this method just runs the refresh timer.
    if (m_inStock) {
        play();
        tabViewAction();
        return;
    }
    // Cancelling first keeps a second appearance without a disappearance between them from leaving
    // two timers running.
    OwnerTimers::cancel(m_timer);
    m_timer = OwnerTimers::every(BrokerTrackFeed::kRefreshSeconds, this, [this] {
        const bool chosen =
            (m_stockCode && !m_stockCode->empty()) || (m_brokerCode && !m_brokerCode->empty());
        if (chosen && m_feed.hongKongTrading()) reFlashData();
    });
}

void KQBrokerTrackTop10ViewController::viewWillDisappear() {
    if (m_inStock) {
        stop();
    } else {
        OwnerTimers::cancel(m_timer);
        m_timer = 0;
    }
    KQBaseViewController::viewWillDisappear();
}

void KQBrokerTrackTop10ViewController::play() {
    m_heard = m_feed.listen(BrokerTopTenRows::brokerKinds(),
                            [this](const QuoteUpdate& update) { onReply(update); });
    // The ticks are those of the stock set at this moment, so in the panel the stock has to be
    // known before play() is called.
    if (m_inStock && m_stockCode && !m_stockCode->empty()) {
        m_ticks = m_feed.followTicks(*m_stockCode, [this] { reFlashData(); });
    }
}

void KQBrokerTrackTop10ViewController::stop() {
    m_heard.reset();
    m_ticks.reset();
}

void KQBrokerTrackTop10ViewController::setReportFigures(
    const std::optional<BrokerTrackFeed::ReportFigures>& report) {
    // An absent report keeps the figures already held instead of putting them back to 0. Nothing
    // is redrawn here; that is left to the caller.
    if (!report) return;
    m_turnover = report->turnover;
    m_prevClose = report->previousClose;
}

void KQBrokerTrackTop10ViewController::onItemChangedWithStockCode(const std::optional<std::string>& code,
                                                                  const std::optional<std::string>& broker,
                                                                  bool all) {
    // Builds the view if needed, since the code below uses the tab bar, labels and tables
    // directly.
    view();
    m_anpan = code && m_feed.isAnpan(*code);
    m_all = all;
    m_brokerCode = broker;
    m_stockCode = code;
    // Emptied before anything is requested, so the last search's rows don't stand under the new
    // one while a broker's reply is on its way.
    m_rows.clear();
    reloadData();
    const bool hasCode = code && !code->empty();
    const bool hasBroker = broker && !broker->empty();
    // All brokers of a stock gives stock mode, a broker without a stock gives broker mode, and one
    // broker in one stock has no top ten and hides everything. Other combinations, such as neither
    // code nor broker, leave tabs and visibility as they were, over empty tables.
    if (all && hasCode) {
        hiddenView(false);
        updateTabView(true);
        tabViewAction();
    } else if (!all && !hasCode && hasBroker) {
        hiddenView(false);
        updateTabView(false);
        tabViewAction();
        updateTitle();
    } else if (!all && hasCode && hasBroker) {
        hiddenView(true);
    }
}

void KQBrokerTrackTop10ViewController::hiddenView(bool hidden) {
    // The window frame is left out, as relayout shows or hides it by m_isWindow.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_tables[0], m_tables[1], m_stockCodeLabel,
                                                           m_tipsLabel, m_tabView}) {
        widget->setVisible(!hidden);
    }
}

void KQBrokerTrackTop10ViewController::updateTabView(bool stockMode) {
    const int wanted = stockMode ? BrokerTopTen::kStockTabs : BrokerTopTen::kBrokerTabs;
    // Going from one stock to another keeps the tab the user chose; the selection returns to the
    // first tab when the mode changes, as the indexes then mean different lists.
    if (tabCount() == wanted) return;
    QStringList titles;
    if (stockMode) {
        for (const char* title : kStockTabs)
            titles << brokertrackui::text(title);
    } else {
        for (const char* title : kBrokerTabs)
            titles << brokertrackui::text(title);
    }
    m_tabView->addItems(titles);
    m_tabView->setSelectedIndex(0);
}

void KQBrokerTrackTop10ViewController::tabViewAction() {
    // The panel fetches the report itself before the cells are drawn from it; in the tracking tab
    // the container supplies it through setReportFigures.
    if (m_inStock && m_stockCode) setReportFigures(m_feed.reportOf(*m_stockCode));
    updateColumnTitles();
    if (tabCount() == BrokerTopTen::kBrokerTabs && m_brokerCode && !m_brokerCode->empty()) {
        // The selected index, 0 or 1, says which of the two lists is wanted. The rows come later,
        // through onReply.
        m_feed.requestTradeToday(static_cast<int16_t>(m_tabView->selectedIndex()), *m_brokerCode, m_sender);
    }
    if (tabCount() == BrokerTopTen::kStockTabs && m_stockCode && !m_stockCode->empty()) requestDataOnce();
    updateTitle();
}

void KQBrokerTrackTop10ViewController::getNotificationChangeTableView() {
    // Called as the stock trades. A broker's lists are not computed here, so they wait for the
    // timer instead.
    if (tabCount() == BrokerTopTen::kStockTabs) requestDataOnce();
}

void KQBrokerTrackTop10ViewController::requestDataOnce() {
    if (!m_stockCode || m_stockCode->empty()) return;
    // compute fills m_rows and returns the share for the accuracy line, so the title has to be
    // updated after it.
    m_tips = m_rows.compute(m_feed.port().get(), *m_stockCode, m_tabView->selectedIndex(), m_anpan);
    updateTitle();
    reloadData();
}

void KQBrokerTrackTop10ViewController::reFlashData() {
    if (m_inStock && m_stockCode) setReportFigures(m_feed.reportOf(*m_stockCode));
    // Fetches as tabViewAction does but leaves the columns alone, so a periodic refresh doesn't
    // set them anew.
    if (tabCount() == BrokerTopTen::kBrokerTabs && m_brokerCode && !m_brokerCode->empty()) {
        m_feed.requestTradeToday(static_cast<int16_t>(m_tabView->selectedIndex()), *m_brokerCode, m_sender);
    } else if (tabCount() == BrokerTopTen::kStockTabs) {
        requestDataOnce();
    }
}

void KQBrokerTrackTop10ViewController::onReply(const QuoteUpdate& update) {
    if (!m_rows.take(update, m_brokerCode)) return;
    reloadData();
    for (int side = 0; side < 2; ++side) {
        // The sides are judged separately: a broker that has bought but not sold gets the "no
        // data" note over the sell table alone.
        if (m_rows.brokerListEmpty(side)) {
            TableHelpers::showTipsWithString(m_tables[side], brokertrackui::text("暂无数据"));
        } else {
            TableHelpers::removeTips(m_tables[side]);
        }
    }
}

void KQBrokerTrackTop10ViewController::updateTitle() {
    const uint64_t lang = AppSetting::defaultSetting().lang();
    if (tabCount() == BrokerTopTen::kStockTabs) {
        if (!m_stockCode || m_stockCode->empty()) return;
        const auto stock = m_feed.port()->securities().searchStockByCode(*m_stockCode);
        std::string name = stock ? stock->stockName : std::string();
        if (lang == AppSetting::kLangTraditionalChinese) {
            name = OBCConvertor::getInstance().s2t(name);
        }
        const int64_t tab = m_tabView->selectedIndex();
        // An index out of range falls back to the first title. Tab 2 gives
        // "name(code)今日10大净买入/净卖出券商"; a stock the security master doesn't know has an empty name
        // before the bracket.
        const char* tabTitle = kStockTabs[tab >= 0 && tab < BrokerTopTen::kStockTabs ? tab : 0];
        const std::string head = name + "(" + ReportBase::getRemovePrefixStockCode(*m_stockCode) + ")" +
                                 brokertrackui::textUtf8("今日10大");
        m_stockCodeText =
            m_inStock ? QString() : QString::fromStdString(head) + brokertrackui::text(tabTitle);
        m_tipsLabel->setText(QString::fromStdString(
            BrokerTopTen::accuracyLine(brokertrackui::textUtf8("本页数据是估算值，准确率："), m_tips)));
    } else if (tabCount() == BrokerTopTen::kBrokerTabs) {
        if (!m_brokerCode || m_brokerCode->empty()) return;
        // The broker is asked for by its Chinese name, as the file writes it; the title names it in the
        // session's language and script.
        const std::string broker = BrokerTrackSearch::brokerForDisplay(
            *m_brokerCode, lang, OBCConvertor::getInstance(), m_feed.port()->brokerNames());
        const QString head = "(" + QString::fromStdString(broker) + ")" + brokertrackui::text("今日10大");
        m_stockCodeText = head + brokertrackui::text(kBrokerTabs[m_tabView->selectedIndex() == 1 ? 1 : 0]);
        m_tipsLabel->setText(brokertrackui::text("本页数据是估算值"));
    }
    // The title reaches its label here, where relayout cuts m_stockCodeText to the room left by
    // the new accuracy text. The early returns above skip this and leave the old title standing.
    relayout();
}

namespace {

// A shown column is at least as wide as its header title: "No." needs more than the 20 points its English
// column is given in our fonts. A column of no width stays hidden.
double titledWidth(double width, const QString& title) {
    if (width <= 0) return width;
    const QFontMetrics metrics(Fonts::systemFontOfSize(KQMyHeaderCell::kTitleFontSize));
    // Measured in the header's own font with an inset on both sides: a 20-point column whose title
    // takes 22, with insets of 4, becomes 30.
    return std::max(width, static_cast<double>(metrics.horizontalAdvance(title) +
                                               2 * KQMyHeaderCell::kSmallestTitleInset));
}

}  // namespace

void KQBrokerTrackTop10ViewController::updateColumnTitles() {
    const bool english = brokertrackui::isEnglish();
    for (int side = 0; side < 2; ++side) {
        std::vector<TableColumn> columns;
        for (const char* identifier : kTopTenColumns) {
            const auto drawn =
                BrokerTopTen::column(identifier, tabCount(), m_tabView->selectedIndex(), m_inStock, english);
            // This column isn't part of the current tab, mode or language.
            if (!drawn) continue;
            TableColumn column;
            column.identifier = identifier;
            column.title = brokertrackui::text(side == 0 ? drawn->buyTitle : drawn->sellTitle);
            column.width = titledWidth(drawn->width, column.title);
            // The limits are taken from the drawn width, not the widened one: drawn at 100 with a
            // title needing 120, the column starts at 120 with limits of 100 and 180.
            column.minWidth = drawn->width;
            column.maxWidth = drawn->width + 80;
            column.headerAlignment = brokertrackui::headerAlignment(alignOf(drawn->align));
            columns.push_back(std::move(column));
        }
        m_tables[side]->setColumns(std::move(columns));
    }
    reloadData();
}

void KQBrokerTrackTop10ViewController::reloadData() {
    for (auto& table : m_tables) {
        // The tables are null until addSubViews has run, and again once Qt has deleted them.
        if (table) table->reloadData();
    }
}

}  // namespace kq
