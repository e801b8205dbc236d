#pragma once

#include "features/trade/core/TradeNotifications.h"
#include "features/trade/depth/core/ClickQuoteAllowance.h"
#include "features/trade/depth/core/TradingQuoteRights.h"
#include "platform/NotificationCenter.h"
#include "trade/link/TradeLoginNotifications.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class AppUser;
class ClickQuoteService;
class MarketDataPort;
struct QuoteSnapshot;
class TradingDepthFeed;
class TopNotice;
class TradingOfBuySell_MiniView;

// Drives the trading window's depth panel: for the ticket's stock it streams the ten-level depth when the
// user may see it (DepthEntitlements::streams), hands every quote it shows to its view and its host, and
// runs click quotes for users whose Hong Kong quotes are delayed: the remaining allowance of the broker
// account in the click-to-quote button's tool tip, one real-time snapshot per click, the broker's alert when
// none are left. The panel streams while this view is on screen. Main thread only.
class TradingOfBuySell_MiniViewController : public QWidget {
public:
    // The host (the order panel): told of the click-to-quote button, of every quote shown (true when it came
    // from a snapshot or a click quote, false for a push) and of the five/ten switch.
    struct Host {
        std::function<void()> hadSelectRefreshButton;
        std::function<void(const std::shared_ptr<const QuoteSnapshot>& quote, bool fromSnapshot)>
            hadSelectRefreshButton_GedData;
        std::function<void(bool tenLevels)> changD;
    };

    // Over the market-data port and the click-quote service, both required, for `user` (the signed-in one,
    // which outlives the panel).
    TradingOfBuySell_MiniViewController(TradingQuoteRights rights, std::shared_ptr<MarketDataPort> port,
                                        std::shared_ptr<ClickQuoteService> service, const AppUser& user,
                                        QWidget* parent = nullptr);
    ~TradingOfBuySell_MiniViewController() override;

    void setHost(Host host) { m_host = std::move(host); }
    // Where the allowance refresh reads the broker account and the user; the panel's user unless set.
    void setAllowanceContext(std::function<ClickQuoteAllowance::Context()> context) {
        m_context = std::move(context);
    }
    // The broker's used-up alert and the error prompt; the broker difference object and the prompt view
    // unless set.
    void setAlert(std::function<void(const std::string& org)> alert) { m_alert = std::move(alert); }
    void setPrompt(std::function<void(const std::string& text)> prompt) { m_prompt = std::move(prompt); }

    TradingOfBuySell_MiniView* mTradingOfBuySell_MiniView() const { return m_view; }
    // The quote last shown; null before the first and after an empty code.
    const std::shared_ptr<const QuoteSnapshot>& shownQuote() const { return m_saveQuote; }
    const std::string& mStockCode() const;
    bool isShowData() const;
    int32_t numberOfClickOn() const { return m_allowance.numberOfClickOn(); }

    // The ticket's stock; an empty code clears the panel for `market`.
    void changeStockCode(const std::string& code, int32_t market);
    void onItemChangeWithStockCode(const std::string& code);
    // A click quote of `code` for the broker account (from the host's button handler).
    void onItemChangeStockCode(const std::string& code, const std::string& account, const std::string& org);
    void isShowDelectReflashAction(bool show);
    void requestClickReportRemain();
    void initNumberOfReflashAccount(const std::string& accountKey);
    void onUpdateCmd_DleckAccount(const std::string& account, const std::string& org);
    void showAlertandZQK(const std::string& org);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showNotCurrent(bool shown);

    void showL5L1L10Data(const std::shared_ptr<const QuoteSnapshot>& quote, bool fromSnapshot);

    std::shared_ptr<TradingDepthFeed> m_feed;
    std::shared_ptr<ClickQuoteService> m_service;
    ClickQuoteAllowance m_allowance;
    std::shared_ptr<const QuoteSnapshot> m_saveQuote;
    TradingOfBuySell_MiniView* m_view = nullptr;
    TopNotice* m_notCurrentBanner = nullptr;
    Host m_host;
    std::function<ClickQuoteAllowance::Context()> m_context;
    std::function<void(const std::string&)> m_alert;
    std::function<void(const std::string&)> m_prompt;
    ObserverToken m_loginObserver;
    ObserverToken m_brokerObserver;
    // Replies that arrive after the controller is gone find this expired.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kq
