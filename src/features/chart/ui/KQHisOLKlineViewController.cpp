/*
 * Opens a modal window on one trading day, fills it with that day's minute chart and tick list,
 * and pages through neighbouring days. A load starts in showHisOLTickDataWithItemCode, which
 * splits by date: today goes to the cache through loadToday, other days to m_dayLoader and then to
 * a worker that turns ticks into minutes. Both paths end in setDataWithMinutesData. m_generation,
 * raised at each new load and at a failure, decides whether a past day's answer still counts. The
 * loading state lives in m_pager, with m_timeLimit as its alarm, and stopLoading ends it together
 * with the wait for today's ticks.
 */
#include "features/chart/ui/KQHisOLKlineViewController.h"

#include "features/chart/ui/KQHisOLKlineView.h"
#include "features/chart/ui/KlineView.h"
#include "foundation/AppSetting.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/QuoteKinds.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/CItem.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/MarketClock.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/OwnerTimers.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/XQPromptView.h"
#include "ui/controls/XQToastView.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace kq {

namespace {

constexpr uint64_t kViewerEnglish = 3;

// The viewer's body: the title row, the chart, a separator and the tick list, laid out by hand.
class ViewerView : public QWidget {
public:
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (onResize) {
            onResize();
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ThemeColors::colorWithName("main-windowBG"));
        // The separator takes the one column that the chart and the tick list leave free: in a
        // window 760 wide x is 760 - 190 - 1 = 569, the chart covers 0 to 568 and the list starts
        // at 570.
        const int x = width() - KQHisOLKlineViewController::kTickListWidth - 1;
        painter.fillRect(QRect(x, KQHisOLKlineViewController::kTitleHeight, 1, height()),
                         ThemeColors::colorWithName("g-seperator"));
    }
};

// Splits a yyyymmdd number by division: 20240305 gives 2024, 202403 % 100 = 3 and 5, written
// 03/05/2024 in English. A zero or negative date, or a month or day out of range, gives dashes, so
// a bar without a usable date still gets a title.
std::string dateText(int32_t date, const AppSetting& setting) {
    const int year = date / 10000;
    const int month = date / 100 % 100;
    const int day = date % 100;
    if (date <= 0 || month < 1 || month > 12 || day < 1 || day > 31) {
        return "--";
    }
    char text[32];
    if (setting.lang() == kViewerEnglish) {
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", month, day, year);
    } else {
        std::snprintf(text, sizeof text, "%04d年%02d月%02d日", year, month, day);
    }
    return text;
}

}  // namespace

void KQHisOLKlineViewController::showHisOLTickDataWithKlineDatas(
    const std::vector<KQHisOLDayPager::Bar>& bars, int64_t index, const std::string& itemCode,
    std::shared_ptr<MarketDataPort> manager, const AppSetting& setting, Parts parts) {
    auto pager = KQHisOLDayPager::open(bars, index);
    if (!pager) {
        return;
    }
    auto panel = Panel::customPanelWithStyle(Panel::kStyleTitled | Panel::kStyleClosable |
                                             Panel::kStyleResizable | Panel::kStyleFullSizeContentView);
    // The controller is declared after the panel, so it is destroyed first, while the window still
    // stands. Both are locals: the viewer lasts just as long as ModalLoop::run keeps this call
    // from returning.
    auto controller = std::make_unique<KQHisOLKlineViewController>(
        std::move(*pager), itemCode, std::move(manager), setting, std::move(parts));
    panel->setMinimumSize(kMinWidth, kMinHeight);
    panel->resize(760, 480);
    auto content = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(content.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controller->view());
    panel->setContentView(std::move(content));
    ModalLoop::run(panel.get());
}

