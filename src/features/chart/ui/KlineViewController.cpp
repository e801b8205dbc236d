/*
 * Drives a chart screen whose three pages, time-sharing, bars and ticks, sit in one stacked
 * widget, with a tab number choosing the page and the kind of bars on it. Control enters mainly
 * through setStock, which hands a stock code to the three pages, and changeTabItem, which sets up
 * the page, the tool bar and the push channel for a tab. Both call view() before they touch the
 * tool bar or the stack, since loadView fills the stack. Pushes come in through onTickPush, which
 * redraws the current page at once or through a timer. Menu and key actions end in the same tab
 * and setting calls, and the user's choices live in m_setting, which saveChoices writes back.
 */
#include "features/chart/ui/KlineViewController.h"

#include "features/chart/core/KQKlineBaseJSZB.h"
#include "features/chart/core/KQKlineLogic.h"
#include "features/chart/ui/ChartUserSetting.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KQDarkPoolSign.h"
#include "features/chart/ui/KQHisOLKlineViewController.h"
#include "features/chart/ui/KlineToolView.h"
#include "features/chart/ui/KlineView.h"
#include "features/chart/ui/TickChartViewController.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/KlineSetting.h"
#include "foundation/Tools.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/QuoteKinds.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "platform/MarketClock.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

namespace kq {

namespace {

using Choice = KlineIndicatorChoice;

// Positions in m_stack, not tab numbers: day, week, month, year and minute tabs share kPageBars.
constexpr int kPageTimeSharing = 0;
constexpr int kPageBars = 1;
constexpr int kPageTicks = 2;
constexpr int kFirstTab = Choice::kTabTimeSharing;
constexpr int kLastTab = Choice::kTabTicks;
constexpr int kMinuteEntryFirst = 1000;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

bool english(const AppSetting& setting) {
    return setting.lang() == AppSetting::kLangEnglish;
}

// Signals are asked for from this day on.
constexpr const char* kSignalsBegin = "20150101";

std::string todayText() {
    return std::to_string(MarketClock::today());
}

// Seconds from a clock that does not jump when the system time is changed. Only the difference
// between two readings means anything, which is all the throttle arithmetic in onTickPush takes
// from it.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Each entry ties a menu tag to a bar length in minutes, so tag 1007 gives 240-minute bars. The
// tag is what klineMenuViewClicked saves and the constructor looks up again, so renumbering an
// entry changes what a stored choice opens.
const std::array<KlineViewController::MinuteEntry, 9>& KlineViewController::minuteEntries() {
    static const std::array<MinuteEntry, 9> entries = {{
        {1000, "1分钟", 1, "1分"},
        {1001, "2分钟", 2, "2分"},
        {1002, "3分钟", 3, "3分"},
        {1003, "5分钟", 5, "5分"},
        {1004, "8分钟", 8, "8分"},
        {1005, "60分钟", 60, "60分"},
        {1006, "2小时", 120, "2H"},
        {1007, "4小时", 240, "4H"},
        {1008, "5小时", 300, "5H"},
    }};
    return entries;
}

// The position in the list is the number of days less one, which is how fsMenuActionWithIndex
// reads it: position 0 is the current day, position 2 is "3天" or "3Days".
std::vector<std::string> KlineViewController::dayCountTitles(const AppSetting& setting) {
    std::vector<std::string> titles = {LocalizedString("当天")};
    for (int days = 2; days <= TimeSharingViewController::kMaxDays; ++days) {
        titles.push_back(std::to_string(days) + (english(setting) ? "Days" : "天"));
    }
    return titles;
}

// The bar and minute controllers are passed in and belong to the caller, while the tick controller
// is created here. The clock and the date source are stored as callables, so the throttle and the
// signal query read the time through m_clock and m_today.
KlineViewController::KlineViewController(std::shared_ptr<MarketDataPort> manager, ChartViewController& bars,
                                         TimeSharingViewController& minutes, const AppUser& user,
                                         const AppSetting& setting, ViewController* parentVC)
    : ViewController(parentVC),
      m_manager(requirePort(std::move(manager), "KlineViewController")),
      m_user(user),
      m_appSetting(setting),
      m_bars(bars),
      m_minutes(minutes),
      m_setting(userChartSetting()),
      m_clock(steadySeconds),
      m_today(todayText) {
    auto ticks = std::make_unique<TickChartViewController>(m_manager, this);
    // The plain pointer is taken before the move, because afterwards the unique_ptr is empty and
    // the child list owns the controller.
    m_ticks = ticks.get();
    addChildViewController(std::move(ticks));
    // The minute tab shows the entry chosen last time.
    const int remembered = m_setting->klineTag();
    // A remembered tag that matches no entry leaves m_current60Selected and m_period at their
    // initial values.
    for (const auto& entry : minuteEntries()) {
        if (entry.tag == remembered) {
            m_current60Selected = entry.tag;
            m_period = static_cast<int16_t>(entry.period);
        }
    }
    m_deferred.setSingleShot(true);
    connect(&m_deferred, &QTimer::timeout, this, [this] { fireDeferredRedraw(); });
    // The screen hears the trades and refreshes its pages itself.
    m_minutes.setFollowsMarket(false);
    m_bars.setFollowsMarket(false);
}

void KlineViewController::setPurchaseAction(std::function<void()> action) {
    m_ticks->setPurchaseAction(std::move(action));
}

// The tab bars and chart views hold this controller as their delegate and can outlive it, the
// minute and bar views because other controllers own them. Clearing the delegate keeps them from
// calling into a destroyed object.
KlineViewController::~KlineViewController() {
    closeChannel();
    for (KQMultipleSelectionTabBarView* bar : {m_setDefaultZB, m_klinezbTabView, m_jszbTabView}) {
        if (bar) {
            bar->setDelegate(nullptr);
        }
    }
    for (const auto& view : m_hostViews) {
        if (view) {
            view->setDelegate(nullptr);
        }
    }
}

std::unique_ptr<QWidget> KlineViewController::loadView() {
    auto root = std::make_unique<QWidget>();
    ViewHelpers::setBackgroundColor(root.get(), ThemeColors::colorWithName("g-background1"));
    auto* layout = new QVBoxLayout(root.get());  // owned by the widget
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout is already installed on root, so addWidget makes root the parent, and release()
    // hands over the ownership without a second delete.
    layout->addWidget(makeToolBar().release());
    auto stack = std::make_unique<QStackedWidget>();
    m_stack = stack.get();
    // The pages go in by ascending index. QStackedWidget appends a widget whose index is beyond
    // the current count, so another order could leave a page at a position that differs from its
    // constant.
    m_stack->insertWidget(kPageTimeSharing, m_minutes.view());
    m_stack->insertWidget(kPageBars, m_bars.view());
    m_stack->insertWidget(kPageTicks, m_ticks->view());
    layout->addWidget(stack.release(), 1);
    layout->addWidget(makeIndicatorBars().release());
    makeFreeTextLabel(root.get());
    makeZoomButtons(root.get());
    makeFuquanButton(root.get());
    m_hostViews = {m_minutes.klineView(), m_bars.klineView(), m_ticks->klineView()};
    // The three chart views report to this controller. CustomContextMenu makes Qt emit a signal
    // instead of handling the menu itself, and the captured host tells rightMouseDown which view
    // was clicked.
    for (const auto& view : m_hostViews) {
        view->setDelegate(this);
        view->setResponsePrevAndNext(true);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, host = view](const QPoint& point) { rightMouseDown(host, point); });
    }
    return root;
}

