/*
 * Groups a security's ticks by price and shows the result as summary figures, a pie and a sortable
 * table in a modal window. Today's ticks come from what the port already holds, refreshed by
 * pushes at a limited rate; another day's come through the loader. Both ways end in
 * showDataWithDic, and m_saveTickData keeps the raw ticks so that a new filter can regroup them
 * without another load. m_isToday tells which source is on display and keeps pushes from
 * overwriting a past day.
 */
#include "features/stockdetail/ui/StockDetailOf_AllPricePointsTickDataViewController.h"

#include "features/stockdetail/ui/KQAllPricePointPieView.h"
#include "features/stockdetail/ui/StockDetailOfAllTickDataViewController.h"
#include "features/stockdetail/ui/TickWindowPanel.h"
#include "foundation/AppUser.h"
#include "foundation/DateUtils.h"
#include "foundation/Tools.h"
#include "marketdata/model/records/KQTickDataHash.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/SecurityQuote.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "ui/KQWindowFrameView.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/OwnerTimers.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <chrono>

namespace kq {

namespace {

// A cell that sorts by its number, not its text.
class NumberItem : public QTableWidgetItem {
public:
    // The number is kept beside the shown text because text order misleads: "10" would sort before
    // "9.5".
    NumberItem(const std::string& text, double number) : QTableWidgetItem(QString::fromStdString(text)) {
        setData(Qt::UserRole, number);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem& other) const override {
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

// Splits a yyyymmdd number: 20240315 gives 20240315 / 10000 = 2024, 202403 % 100 = 3 and 20240315
// % 100 = 15. The dateChanged handler in viewDidLoad does the reverse.
QDate dateOfNumber(int32_t date) {
    return QDate(date / 10000, (date / 100) % 100, date % 100);
}

std::string big(double value) {
    return ReportBase::ZXG_alloc_bigFloatPrecision_2(value, 0);
}

}  // namespace

StockDetailOf_AllPricePointsTickDataViewController::StockDetailOf_AllPricePointsTickDataViewController(
    std::shared_ptr<MarketDataPort> port, const AppUser& user, PricePointDayLoader::Query query)
    : m_user(user), m_requesetDate(DateUtils::today()) {
    // The feed gets a copy of the port first, because the loader takes the pointer by move right
    // after.
    m_feed = TickListFeed::create(port);
    m_loader = PricePointDayLoader::create(std::move(query), std::move(port));
    // It asks for nothing: the ticks are those the other screens' requests and channels bring in.
    m_feed->setFollowsReport(false);
    m_feed->setDataRule([](const std::string&) -> int64_t { return 0; });
    m_feed->setReloadHandler([this] {
        // Reloads without the push flag are ignored. The flag is cleared before the work, so one
        // push leads to one call of onTickPush.
        if (m_feed->model().isPush()) {
            m_feed->model().setPush(false);
            onTickPush();
        }
    });
    m_loader->setShownHandler(
        [this](std::optional<PricePointStatistics::Table> table, CStock::TickList ticks) {
            // The ticks are saved along with the finished table, so a filter chosen later works on
            // this day and not on the one before.
            m_saveTickData = std::move(ticks);
            showDataWithDic(table);
        });
    m_loader->setFailedHandler([this] {
        // Without this, a filter choice after a failed load would bring back the ticks of the
        // earlier display.
        m_saveTickData.clear();
        showError();
    });
}

// The handlers capture this object. The feed's is removed before disappear(), so a reload set off
// by that call cannot reach a controller that is being destroyed.
StockDetailOf_AllPricePointsTickDataViewController::~StockDetailOf_AllPricePointsTickDataViewController() {
    m_loader->close();
    m_feed->setReloadHandler(nullptr);
    m_feed->disappear();
}

void StockDetailOf_AllPricePointsTickDataViewController::runModalWithStockCode(
    const std::string& code, std::shared_ptr<MarketDataPort> port, const AppUser& user) {
    // The controller first: it refuses a missing port before the title reads it.
    auto controller = std::make_unique<StockDetailOf_AllPricePointsTickDataViewController>(port, user);
    const QString title = QString::fromStdString(
        StockDetailOfAllTickDataViewController::windowTitleOfStockCode(port->securities(), code));
    // The controller belongs to this function and is destroyed when the modal run returns, so
    // nothing carries over to the next window.
    runTickWindowModally(*controller, code, title);
}

std::unique_ptr<QWidget> StockDetailOf_AllPricePointsTickDataViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    // Every part is owned by the view.
    auto* layout = new QVBoxLayout(view.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_frameView = new KQWindowFrameView(view.get());
    m_frameView->setFixedHeight(kFrameHeight);
    layout->addWidget(m_frameView);

    auto* controls = new QHBoxLayout();
    m_filter = new QComboBox(view.get());
    // An entry's position is used directly as the filter value, from kAll to kNeutral, so the
    // order must match the constants of PricePointStatistics.
    for (const char* entry : {"全部类型", "主动买入", "主动卖出", "主动买入&主动卖出", "中性盘"}) {
        m_filter->addItem(localizedText(entry));
    }
    m_date = new QDateEdit(view.get());
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyyMMdd"));
    // Set before viewDidLoad connects dateChanged, so the starting date does not count as a pick.
    m_date->setDate(dateOfNumber(m_requesetDate));
    controls->addWidget(m_filter);
    controls->addStretch();
    controls->addWidget(m_date);
    layout->addLayout(controls);

    auto* overview = new QHBoxLayout();
    m_figures = new QLabel(view.get());
    m_pie = new KQAllPricePointPieView(view.get());
    m_pie->hide();
    overview->addWidget(m_figures, 1);
    overview->addWidget(m_pie);
    layout->addLayout(overview);

    m_table = new QTableWidget(0, 6, view.get());
    // The titles have to follow the kColumn numbers by which showDataWithDic fills the cells.
    m_table->setHorizontalHeaderLabels({localizedText("价格"), localizedText("成交量"), localizedText("外盘"),
                                        localizedText("内盘"), localizedText("中性盘"),
                                        localizedText("占比")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setAlternatingRowColors(true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setSortingEnabled(true);
    layout->addWidget(m_table, 1);

    // The prompt is a child of the table and in no layout; showError gives it its size.
    m_prompt = new QLabel(localizedText("暂无数据"), m_table);
    m_prompt->setAlignment(Qt::AlignCenter);
    m_prompt->hide();
    return view;
}

void StockDetailOf_AllPricePointsTickDataViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    // The activated signal comes from the user's choice only, so the setCurrentIndex calls in
    // setRequesetIndex do not lead back here.
    QObject::connect(m_filter, qOverload<int>(&QComboBox::activated), m_filter,
                     [this](int index) { setRequesetIndex(index); });
    // Unlike activated, this signal also fires when code sets the date, hence the signal blockers
    // in pickDate.
    QObject::connect(m_date, &QDateEdit::dateChanged, m_date, [this](const QDate& date) {
        pickDate(date.year() * 10000 + date.month() * 100 + date.day());
    });
}

void StockDetailOf_AllPricePointsTickDataViewController::viewWillAppear() {
    m_feed->appear();
}

void StockDetailOf_AllPricePointsTickDataViewController::viewWillDisappear() {
    m_feed->disappear();
}

void StockDetailOf_AllPricePointsTickDataViewController::onItemChangeWithStockCode(const std::string& code) {
    // Repeating the current code changes nothing, so the display is not rebuilt; an empty code
    // goes on and leaves a blank window.
    if (!code.empty() && code == m_feed->stockCode()) {
        return;
    }
    view();
    clean();
    m_feed->onItemChangeWithStockCode(code);
    m_isToday = true;
    getData();
}

void StockDetailOf_AllPricePointsTickDataViewController::getData() {
    const std::string& code = m_feed->stockCode();
    if (code.empty()) {
        return;
    }
    auto ticks = m_feed->port()->tradeTicks(code);
    // With no ticks held, the method leaves display, saved ticks and m_isToday as they are.
    if (!ticks || ticks->empty()) {
        return;
    }
    m_isToday = true;
    m_saveTickData = std::move(*ticks);
    group(m_saveTickData);
}

void StockDetailOf_AllPricePointsTickDataViewController::onTickPush() {
    if (!m_isToday) {
        return;
    }
    const Clock::TimePoint now = OwnerTimers::clock()->now();
    const auto interval =
        std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(m_refreshInterval));
    // The first push always rebuilds, as there is no earlier time to compare with. The limit
    // itself is still too early: with an interval of 2 seconds and a rebuild at 10.0, a push at
    // 12.0 is dropped and one at 12.1 rebuilds.
    if (m_pushRebuilt && now - m_lastPushRebuild <= interval) {
        // Dropped, not replayed: the next push after the interval rebuilds from every tick held by then.
        return;
    }
    m_pushRebuilt = true;
    // The time is taken before the ticks are read, so a push that finds none still starts a new
    // interval.
    m_lastPushRebuild = now;
    getData();
}

void StockDetailOf_AllPricePointsTickDataViewController::group(const CStock::TickList& ticks) {
    // The filter acts on the grouping only; the ticks passed in stay complete, so going back to
    // all types loses nothing.
    showDataWithDic(PricePointStatistics::getTickDataHashTableWithArray(ticks, m_requesetIndex));
}

void StockDetailOf_AllPricePointsTickDataViewController::setRequesetIndex(int32_t filter) {
    // Values outside the known filters are ignored.
    if (filter < PricePointStatistics::kAll || filter > PricePointStatistics::kNeutral) {
        return;
    }
    const auto row = m_feed->port()->securities().searchStockByCode(m_feed->stockCode());
    // An index keeps its present filter. The box already shows the user's choice by now, so it is
    // set back to the value still in force.
    if (row && ReportBase::isIndex(row->SecurityType)) {
        if (m_filter) {
            m_filter->setCurrentIndex(m_requesetIndex);
        }
        return;
    }
    m_requesetIndex = filter;
    if (m_filter) {
        m_filter->setCurrentIndex(filter);
    }
    group(m_saveTickData);
}

void StockDetailOf_AllPricePointsTickDataViewController::pickDate(int32_t date) {
    if (date == m_requesetDate) {
        return;
    }
    // A user with delayed Hong Kong data may not change the day: the editor returns to the date in
    // force and an alert explains why. This applies whatever the security is.
    if (m_user.hkAuthority() == AppUser::kHkAuthorityDelayed) {
        const QSignalBlocker blocker(m_date);
        m_date->setDate(dateOfNumber(m_requesetDate));
        Tools::showAlertWithErrorMsg(LocalizedString("CantShowHistoryTickData"), LocalizedString("提示"),
                                     LocalizedString("确定"));
        return;
    }
    m_requesetDate = date;
    // After a pick in the editor both dates agree and this is skipped; when the date comes from
    // other code, the editor follows it silently.
    if (m_date && m_date->date() != dateOfNumber(date)) {
        const QSignalBlocker blocker(m_date);
        m_date->setDate(dateOfNumber(date));
    }
    requestNewData();
}

void StockDetailOf_AllPricePointsTickDataViewController::requestNewData() {
    if (m_requesetDate == DateUtils::today()) {
        m_isToday = true;
        const auto ticks = m_feed->port()->tradeTicks(m_feed->stockCode());
        // A missing list blanks the window, while an empty one is still grouped.
        if (!ticks) {
            clean();
            return;
        }
        m_saveTickData = *ticks;
        group(m_saveTickData);
        return;
    }
    // Cleaning and the switch of m_isToday come before the load, so a push in the meantime cannot
    // fill in today's rows and a result is not wiped after it arrives.
    clean();
    m_isToday = false;
    // The filter of this moment goes with the load; a later choice regroups what arrives.
    m_loader->load(m_feed->stockCode(), m_requesetDate, m_requesetIndex);
}

void StockDetailOf_AllPricePointsTickDataViewController::showDataWithDic(
    const std::optional<PricePointStatistics::Table>& table) {
    // Without a table the previous display stays; callers that want it gone call clean()
    // themselves.
    if (!table || !m_table) {
        return;
    }
    m_prompt->hide();
    const std::string& code = m_feed->stockCode();
    const auto rows = PricePointRows::pricePointTickData_DicChangeToArray(table->rows);
    m_overview = PricePointStatistics::overviewOf(rows, table->bishu);
    const auto report = m_feed->port()->quoteReport(code);
    // A missing report counts as a previous close of 0, which the price colour below treats as
    // unknown.
    const float preClose = report ? report->prevclose() : 0.0f;

    // Each arg call fills the two lowest markers still open, so the order of the calls decides
    // which label and figure land where.
    m_figures->setText(QStringLiteral("%1 %2   %3 %4   %5 %6\n%7 %8   %9 %10   %11 %12")
                           .arg(localizedText("均价"), QString::fromStdString(ReportBase::formatPrice(
                                                           code, m_overview.averagePrice)))
                           .arg(localizedText("笔数"), QString::number(m_overview.trades))
                           .arg(localizedText("总量"), QString::fromStdString(big(m_overview.total)))
                           .arg(localizedText("主动买入"), QString::fromStdString(big(m_overview.outer)))
                           .arg(localizedText("主动卖出"), QString::fromStdString(big(m_overview.inner)))
                           .arg(localizedText("中性盘"), QString::fromStdString(big(m_overview.neutral))));
    m_pie->showPieChartData({m_overview.outer, m_overview.inner, m_overview.neutral});

    // Sorting must be off while filling: otherwise setting a cell of the sort column moves its row
    // at once, and the remaining cells of row i would land in another row.
    m_table->setSortingEnabled(false);
    m_table->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const KQTickDataHash& row = *rows[static_cast<size_t>(i)];
        auto price = std::make_unique<NumberItem>(ReportBase::formatPrice(code, row.price()), row.price());
        // The colour follows the distance from the previous close: 10.25 against 10.00 passes
        // +0.25. With no previous close it passes 0 instead of the whole price, which would look
        // like a rise.
        price->setForeground(ThemeColors::colorWithValue(preClose == 0 ? 0.0f : row.price() - preClose));
        m_table->setItem(i, kColumnPrice, price.release());  // the table owns its items
        // The cell shows the formatted volume but sorts by the full number, so volumes with the
        // same text still order correctly.
        m_table->setItem(i, kColumnVolume, new NumberItem(big(row.totalVol()), row.totalVol()));
        m_table->setItem(i, kColumnOuter, new NumberItem(big(row.totalWaipan()), row.totalWaipan()));
        m_table->setItem(i, kColumnInner, new NumberItem(big(row.totalNeipan()), row.totalNeipan()));
        m_table->setItem(i, kColumnNeutral, new NumberItem(big(row.unknownPan()), row.unknownPan()));
        m_table->setItem(i, kColumnPercent,
                         new NumberItem(PricePointRows::rowOf(row, code, 0).percentText, row.percent()));
    }
    // Turning sorting on again sorts at once by the column the header marks, so the user's order
    // survives a refresh.
    m_table->setSortingEnabled(true);
}

void StockDetailOf_AllPricePointsTickDataViewController::showError() {
    // Has to come first, because clean() hides the prompt shown below.
    clean();
    if (m_prompt) {
        // The size is taken at this moment from the table, whose own coordinates the prompt uses
        // as its child.
        m_prompt->setGeometry(m_table->rect());
        m_prompt->show();
        m_prompt->raise();
    }
}

void StockDetailOf_AllPricePointsTickDataViewController::clean() {
    m_overview = PricePointStatistics::Overview{};
    // The table stands for all parts of the view, which loadView creates together; before that
    // only the overview figures are reset. The saved ticks are left alone.
    if (!m_table) {
        return;
    }
    m_table->setRowCount(0);
    m_figures->clear();
    m_pie->showPieChartData({});
    m_prompt->hide();
}

}  // namespace kq
