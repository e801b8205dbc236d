#pragma once

#include "features/brokertrack/core/BrokerTrackFeed.h"
#include "features/brokertrack/core/BrokerTrackModes.h"
#include "ui/KQBaseViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class KQBrokerTrackAllViewController;
class KQBrokerTrackTop10ViewController;
class KQLineView;

// The tracking tab's content: the holdings above, today's top ten below, and the current search, which
// decides the mode, the one push channel held (the ten-level channel of a stock whose brokers are all
// tracked) and whether the top ten shows. While on screen it keeps the top ten's quote report current and
// has both children recompute on every trade tick of the stock. Main thread only.
class KQBrokerTrackViewController : public KQBaseViewController {
public:
    static constexpr int kTopTenHeight = 312;

    explicit KQBrokerTrackViewController(std::shared_ptr<MarketDataPort> port);
    ~KQBrokerTrackViewController() override;

    // A double click in the holdings, handed to the page.
    std::function<void(const std::string& stockCode, const std::string& broker)> onDoubleSelect;

    void onItemChangedWithStockCode(const std::optional<std::string>& code,
                                    const std::optional<std::string>& broker, bool all);
    const std::optional<std::string>& mStockCode() const { return m_state.mStockCode(); }
    const std::optional<std::string>& mbrokerCode() const { return m_state.mbrokerCode(); }
    bool mAll() const { return m_state.mAll(); }

    KQBrokerTrackAllViewController* allBrokerVC() const { return m_all; }
    KQBrokerTrackTop10ViewController* top10BrokerVC() const { return m_top10; }
    bool isTopTenShown() const { return m_topTenShown; }

    void play() override;
    void stop() override;

protected:
    void addSubViews() override;
    void layoutSubViews() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void run(const std::vector<BrokerTrackStep>& steps);
    void relayout();
    void listenToStock();
    void getData();

    BrokerTrackFeed m_feed;
    BrokerTrackContainerState m_state;
    KQSubscription m_quotes;
    KQSubscription m_report;  // the light report's reply
    BrokerTrackChannels m_channels{m_feed};
    std::shared_ptr<int> m_sender = std::make_shared<int>(0);
    KQBrokerTrackAllViewController* m_all = nullptr;
    KQBrokerTrackTop10ViewController* m_top10 = nullptr;
    KQLineView* m_line = nullptr;
    bool m_topTenShown = true;
    bool m_playing = false;
};

}  // namespace kq
