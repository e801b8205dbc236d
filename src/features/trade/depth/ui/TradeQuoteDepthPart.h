#pragma once

#include "features/trade/depth/core/TradingQuoteRights.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "platform/NotificationCenter.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class AppUser;
class ClickQuoteService;
class MarketDataPort;
class TradeDetailDataViewController;
class TradeWindowSelection;
class TradingOfBuySell_MiniViewController;

// The trading window's quote summary with the depth panel under it, beside the ticket. It follows the
// window's selection: the stock goes to both panels, the broker decides whether click quotes are offered,
// and a click on a depth price or volume goes back to the selection, which the ticket observes. Main
// thread only.
class TradeQuoteDepthPart : public QWidget {
public:
    // The window shows the summary under the order panel and the depth inside it: one piece each.
    enum class Pieces { SummaryAndDepth, Summary, Depth };

    struct Dependencies {
        Pieces pieces = Pieces::SummaryAndDepth;
        // The signed-in user the depth piece and the defaults below read; required with the depth piece or
        // when one of the defaults is left unset (std::invalid_argument).
        const AppUser* user = nullptr;
        // Unset: the user's rights over `port`.
        std::optional<TradingQuoteRights> rights;
        // Required; the click-quote service by the depth piece.
        std::shared_ptr<MarketDataPort> port;
        std::shared_ptr<ClickQuoteService> service;
        // The broker of `org` is logged in over its trade link; the user's trade account unless set.
        std::function<bool(const std::string& org)> tradeLinked;
        // The trade account the click quotes of `org` are counted against; the user's unless set.
        std::function<std::optional<std::string>(const std::string& org)> tradeAccount;
        // The prompt the host shows when the click-to-quote button finds no stock; the prompt view unless
        // set.
        std::function<void(const std::string& text)> prompt;
    };

    TradeQuoteDepthPart(TradeWindowSelection& selection, Dependencies dependencies,
                        QWidget* parent = nullptr);
    ~TradeQuoteDepthPart() override;

    // Null when the part was made without that piece.
    TradeDetailDataViewController* summary() const { return m_summary; }
    TradingOfBuySell_MiniViewController* depth() const { return m_depth; }
    // Whether the depth shows two columns (the switch told the host).
    bool showsTenLevels() const { return m_tenLevels; }

private:
    void follow();
    void offerClickQuote();
    void hadSelectRefreshButton();
    void fitLevels(bool tenLevels);

    TradeWindowSelection& m_selection;
    Dependencies m_dependencies;
    TradeDetailDataViewController* m_summary = nullptr;
    TradingOfBuySell_MiniViewController* m_depth = nullptr;
    std::string m_org;
    bool m_tenLevels = false;
    ObserverToken m_selectionToken;
    // A broker login or a switch of the online broker changes whether click quotes are offered.
    ObserverToken m_loginToken;
    ObserverToken m_brokerToken;
};

// The maker of the trading window's quote summary (Pieces::Summary) or depth (Pieces::Depth) slot over
// `port` and the click-quote `service`, for `user` (the signed-in one, which outlives the window).
TradeWindowPartMaker makeQuoteSummaryTradeWindowPart(TradeQuoteDepthPart::Pieces pieces,
                                                     std::shared_ptr<MarketDataPort> port,
                                                     std::shared_ptr<ClickQuoteService> service,
                                                     const AppUser& user);

}  // namespace kq
