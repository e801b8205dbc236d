#pragma once

#include "features/brokertrack/core/BrokerHoldingsRows.h"
#include "features/brokertrack/core/BrokerTrackFeed.h"
#include "ui/QuoteTableView.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

// The upper half of the tracking tab: the brokers holding a stock (with today's estimate from the ticks and
// two summary rows), the stocks a broker holds (with its trading of the day), or one broker's holdings in
// one stock by publish date. Replies are heard between play() and stop(); the query repeats every 5 seconds
// while shown and Hong Kong trades. Main thread only.
class KQBrokerTrackAllViewController : public KQBaseTableViewController {
public:
    static constexpr double kElasticity = 120;
    static constexpr int kSummaryHeight = 50;

    explicit KQBrokerTrackAllViewController(std::shared_ptr<MarketDataPort> port);
    ~KQBrokerTrackAllViewController() override;

    // A double click asks for a narrower search: (stock, broker).
    std::function<void(const std::string& stockCode, const std::string& broker)> onDoubleSelect;

    void onItemChangedWithStockCode(const std::optional<std::string>& code,
                                    const std::optional<std::string>& broker, bool all);
    // Today's estimate of the brokers of a stock, afresh from the day's ticks.
    void getNotificationChangeTableView();
    void play() override;
    void stop() override;

    const BrokerHoldingsRows& rows() const { return m_rows; }
    QuoteTableView* bottomTableView() const { return m_bottomTable; }

protected:
    void initialize() override;
    void addSubViews() override;
    void layoutSubViews() override;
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
    class Summary;

    void relayout();
    void request();
    void updateColumns(BrokerTrackMode mode);
    void setSummaryColumns();
    void reloadData();
    void showTips();
    void onReply(const QuoteUpdate& update);

    BrokerTrackFeed m_feed;
    KQSubscription m_heard;
    std::shared_ptr<int> m_sender = std::make_shared<int>(0);
    BrokerHoldingsRows m_rows;
    bool m_anpan = false;
    bool m_summaryShown = true;
    int64_t m_selectRow = 0;
    std::unique_ptr<Summary> m_summary;
    QPointer<QuoteTableView> m_bottomTable;
    QPointer<KQLineView> m_bottomLine;
};

}  // namespace kq