void KlineViewController::viewDidLoad() {
    auto& center = NotificationCenter::defaultCenter();
    m_stockObservers[0] =
        center.addObserver(std::string(kNotificationPrevStock), [this](const Notification&) { prevStock(); });
    m_stockObservers[1] =
        center.addObserver(std::string(kNotificationNextStock), [this](const Notification&) { nextStock(); });
    changeTabItem(Choice::kTabTimeSharing);
}

void KlineViewController::viewWillAppear() {
    // The flag is set first because openChannel returns at once while the screen is not shown.
    m_shown = true;
    followChannel();
}

void KlineViewController::viewWillDisappear() {
    closeChannel();
    m_shown = false;
}

// --- Push channel

void KlineViewController::followChannel() {
    // The range test relies on the week, month and year tabs having neighbouring numbers. The
    // other tabs, day and minute bars included, keep the channel open.
    if (Choice::isBarTab(m_currentSelectTab) && m_currentSelectTab >= Choice::kTabWeek &&
        m_currentSelectTab <= Choice::kTabYear) {
        closeChannel();  // week, month and year bars do not follow the market
    } else {
        openChannel();
    }
}

void KlineViewController::openChannel() {
    // Tab and stock changes can arrive while the screen is hidden. They open nothing then, and
    // viewWillAppear opens the channel for whatever stock and tab are current by that time.
    if (!m_shown) {
        return;
    }
    m_channel.hold(m_manager, m_stockCode);
}

