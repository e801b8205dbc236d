#pragma once

#include "features/chart/core/ChartChannel.h"
#include "features/chart/core/ChartFreeTextFeed.h"
#include "features/chart/core/ChartLiveQuotes.h"
#include "features/chart/core/KQHisOLDayPager.h"
#include "features/chart/core/KQTickThrottle.h"
#include "features/chart/core/KlineIndicatorChoice.h"
#include "features/chart/core/ResponseTradingSignal.h"
#include "features/chart/ui/KlineViewDelegate.h"
#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteChannel.h"
#include "platform/NotificationCenter.h"
#include "ui/ViewController.h"
#include "ui/controls/KQMultipleSelectionTabBarView.h"
#include "ui/controls/NSSelectedMenu.h"

#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QAbstractButton;
class QLabel;
class QMenu;
class QStackedWidget;
class QWidget;

namespace kq {

class AppSetting;
class AppUser;
class ChartViewController;
class KQChartGlyphButton;
class KQMyCheckBox;
class MarketDataPort;
class KlineSetting;
class KlineToolView;
class KlineView;
class NSSelectedButton;
class TickChartViewController;
class TimeSharingViewController;

// The full chart screen of one security: a period tool bar over one chart at a time (time-sharing of today or
// of 2 to 8 days, day, week, month and year bars, 15- and 30-minute bars, the bars of a period from the minute
// menu, today's ticks), the price adjustment of the bar charts, and the overlay and sub-chart bars with the
// multi-indicator switch and "restore defaults" at the bottom. Every choice is kept in the user's chart
// settings and saved at once; the screen always opens on today's time-sharing chart.
//
// Live ticks redraw the chart at most once per throttle interval; a tick inside the interval is drawn at its
// end rather than dropped. The tick chart takes every tick.
class KlineViewController : public ViewController,
                            public KlineViewDelegate,
                            public KQMultipleSelectionTabBarViewDelegate {
    Q_OBJECT

public:
    // How often the quote is looked at for new ticks.
    // The application menu's previous-stock and next-stock items post these.
    static constexpr std::string_view kNotificationPrevStock = "KlinePrevStockNotification";
    static constexpr std::string_view kNotificationNextStock = "KlineNextStockNotification";
    // The push channel the chart follows: the ten-level quote.
    static constexpr int16_t kChartChannel = QuoteChannel::kLevel10;
    // Context menu item tags.
    static constexpr int kItemOverlays = 100;
    static constexpr int kItemFigure = 101;
    static constexpr int kItemPrevStock = 102;
    static constexpr int kItemNextStock = 103;
    static constexpr int kItemIndicators = 132;
    static constexpr int kItemAdjustment = 150;
    static constexpr int kItemCandleStyle = 200;
    static constexpr int kCandleStyleFirstTag = 5;
    // The bars at the bottom, in points.
    static constexpr int kToolBarHeight = 26;
    static constexpr int kIndicatorBarsHeight = 20;
    static constexpr int kIndicatorBarHeight = 21;
    static constexpr int kRestoreX = 62;
    static constexpr int kRestoreWidth = 55;
    static constexpr int kOverlayTabWidth = 45;
    static constexpr int kCheckBoxHeight = 22;
    static constexpr int kCheckBoxInset = 4;
    // Menus of the tool bar open this far below it.
    static constexpr int kMenuGap = 2;
    // The chart's top-right corner: the zoom buttons' place, then the adjustment button left of it.
    static constexpr int kZoomSide = 12;
    static constexpr int kZoomGap = 6;
    static constexpr int kZoomTop = 4;
    // Zoom steps per click of a zoom button, as the Up and Down keys take.
    static constexpr float kZoomRate = 4;
    static constexpr int kFuquanHeight = 18;
    static constexpr int kFuquanWidth = 54;
    // English titles ("Bwd Adj.") with the arrow need the room.
    static constexpr int kFuquanWidthEnglish = 150;
    static constexpr double kFuquanCornerRadius = 2;

    struct MinuteEntry {
        int tag;
        const char* menuTitle;
        int32_t period;
        const char* tabTitle;
    };
    static const std::array<MinuteEntry, 9>& minuteEntries();
    // "当天", then "2天" to "8天" ("2Days" to "8Days" in the English of `setting`).
    static std::vector<std::string> dayCountTitles(const AppSetting& setting);

    // The bar and time-sharing charts are the ones the stock screen keeps; they must outlive this screen. The
    // tick chart is this screen's own. The one-day viewer follows the rights of `user`, the tabs and menus
    // the language of `setting`; both outlive the screen.
    KlineViewController(std::shared_ptr<MarketDataPort> manager, ChartViewController& bars,
                        TimeSharingViewController& minutes, const AppUser& user, const AppSetting& setting,
                        ViewController* parentVC = nullptr);
    ~KlineViewController() override;

    // Shows `code` on every chart kind; the tab stays.
    void setStock(const std::string& code);
    const std::string& stockCode() const { return m_stockCode; }

    int currentSelectTab() const { return m_currentSelectTab; }
    // Shows chart kind `tab` (1001 to 1009) for the current stock.
    void changeTabItem(int tab);
    // Time-sharing of position + 1 days.
    void fsMenuActionWithIndex(int position);
    int currentFSIndex() const { return m_currentFSIndex; }
    // The minute menu's entry `tag` (1000 to 1008) on the minute tab.
    void klineMenuViewClicked(int tag);
    int current60Selected() const { return m_current60Selected; }
    int16_t period() const { return m_period; }
    // 0 none, 1 forward, 2 backward.
    void setFuquanType(int type);
    int fuquanType() const;

    // --- The tool bar: body clicks and the arrows of the time-sharing and minute tabs
    void toolBarViewClicked(NSSelectedButton* button);
    void toolBarIconClicked(NSSelectedButton* button);
    // The day-count, minute or adjustment menu the tool bar opened last, while it exists.
    QMenu* toolBarMenu() const;
    // The day-count menu's pick: its row's tag is 1000 + the day count's position.
    void fsMenuClicked(NSSelectedButton* sender);
    // The selection menu of the day counts made at the last click on the time-sharing arrow.
    NSSelectedMenu* dayCountMenu() const { return m_dayCountMenu.get(); }
    // The adjustment menu: 0 none, 1 forward, 2 backward.
    QMenu* fuquanMenu();

    // --- The zoom buttons: shown on every chart but time-sharing; they zoom the bar and tick charts
    void zoomInClicked();
    void zoomOutClicked();

    // --- The free-text label in the zoom buttons' corner: the security's teletext message, on time-sharing
    // only, out of the way of the hover read-out
    QLabel* freeTextLabel() const;
    // The hover read-out of today's time-sharing chart is drawn at x (in the chart view).
    void drawMouseInsideAtX(double x);

    // --- The indicator bars, by button index
    // Indicators this terminal does not draw yet are shown but cannot be chosen.
    static bool overlayChoosable(int index);
    static bool subChartChoosable(int index);
    void klinezbTabButtonClicked(int index);
    void jszbTabButtonClicked(int index);
    void mutipJSZBAction(bool on);
    void restoreDefaultIndicators();

    // --- Live ticks
    // A tick push for the current stock arrived (the cache has merged it).
    void onTickPush();
    // The steady clock in seconds the throttle reads; tests install a manual one.
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }
    const KQTickThrottle& throttle() const { return m_throttle; }
    // How many redraws live ticks caused.
    int liveRedraws() const { return m_liveRedraws; }
    // The routed pushes the screen follows its security by.
    const ChartLiveQuotes& liveQuotes() const { return m_live; }
    // Runs the redraw that a deferred push scheduled (its timer calls it).
    void fireDeferredRedraw();

