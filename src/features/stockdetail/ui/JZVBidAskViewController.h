#pragma once

#include "features/stockdetail/ui/DetailPanel.h"
#include "features/stockdetail/ui/JZVBidAskCell.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "platform/NotificationCenter.h"
#include "ui/OwnerTimers.h"
#include "ui/ViewController.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace kq {

class AppSetting;
class AppUser;
class BlockManager;
class DetailQuoteFeed;
struct DetailQuote;
class MarketDataPort;
class NSSelectedButton;
class NSTrackingButton;
class StockBaseInfroManager;

// The ladder's view: the buy and sell titles with the depth-level button, the buy/sell ratio bar, and ten
// levels, each a bid row on the left and an ask row on the right. All ten levels are always filled and laid
// out; the card's height decides how many the user sees.
class JZVBidAskView : public QWidget {
public:
    static constexpr int kTitleHeight = 20;
    static constexpr int kRatioHeight = 20;
    static constexpr int kLevelButtonSide = 15;
    static constexpr double kDiagnoseFontSize = 12;

    // What a fill needs of the signed-in user; the market-data rights of the user over the sector tree, and
    // the security master, the view is given unless set.
    struct Rights {
        std::function<bool()> hasUSAPermission;
        std::function<bool(const std::string& code)> hasOverSeaInFSPermission;
        std::function<int64_t()> hkAuthority;
        // The security master's type letter of a code, 0 when unknown.
        std::function<char(const std::string& code)> securityType;
    };
    static Rights defaultRights(const StockBaseInfroManager& securities, BlockManager& blockTree,
                                const AppUser& user);

    // `securities`, `blockTree`, `user` (the signed-in one) and `setting` outlive the view.
    JZVBidAskView(const StockBaseInfroManager& securities, BlockManager& blockTree, const AppUser& user,
                  const AppSetting& setting, QWidget* parent = nullptr);

    NSSelectedButton* dangweiButton() const { return m_dangweiButton; }
    // The stock-diagnosis link left of the depth-level button; hidden until the card shows it.
    NSTrackingButton* diagnoseButton() const { return m_diagnoseButton; }
    void setRights(Rights rights) { m_rights = std::move(rights); }

    // The card writes the record, code, previous close and grey-market flag here, then calls reloadData().
    JZVBidAskModel& model() { return m_model; }
    const JZVBidAskModel& oldModel() const { return m_oldModel; }
    // Refills every row and the ratio bar from the model; rows whose volume or broker count moved since the
    // last fill of the same security flash. A change of the running skin refills them without flashing: each
    // row keeps the colours of its last fill, a flash those of its start.
    void reloadData();
    // Zeroes the model, empties every row and puts the ratio bar back to even.
    void clean();

    // The number of levels the card shows; the rows below are clipped by its height.
    void setLevels(int32_t levels);
    int32_t levels() const { return m_levels; }
    const BidAskLadder& ladder() const { return m_model.m_item; }
    // Level n's bid row (n from 1 to 10) and ask row.
    JZVBidAskCell* bidCell(int32_t level) const;
    JZVBidAskCell* askCell(int32_t level) const;
    PercentView* percentView() const { return m_percentView; }
    // The buy share of the ratio bar, 0.5 until a fill with volume.
    double bidRatio() const { return m_percentView->buyShare(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString volumeText(const std::string& code, float volume, int16_t brokers, bool showBrokers) const;
    void fill(bool flashChanges);
    void changeSkin();

    NSSelectedButton* m_dangweiButton = nullptr;
    NSTrackingButton* m_diagnoseButton = nullptr;
    PercentView* m_percentView = nullptr;
    // Bid 1, ask 1, bid 2, ask 2, ... bid 10, ask 10.
    std::array<JZVBidAskCell*, 2 * BidAskLadder::kLevels> m_bidAskViewArray{};
    int32_t m_levels = 5;
    JZVBidAskModel m_model;
    JZVBidAskModel m_oldModel;
    Rights m_rights;
    ObserverToken m_skinObserver;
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

    // For `user`, the signed-in one, which outlives the card.
    JZVBidAskViewController(std::shared_ptr<MarketDataPort> port, const AppUser& user,
                            const AppSetting& setting);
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
    // The diagnosis link opens the security's diagnosis page through the shell (which checks the user's
    // Hong Kong rights first); unset, the link stays hidden.
    void setDiagnoseAction(std::function<void(const std::string& code)> action) {
        m_diagnoseAction = std::move(action);
    }
    // Whether the link is offered for a report: a Hong Kong security of the Shenzhen connect list, in the
    // edition that has the page.
    static bool offersDiagnosis(const DetailQuote* quote, bool ledrinoxEdition);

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
    void setReportData(const std::shared_ptr<const DetailQuote>& quote);

    const AppUser& m_user;
    const AppSetting& m_setting;
    std::string m_stockCode;
    int32_t m_tag = kDefaultLevels;
    // The number of levels shown, the button's tag.
    int32_t m_shown = kDefaultLevels;
    bool m_displayInScreen = false;
    OwnerTimers::Id m_pendingDisappear = 0;
    ObserverToken m_dangweiObserver;
    ChannelPermission m_channelPermission;
    std::function<void(const std::string& code)> m_diagnoseAction;
    double m_high = kHighUnset;
    std::shared_ptr<DetailQuoteFeed> m_feed;
    JZVBidAskView* m_view = nullptr;
};

}  // namespace kq
