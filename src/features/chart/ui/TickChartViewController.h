#pragma once

#include "features/chart/core/KQKlineItemTick.h"
#include "features/chart/ui/FullChartViewController.h"
#include "features/chart/ui/KlineView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kq {

class MarketDataPort;

// Today's trade ticks of one security as a tick chart with the user's tick indicators, read from the quote
// cache and read again on every live refresh.
class TickChartViewController : public FullChartViewController {
    Q_OBJECT

public:
    // Reads through `manager`; made without one it throws std::invalid_argument.
    explicit TickChartViewController(std::shared_ptr<MarketDataPort> manager,
                                     ViewController* parentVC = nullptr);
    ~TickChartViewController() override;

    // Shows `code`: a fresh item, the ticks read off the main thread.
    void setStock(const std::string& code);
    const std::string& stockCode() const { return m_stockCode; }
    // The ticks again, keeping the scroll position.
    void refresh();

    const std::shared_ptr<KQKlineItemTick>& item() const { return m_item; }
    // `update` false: a fresh list that shows the newest ticks.
    void applyTicks(std::shared_ptr<const KQKlineItemTick::Ticks> ticks, float prevClose, bool update);

signals:
    void ticksLoaded(int count);

protected:
private:
    void read(bool update);

    std::shared_ptr<MarketDataPort> m_manager;
    std::string m_stockCode;
    std::shared_ptr<KQKlineItemTick> m_item;
    uint64_t m_loadGeneration = 0;
};

}  // namespace kq