void KlineViewController::closeChannel() {
    m_channel.release();
}

// --- Stock and tabs

void KlineViewController::setStock(const std::string& code) {
    // An empty code is ignored and the stock shown before stays in place.
    if (code.empty()) {
        return;
    }
    if (code != m_channel.code()) {
        closeChannel();  // still for the old stock
    }
    m_stockCode = code;
    // Throttle and timer are cleared together, so a redraw put off for the previous stock does not
    // fire for the new one.
    m_throttle.reset();
    m_deferred.stop();
    view();
    // A code the securities table does not know still gets its chart, only with an empty name in
    // the tool bar.
    const auto row = m_manager->securities().searchStockByCode(code);
    m_toolBar->setStockCode(code, row ? row->stockName : std::string());
    // The day count goes in before the stock, so the page loads the right span at once. The index
    // counts from zero: m_currentFSIndex 0 means one day, 4 means five.
    m_minutes.setDayCount(m_currentFSIndex + 1);
    m_minutes.setStock(code);
    m_bars.setStock(code);
    m_ticks->setStock(code);
    refreshDarkPoolSign();
    // The minute history the minute bars and several days ask for refreshes the page as a trade does.
    m_live.follow(m_manager, code, [this] { onTickPush(); }, {kMinuteHistoryReplyType});
    // The cache has stored the message as the report's free text when the push is heard.
    m_freeText.follow(m_manager, code, [this](const std::string& text) { showFreeText(text, true); });
    showFreeText(false);
    fetchMissingTicks();
    // Signals are asked for only when the day tab is showing. On another tab the request waits
    // until changeTabItem switches to the day tab.
    if (m_currentSelectTab == Choice::kTabDay) {
        requestTradingSignalsIfNeeded();
    }
    followChannel();
}

void KlineViewController::fetchMissingTicks() {
    // The tick chart and today's time-sharing chart draw the day's ticks: those before the first push come
    // with the answer, which wakes the screen as a trade does.
    const bool oneDay = m_currentSelectTab == Choice::kTabTimeSharing && m_currentFSIndex == 0;
    if (oneDay || m_currentSelectTab == Choice::kTabTicks) {
        ChartLiveQuotes::askForMissingTicks(m_manager, m_stockCode, m_channelSender);
    }
}

void KlineViewController::requestTradingSignalsIfNeeded() {
    // m_signalCode is the code last asked for and is set before the answer arrives, so returning
    // to the day tab does not send the same request twice. Going from one stock to a second and
    // back on the day tab asks again, because the marker then holds the second code.
    if (m_stockCode.empty() || m_signalCode == m_stockCode) {
        return;
    }
    m_signalCode = m_stockCode;
    m_tradingSignals.clear();
    // The answer may come after the screen has gone or moved to another stock: held weakly, checked again.
    auto take = [self = QPointer<KlineViewController>(this),
                 code = m_stockCode](std::shared_ptr<ResponseTradingSignal> response) {
        // An answer for a stock that has since been left is dropped, or its signals would be drawn
        // on another stock's bars.
        if (!self || self->m_stockCode != code || !response) {
            return;
        }
        self->m_tradingSignals.clear();
        // Keyed by date: if two signals carry the same date, the later one in the list stays.
        for (const auto& signal : response->m_list()) {
            self->m_tradingSignals[signal.m_date] = signal;
        }
        self->m_bars.setTrendDic(code,
                                 std::make_shared<const KlineTrendDic>(
                                     KlineTrendDic::convertTrendSignalArrToDictionary(response->m_list())));
        if (self->m_signalsArrived) {
            self->m_signalsArrived();
        }
    };
    auto failed = [self = QPointer<KlineViewController>(this),
                   code = m_stockCode](std::shared_ptr<ResponseTradingSignal>) {
        // A late failure for an earlier stock must not clear the marker of a newer request, hence
        // the comparison with the captured code.
        if (self && self->m_signalCode == code) {
            self->m_signalCode.clear();  // asked again at the next load of the day tab
        }
    };
    KQKlineLogic::queryTradingSignalWithStockCode(m_stockCode, kSignalsBegin, m_today(), std::move(take),
                                                  std::move(failed));
}