    // --- Trading signals of the day chart, asked for once per security when the day tab loads
    // The signals of the current stock by date; empty until the answer came.
    const std::map<int64_t, TradingSignalInList>& tradingSignals() const { return m_tradingSignals; }
    // Today as yyyyMMdd, the end of the asked range; tests pin it.
    void setToday(std::function<std::string()> today) { m_today = std::move(today); }
    // Tells when an answer was taken for the current stock.
    void setTradingSignalsHandler(std::function<void()> handler) { m_signalsArrived = std::move(handler); }

    // Switching to the previous or next stock by wheel, swipe, Ctrl+Left/Right, the context menu or the
    // application menu; unset: they do nothing.
    void setStepStock(std::function<void(bool next)> step) { m_stepStock = std::move(step); }
    // Whether there is a stock to step to; unset: always.
    void setCanStepStock(std::function<bool(bool next)> can) { m_canStepStock = std::move(can); }
    // One more entry at the end of both context menus, for what other screens offer on the stock.
    void addStockMenuItem(QString title, std::function<void()> action);
    void prevStock() { onScrollWheelNext(false); }
    void nextStock() { onScrollWheelNext(true); }

    // --- The push channel of the shown stock: open on every tab but week, month and year, while shown
    void openChannel();
    void closeChannel();
    // The stock whose channel this screen holds open; empty for none.
    const std::string& channelCode() const { return m_channel.code(); }

