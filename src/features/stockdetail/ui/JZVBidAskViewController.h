#pragma once

#include "features/stockdetail/ui/DetailPanel.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "platform/NotificationCenter.h"
#include "ui/OwnerTimers.h"
#include "ui/ViewController.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace kq {

class DetailQuoteFeed;
class ItemReport;
class KQRDSDataManagerProtocol;
class NSSelectedButton;

// The ladder's drawing: a title row, one row per level with the bid on the left and the ask on the right
// (price in the colour of its difference to the previous close, quantity), and the bid/ask ratio bar; the
// depth-level button sits at the title row's right end.
class JZVBidAskView : public QWidget {
public:
    explicit JZVBidAskView(QWidget* parent = nullptr);

    NSSelectedButton* dangweiButton() const { return m_dangweiButton; }

    void setLevels(int32_t levels);
    void setData(const BidAskLadder& ladder, float prevClose);
    void clean();

    int32_t levels() const { return m_levels; }
    const BidAskLadder& ladder() const { return m_ladder; }
    // The bid share of the ratio bar, 0.5 when both sides are empty.
    double bidRatio() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    NSSelectedButton* m_dangweiButton = nullptr;
    int32_t m_levels = 5;
    BidAskLadder m_ladder;
    float m_prevClose = 0;
};

// The bid/ask ladder card: 1, 5 or 10 levels (at most 5 for a mainland security, 1 for a US one), fed with
// the cached full report of its security while it is listed on screen. The user's last choice of levels is
// kept for every card and every run, and a choice on one card reaches the others at once.
class JZVBidAskViewController : public ViewController, public DetailPanel {
public:
    static constexpr double kHighUnset = 0.001;
    // The stored choice of levels ("1", "5" or "10"), the installation-wide row of the flag store.
    static constexpr std::string_view kDangweiKey = "kBidAskDangwei";
    // Posted by a card whose user chose another number of levels: object the card, "tag" the number.
    static constexpr std::string_view kDangweiNotification = "kBidAskDangweiNotification";
    static constexpr int32_t kDefaultLevels = 5;
    // A hide reported by the platform waits this long, so a quick hide and show keeps the channel.
    static constexpr double kDisappearDelaySeconds = 0.2;

    // May pushes of the security be shown: code and its security-master type letter.
    using ChannelPermission = std::function<bool(const std::string& code, const std::string& securityType)>;

    explicit JZVBidAskViewController(std::shared_ptr<KQRDSDataManagerProtocol> manager = nullptr);
    ~JZVBidAskViewController() override;

    QWidget* panelView() override { return view(); }
    double high() const override { return m_high; }
    void onItemChangeWithStockCode(const std::string& code) override;
    void _viewWillAppear() override;
    void _viewWillDisappear() override;

    const std::string& stockCode() const { return m_stockCode; }
    JZVBidAskView* bidAskView() { return m_view; }
    // The number of levels the user chose, before the security's limit.
    void setWantedLevels(int32_t levels);
    int32_t wantedLevels() const { return m_tag; }
    // The user's push rights; the market-data rights of the signed-in user unless set.
    void setChannelPermission(ChannelPermission permission) { m_channelPermission = std::move(permission); }
    // The depth-level button: the next number of levels for this security, stored and told to the other
    // cards; nothing on a US security already at one level.
    void dangweiButtonAction();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    // The card's view coming on or leaving the screen as the list shows or drops its row.
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void initState();
    void setState(int32_t levels);
    void checkDangwei();
    void bidAskDangweiNotification(const Notification& notification);
    void appear();
    void disappear();
    void setReportData(const std::shared_ptr<ItemReport>& report);

    std::string m_stockCode;
    int32_t m_tag = kDefaultLevels;
    // The number of levels shown, the button's tag.
    int32_t m_shown = kDefaultLevels;
    bool m_displayInScreen = false;
    OwnerTimers::Id m_pendingDisappear = 0;
    ObserverToken m_dangweiObserver;
    ChannelPermission m_channelPermission;
    double m_high = kHighUnset;
    std::shared_ptr<DetailQuoteFeed> m_feed;
    JZVBidAskView* m_view = nullptr;
};

}  // namespace kq