void KlineViewController::refreshDarkPoolSign() {
    // On the chart shown now only; a change of security or tab takes the old sign away first.
    for (const auto& host : m_hostViews) {
        if (host) {
            host->showAnPan(false, std::nullopt, std::nullopt);
        }
    }
    // There is no current chart view until the stack exists, so the sign is skipped before that.
    if (KlineView* current = currentKlineView()) {
        showDarkPoolSign(*current, m_manager, m_stockCode);
    }
}

void KlineViewController::changeTabItem(int tab) {
    // A number outside the tab range changes nothing, and the current tab stays.
    if (tab < kFirstTab || tab > kLastTab) {
        return;
    }
    view();
    // This has to be worked out before m_currentSelectTab is overwritten. Choosing the current tab
    // again is allowed and runs the rest of the method, but skips the tick request and, for an
    // unchanged bar kind, the reload.
    const bool kindChanged = tab != m_currentSelectTab;
    m_currentSelectTab = tab;
    m_throttle.reset();
    m_deferred.stop();
    m_toolBar->setButtonReverseSelected(true, tab);
    switch (tab) {
    case Choice::kTabTimeSharing:
        m_stack->setCurrentIndex(kPageTimeSharing);
        // The page is loaded again only if the span differs. With index 2 and one day loaded, the
        // count becomes 3 and the stock is set again to fetch the longer span.
        if (m_minutes.dayCount() != m_currentFSIndex + 1) {
            m_minutes.setDayCount(m_currentFSIndex + 1);
            if (!m_stockCode.empty()) {
                m_minutes.setStock(m_stockCode);
            }
        }
        break;
    case Choice::kTabTicks:
        m_stack->setCurrentIndex(kPageTicks);
        break;
    default: {
        // Minute bars are told apart by minutes alone, with the type left at day: the 15-minute
        // tab gives day and 15, the week tab gives week and 0. The day tab passes through the
        // inner default with day and 0.
        int64_t type = CHistoryFile::kTypeDay;
        int32_t minutes = 0;
        switch (tab) {
        case Choice::kTabWeek:
            type = CHistoryFile::kTypeWeek;
            break;
        case Choice::kTabMonth:
            type = CHistoryFile::kTypeMonth;
            break;
        case Choice::kTabYear:
            type = CHistoryFile::kTypeYear;
            break;
        case Choice::kTab15Minutes:
            minutes = 15;
            break;
        case Choice::kTab30Minutes:
            minutes = 30;
            break;
        case Choice::kTabMinuteMenu:
            minutes = m_period;
            break;
        default:
            break;
        }
        if (minutes > 0) {
            m_period = static_cast<int16_t>(minutes);
        }
        m_stack->setCurrentIndex(kPageBars);
        // The minutes are compared as well because two entries of the minute menu share one tab:
        // going from 5 to 60 minutes leaves kindChanged false but still needs a reload.
        if (kindChanged || m_bars.chartingType() != type || m_bars.minutes() != minutes) {
            m_bars.setChartKind(type, minutes);
            m_bars.reload();
        }
        break;
    }
    }
    if (KlineView* current = currentKlineView()) {
        current->reset();
    }
    refreshDarkPoolSign();
    if (kindChanged && !m_stockCode.empty()) {
        fetchMissingTicks();
    }
    if (tab == Choice::kTabDay) {
        requestTradingSignalsIfNeeded();
    }
    // Price adjustment applies to bars, so its button is hidden on the time-sharing and tick
    // pages.
    hideFuquan(!Choice::isBarTab(tab));
    hideZoomButtons(tab == Choice::kTabTimeSharing);
    // The label shares the zoom buttons' corner: time-sharing only.
    if (tab == Choice::kTabTimeSharing) {
        showFreeText(false);
    }
    m_freeTextLabel->setVisible(tab == Choice::kTabTimeSharing);
    m_indicatorBars->setVisible(tab != Choice::kTabTicks);
    updateIndicatorBars();
    updateToolBarTitles();
    // Comes after m_currentSelectTab is set, since followChannel decides by the current tab
    // whether to open or close the channel.
    followChannel();
}

