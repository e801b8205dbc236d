#pragma once

#include "marketdata/port/KQSubscription.h"
#include "marketdata/quotes/QuoteChannelHolds.h"
#include "ui/KQBaseViewController.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteTableView.h"
#include "ui/TableColumn.h"
#include "ui/controls/KQLineView.h"

#include <QPointer>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class QuoteRowFeed;
class QuotesPort;

// The base of the list screens that show one sortable quote table filling the screen: columns from an
// identifier list, header-click sorting with arrows, row hooks, requests for the visible rows only while the
// user scrolls, a repeating refresh timer and push channels kept open, by difference, for a set of codes.
//
// A screen sets columnIdentifyArray (and fElasticity, sortable, exceptSortableArray) in its initialize()
// before calling the base's, which builds the columns; it then sets timeInterval and incrementalRequest and
// starts its first read. The base itself starts no timer and opens no channel: the screen calls startTimer()
// and updateChannelWithStockCodes() when it comes on screen, stopTimer() and closeAllChannel() when it
// leaves. Main thread only.
class KQBaseTableViewController : public KQBaseViewController, public QuoteTableDataSource {
public:
    static constexpr int16_t kDefaultChannelType = 6;
    static constexpr double kDefaultTimeInterval = 15;
    // How long scrolling must rest before the visible rows are asked for.
    static constexpr double kRequestDelay = 0.3;
    // Rows asked for while the table has none laid out.
    static constexpr int64_t kInitialRequestLength = 30;
    // Column minimums when the elasticity leaves none: width − 20, else 30.
    static constexpr double kMinimumWidthReduction = 20;
    static constexpr double kFallbackMinimumWidth = 30;
    static constexpr int kLineHeight = 1;
    static constexpr std::string_view kTestCellText = "test";

    using RowRange = QuoteTableView::RowRange;

    // A table whose rows come from elsewhere and that reads no market data: asking it for a port fails.
    KQBaseTableViewController();
    // A table whose channels and pages are asked through the quotes of the market-data port, given by its
    // maker; none fails at once.
    explicit KQBaseTableViewController(std::shared_ptr<QuotesPort> port);
    ~KQBaseTableViewController() override;

    // The port the table was made with; fails for a table made without one.
    std::shared_ptr<QuotesPort> port() const;

    QuoteTableView* tableView();
    // The table scrolls itself: its scroll area is the table.
    QAbstractScrollArea* scrollView() { return tableView(); }
    KQLineView* lineView();
    std::vector<std::any>& dataSource() { return m_dataSource; }
    const std::vector<std::any>& dataSource() const { return m_dataSource; }

    std::vector<std::string> columnIdentifyArray;
    double fElasticity = 0;
    bool sortable = false;
    std::vector<std::string> exceptSortableArray;
    bool columnSortable = true;
    bool incrementalRequest = false;
    int16_t channelType = kDefaultChannelType;
    double timeInterval = kDefaultTimeInterval;

    // The codes whose channels the view's diff holds (not those held by subscribChannelWithStockCodes).
    const std::vector<std::string>& subscribeItemCodes() const;
    RowRange oldRange() const { return m_oldRange; }
    bool isTimerRunning() const { return m_timer != 0; }

    void initTableView();
    void focusTableView();
    void reloadDataKeepingSelection();

    // Sorting.
    void setDefaultSortableColumnWithIdentifier(const std::string& identifier);
    void setDefaultSortableColumnWithIdentifier(const std::string& identifier, bool isAsc);
    void setDescOrAscInTableColumn(TableColumn& column);
    void tableViewDidClickTableColumn(int logicalIndex);

    // Row hooks as the table reports them; rows outside the items are ignored.
    bool tableViewShouldSelectRow(int64_t row);
    void tableViewSelectionDidChange(int64_t row);
    void tableViewDoubleAction(int64_t row);
    void insertNewline(int64_t row);

    // Visible rows.
    RowRange makeRequestRange();
    void p_startRequest();
    void scrollViewDidScroll();
    void scrollViewWillStartLiveScroll();
    void scrollViewDidLiveScroll();
    void scrollViewDidEndLiveScroll();

    void startTimer();
    void stopTimer();

    // Push channels.
    void subscribChannelWithStockCodes(const std::vector<std::string>& codes);
    void unSubscribChannelWithStockCodes(const std::vector<std::string>& codes);
    void updateChannelWithStockCodes(const std::vector<std::string>& codes);
    void closeAllChannel();
    std::vector<std::string> getVisibleCellsStockCode(
        const std::function<std::optional<std::string>(int64_t row)>& codeOfRow);

    // QuoteTableDataSource
    int64_t numberOfRows() const override { return static_cast<int64_t>(m_dataSource.size()); }
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

protected:
    void viewDidLoad() override;
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;

    // Screen hooks.
    virtual QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column);
    virtual void sortWithTableColumnIdentifier(const std::string& /*identifier*/, bool /*asc*/) {}
    virtual void tableViewSelectionDidChangeAtRow(int64_t /*row*/) {}
    virtual void tableViewDoubleActionAtRow(int64_t /*row*/) {}
    virtual void onReturnKeyDownOfRow(int64_t /*row*/) {}
    virtual void startRequest() {}
    virtual void onTimer() {}

    TableColumn m_tableColumnWithIdentifier(const std::string& identifier);

private:
    bool isItemRow(int64_t row) const { return row >= 0 && row < numberOfRows(); }
    void watchLiveScroll();
    QuoteRowFeed& channelFeed();

    std::shared_ptr<QuotesPort> m_port;
    // What the channel requests carry as their sender: alive exactly as long as this screen.
    std::shared_ptr<void> m_senderToken;
    QPointer<QuoteTableView> m_tableView;  // owned by the view
    QPointer<KQLineView> m_lineView;       // owned by the view
    std::vector<std::any> m_dataSource;
    QuoteChannelHolds m_channels;  // held by subscribChannelWithStockCodes
    // The channels of the codes in view, opened and closed by difference; made on first use, over m_port.
    std::unique_ptr<QuoteRowFeed> m_channelFeed;
    int16_t m_channelFeedType = 0;
    RowRange m_oldRange;
    bool m_willScroll = false;
    OwnerTimers::Id m_timer = 0;
    OwnerTimers::Id m_pendingRequest = 0;
    OwnerTimers::Id m_pendingSelectRequest = 0;
};

}  // namespace kq
