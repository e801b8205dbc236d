#pragma once

#include "features/brokertrack/core/BrokerHoldingChangeRows.h"
#include "features/brokertrack/core/BrokerTrackFeed.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

// The brokers whose holding moved beyond the server's thresholds: asked for when shown and every 5 seconds
// while Hong Kong trades, sorted locally once a header was clicked; a double click hands the row's stock and
// broker to the page. Main thread only.
class KQBroketAlertViewController : public KQBaseTableViewController {
public:
    static constexpr double kElasticity = 120;

    explicit KQBroketAlertViewController(std::shared_ptr<MarketDataPort> port);

    // Told the stock and then the broker of every double-clicked row.
    std::function<void(const std::string& stockCode, const std::string& broker)> onBrokerCode;
    const std::string& StockCode() const { return m_stockCode; }
    const std::string& BrokerCode() const { return m_brokerCode; }
    const BrokerHoldingChangeRows& rows() const { return m_rows; }

    void requestData();
    void onUpdate(const QuoteUpdate& update);

protected:
    void initialize() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void onTimer() override;
    QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column) override;
    void sortWithTableColumnIdentifier(const std::string& identifier, bool asc) override;
    void tableViewSelectionDidChangeAtRow(int64_t row) override { m_selectRow = row; }
    void tableViewDoubleActionAtRow(int64_t row) override;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

private:
    BrokerTrackFeed m_feed;
    KQSubscription m_heard;
    std::shared_ptr<int> m_sender = std::make_shared<int>(0);
    BrokerHoldingChangeRows m_rows;
    std::string m_stockCode;
    std::string m_brokerCode;
    int64_t m_selectRow = 0;
};

}  // namespace kq