void KlineViewController::fsMenuActionWithIndex(int position) {
    // The position is clamped rather than refused: -1 opens one day, and a position past the end
    // opens kMaxDays days. The index is kept, so the return key can later bring back the same
    // span.
    m_currentFSIndex = std::clamp(position, 0, TimeSharingViewController::kMaxDays - 1);
    changeTabItem(Choice::kTabTimeSharing);
}

void KlineViewController::klineMenuViewClicked(int tag) {
    for (const auto& entry : minuteEntries()) {
        // An unknown tag does nothing and saves nothing. For a known one m_period is set before
        // changeTabItem, which reads it as the bar length of the minute menu tab.
        if (entry.tag == tag) {
            m_current60Selected = tag;
            m_period = static_cast<int16_t>(entry.period);
            m_setting->setKlineTag(static_cast<int16_t>(tag));
            saveChoices();
            changeTabItem(Choice::kTabMinuteMenu);
            return;
        }
    }
}

void KlineViewController::setFuquanType(int type) {
    // Values outside 0 to 2 are clamped, so 5 is stored as 2. Zero means unadjusted prices.
    m_setting->setFuquanType(std::clamp(type, 0, 2));
    saveChoices();
    updateToolBarTitles();
    // Off the bar tabs no reload is needed now: switching from there to a bar tab changes the tab
    // kind, which reloads the bars with the saved adjustment.
    if (Choice::isBarTab(m_currentSelectTab)) {
        m_bars.reload();
    }
}

int KlineViewController::fuquanType() const {
    return static_cast<int>(m_setting->fuquanType());
}

KlineView* KlineViewController::currentKlineView() const {
    // Before loadView has built the stack there is no page, so callers have to allow for null. The
    // answer follows the page in the stack and not the tab number.
    if (!m_stack) {
        return nullptr;
    }
    switch (m_stack->currentIndex()) {
    case kPageTimeSharing:
        return m_minutes.klineView();
    case kPageTicks:
        return m_ticks->klineView();
    default:
        return m_bars.klineView();
    }
}

void KlineViewController::saveChoices() {
    saveUserChartSetting(m_setting);
}

// --- Live ticks

void KlineViewController::onTickPush() {
    // The tick page redraws on every push and goes around the throttle, which limits the other
    // pages.
    if (m_currentSelectTab == Choice::kTabTicks) {
        refreshCurrentPage();
        return;
    }
    const double now = m_clock();
    switch (m_throttle.push(now)) {
    case KQTickThrottle::Decision::Now:
        refreshCurrentPage();
        break;
    case KQTickThrottle::Decision::Deferred:
        // Turns the remaining seconds into whole milliseconds, rounded up so that the timer does
        // not fire before the due time: 0.2504 s left becomes 251 ms. A due time already past
        // gives 0, which fires on the next pass of the event loop.
        m_deferred.start(std::max(0, static_cast<int>(std::ceil((m_throttle.dueAt() - now) * 1000))));
        break;
    // A redraw is already waiting and will show this trade too, so the running timer is left
    // alone.
    case KQTickThrottle::Decision::Pending:
        break;
    }
}

void KlineViewController::fireDeferredRedraw() {
    // Nothing is pending after a reset by a stock or tab change, and then no redraw is made.
    if (!m_throttle.isPending()) {
        return;
    }
    m_deferred.stop();
    m_throttle.fired(m_clock());
    refreshCurrentPage();
}

void KlineViewController::refreshCurrentPage() {
    ++m_liveRedraws;
    switch (m_currentSelectTab) {
    case Choice::kTabTimeSharing:
        m_minutes.refresh();
        break;
    case Choice::kTabTicks:
        m_ticks->refresh();
        break;
    default:
        m_bars.refresh();
        break;
    }
}

void KlineViewController::onMagicScrollWheelNext(bool next) {
    if (m_stepStock) {
        m_stepStock(next);
    }
}

void KlineViewController::onReturnKeyDown() {
    // The return key toggles: time-sharing goes to the day bars, and any other tab goes to
    // time-sharing with the day span chosen last.
    if (m_currentSelectTab == Choice::kTabTimeSharing) {
        changeTabItem(Choice::kTabDay);
    } else {
        fsMenuActionWithIndex(m_currentFSIndex);
    }
}

