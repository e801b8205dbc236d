#pragma once

#include "features/brokertrack/core/BrokerQueuePositions.h"
#include "features/brokertrack/core/BrokerTrackFeed.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteTableView.h"
#include "ui/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

namespace kq {

// Where one seat stands now in the Hong Kong bid queues (left grid) and ask queues (right grid), grouped by
// level and flowing down columns as high as the view allows; asked for 0.3 s after the last seat change and
// every 5 seconds while shown and Hong Kong trades. The counts go to the page. Main thread only.
class KQBrokerSearchTableContainerView_buy_sell_Controller : public ViewController {
public:
    static constexpr double kRequestDelay = 0.3;
    static constexpr double kColumnWidth = 200;

    explicit KQBrokerSearchTableContainerView_buy_sell_Controller(std::shared_ptr<MarketDataPort> port);
    ~KQBrokerSearchTableContainerView_buy_sell_Controller() override;

    // The entry counts of both sides, after every change.
    std::function<void(int32_t buyInt, int32_t sellInt)> onCounts;
    // A double click on a security.
    std::function<void(const std::string& code)> openStock;

    void onItemChangeWithWithBrokerNo(int16_t seat);
    void clean();
    // A seat the broker-number table does not know has no entries to wait for: both grids say so at once,
    // where a known seat's empty grids say there is no data.
    void setUnknownSeat(bool unknown);
    bool unknownSeat() const { return m_unknownSeat; }
    int16_t mBrokerNo() const { return m_positions.mBrokerNo(); }
    const BrokerQueuePositions::Lists& lists() const { return m_lists; }
    int32_t numberOFline() const { return m_lines; }
    QuoteTableView* grid(bool buy) const { return m_grids[buy ? 0 : 1]; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    class Grid;

    void requestData();
    void addColumn();
    void onReply(const QuoteUpdate& update);
    void showEmptyTips();
    void startTimer();
    void stopTimer();

    BrokerTrackFeed m_feed;
    KQSubscription m_heard;
    std::shared_ptr<int> m_sender = std::make_shared<int>(0);
    BrokerQueuePositions m_positions;
    BrokerQueuePositions::Lists m_lists;
    int32_t m_lines = 0;
    bool m_unknownSeat = false;
    std::unique_ptr<Grid> m_sources[2];
    QPointer<QuoteTableView> m_grids[2];
    OwnerTimers::Id m_timer = 0;
    OwnerTimers::Id m_pending = 0;
};

}  // namespace kq