KQHisOLKlineViewController::KQHisOLKlineViewController(KQHisOLDayPager pager, std::string itemCode,
                                                       std::shared_ptr<MarketDataPort> manager,
                                                       const AppSetting& setting, Parts parts,
                                                       ViewController* parentVC)
    : ViewController(parentVC),
      m_pager(std::move(pager)),
      m_itemCode(std::move(itemCode)),
      m_manager(requirePort(std::move(manager), "KQHisOLKlineViewController")),
      m_setting(setting),
      m_parts(std::move(parts)) {
    m_timeLimit.setSingleShot(true);
    connect(&m_timeLimit, &QTimer::timeout, this, [this] { checkTimeLimit(); });
    m_today = [] { return MarketClock::today(); };
    m_listingDate = [this](const std::string& code) -> int32_t {
        if (!m_manager) {
            return 0;
        }
        const auto group = m_manager->groupFile();
        const auto record = group ? group->FindItem2(code) : nullptr;
        return record ? record->listingDate() : 0;
    };
    // A missing tick list is passed on as an empty one with ok unchanged, so a successful answer
    // without ticks counts as a day without trades and not as a failure. Without a port the answer
    // comes at once, inside the call.
    m_dayLoader = [this](const std::string& code, int32_t date,
                         std::function<void(bool, CStock::TickList)> done) {
        if (!m_manager) {
            done(false, {});
            return;
        }
        m_manager->queryHistoryTicks(code, date,
                                     [done](bool ok, std::optional<CStock::TickList> ticks, bool) {
                                         done(ok, ticks ? std::move(*ticks) : CStock::TickList{});
                                     });
    };
}

KQHisOLKlineViewController::~KQHisOLKlineViewController() = default;

double KQHisOLKlineViewController::now() const {
    if (m_clock) {
        return m_clock();
    }
    return std::chrono::duration<double>(OwnerTimers::clock()->now().time_since_epoch()).count();
}

std::unique_ptr<QWidget> KQHisOLKlineViewController::loadView() {
    auto view = std::make_unique<ViewerView>();
    m_titleLabel = new QLabel(view.get());
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(Fonts::systemFontOfSize(12));
    m_klineView = new KQHisOLKlineView(m_manager, view.get());
    m_klineView->klineView()->setPurchaseAction(m_parts.purchase);
    // A plain widget stands in when there is no maker or it returns no view, so the layout below
    // can use the pointer unchecked. The two callbacks may still be unset, so their callers test
    // them.
    if (m_parts.tickList) {
        m_tickList = m_parts.tickList();
    }
    if (!m_tickList.view) {
        m_tickList.view = new QWidget();
    }
    m_tickList.view->setParent(view.get());
    m_emptyNotice = new QLabel(localizedText(kNoDataKey), view.get());
    m_emptyNotice->setAlignment(Qt::AlignCenter);
    m_emptyNotice->setFont(Fonts::systemFontOfSize(14));
    QPalette palette = m_emptyNotice->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    m_emptyNotice->setPalette(palette);
    m_emptyNotice->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_emptyNotice->hide();
    m_loadingView = new KQIndicatorView(view.get());
    m_loadingView->setDrawBackground(false);
    m_loadingView->resize(kSpinnerSide, kSpinnerSide);
    // The view owns this function, so the raw pointer lasts as long as the code that uses it. The
    // notice and then the spinner are raised last, since both overlap other widgets.
    view->onResize = [this, raw = view.get()] {
        const int w = raw->width();
        const int h = raw->height();
        m_titleLabel->setGeometry(0, 0, w, kTitleHeight);
        m_tickList.view->setGeometry(w - kTickListWidth, kTitleHeight, kTickListWidth, h - kTitleHeight);
        m_klineView->setGeometry(0, kTitleHeight, w - kTickListWidth - 1, h - kTitleHeight);
        m_emptyNotice->setGeometry(m_klineView->geometry());
        m_emptyNotice->raise();
        m_loadingView->move((w - kSpinnerSide) / 2, (h - kSpinnerSide) / 2);
        m_loadingView->raise();
    };
    // Ctrl+Left and Ctrl+Right page; on a Mac keyboard the same keys read as the command key.
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left), view.get());
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right), view.get());
    previous->setContext(Qt::WindowShortcut);
    next->setContext(Qt::WindowShortcut);
    connect(previous, &QShortcut::activated, this, [this] { pageUpAction(); });
    connect(next, &QShortcut::activated, this, [this] { pageDownAction(); });
    // Escape and Ctrl+W close the window whatever has the keyboard; the platform's own close keys too, once
    // each (two shortcuts of one key would be ambiguous and neither would fire).
    QList<QKeySequence> closeKeys{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Close)) {
        if (!closeKeys.contains(keys)) {
            closeKeys.append(keys);
        }
    }
    for (const QKeySequence& keys : closeKeys) {
        auto* close = new QShortcut(keys, view.get());
        close->setContext(Qt::WindowShortcut);
        // The local variable named view hides the method here, so it has to be called through
        // this.
        connect(close, &QShortcut::activated, this, [this] { this->view()->window()->close(); });
    }
    return view;
}