// Opens the tick viewer for the days of the bars given, starting from index. A refusal ends the
// call before any bar is read, and its key stays in m_lastRefusal until a later call passes the
// check.
void KlineViewController::onReturnKeyDown(const std::shared_ptr<const ChartSeries>& bars, int64_t index) {
    const bool delayed = m_user.hkAuthority() == AppUser::kHkAuthorityDelayed;
    const auto refusal = KQHisOLDayPager::refusalKey(delayed, m_currentSelectTab == Choice::kTabDay);
    if (refusal) {
        m_lastRefusal = std::string(*refusal);
        if (delayed) {
            Tools::showAlertWithErrorMsg(localizedText(*refusal).toStdString(),
                                         localizedText("提示").toStdString(),
                                         localizedText("确定").toStdString());
        } else {
            XQPromptView::showError(localizedText(*refusal), view());
        }
        return;
    }
    m_lastRefusal.clear();
    if (!bars) {
        return;
    }
    // The viewer's minutes and ticks are the traded prices: an adjusted chart's closes would put the day's
    // previous close on another scale, so its days carry the stored bars' own figures.
    std::map<int32_t, std::pair<float, float>> traded;
    // Type 0 already shows the traded prices, so the stored bars are loaded only for an adjusted
    // chart. If an adjusted bar closes at 9.5 and the stored one at 10.0, the viewer gets 10.0.
    if (fuquanType() != 0) {
        for (const DayBarDiao& bar :
             ChartViewController::loadDayBars(m_stockCode, 0, nullptr, CHistoryFile::kTypeDay)) {
            traded[bar.date()] = {bar.close(), bar.low()};
        }
    }
    std::vector<KQHisOLDayPager::Bar> days;
    days.reserve(bars->size());
    // One entry is made per bar, in the same order, because index is handed on unchanged and has
    // to point to the same day in both lists. A date without a stored bar keeps the chart's own
    // close and low rather than being left out.
    for (size_t i = 0; i < bars->size(); ++i) {
        const auto stored = traded.find(bars->date(i));
        if (stored != traded.end()) {
            days.push_back({bars->date(i), stored->second.first, stored->second.second});
        } else {
            days.push_back({bars->date(i), bars->close(i), bars->low(i)});
        }
    }
    // A handler that has been set takes the place of the built-in viewer.
    if (m_openHisOLViewer) {
        m_openHisOLViewer(days, index, m_stockCode);
    } else {
        KQHisOLKlineViewController::showHisOLTickDataWithKlineDatas(days, index, m_stockCode, m_manager,
                                                                    m_appSetting);
    }
}

// --- Context menus

QMenu* KlineViewController::contentMenu() {
    // Built on first use and then reused, so anything that changes between two openings is brought
    // up to date in updateContextMenus.
    if (m_contentMenu) {
        return m_contentMenu;
    }
    view();
    m_contentMenu = new QMenu(view());  // owned by the view
    // The title is empty here because it depends on the current setting; updateContextMenus fills
    // it in before the menu opens.
    auto* figure = m_contentMenu->addAction(QString(), this, [this] { changeFigure(); });
    figure->setData(kItemFigure);
    m_contentMenu->addSeparator();
    m_contentMenu->addAction(qs(LocalizedString("上一支股票")), this, [this] { prevStock(); })
        ->setData(kItemPrevStock);
    m_contentMenu->addAction(qs(LocalizedString("下一支股票")), this, [this] { nextStock(); })
        ->setData(kItemNextStock);
    // Covers items registered before the menu was built. Later ones are added by addStockMenuItem
    // itself, so an item appears once in either order.
    for (const auto& [title, action] : m_stockMenuItems)
        m_contentMenu->addAction(title, this, action);
    return m_contentMenu;
}

void KlineViewController::addStockMenuItem(QString title, std::function<void()> action) {
    // Title and action are copied, not moved, because the loop below still needs them for the
    // menus that already exist.
    m_stockMenuItems.emplace_back(title, action);
    for (QMenu* menu : {m_contentMenu, m_klineMenu}) {
        if (menu) menu->addAction(title, this, action);
    }
}

