#pragma once

#include "features/brokerqueue/core/DalishiPanelFeed.h"
#include "features/brokerqueue/ui/EconomySeatsView.h"
#include "features/brokerqueue/ui/KQDalishiTitleView.h"
#include "features/brokerqueue/ui/KQDalishiTransactionDetailsView.h"
#include "platform/NotificationCenter.h"
#include "ui/KQBaseViewController.h"
#include "ui/KQShareButtonDelegate.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;

namespace kq {

class AppSetting;
class AppUser;
class KQBrokerSeatSetting2ViewController;
class KQDalishiBidAskView;
class KQDalishiBrokerSeatView;
class KQDalishiReportView;
class KQDalishiTitleView;
class KQDalishiTransactionDetailsView;
class MarketDataPort;

// One broker-queue panel: the live broker queue of one Hong Kong security with its quote, ten-level depth,
// ticks and, on demand, a pinned intraday chart over the blocks. While on screen it holds its security's
// channels and hears its messages (DalishiPanelFeed); users with delayed Hong Kong data see the queue's
// sample under its covers, no level rows and at most the four newest ticks, except in the grey market. Its
// title bar's share button shares a picture of the whole panel.
class KQDalishiViewController : public KQBaseViewController, private KQShareButtonDelegate {
public:
    static constexpr int kWidth = 592;
    static constexpr int kHeight = 410;
    static constexpr int kBrokerSeatHeight = 216;
    static constexpr std::string_view kGuideShownKey = "dalishiGuideViewShowed";

    // The pinned chart, from the shell's chart screens: one day's time-sharing chart of a code.
    struct Chart {
        std::unique_ptr<ViewController> controller;  // its view fills the area under the title bar
        std::function<void(const std::string& code)> showCode;
        std::function<void()> stop;
        // Draws the day's points of a code: points, code, previous close, date (yyyymmdd).
        std::function<void(const std::vector<DayBarDiao>& minutes, const std::string& code, float prevClose,
                           int64_t date)>
            setItemFSData;
    };
    using ChartMaker = std::function<Chart()>;

    struct Hooks {
        std::function<void()> openLV2;
        // The chart screens' and the shell's parts of the panel; none: no chart, an empty tick block, a plain
        // search field.
        ChartMaker chart;
        KQDalishiTransactionDetailsView::TickListMaker tickList;
        KQDalishiTitleView::SearchFieldMaker searchField;
        // The queue view's surroundings (menus, stores); defaults when empty, the panel's user and settings
        // unless set.
        EconomySeatsView::Environment view;
        // The error prompt of a code the panel does not take up; the shared prompt unless set.
        std::function<void(const QString& message)> showError;
        // The window the settings panel is centred on; the panel's own unless set.
        std::function<QWidget*()> mainWindow;
        // Whether the first-use guide was shown, and its record; the user defaults' "dalishiGuideViewShowed"
        // unless set.
        std::function<bool()> guideShown;
        std::function<void()> setGuideShown;
    };

    // For `user`, whose data level the panel follows, in `setting`; both outlive the panel.
    KQDalishiViewController(std::shared_ptr<MarketDataPort> port, AppUser& user, const AppSetting& setting,
                            Hooks hooks);
    ~KQDalishiViewController() override;

    // Takes up a Hong Kong code; any other, the one shown and an empty one change nothing.
    void onItemChangeWithStockCode(const std::string& code);
    const std::string& stockCode() const { return m_feed->stockCode(); }
    // The title bar's choice: a code that is not a Hong Kong code is answered with "仅支持港股".
    void didSelectStockCode(const std::string& code);

    void addKlineView();
    void removeKlineView();
    void dingKline(QAbstractButton* pin);
    bool isKlineShown() const;
    bool ding() const { return m_ding; }
    void settingButtonAction();
    void authorityChanged();
    // The title sent with a shared picture: name, code, last price and change of the cached report.
    std::optional<std::string> shareTitle() const;

    DalishiPanelFeed& feed() { return *m_feed; }
    KQDalishiTitleView* titleView() const { return m_title; }
    KQDalishiReportView* reportView() const { return m_report; }
    KQDalishiBidAskView* bidAskView() const { return m_bidAsk; }
    KQDalishiTransactionDetailsView* transDetailsView() const { return m_ticks; }
    KQDalishiBrokerSeatView* brokerSeatView() const { return m_seats; }
    EconomySeatsView* economySeatsView() const { return m_queue; }
    ViewController* klineController() const { return m_chart.controller.get(); }
    // The first-use guide while it is up; null once clicked away or never shown.
    QWidget* guideView() const { return m_guide && !m_guide->isHidden() ? m_guide.data() : nullptr; }

    void clean() override;
    void onUpdateCmd() override;
    void openChannel() override;
    void closeChannel() override;
    void didResetSystem() override;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void addSubViews() override;
    void layoutSubViews() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    std::optional<uint64_t> shareTypeForShareButton(KQShareButton*) override;
    QWidget* viewForShareButton(KQShareButton*) override;
    std::optional<std::string> shareTitleForShareButton(KQShareButton*) override;
    void setReportData(const DalishiQuote& quote);
    // Redraws the chart, while shown, from the service's points of the day.
    void showKlineWithTick();
    void isAnPan();
    bool delayed() const;
    void addGuideView();

    AppUser& m_user;
    std::shared_ptr<DalishiPanelFeed> m_feed;
    Hooks m_hooks;
    KQDalishiTitleView* m_title = nullptr;
    KQDalishiReportView* m_report = nullptr;
    KQDalishiBidAskView* m_bidAsk = nullptr;
    KQDalishiTransactionDetailsView* m_ticks = nullptr;
    KQDalishiBrokerSeatView* m_seats = nullptr;
    EconomySeatsView* m_queue = nullptr;
    Chart m_chart;
    bool m_ding = false;
    QPointer<QWidget> m_guide;
    bool m_appeared = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    ObserverToken m_authorityObserver;
    std::unique_ptr<KQBrokerSeatSetting2ViewController> m_panel;
};

}  // namespace kq
