#pragma once

#include "features/stockdetail/core/PricePointDayLoader.h"
#include "features/stockdetail/core/PricePointStatistics.h"
#include "features/stockdetail/core/TickListFeed.h"
#include "platform/Clock.h"
#include "ui/KQBaseViewController.h"

#include <QString>

#include <memory>
#include <string>

class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;

namespace kq {

class AppUser;
class KQAllPricePointPieView;
class MarketDataPort;
class KQWindowFrameView;

// The price-point statistics window: for one security and one day (today's ticks held in memory, or another
// date's tick file), the volume per price under a type filter, an overview (mean price level, trades, total,
// active buying, active selling, neutral), a pie of the three volumes and a sortable table. Today's rows
// follow the tick pushes, at most once per refresh interval; it asks for nothing itself.
class StockDetailOf_AllPricePointsTickDataViewController : public KQBaseViewController {
public:
    static constexpr int kWindowWidth = 620;
    static constexpr int kWindowHeight = 520;
    static constexpr int kFrameHeight = 22;
    static constexpr uint64_t kPanelStyle = 0x8007;
    // The least time between two rebuilds caused by tick pushes.
    static constexpr double kTickPushRefreshInterval = 0.8;
    enum Column { kColumnPrice, kColumnVolume, kColumnOuter, kColumnInner, kColumnNeutral, kColumnPercent };

    // For `user`, the signed-in one, which outlives the window.
    StockDetailOf_AllPricePointsTickDataViewController(std::shared_ptr<MarketDataPort> port,
                                                       const AppUser& user,
                                                       PricePointDayLoader::Query query = nullptr);
    ~StockDetailOf_AllPricePointsTickDataViewController() override;

    // A new window for the security, run modally until it closes.
    static void runModalWithStockCode(const std::string& code, std::shared_ptr<MarketDataPort> port,
                                      const AppUser& user);

    void onItemChangeWithStockCode(const std::string& code);
    // Type filter 0 to 4 (all, active buying, active selling, both, neutral); an index keeps its filter.
    void setRequesetIndex(int32_t filter);
    // The day as yyyyMMdd: today's ticks, or another date's, which a delayed Hong Kong user may not see.
    void pickDate(int32_t date);
    void requestNewData();

    const std::string& mStockCode() const { return m_feed->stockCode(); }
    int32_t requesetDate() const { return m_requesetDate; }
    int32_t requesetIndex() const { return m_requesetIndex; }
    bool isToday() const { return m_isToday; }
    const PricePointStatistics::Overview& overview() const { return m_overview; }
    KQWindowFrameView* windowFrameView() { return m_frameView; }
    QTableWidget* table() { return m_table; }
    KQAllPricePointPieView* pie() { return m_pie; }
    // "暂无数据" while the chosen day could not be had.
    QLabel* promptLabel() { return m_prompt; }
    void setRefreshInterval(double seconds) { m_refreshInterval = seconds; }

    void clean() override;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void getData();
    void onTickPush();
    void group(const CStock::TickList& ticks);
    void showDataWithDic(const std::optional<PricePointStatistics::Table>& table);
    void showError();

    const AppUser& m_user;
    std::shared_ptr<TickListFeed> m_feed;
    std::shared_ptr<PricePointDayLoader> m_loader;
    int32_t m_requesetDate = 0;
    int32_t m_requesetIndex = PricePointStatistics::kAll;
    bool m_isToday = true;
    CStock::TickList m_saveTickData;
    PricePointStatistics::Overview m_overview;
    double m_refreshInterval = kTickPushRefreshInterval;
    Clock::TimePoint m_lastPushRebuild{};
    bool m_pushRebuilt = false;
    KQWindowFrameView* m_frameView = nullptr;
    QComboBox* m_filter = nullptr;
    QDateEdit* m_date = nullptr;
    QLabel* m_figures = nullptr;
    KQAllPricePointPieView* m_pie = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_prompt = nullptr;
};

}  // namespace kq
