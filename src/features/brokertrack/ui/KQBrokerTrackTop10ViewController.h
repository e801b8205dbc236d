#pragma once

#include "features/brokertrack/core/BrokerTopTenRows.h"
#include "features/brokertrack/core/BrokerTrackFeed.h"
#include "ui/KQBaseViewController.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteTableView.h"

#include "ui/KQWindowFrameView.h"
#include "ui/controls/KQTitleTabBarView.h"

#include <QLabel>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// Today's top ten of a stock (buying and selling brokers or seats, gross or net, estimated from the day's
// ticks with the share of ticks that carry a seat) or of a broker (the securities it bought and sold most, as
// the server counts them). In the tracking tab it refreshes every 5 seconds while Hong Kong trades; in the
// ticks card's panel (`inStock`) it follows the stock's ticks instead. Main thread only.
class KQBrokerTrackTop10ViewController : public KQBaseViewController {
public:
    static constexpr int kTabBarWidth = 465;
    static constexpr int kTableWidth = 508;
    static constexpr int kTableHeight = 288;
    static constexpr int kTableGap = 128;
    static constexpr int kFrameHeight = 22;
    static constexpr int kPanelWidth = 789;
    static constexpr int kPanelHeight = 300;

    explicit KQBrokerTrackTop10ViewController(std::shared_ptr<MarketDataPort> port);
    ~KQBrokerTrackTop10ViewController() override;

    void setInStock(bool inStock) { m_inStock = inStock; }
    bool inStock() const { return m_inStock; }
    void setIsWindow(bool isWindow) { m_isWindow = isWindow; }
    KQWindowFrameView* windowFrameView();

    void onItemChangedWithStockCode(const std::optional<std::string>& code,
                                    const std::optional<std::string>& broker, bool all);
    void getNotificationChangeTableView();
    void setReportFigures(const std::optional<BrokerTrackFeed::ReportFigures>& report);
    QuoteTableView* tableViewBuy() const { return m_tables[0]; }
    QuoteTableView* tableViewSell() const { return m_tables[1]; }
    KQTitleTabBarView* tabView() const { return m_tabView; }
    QLabel* stockCodeLabel() const { return m_stockCodeLabel; }
    QLabel* tipsLabel() const { return m_tipsLabel; }
    int tabCount() const;
    size_t rowCount(bool buy) const;

    void play() override;
    void stop() override;

protected:
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    class Side;

    void relayout();
    void hiddenView(bool hidden);
    void updateTabView(bool stockMode);
    void tabViewAction();
    void requestDataOnce();
    void reFlashData();
    void updateTitle();
    void updateColumnTitles();
    void reloadData();
    void onReply(const QuoteUpdate& update);

    BrokerTrackFeed m_feed;
    KQSubscription m_heard;
    KQSubscription m_ticks;
    std::shared_ptr<int> m_sender = std::make_shared<int>(0);
    std::optional<std::string> m_stockCode;
    std::optional<std::string> m_brokerCode;
    bool m_all = false;
    bool m_anpan = false;
    bool m_inStock = false;
    bool m_isWindow = false;
    double m_turnover = 0;
    double m_prevClose = 0;
    double m_tips = 0;
    BrokerTopTenRows m_rows;
    std::unique_ptr<Side> m_sides[2];
    QPointer<QuoteTableView> m_tables[2];
    QPointer<KQTitleTabBarView> m_tabView;
    QPointer<KQWindowFrameView> m_frame;
    QPointer<QLabel> m_stockCodeLabel;
    QString m_stockCodeText;  // the title whole; the label shows what fits
    QPointer<QLabel> m_tipsLabel;
    OwnerTimers::Id m_timer = 0;
};

}  // namespace kq
