#pragma once

#include "features/brokertrack/core/BrokerRankingRows.h"
#include "features/brokertrack/core/BrokerTrackFeed.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

// The day's broker turnover ranking: every broker's bought, sold, total and net amounts, asked for at once
// and every 5 seconds while shown (whatever the session), sorted locally; a double click hands the row's
// broker to the page. Main thread only.
class KQBrokerRankingViewController : public KQBaseTableViewController {
public:
    static constexpr double kElasticity = 120;

    explicit KQBrokerRankingViewController(std::shared_ptr<MarketDataPort> port);

    // Told the broker of every double-clicked row, also when it is the same as before.
    std::function<void(const std::string& broker)> onBrokerCode;
    const std::string& BrokerCode() const { return m_brokerCode; }
    const BrokerRankingRows& rows() const { return m_rows; }

    void requestData();
    void onUpdate(const QuoteUpdate& update);

protected:
    void initialize() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void onTimer() override { requestData(); }
    QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column) override;
    void sortWithTableColumnIdentifier(const std::string& identifier, bool asc) override;
    void tableViewDoubleActionAtRow(int64_t row) override;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

private:
    void reload();

    BrokerTrackFeed m_feed;
    KQSubscription m_heard;
    std::shared_ptr<int> m_sender = std::make_shared<int>(0);
    BrokerRankingRows m_rows;
    std::string m_brokerCode;
};

}  // namespace kq