    // --- Context menus (right click in the price pane)
    // The menu a right click at `point` of the current chart view would open, its items set for the
    // current state; null on the tick tab or outside the price pane.
    QMenu* contextMenuAt(const QPointF& point);
    QMenu* contentMenu();
    QMenu* klineMenu();
    void changeFigure();
    // 5 hollow up bars, 6 hollow down bars, 7 solid.
    void changeLZTX(int tag);
    void changeJSZB(int64_t tag);

    // --- Controls, for the screen's tests
    KlineToolView* toolBarView() const { return m_toolBar; }
    NSSelectedButton* tabButton(int tab) const;
    NSSelectedButton* fuquanButton() const;
    QAbstractButton* zoomInButton() const;
    QAbstractButton* zoomOutButton() const;
    XQButton* overlayButton(int index) const;
    XQButton* subChartButton(int index) const;
    KQMyCheckBox* multipCheckBox() const { return m_multipCheckBox; }
    KQMultipleSelectionTabBarView* setDefaultZB() const { return m_setDefaultZB; }
    KQMultipleSelectionTabBarView* klinezbTabView() const { return m_klinezbTabView; }
    KQMultipleSelectionTabBarView* jszbTabView() const { return m_jszbTabView; }
    QWidget* indicatorBars() const { return m_indicatorBars; }
    KlineView* currentKlineView() const;
    TickChartViewController& tickChart() { return *m_ticks; }
    // The message shown when a fifth sub-chart was refused, until the next click.
    const std::string& lastAlert() const { return m_lastAlert; }

    // KlineViewDelegate
    void onMagicScrollWheelNext(bool next) override;
    void onScrollWheelNext(bool next) override;
    // Return without the cross-hair: time-sharing goes to day bars, every other chart to time-sharing.
    void onReturnKeyDown() override;
    // Return with the cross-hair on bar `index`: the one-day viewer on day bars; refused on other tabs and
    // for delayed Hong Kong quotes.
    void onReturnKeyDown(const std::shared_ptr<const ChartSeries>& bars, int64_t index) override;
    // What opens the viewer (a modal window), as the screen's owner hands it; unset: the viewer with no tick
    // list beside its chart.
    using OpenHisOLViewer =
        std::function<void(const std::vector<KQHisOLDayPager::Bar>&, int64_t index, const std::string& code)>;
    void setOpenHisOLViewer(OpenHisOLViewer open) { m_openHisOLViewer = std::move(open); }
    // Where the tick chart's purchase link goes; unset: nowhere.
    void setPurchaseAction(std::function<void()> action);
    // The refusal shown last: its localized key, empty for none.
    const std::string& lastRefusal() const { return m_lastRefusal; }

