#pragma once

#include "features/stockdetail/core/KQStockDetailBrokerTrackingModel.h"
#include "features/stockdetail/core/TickListFeed.h"
#include "ui/KQBaseViewController.h"

#include <QWidget>

#include <memory>
#include <string>

namespace kq {

class AppUser;
class MarketDataPort;
class StockDetailOf_BrokersTrackingViewController;

// The broker page's drawing: the accuracy note, the two captions, then up to ten net buyers on the left and
// ten net sellers on the right, each with a bar of its net shares against the largest shown.
class StockDetailOf_BrokersTrackingView : public QWidget {
public:
    static constexpr int kNoteHeight = 16;
    static constexpr int kCaptionHeight = 20;
    static constexpr int kRowHeight = 18;

    static constexpr int kNameWidth = 60;
    static constexpr int kSharesWidth = 90;
    static constexpr int kSpacing = 3;
    static constexpr int kNamePixelSize = 12;

    StockDetailOf_BrokersTrackingView(const StockDetailOf_BrokersTrackingViewController& owner,
                                      QWidget* parent);

    // A row's broker name as drawn: whole, or cut with an ellipsis to end before the bar.
    QString shownName(bool buying, int64_t row) const;
    // The whole name under `point` when it is drawn cut; empty elsewhere.
    QString toolTipAt(const QPoint& point) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont nameFont() const;
    int rowTop(int64_t row) const;

    const StockDetailOf_BrokersTrackingViewController& m_owner;
};

// The tick card's third page, for Hong Kong securities: the day's net buying and selling brokers as estimated
// from the broker numbers of the day's ticks. It asks for nothing: it recomputes the estimate from the ticks
// the quote model holds after every today's-ticks reply and tick push of the security.
class StockDetailOf_BrokersTrackingViewController : public KQBaseViewController {
public:
    using ChannelPermission = TickListFeed::ChannelPermission;
    static constexpr std::string_view kAllBrokers = "所有券商";
    // The estimate of the day's net brokers, with grey-market names on a grey-market day.
    static constexpr int16_t kEstimateNet = 2;
    static constexpr int16_t kEstimateNetAnpan = 6;

    // For `user`, the signed-in one, which outlives the page.
    StockDetailOf_BrokersTrackingViewController(std::shared_ptr<MarketDataPort> port, const AppUser& user);
    ~StockDetailOf_BrokersTrackingViewController() override;

    void onItemChangedWithStockCode(const std::string& code, const std::string& brokerCode, bool all);
    const std::string& mStockCode() const { return m_stockCode; }
    const KQStockDetailBrokerTrackingModel& model() const { return m_model; }
    // The note above the lists; empty while hidden (no permission).
    const std::string& tipsText() const { return m_tipsText; }
    void setChannelPermission(ChannelPermission permission) { m_permission = std::move(permission); }
    // A fresh estimate for the current security.
    void reFlashData();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    bool permitted() const;

    std::shared_ptr<TickListFeed> m_feed;
    ChannelPermission m_permission;
    KQStockDetailBrokerTrackingModel m_model;
    std::string m_stockCode;
    std::string m_tipsText;
    double m_tips = 0;
    bool m_anpan = false;
};

}  // namespace kq
