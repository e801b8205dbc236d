#pragma once

#include "features/trade/core/TradeOrderTicketConfirmationOpener.h"

#include <memory>
#include <string>

class QWidget;

namespace kq {

class MarketDataPort;
class ReferencePort;
class TradeInstancetype;
class TradeOrderLedger;
class TradeStuctData;
class TradeConfirmPanel;

// Opens the order confirmations as the application's modal panels: the place-order one for the ticket, the
// cancel-order and modify-order ones for today's orders. Each returns when its panel has ended. The broker's
// session comes from the sessions given, which outlive the panels. Main thread.
class TradeConfirmViewController : public TradeOrderConfirmationOpener {
public:
    explicit TradeConfirmViewController(TradeInstancetype& sessions) : m_sessions(sessions) {}

    void openConfirmation(const ReqOrderFee& order, const std::shared_ptr<const ResQueryTradeFee>& fee,
                          const std::string& currency, int32_t accountType) override;

    // The panels made ready, not yet run (tests drive them); null when the dialog opens nothing.
    static std::unique_ptr<TradeConfirmPanel> makePlaceOrder(TradeInstancetype& sessions,
                                                             const ReqOrderFee& order,
                                                             std::shared_ptr<const ResQueryTradeFee> fee,
                                                             int32_t accountType = 0,
                                                             QWidget* parent = nullptr);
    static std::unique_ptr<TradeConfirmPanel> makeCancelOrder(TradeInstancetype& sessions,
                                                              const std::shared_ptr<TradeStuctData>& order,
                                                              std::shared_ptr<const ReferencePort> reference,
                                                              QWidget* parent = nullptr);
    static std::unique_ptr<TradeConfirmPanel> makeModifyOrder(TradeInstancetype& sessions,
                                                              const std::shared_ptr<TradeStuctData>& order,
                                                              std::shared_ptr<MarketDataPort> port,
                                                              QWidget* parent = nullptr);

    // Over the sessions and the port installTradeConfirmDialogs was given.
    static void QueryCanclePlaceOrder(const std::shared_ptr<TradeStuctData>& order, QWidget* parent);
    // Over the sessions and the port installTradeConfirmDialogs was given.
    static void QueryModifyPlaceOrder(const std::shared_ptr<TradeStuctData>& order, QWidget* parent);

private:
    TradeInstancetype& m_sessions;
};

// Installs the place-order confirmation for the tickets and the screens' prompts for the outcomes, those
// `ledger` settles for an earlier run among them; the dialogs trade over the sessions of `sessions`, which
// outlive them, and the cancel-order and modify-order dialogs read the market data through `port`.
void installTradeConfirmDialogs(TradeOrderLedger& ledger, TradeInstancetype& sessions,
                                std::shared_ptr<MarketDataPort> port);
// The sessions and the market data the dialogs of QueryCanclePlaceOrder and QueryModifyPlaceOrder use; null
// sessions: none, and the dialogs say the broker is not logged in; a null port: they fail.
void setOrderDialogs(TradeInstancetype* sessions, std::shared_ptr<MarketDataPort> port);

}  // namespace kq
