#pragma once

#include "features/chart/core/KQHisOLDayPager.h"
#include "features/chart/core/TodayTicksWait.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/port/KQSubscription.h"
#include "ui/ViewController.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace kq {

class AppSetting;
class KQHisOLKlineView;
class KQIndicatorView;
class MarketDataPort;

// The one-day viewer: in a modal window, the minute chart and the ticks of one day of the day bars it was
// opened with, paged to the previous and next day with Ctrl+Left and Ctrl+Right. Past days come from the
// day's tick file (read or fetched off the main thread); today from the cache, which the viewer watches while
// it waits. A load that has not come back after 8 s ends with the failure prompt and paging works again.
class KQHisOLKlineViewController : public ViewController {
    Q_OBJECT

public:
    static constexpr int kTickListWidth = 190;
    static constexpr int kTitleHeight = 22;
    static constexpr int kMinWidth = 550;
    static constexpr int kMinHeight = 400;
    static constexpr int kSpinnerSide = 30;
    static constexpr std::string_view kFailureKey = "下载历史数据失败";
    static constexpr std::string_view kGreyMarketKey = "当前数据为暗盘数据";
    // Shown over the empty chart of a day whose file holds no trades.
    static constexpr std::string_view kNoDataKey = "暂无数据";

    // The tick list beside the chart: the stock page's tick list, from the viewer's owner.
    struct TickList {
        QWidget* view = nullptr;  // adopted
        std::function<void(const CStock::TickList&, const std::string& code, float prevClose)> showTickData;
        std::function<void()> clean;
    };
    using TickListMaker = std::function<TickList()>;
    // What the viewer shows of other parts of the terminal; unset: an empty list beside the chart, a purchase
    // link that goes nowhere.
    struct Parts {
        TickListMaker tickList;
        std::function<void()> purchase;
    };

    // One day's data: (done, ticks); not called at all when nothing ever answers.
    using DayLoader = std::function<void(const std::string& code, int32_t date,
                                         std::function<void(bool, CStock::TickList)>)>;

    // Opens the viewer modally on the bar at `index`; nothing for an empty list or an index outside it.
    static void showHisOLTickDataWithKlineDatas(const std::vector<KQHisOLDayPager::Bar>& bars, int64_t index,
                                                const std::string& itemCode,
                                                std::shared_ptr<MarketDataPort> manager,
                                                const AppSetting& setting, Parts parts = {});

    // The title's date is written in the language of `setting`, which outlives the viewer.
    KQHisOLKlineViewController(KQHisOLDayPager pager, std::string itemCode,
                               std::shared_ptr<MarketDataPort> manager, const AppSetting& setting,
                               Parts parts = {}, ViewController* parentVC = nullptr);
    ~KQHisOLKlineViewController() override;

    void showCurrentIndexHisOLTickData();
    void showHisOLTickDataWithItemCode(const std::string& code, int32_t date, float prevClose);
    void setDataWithMinutesData(const std::vector<DayBarDiao>& minutes, const CStock::TickList& ticks,
                                const std::string& itemCode, float prevClose, int32_t date);
    void setWindowTitle(const std::string& code, int32_t date);
    void pageUpAction();
    void pageDownAction();
    void startLoading();
    void stopLoading();
    void clean();

    const KQHisOLDayPager& pager() const { return m_pager; }
    bool isLoading() const { return m_pager.isLoading(); }
    KQHisOLKlineView* klineView() const { return m_klineView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    const TickList& tickList() const { return m_tickList; }
    // The last toast and failure prompt shown in the window, for the screen's tests.
    const std::string& lastToast() const { return m_lastToast; }
    bool failureShown() const { return m_failureShown; }
    // The minutes of the day on screen.
    size_t minuteCount() const { return m_minuteCount; }
    // The notice over a shown day without trades.
    QLabel* emptyNotice() const { return m_emptyNotice; }

    // Seams for tests: the clock the 8-s limit reads, today's date, where a past day comes from and the
    // security's listing date.
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }
    void setToday(std::function<int32_t()> today) { m_today = std::move(today); }
    void setDayLoader(DayLoader loader) { m_dayLoader = std::move(loader); }
    void setListingDate(std::function<int32_t(const std::string&)> listing) {
        m_listingDate = std::move(listing);
    }
    // While today's ticks are awaited, whether the cache holds them now; then the load's time limit.
    void checkLoading();
    // Fails the load once its time limit has passed (the time-out's timer calls it).
    void checkTimeLimit();

signals:
    void dayShown();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    // Each push of the awaited security, with the day once the cache holds its ticks.
    void checkLoading(const std::optional<TodayTicksWait::Day>& day);
    double now() const;
    void loadToday(const std::string& code, int32_t date, float prevClose);
    void failed();

    KQHisOLDayPager m_pager;
    std::string m_itemCode;
    std::shared_ptr<MarketDataPort> m_manager;
    const AppSetting& m_setting;
    Parts m_parts;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_emptyNotice = nullptr;
    KQHisOLKlineView* m_klineView = nullptr;
    KQIndicatorView* m_loadingView = nullptr;
    TickList m_tickList;
    // Fires at the load's time limit.
    QTimer m_timeLimit;
    // While today's ticks are awaited: the security's quote pushes, after which the cache may hold them.
    TodayTicksWait m_todayUpdates;
    uint64_t m_generation = 0;
    std::string m_lastToast;
    bool m_failureShown = false;
    size_t m_minuteCount = 0;
    std::function<double()> m_clock;
    std::function<int32_t()> m_today;
    DayLoader m_dayLoader;
    std::function<int32_t(const std::string&)> m_listingDate;
    // Today's load waits for the cache: what it waits with.
    std::optional<std::pair<std::string, float>> m_todayWait;
};

}  // namespace kq