QMenu* KlineViewController::klineMenu() {
    if (m_klineMenu) {
        return m_klineMenu;
    }
    view();
    m_klineMenu = new QMenu(view());  // owned by the view
    m_klineMenu->addAction(qs(LocalizedString("上一支股票")), this, [this] { prevStock(); })
        ->setData(kItemPrevStock);
    m_klineMenu->addAction(qs(LocalizedString("下一支股票")), this, [this] { nextStock(); })
        ->setData(kItemNextStock);
    m_klineMenu->addSeparator();
    QMenu* overlays = m_klineMenu->addMenu(qs(LocalizedString("K线指标")));
    overlays->menuAction()->setData(kItemOverlays);
    for (int i = 0; i < 6; ++i) {
        auto* item = overlays->addAction(qs(std::string(KQKlineBaseJSZB::overlayTitle(i))), this, [this, i] {
            if (XQButton* button = overlayButton(i)) {
                button->click();  // the path of a click on the bar: the chosen overlay again turns it off
            }
        });
        item->setData(i);
        item->setCheckable(true);
        item->setEnabled(overlayChoosable(i));
    }
    QMenu* indicators = m_klineMenu->addMenu(qs(LocalizedString("技术指标")));
    indicators->menuAction()->setData(kItemIndicators);
    for (int i = 0; i < Choice::kSubChartButtons; ++i) {
        // Sub-charts are identified by one bit each, so several can be on at once: button 3 has
        // bit 8. The item carries the bit as its data, and the check marks are worked out from it.
        const int64_t bit = int64_t{1} << i;
        auto* item = indicators->addAction(qs(std::string(KQKlineBaseJSZB::subChartTitle(bit))), this,
                                           [this, bit] { changeJSZB(bit); });
        item->setData(static_cast<qlonglong>(bit));
        item->setCheckable(true);
        item->setEnabled(subChartChoosable(i));
    }
    QMenu* adjustment = fuquanMenu();
    adjustment->setTitle(qs(LocalizedString("复权")));
    // Adding an existing QMenu does not pass its ownership to the parent menu.
    m_klineMenu->addMenu(adjustment)->setData(kItemAdjustment);
    m_klineMenu->addSeparator();
    QMenu* candles = m_klineMenu->addMenu(qs(LocalizedString("蜡烛图形")));
    candles->menuAction()->setData(kItemCandleStyle);
    // The third title is empty because it changes with the chosen style and is set in
    // updateContextMenus.
    const std::array<const char*, 3> styles = {"空心阳线", "空心阴线", ""};
    for (int i = 0; i < 3; ++i) {
        const int tag = kCandleStyleFirstTag + i;
        auto* item = candles->addAction(
            *styles[static_cast<size_t>(i)] ? qs(LocalizedString(styles[static_cast<size_t>(i)])) : QString(),
            this, [this, tag] { changeLZTX(tag); });
        item->setData(tag);
        item->setCheckable(true);
    }
    for (const auto& [title, action] : m_stockMenuItems)
        m_klineMenu->addAction(title, this, action);
    return m_klineMenu;
}

void KlineViewController::updateContextMenus() {
    // Without a handler to ask, both directions count as possible.
    const bool canPrev = !m_canStepStock || m_canStepStock(false);
    const bool canNext = !m_canStepStock || m_canStepStock(true);
    // contentMenu() and klineMenu() build their menus if needed, so both member pointers are set
    // for the rest of the method and for contextMenuAt.
    for (QMenu* menu : {contentMenu(), klineMenu()}) {
        for (QAction* item : menu->actions()) {
            if (item->data().toInt() == kItemPrevStock) {
                item->setEnabled(canPrev);
            } else if (item->data().toInt() == kItemNextStock) {
                item->setEnabled(canNext);
            } else if (item->data().toInt() == kItemFigure && menu == m_contentMenu) {
                // The title names the figure a click switches to.
                item->setText(qs(LocalizedString(m_setting->symmetricFigure() ? "山型图" : "对称图")));
            }
        }
    }
    const auto group = Choice::groupOfTab(Choice::kTabDay);
    // Check marks come from the indicator choice of the day tab's group, whichever tab is showing.
    const KlineIndicatorChoice bars(*m_setting, group);
    const int16_t style = m_setting->lztuType();
    for (QAction* submenu : m_klineMenu->actions()) {
        QMenu* menu = submenu->menu();
        if (!menu) {
            continue;
        }
        for (QAction* item : menu->actions()) {
            switch (submenu->data().toInt()) {
            case kItemOverlays:
                // One overlay number is compared, so at most one entry is checked.
                item->setChecked(item->data().toInt() == bars.overlay());
                break;
            case kItemIndicators:
                // The choice is a set of bits: a value of 5 is 1 + 4 and checks the first and the
                // third entry.
                item->setChecked((bars.subCharts() & item->data().toLongLong()) != 0);
                break;
            case kItemCandleStyle:
                // The setting stores 0 to 2 and the items carry tags, so the first tag is added
                // before comparing: style 1 checks the second entry.
                item->setChecked(item->data().toInt() == style + kCandleStyleFirstTag);
                if (item->data().toInt() == kCandleStyleFirstTag + 2) {
                    item->setText(qs(LocalizedString(style == 1 ? "实心阴线" : "实心阳线")));
                }
                break;
            default:
                break;
            }
        }
    }
    updateToolBarTitles();  // the adjustment menu's check mark
}

