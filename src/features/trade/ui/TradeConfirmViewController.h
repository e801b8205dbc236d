#pragma once

#include "features/trade/core/TradeOrderTicketConfirmationOpener.h"

#include <memory>
#include <string>

class QWidget;

namespace kq {

class MarketDataPort;
class ReferencePort;
class TradeOrderLedger;
class TradeStuctData;
class TradeConfirmPanel;

// Opens the order confirmations as the application's modal panels: the place-order one for the ticket, the
// cancel-order and modify-order ones for today's orders. Each returns when its panel has ended. Main thread.
class TradeConfirmViewController : public TradeOrderConfirmationOpener {
public:
    void openConfirmation(const ReqOrderFee& order, const std::shared_ptr<const ResQueryTradeFee>& fee,
                          const std::string& currency, int32_t accountType) override;

    // The panels made ready, not yet run (tests drive them); null when the dialog opens nothing.
    static std::unique_ptr<TradeConfirmPanel> makePlaceOrder(const ReqOrderFee& order,
                                                             std::shared_ptr<const ResQueryTradeFee> fee,
                                                             int32_t accountType = 0,
                                                             QWidget* parent = nullptr);
    static std::unique_ptr<TradeConfirmPanel> makeCancelOrder(const std::shared_ptr<TradeStuctData>& order,
                                                              std::shared_ptr<const ReferencePort> reference,
                                                              QWidget* parent = nullptr);
    static std::unique_ptr<TradeConfirmPanel> makeModifyOrder(const std::shared_ptr<TradeStuctData>& order,
                                                              std::shared_ptr<MarketDataPort> port,
                                                              QWidget* parent = nullptr);

    // Over the port installTradeConfirmDialogs was given.
    static void QueryCanclePlaceOrder(const std::shared_ptr<TradeStuctData>& order, QWidget* parent);
    // Over the port installTradeConfirmDialogs was given.
    static void QueryModifyPlaceOrder(const std::shared_ptr<TradeStuctData>& order, QWidget* parent);
};

// Installs the place-order confirmation for the tickets and the screens' prompts for the outcomes, those
// `ledger` settles for an earlier run among them; the cancel-order and modify-order dialogs read the market
// data through `port`.
void installTradeConfirmDialogs(TradeOrderLedger& ledger, std::shared_ptr<MarketDataPort> port);
// The market data the cancel-order and modify-order dialogs of QueryCanclePlaceOrder and
// QueryModifyPlaceOrder read; null: none, and they fail.
void setModifyOrderDialogsPort(std::shared_ptr<MarketDataPort> port);

}  // namespace kq
