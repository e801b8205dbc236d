#pragma once

#include "features/chart/core/ChartChannel.h"
#include "features/chart/core/ChartLiveQuotes.h"
#include "features/chart/core/KQAppearanceDebounce.h"
#include "features/chart/ui/KlineView.h"
#include "features/chart/ui/ThrottledMarketFollower.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/port/QuoteFreshness.h"
#include "ui/ViewController.h"

#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace kq {

class MarketDataPort;
class TopNotice;

// What the small charts share: one security handed in by the host, a compact chart view with its spinner and
// prompt, the push channel and live service only while shown (leaving for less than 0.2 s keeps both), live
// ticks always throttled, and loads read off the main thread whose late answers for another security or tab
// are dropped. A load that never hears back ends in the failure prompt when the spinner times out.
class KQMiniChartController : public ViewController {
    Q_OBJECT

public:
    static constexpr int16_t kChannel = QuoteChannel::kLevel10;
    static constexpr int kTitleHeight = 21;
    // How often the quote is looked at for new ticks while shown.
    static constexpr double kScaleViewDelay = 0.1;
    static constexpr int kHigh = 250;

    // Reads through `manager`; made without one it throws std::invalid_argument.
    explicit KQMiniChartController(std::shared_ptr<MarketDataPort> manager,
                                   ViewController* parentVC = nullptr);
    ~KQMiniChartController() override;

    const std::string& stockCode() const { return m_stockCode; }
    // The height a host gives the chart, in points.
    int high() const { return m_high; }
    // The title bar's text; a title given after the view loaded changes the text of a title bar only.
    void setTitle(const std::string& title);
    const std::string& title() const { return m_title; }
    QLabel* titleLabel() const { return m_titleLabel; }
    KlineView* klineView();

    // Switches the security: the same code changes nothing; one the security master lacks empties the chart
    // and says so; while hidden the code is kept and loaded at the next appearance.
    void onItemChangeWithStockCode(const std::string& code);
    // Reloads the current security.
    virtual void onUpdateCmd() = 0;

    // --- Live service
    bool is_DisplayInScreen() const { return m_debounce.isDisplayed(); }
    void _viewWillAppear();
    void _viewWillDisappear();
    void appear();
    void disappear();
    void play() { onUpdateCmd(); }
    void stop() { closeChannel(); }
    void openChannel();
    void closeChannel();
    // The code whose channel this chart holds open; empty for none.
    const std::string& channelCode() const { return m_channel.code(); }
    // Whether the chart follows the market (hears the routed pushes of its code).
    bool isSubscribed() const { return m_follower.isFollowing(); }
    const ChartLiveQuotes& liveQuotes() const { return m_follower.liveQuotes(); }
    // A tick of the current security arrived (the cache has merged it): throttled redraw.
    void onTickPush();
    void followLiveQuotes();
    int liveRedraws() const { return m_liveRedraws; }
    void fireDeferredRedraw();

    // Seconds on the steady clock the debounce and the throttle read; the screens' clock unless set.
    void setClock(std::function<double()> clock) { m_follower.setClock(std::move(clock)); }
    double now() const { return m_follower.now(); }
    // Whether the security master knows a code; tests without reference data install their own.
    void setKnownCode(std::function<bool(const std::string&)> known) { m_knownCode = std::move(known); }

    // A load's answer belongs to the load still current.
    uint64_t loadGeneration() const { return m_loadGeneration; }

signals:
    // A load of the current security has been put on screen (empty or not).
    void loaded();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    // The strip between the title and the chart (the quote strip or the tab bar); null for none.
    virtual QWidget* makeStrip(QWidget* parent) = 0;
    virtual int stripHeight() const = 0;
    // A live tick passed the throttle.
    virtual void refreshLive() = 0;
    // The code was switched while shown or hidden; before any reload.
    virtual void willChangeStock() {}

    // Reads `days` of time-sharing off the main thread; `done` runs only if no other load started meanwhile.
    void loadFS(int days, std::function<void(const TimeSharingViewController::Day&)> done, bool first = true);
    // Reads bars of `chartingType` (unadjusted) off the main thread.
    void loadBars(int64_t chartingType, std::function<void(const std::vector<DayBarDiao>&)> done);
    uint64_t nextLoad() { return ++m_loadGeneration; }
    void startLoading();
    void stopLoading();
    // Puts the grey-market sign on the chart when today is the security's grey-market day.
    void showDarkPoolSign();
    const std::shared_ptr<MarketDataPort>& manager() const { return m_manager; }

    std::string m_stockCode;

private:
    void checkDisappear();
    void showUnknownCode();

    std::shared_ptr<MarketDataPort> m_manager;
    std::string m_title;
    QLabel* m_titleLabel = nullptr;
    KlineView* m_klineView = nullptr;
    // Over the chart while the market-data link is lost, until the chart's next load or tick.
    TopNotice* m_notCurrent = nullptr;
    std::unique_ptr<QuoteFreshness> m_freshness;
    int m_high = kHigh;
    KQAppearanceDebounce m_debounce;
    std::function<bool(const std::string&)> m_knownCode;
    ThrottledMarketFollower m_follower;
    QTimer m_disappearTimer;
    int m_liveRedraws = 0;
    uint64_t m_loadGeneration = 0;
    // The chart followed the market when a code it does not know came: it follows the next known one.
    bool m_followAfterUnknown = false;
    ChartChannel m_channel{kChannel};
    std::shared_ptr<int> m_channelSender = std::make_shared<int>(0);
};

}  // namespace kq
