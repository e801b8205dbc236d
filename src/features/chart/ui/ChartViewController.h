#pragma once

#include "features/chart/core/ChartSeries.h"
#include "features/chart/core/KlineItemPeriod.h"
#include "features/chart/ui/KlineView.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "ui/ViewController.h"

#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class ItemReport;
class KQRDSDataManager;

// The day chart of one security: loads its day bars (the stored day file, fetched from the market-data
// server's data root first, then adjusted by the history engine), shows them as candles with the user's
// overlay and sub-charts, and follows the live quote with today's bar.
class ChartViewController : public ViewController {
    Q_OBJECT

public:
    // How often today's bar is read from the live quote.
    static constexpr int kLiveIntervalMs = 1000;

    // `manager` null: no server (the stored day file and no live quote).
    explicit ChartViewController(std::shared_ptr<KQRDSDataManager> manager,
                                 ViewController* parentVC = nullptr);
    ~ChartViewController() override;

    // Shows `code` (with its market letter): a fresh item, the bars loaded off the main thread.
    void setStock(const std::string& code);
    const std::string& stockCode() const { return m_stockCode; }

    KlineView* klineView();
    const std::shared_ptr<KlineItemRK>& item() const { return m_item; }
    // The day bars as loaded; a fresh load shows the newest.
    void setDayBars(const std::vector<DayBarDiao>& bars);
    // Today's bar from a live quote: the last bar replaced on the same date, appended on a later one.
    // False when the quote has no trading day or price yet, or changes nothing.
    bool applyQuote(const ItemReport& report);
    // The interval of the live timer; tests shorten it.
    void setLiveInterval(int milliseconds) { m_liveTimer.setInterval(milliseconds); }

    // The stored day bars of `code`, adjusted as `flag` asks; empty when there are none. Blocks while the
    // file is fetched from `manager` (not on the main thread).
    static std::vector<DayBarDiao> loadDayBars(const std::string& code, int16_t flag,
                                               const std::shared_ptr<KQRDSDataManager>& manager);

signals:
    // The bars of the current stock arrived (0 when none are stored).
    void dayBarsLoaded(int count);

protected:
    std::unique_ptr<QWidget> loadView() override;

private:
    void followLiveQuote();
    std::shared_ptr<KlineItemRK> makeItem(const std::string& code) const;

    std::shared_ptr<KQRDSDataManager> m_manager;
    std::string m_stockCode;
    std::shared_ptr<KlineItemRK> m_item;
    uint64_t m_loadGeneration = 0;
    QTimer m_liveTimer;
    std::optional<DayBarDiao> m_lastLiveBar;
};

}  // namespace kq