void KQHisOLKlineViewController::viewDidLoad() {
    showCurrentIndexHisOLTickData();
}

void KQHisOLKlineViewController::showCurrentIndexHisOLTickData() {
    const int32_t date = m_pager.date();
    showHisOLTickDataWithItemCode(m_itemCode, date, m_pager.prevClose());
    setWindowTitle(m_itemCode, date);
}

void KQHisOLKlineViewController::setWindowTitle(const std::string& code, int32_t date) {
    // m_titleLabel is null until loadView has run, so the view is asked for first; startLoading,
    // clean and setDataWithMinutesData do the same for their widgets.
    view();
    std::string name;
    if (const auto row = m_manager->securities().searchStockByCode(code)) {
        name = row->stockName;
    }
    const std::string title = name + "(" + ReportBase::getStockTypeWithCode(code) + ") " +
                              dateText(date, m_setting) + "  Ctrl+←/Ctrl+→" +
                              localizedText("前后日").toStdString();
    m_titleLabel->setText(QString::fromStdString(title));
}

// Starts the pager's deadline, the spinner and the timer together. The remaining time is rounded
// up to whole milliseconds, so 7.9996 s becomes 8000 ms and not 7999, which would wake the check
// just before the deadline; a deadline already past gives 0.
void KQHisOLKlineViewController::startLoading() {
    view();
    m_pager.startLoading(now());
    m_loadingView->startLoading();
    m_loadingView->raise();
    m_timeLimit.start(std::max(0, static_cast<int>(std::ceil((m_pager.deadline() - now()) * 1000))));
}

// Also drops the wait for today's ticks, so callers that still need the values in m_todayWait must
// copy them first. It can run before the view exists, hence the test of the spinner.
void KQHisOLKlineViewController::stopLoading() {
    m_pager.stopLoading();
    m_timeLimit.stop();
    m_todayWait.reset();
    m_todayUpdates.stop();
    if (m_loadingView) {
        m_loadingView->stopLoading();
    }
}

void KQHisOLKlineViewController::clean() {
    view();
    m_klineView->clean();
    m_emptyNotice->hide();
    if (m_tickList.clean) {
        m_tickList.clean();
    }
    m_minuteCount = 0;
}

void KQHisOLKlineViewController::failed() {
    ++m_generation;  // a late answer of the given-up load is dropped
    // The load is ended before the prompt goes up, so whatever runs while the prompt is shown
    // finds no load in progress.
    stopLoading();
    m_failureShown = true;
    XQPromptView::showError(localizedText(kFailureKey), view());
}

void KQHisOLKlineViewController::checkLoading() {
    const bool waiting = m_pager.isLoading() && m_todayWait && m_manager;
    checkLoading(waiting ? TodayTicksWait::held(*m_manager, m_todayWait->first) : std::nullopt);
}

void KQHisOLKlineViewController::checkLoading(const std::optional<TodayTicksWait::Day>& day) {
    // Today's ticks arrive in the cache; the viewer looks after each push of the security while it waits.
    if (m_pager.isLoading() && m_todayWait && day) {
        // Copies the pair, because stopLoading resets m_todayWait and references into it would
        // dangle.
        const auto [code, prevClose] = *m_todayWait;
        stopLoading();
        setDataWithMinutesData(day->minutes, day->ticks, code, prevClose, m_today());
        return;
    }
    checkTimeLimit();
}

// Runs from the timer and after pushes that bring no day. A single-shot timer that fired too
// early, as Qt's coarse timers may, is no longer active and is started again for the rest; one
// still running, as after a push, is left alone.
void KQHisOLKlineViewController::checkTimeLimit() {
    if (!m_pager.isLoading()) {
        m_timeLimit.stop();
    } else if (m_pager.hasTimedOut(now())) {
        failed();
    } else if (!m_timeLimit.isActive()) {
        m_timeLimit.start(std::max(0, static_cast<int>(std::ceil((m_pager.deadline() - now()) * 1000))));
    }
}

