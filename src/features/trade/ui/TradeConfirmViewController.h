#pragma once

#include "features/trade/core/TradeConfirmSending.h"
#include "trade/link/TradeOrderConfirmations.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace kq {

class MarketDataPort;
class ReferencePort;
class TradeInstancetype;
class TradeOrderLedger;
class TradeRecentPlacements;
class TradeStuctData;
class TradeConfirmPanel;

// Opens the order confirmations as the application's modal panels: the place-order one for the ticket, the
// cancel-order and modify-order ones for today's orders. Each returns when its panel has ended. The broker's
// session comes from the sessions given, which outlive the panels; the panels' outcomes go to the presenter
// given, and the orders they placed a moment ago are kept here for all of them. Main thread.
class TradeConfirmViewController : public TradeOrderConfirmations {
public:
    // The cancel-order and modify-order dialogs read the market data through `port` (null: they fail);
    // a null presenter tells the outcomes through the foundation's alert.
    explicit TradeConfirmViewController(TradeInstancetype& sessions,
                                        std::shared_ptr<MarketDataPort> port = nullptr,
                                        std::shared_ptr<TradeConfirmSending::Presenter> presenter = nullptr);

    // The screens' prompts and alerts over the main window.
    static std::shared_ptr<TradeConfirmSending::Presenter> makeScreenPresenter();

    void openConfirmation(const ReqOrderFee& order, const std::shared_ptr<const ResQueryTradeFee>& fee,
                          const std::string& currency, int32_t accountType) override;
    void QueryCanclePlaceOrder(const std::shared_ptr<TradeStuctData>& order) override;
    void QueryModifyPlaceOrder(const std::shared_ptr<TradeStuctData>& order) override;
    // The window the cancel-order and modify-order dialogs open over (the trading window's view), asked at
    // each opening, as the owner's window makes its view only when first shown; none until then.
    void setDialogParent(std::function<QWidget*()> window);
    QWidget* dialogParent() const { return m_dialogParent ? m_dialogParent() : nullptr; }

    // The panels made ready, not yet run (tests drive them); null when the dialog opens nothing.
    std::unique_ptr<TradeConfirmPanel> makePlaceOrder(const ReqOrderFee& order,
                                                      std::shared_ptr<const ResQueryTradeFee> fee,
                                                      int32_t accountType = 0, QWidget* parent = nullptr);
    std::unique_ptr<TradeConfirmPanel> makeCancelOrder(const std::shared_ptr<TradeStuctData>& order,
                                                       std::shared_ptr<const ReferencePort> reference,
                                                       QWidget* parent = nullptr);
    std::unique_ptr<TradeConfirmPanel> makeModifyOrder(const std::shared_ptr<TradeStuctData>& order,
                                                       std::shared_ptr<MarketDataPort> port,
                                                       QWidget* parent = nullptr);

    const std::shared_ptr<TradeConfirmSending::Presenter>& presenter() const { return m_outlet.presenter; }
    TradeRecentPlacements& recentPlacements() { return *m_placements; }
    // How long after a success the announcement follows (tests shorten it).
    void setAnnouncementDelay(std::chrono::milliseconds delay) { m_outlet.announcementDelay = delay; }

private:
    TradeInstancetype& m_sessions;
    std::shared_ptr<MarketDataPort> m_port;
    TradeConfirmSending::Outlet m_outlet;
    std::shared_ptr<TradeRecentPlacements> m_placements;
    std::function<QWidget*()> m_dialogParent;
};

// The application's confirmations over `sessions`, which outlive them: the screens' prompts for the outcomes,
// those `ledger` settles for an earlier run among them; the cancel-order and modify-order dialogs read the
// market data through `port`. The owner hands them to the sessions for the screens trading over them.
std::shared_ptr<TradeConfirmViewController> makeTradeConfirmDialogs(TradeOrderLedger& ledger,
                                                                    TradeInstancetype& sessions,
                                                                    std::shared_ptr<MarketDataPort> port);

}  // namespace kq