QMenu* KlineViewController::contextMenuAt(const QPointF& point) {
    if (m_currentSelectTab == Choice::kTabTicks) {
        return nullptr;
    }
    // Has to run before the return below, because it creates the menus as well as refreshing their
    // titles and check marks.
    updateContextMenus();
    KlineView* host = currentKlineView();
    const auto& item = host ? host->klineItem() : nullptr;
    if (!item) {
        return nullptr;
    }
    const ChartRect pane = item->upFrame();
    // The pane's edges count as inside.
    if (point.x() < pane.x || point.x() > pane.maxX() || point.y() < pane.y || point.y() > pane.maxY()) {
        return nullptr;  // the menus belong to the price pane
    }
    return m_currentSelectTab == Choice::kTabTimeSharing ? m_contentMenu : m_klineMenu;
}

void KlineViewController::rightMouseDown(KlineView* host, const QPoint& point) {
    // A request from a view that is not on the current page is ignored, since the menu is chosen
    // by the current tab.
    if (host != currentKlineView()) {
        return;
    }
    if (QMenu* menu = contextMenuAt(point)) {
        // popup() expects screen coordinates, while the signal gives the point relative to the
        // view.
        menu->popup(host->mapToGlobal(point));
    }
}

void KlineViewController::changeFigure() {
    if (m_currentSelectTab != Choice::kTabTimeSharing || !m_minutes.item()) {
        return;
    }
    m_setting->setSymmetricFigure(!m_setting->symmetricFigure());
    saveChoices();
    // The drawn item has its own copy of the flag, so the saved setting is passed on and a repaint
    // requested; otherwise the chart would keep the old figure.
    m_minutes.item()->setSymmetricFigure(m_setting->symmetricFigure());
    m_minutes.klineView()->update();
}

void KlineViewController::changeLZTX(int tag) {
    if (tag < kCandleStyleFirstTag || tag > kCandleStyleFirstTag + 2) {
        return;
    }
    // The first tag makes rising candles hollow, the second falling ones, and the third turns both
    // flags off. Without a loaded chart only the setting is changed.
    if (const auto& item = m_bars.item()) {
        item->setIsYangHollow(tag == kCandleStyleFirstTag);
        item->setIsYinHollow(tag == kCandleStyleFirstTag + 1);
        m_bars.klineView()->update();
    }
    m_setting->setLztuType(static_cast<int16_t>(tag - kCandleStyleFirstTag));
    saveChoices();
}

void KlineViewController::changeJSZB(int64_t tag) {
    int index = 0;
    // Finds the button from its bit: tag 8 equals 1 << 3 and stops at index 3. A tag that is not
    // the bit of a button ends at kSubChartButtons, one past the last index, and the click below
    // depends on subChartButton returning a button.
    while (index < Choice::kSubChartButtons && (int64_t{1} << index) != tag) {
        ++index;
    }
    if (XQButton* button = subChartButton(index)) {
        button->click();  // the path of a click on the bar, with its multi-indicator rules
    }
}

void KlineViewController::onScrollWheelNext(bool next) {
    // Without a step handler the wheel does nothing here.
    if (m_stepStock) {
        m_stepStock(next);
    }
}

}  // namespace kq
