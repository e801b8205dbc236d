#pragma once

#include <QWidget>

#include <memory>

#include "features/trade/core/TradeNotifications.h"
#include "features/trade/ui/TradeOrderTicketView.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "platform/NotificationCenter.h"

class QLabel;

namespace kq {

class AppSetting;
class AppUser;
class MarketDataPort;
class TradeInstancetype;
class TradeTipinforView;

class TradeOrderTicketView;
class TradeWindowSelection;
struct QuoteSnapshot;

// The order panel of a trading window: the last-login strip across the top, the order ticket and, beside it,
// the quote summary and depth of the window's security. It follows the window's selection (broker and
// security) and takes the prices and volumes clicked in the depth into the ticket; a code typed into the
// ticket becomes the window's security. `type` 0 is the trading window's panel, 1 the quick-trade window's.
class BuySellandKineViewController : public QWidget {
public:
    static constexpr int kStripHeight = 24;
    // The depth area's size when it has no maker.
    static constexpr int kDepthWidth = 360;

    // What the window lends its order panels: the depth's maker (empty: a titled placeholder) and what the
    // ticket is lent.
    struct Lent {
        TradeWindowPartMaker depth;
        TradeOrderTicketView::Lent ticket;
    };

    // The ticket reads its quotes through `port` (required) and trades over the sessions of `sessions` with
    // the account of `user`, the signed-in one, laid out as `settings` say.
    BuySellandKineViewController(QWidget* parent, TradeWindowSelection& selection,
                                 std::shared_ptr<MarketDataPort> port, TradeInstancetype& sessions,
                                 const AppUser& user, const AppSetting& settings, int16_t type = 0,
                                 Lent lent = {});
    ~BuySellandKineViewController() override;

    TradeOrderTicketView* ticketView() const { return m_ticketView; }
    QWidget* depthPanel() const { return m_depth; }
    TradeTipinforView* strip() const { return m_strip; }
    int16_t type() const { return m_type; }

    // Shows the previous log-in of the account logged in with the window's broker.
    void showLastLoginInfo();

private:
    void followSelection();
    void applyDepthQuote(const std::shared_ptr<const QuoteSnapshot>& quote, bool fromSnapshot);

    TradeWindowSelection& m_selection;
    TradeInstancetype& m_sessions;
    const int16_t m_type;
    TradeTipinforView* m_strip = nullptr;
    TradeOrderTicketView* m_ticketView = nullptr;
    QWidget* m_depth = nullptr;
    ObserverToken m_selectionToken;
    ObserverToken m_pickToken;
    ObserverToken m_holdingToken;
    ObserverToken m_depthQuoteToken;
    ObserverToken m_maxToken;
    ObserverToken m_cleanToken;
    ObserverToken m_refreshToken;
};

}  // namespace kq