void KQHisOLKlineViewController::loadToday(const std::string& code, int32_t date, float prevClose) {
    if (const auto day = m_manager ? TodayTicksWait::held(*m_manager, code) : std::nullopt) {
        setDataWithMinutesData(day->minutes, day->ticks, code, prevClose, date);
        return;
    }
    startLoading();
    clean();
    // Set before the wait begins, because checkLoading ignores a day that arrives while
    // m_todayWait is empty.
    m_todayWait = std::make_pair(code, prevClose);
    m_todayUpdates.wait(m_manager, code, [this](const auto& day) { checkLoading(day); });
}

void KQHisOLKlineViewController::showHisOLTickDataWithItemCode(const std::string& code, int32_t date,
                                                               float prevClose) {
    m_failureShown = false;
    // Raised for today as well as for past days, so an older day's answer cannot replace what is
    // shown now: a load started as 4 is dropped once the counter stands at 5.
    const uint64_t generation = ++m_generation;
    if (date == m_today()) {
        loadToday(code, date, prevClose);
        return;
    }
    clean();
    // The loading state comes before the loader call, since the loader may answer inside it;
    // failed would otherwise end a load that had not begun, and the spinner would then start with
    // nothing to stop it but the time limit.
    startLoading();
    m_dayLoader(code, date,
                [self = QPointer<KQHisOLKlineViewController>(this), generation, code, date, prevClose](
                    bool ok, CStock::TickList ticks) {
                    // The QPointer is null once the controller is gone, which covers a window
                    // closed during the load.
                    if (!self || self->m_generation != generation) {
                        return;
                    }
                    if (!ok) {
                        self->failed();
                        return;
                    }
                    // The minutes are worked out from the ticks off the main thread.
                    DispatchQueue::global()->async([self, generation, code, date, prevClose,
                                                    ticks = std::move(ticks)] {
                        // The shared pointer lets the minutes travel to the main thread without
                        // being copied with the closure. They stay empty when there are no ticks
                        // or when createFSDataWithHisOLTick gives no result.
                        auto minutes = std::make_shared<std::vector<DayBarDiao>>();
                        if (!ticks.empty()) {
                            if (auto built = CHistoryFile::shared()->createFSDataWithHisOLTick(
                                    ticks, code, date, prevClose)) {
                                *minutes = std::move(*built);
                            }
                        }
                        // The worker just passes self along; it is followed again on the main
                        // thread, where the generation is compared a second time because the user
                        // may have paged while the minutes were built.
                        MainQueue::shared().async([self, generation, code, date, prevClose, ticks, minutes] {
                            if (!self || self->m_generation != generation) {
                                return;
                            }
                            self->stopLoading();
                            self->setDataWithMinutesData(*minutes, ticks, code, prevClose, date);
                        });
                    });
                });
}

void KQHisOLKlineViewController::setDataWithMinutesData(const std::vector<DayBarDiao>& minutes,
                                                        const CStock::TickList& ticks,
                                                        const std::string& itemCode, float prevClose,
                                                        int32_t date) {
    view();
    if (KQHisOLDayPager::isGreyMarketDay(date, m_listingDate(itemCode))) {
        m_lastToast = std::string(kGreyMarketKey);
        XQToastView::showToastView(localizedText(kGreyMarketKey), view(), true);
    }
    m_klineView->setItemFSData(minutes, itemCode, prevClose, date);
    if (m_tickList.showTickData) {
        m_tickList.showTickData(ticks, itemCode, prevClose);
    }
    m_minuteCount = minutes.size();
    // Ticks without minutes do not count as an empty day: the notice needs both lists empty.
    m_emptyNotice->setVisible(minutes.empty() && ticks.empty());
    emit dayShown();
}

void KQHisOLKlineViewController::pageUpAction() {
    if (m_pager.pageUp()) {
        showCurrentIndexHisOLTickData();
    }
}

void KQHisOLKlineViewController::pageDownAction() {
    if (m_pager.pageDown()) {
        showCurrentIndexHisOLTickData();
    }
}

}  // namespace kq
