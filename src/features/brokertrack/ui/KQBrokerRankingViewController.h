#pragma once

#include "features/brokertrack/core/BrokerTrackFeed.h"
#include "features/brokertrack/core/BrokerTrackSorting.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

// The day's broker turnover ranking: every broker's bought, sold, total and net amounts, asked for at once
// and every 5 seconds while shown (whatever the session), sorted locally; a double click hands the row's
// broker to the page. Main thread only.
class KQBrokerRankingViewController : public KQBaseTableViewController {
public:
    static constexpr double kElasticity = 120;

    explicit KQBrokerRankingViewController(std::shared_ptr<KQRDSDataManagerProtocol> manager);

    // Told the broker of every double-clicked row, also when it is the same as before.
    std::function<void(const std::string& broker)> onBrokerCode;
    const std::string& BrokerCode() const { return m_brokerCode; }
    const std::vector<BrokerTrackSorting::RankingItem>& rows() const { return m_rows; }
    const std::string& sortColunm() const { return m_sortColunm; }
    bool asc() const { return m_asc; }

    void requestData();
    void onReceiveRanking(const std::vector<BrokerTrackSorting::RankingItem>& items, bool replyHasRecords);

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
    void sortAndReload();

    BrokerTrackFeed m_feed;
    KQSubscription m_heard;
    std::shared_ptr<int> m_sender = std::make_shared<int>(0);
    std::vector<BrokerTrackSorting::RankingItem> m_rows;
    std::string m_brokerCode;
    std::string m_sortColunm = "column3";
    bool m_asc = false;
};

}  // namespace kq