    // KQMultipleSelectionTabBarViewDelegate
    void tabBarViewButtonActionAtIndex(KQMultipleSelectionTabBarView* bar, XQButton* button,
                                       int64_t index) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    std::unique_ptr<QWidget> makeToolBar();
    void makeZoomButtons(QWidget* root);
    void makeFuquanButton(QWidget* root);
    void makeFreeTextLabel(QWidget* root);
    void layoutCornerButtons();
    void placeFreeTextLabel();
    // The shown security's free text as the cache holds it now; `keepWithout`: an empty one leaves the label.
    void showFreeText(bool keepWithout);
    void showFreeText(const std::string& text, bool keepWithout);
    void hideFuquan(bool hidden);
    void hideZoomButtons(bool hidden);
    void zoomWithRate(bool in);
    std::unique_ptr<QWidget> makeIndicatorBars();
    void layoutIndicatorBars(int width);
    void popUpToolBarMenu(QMenu* menu, const NSSelectedButton* button, bool transient);
    void updateIndicatorBars();
    void applyIndicatorsToItem();
    void updateToolBarTitles();
    void saveChoices();
    KlineIndicatorChoice choice() const;
    void refreshCurrentPage();
    void requestTradingSignalsIfNeeded();
    void fetchMissingTicks();
    void followChannel();
    void refreshDarkPoolSign();
    void rightMouseDown(KlineView* view, const QPoint& point);
    void updateContextMenus();

    std::shared_ptr<MarketDataPort> m_manager;
    const AppUser& m_user;
    const AppSetting& m_appSetting;
    ChartViewController& m_bars;
    TimeSharingViewController& m_minutes;
    TickChartViewController* m_ticks = nullptr;  // a child of this controller
    std::shared_ptr<KlineSetting> m_setting;
    std::string m_stockCode;
    int m_currentSelectTab = KlineIndicatorChoice::kTabTimeSharing;
    int m_currentFSIndex = 0;
    int m_current60Selected = 1005;
    int16_t m_period = 60;

    // The chart views that call this screen as their delegate: told to stop when it goes.
    std::array<QPointer<KlineView>, 3> m_hostViews;
    QStackedWidget* m_stack = nullptr;
    KlineToolView* m_toolBar = nullptr;
    // Over the chart's top-right corner, owned by the view: the adjustment button shown on the bar charts,
    // the zoom buttons right of it.
    QPointer<NSSelectedButton> m_fuquanButton;
    QPointer<KQChartGlyphButton> m_zoomInButton;
    QPointer<KQChartGlyphButton> m_zoomOutButton;
    QPointer<QLabel> m_freeTextLabel;  // owned by the view
    ChartFreeTextFeed m_freeText;      // of m_stockCode
    QWidget* m_indicatorBars = nullptr;
    // The window's widgets own the bars: a view torn down before this controller takes them with it.
    QPointer<KQMultipleSelectionTabBarView> m_setDefaultZB;
    QPointer<KQMultipleSelectionTabBarView> m_klinezbTabView;
    QPointer<KQMultipleSelectionTabBarView> m_jszbTabView;
    KQMyCheckBox* m_multipCheckBox = nullptr;
    QMenu* m_fuquanMenu = nullptr;  // owned by the view
    QPointer<QWidget> m_toolBarMenu;
    std::unique_ptr<NSSelectedMenu> m_dayCountMenu;
    std::string m_lastAlert;

    KQTickThrottle m_throttle;
    std::function<double()> m_clock;
    ChartLiveQuotes m_live;
    QTimer m_deferred;
    int m_liveRedraws = 0;
    std::function<void(bool)> m_stepStock;
    std::function<bool(bool)> m_canStepStock;
    bool m_shown = false;
    ChartChannel m_channel{kChartChannel};
    // The sender the data manager counts this screen's channel opens and closes by.
    std::shared_ptr<int> m_channelSender = std::make_shared<int>(0);
    QMenu* m_contentMenu = nullptr;  // owned by the view
    QMenu* m_klineMenu = nullptr;    // owned by the view
    std::vector<std::pair<QString, std::function<void()>>> m_stockMenuItems;
    std::array<ObserverToken, 2> m_stockObservers;
    std::string m_signalCode;  // the stock the signals were asked for
    std::map<int64_t, TradingSignalInList> m_tradingSignals;
    std::function<std::string()> m_today;
    std::function<void()> m_signalsArrived;
    OpenHisOLViewer m_openHisOLViewer;
    std::string m_lastRefusal;
};

}  // namespace kq
