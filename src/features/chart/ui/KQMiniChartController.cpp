/*
 * Shows a small chart of one security and keeps it live while it is on screen. Appearing starts
 * the live follower and play(), disappearing stops both, with a debounce so that a short absence
 * need not tear the chart down. onItemChangeWithStockCode switches the security: it lets the old
 * channel go, moves the follower and begins a new load generation. loadFS and loadBars read on a
 * worker and answer on the main thread if m_loadGeneration is still the one they began with.
 * Completed loads and heard ticks both mark the figures as current.
 */
#include "features/chart/ui/KQMiniChartController.h"

#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KQDarkPoolSign.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/TopNotice.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace kq {

KQMiniChartController::KQMiniChartController(std::shared_ptr<MarketDataPort> manager,
                                             ViewController* parentVC)
    : ViewController(parentVC), m_manager(requirePort(std::move(manager), "KQMiniChartController")) {
    m_disappearTimer.setSingleShot(true);
    connect(&m_disappearTimer, &QTimer::timeout, this, [this] { checkDisappear(); });
    // Holds the port itself and not the controller, so the check does not depend on the
    // controller's life.
    m_knownCode = [port = m_manager](const std::string& code) {
        return port->securities().searchStockByCode(code) != nullptr;
    };
    // After a lost link the chart says its figures may be out of date, loads again at the next log-in (a
    // quiet security may trade nothing for long) and is current at that load or the next tick.
    m_freshness = std::make_unique<QuoteFreshness>(NotificationCenter::defaultCenter(), [this] {
        if (is_DisplayInScreen()) onUpdateCmd();
    });
    m_freshness->setOnChange([this](bool current) {
        // m_notCurrent is null until loadView has run; loadView then reads the state from
        // m_freshness, so a change that came earlier is not lost.
        if (m_notCurrent) m_notCurrent->setShown(!current);
    });
    connect(this, &KQMiniChartController::loaded, this, [this] { m_freshness->noteUpdate(); });
    m_follower.setOnHeard([this] { m_freshness->noteUpdate(); });
}

KQMiniChartController::~KQMiniChartController() {
    closeChannel();
}

std::unique_ptr<QWidget> KQMiniChartController::loadView() {
    auto view = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(view.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The label exists only if a title was set before the view was built; setTitle afterwards
    // changes a label that is there but does not add one.
    if (!m_title.empty()) {
        m_titleLabel = new QLabel(QString::fromStdString(m_title), view.get());
        m_titleLabel->setFixedHeight(kTitleHeight);
        m_titleLabel->setFont(Fonts::systemFontOfSize(12));
        m_titleLabel->setContentsMargins(4, 0, 0, 0);
        m_titleLabel->setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border:1px solid %3;}")
                                        .arg(ThemeColors::colorWithName("g-appColor").name(),
                                             ThemeColors::colorWithName("g-background3").name(),
                                             ThemeColors::colorWithName("g-seperator").name()));
        layout->addWidget(m_titleLabel);
    }
    if (QWidget* strip = makeStrip(view.get())) {
        strip->setFixedHeight(stripHeight());
        layout->addWidget(strip);
    }
    m_klineView = new KlineView(KlineItem::kModeSmall, view.get());
    layout->addWidget(m_klineView, 1);
    m_notCurrent = new TopNotice(localizedText(QuoteFreshness::kTextNotCurrent), view.get());
    m_notCurrent->setObjectName("notCurrentBanner");
    m_notCurrent->setShown(!m_freshness->isCurrent());
    return view;
}

KlineView* KQMiniChartController::klineView() {
    view();
    return m_klineView;
}

void KQMiniChartController::setTitle(const std::string& title) {
    m_title = title;
    if (m_titleLabel) {
        m_titleLabel->setText(QString::fromStdString(title));
    }
}

void KQMiniChartController::onItemChangeWithStockCode(const std::string& code) {
    if (code == m_stockCode || code.empty()) {
        return;
    }
    if (!m_knownCode(code)) {
        showUnknownCode();
        return;
    }
    if (!m_stockCode.empty()) {
        klineView()->showAnPan(false, std::nullopt, std::nullopt);
        klineView()->hidErrorView();
        klineView()->stopLoading();
    }
    closeChannel();
    m_stockCode = code;
    // Following goes on for the new code if it was running, or if showUnknownCode had to stop it;
    // exchange clears that note as it reads it.
    if (m_follower.isFollowing() || std::exchange(m_followAfterUnknown, false)) {
        followLiveQuotes();
    }
    m_follower.resetThrottle();
    nextLoad();  // an answer for the old code is dropped
    willChangeStock();
    // Off screen nothing is loaded here; appear() calls play() when the chart comes up.
    if (is_DisplayInScreen()) {
        onUpdateCmd();
    }
}

void KQMiniChartController::showUnknownCode() {
    // Nothing is loaded for a code the security master lacks, and no other security's chart stays under it.
    closeChannel();
    // The flag is set only while following, so a second unknown code in a row does not clear it.
    if (m_follower.isFollowing()) {
        m_follower.stop();
        m_followAfterUnknown = true;
    }
    nextLoad();
    // With no code kept, going back to the previous security counts as a change and is not turned
    // away by the equality test in onItemChangeWithStockCode.
    m_stockCode.clear();
    willChangeStock();
    KlineView* host = klineView();
    if (const auto& current = host->klineItem()) {
        current->cleanContext();
    }
    host->setKlineItem(nullptr);
    host->hiddenScaleView();
    host->showAnPan(false, std::nullopt, std::nullopt);
    host->stopLoading();
    host->showUnknownSecurityView();
    host->update();
}

