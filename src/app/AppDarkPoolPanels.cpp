#include "app/AppDarkPoolPanels.h"

#include "features/boards/core/DarkPoolVenueFeed.h"
#include "features/boards/ui/KQMutipMarketDarkPoolVC.h"
#include "features/stockdetail/ui/DetailPanel.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/service/KQCacheProtocol.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/MarketClock.h"

namespace kq {

namespace {

constexpr const char* kHongKongIndex = "EHSI";

// A venue panel in the page's card shape: the venue name is the card's title.
class DarkPoolVenuePanel : public DetailPanel {
public:
    DarkPoolVenuePanel(std::shared_ptr<MarketDataPort> port, std::function<void(const std::string&)> showCode)
        : m_panel(std::move(port), std::move(showCode)) {}

    QWidget* panelView() override { return m_panel.view(); }
    double high() const override { return StockDetailViewController::kDarkPoolRowHeight; }
    void onItemChangeWithStockCode(const std::string& code) override {
        m_panel.onItemChangeWithStockCode(code);
    }
    void _viewWillAppear() override { m_panel.appear(); }
    void _viewWillDisappear() override { m_panel.disappear(); }
    void setTitle(const std::string& title) override { m_panel.setBrokerName(title); }

private:
    KQMutipMarketDarkPoolVC m_panel;
};

}  // namespace

StockDetailParts::DarkPoolPanelMaker AppDarkPoolPanels::makePanelMaker(std::shared_ptr<MarketDataPort> port) {
    return [port = std::move(port)](
               std::function<void(const std::string&)> showCode) -> std::unique_ptr<DetailPanel> {
        return std::make_unique<DarkPoolVenuePanel>(port, std::move(showCode));
    };
}

StockDetailViewController::DarkPoolVenues AppDarkPoolPanels::venuesOfToday(
    std::shared_ptr<KQRDSDataManager> service) {
    return [manager = std::move(service)](const std::string& code) {
        const auto cache = manager ? manager->cache() : nullptr;
        const auto pool = cache ? cache->darkPoolWithStockCode(kHongKongIndex) : nullptr;
        if (!pool) return std::vector<KQNameValueObject>{};
        return DarkPoolVenueFeed::venuesOf(*pool, code, cache->marketDateWithStockCode(kHongKongIndex),
                                           MarketClock::today());
    };
}

}  // namespace kq