// --- Appearance

void KQMiniChartController::viewWillAppear() {
    // Stopping the timer keeps a disappearance still waiting out its delay from being carried out.
    m_disappearTimer.stop();
    if (m_debounce.viewWillAppear()) {
        appear();
    }
}

void KQMiniChartController::viewWillDisappear() {
    if (m_debounce.viewWillDisappear(now())) {
        m_disappearTimer.start(static_cast<int>(std::ceil(KQAppearanceDebounce::kDisappearDelay * 1000)));
    }
}

// When the wait has to go on, the rest is rounded up to whole milliseconds, so 0.0302 s gives 31
// ms, and is kept at 1 or more so the timer cannot fire over and over with no delay.
void KQMiniChartController::checkDisappear() {
    if (m_debounce.isDue(now())) {
        disappear();
    } else if (m_debounce.isPending()) {
        // The timer ran early on a clock the test holds back: look again when the delay has passed.
        m_disappearTimer.start(std::max(1, static_cast<int>(std::ceil((m_debounce.dueAt() - now()) * 1000))));
    }
}

// Does not wait for the debounce's verdict: the chart appears at once if it is not on screen, and
// nothing starts twice if it is. _viewWillDisappear is the counterpart and leaves without the
// delay.
void KQMiniChartController::_viewWillAppear() {
    m_disappearTimer.stop();
    if (!is_DisplayInScreen()) {
        m_debounce.viewWillAppear();
        appear();
    }
}

void KQMiniChartController::_viewWillDisappear() {
    if (is_DisplayInScreen()) {
        disappear();
    }
}

void KQMiniChartController::appear() {
    m_debounce.appeared();
    followLiveQuotes();
    play();
}

void KQMiniChartController::disappear() {
    m_disappearTimer.stop();
    m_debounce.disappeared();
    stop();
    m_follower.stop();
}

// --- Channel and live ticks

void KQMiniChartController::followLiveQuotes() {
    m_follower.follow(m_manager, m_stockCode, {}, [this] {
        ++m_liveRedraws;
        refreshLive();
    });
}

void KQMiniChartController::openChannel() {
    m_channel.hold(m_manager, m_stockCode);
}

void KQMiniChartController::closeChannel() {
    m_channel.release();
}

void KQMiniChartController::onTickPush() {
    m_follower.hear();
}

void KQMiniChartController::fireDeferredRedraw() {
    m_follower.fireDeferred();
}

// --- Loads

void KQMiniChartController::loadFS(int days, std::function<void(const TimeSharingViewController::Day&)> done,
                                   bool first) {
    // Kept from the moment of the call; once m_loadGeneration has moved on, the answer is dropped,
    // so callers cannot count on done being called. Without a port done runs at once, inside this
    // call, with an empty day.
    const uint64_t generation = m_loadGeneration;
    if (!m_manager) {
        done({});
        return;
    }
    const void* sender = first ? this : nullptr;
    if (first && days <= 1) {
        // The day's ticks before the chart came are asked for; their answer wakes the chart like a trade.
        ChartLiveQuotes::askForMissingTicks(m_manager, m_stockCode, m_channelSender);
    }
    // Code and port are copied into the closure so the worker reads no member that the main thread
    // may change meanwhile; self is followed only back on the main thread.
    DispatchQueue::global()->async([self = QPointer<KQMiniChartController>(this), code = m_stockCode, days,
                                    manager = m_manager, sender, generation, done = std::move(done)] {
        auto day = std::make_shared<TimeSharingViewController::Day>(
            TimeSharingViewController::readDay(code, days, manager, sender));
        MainQueue::shared().async([self, day, generation, done] {
            if (self && self->m_loadGeneration == generation) {
                done(*day);
            }
        });
    });
}

void KQMiniChartController::loadBars(int64_t chartingType,
                                     std::function<void(const std::vector<DayBarDiao>&)> done) {
    // Follows the same rule as loadFS: bars from an older generation are dropped without calling
    // done, and without a port done gets an empty list at once.
    const uint64_t generation = m_loadGeneration;
    if (!m_manager) {
        done({});
        return;
    }
    DispatchQueue::global()->async([self = QPointer<KQMiniChartController>(this), code = m_stockCode,
                                    chartingType, manager = m_manager, generation, done = std::move(done)] {
        auto bars = std::make_shared<std::vector<DayBarDiao>>(
            ChartViewController::loadDayBars(code, 0, manager, chartingType));
        MainQueue::shared().async([self, bars, generation, done] {
            if (self && self->m_loadGeneration == generation) {
                done(*bars);
            }
        });
    });
}

void KQMiniChartController::startLoading() {
    klineView()->startLoading();
}

void KQMiniChartController::stopLoading() {
    klineView()->stopLoading();
}

void KQMiniChartController::showDarkPoolSign() {
    // The qualifier is needed: the method of the same name hides the free function inside the
    // class.
    kq::showDarkPoolSign(*klineView(), m_manager, m_stockCode);
}

}  // namespace kq
