#include "features/trade/account/ui/AccountTradeWindowParts.h"

#include <QPointer>

#include "features/trade/account/ui/HoldingBaseInforViewController.h"
#include "features/trade/account/ui/TradeHoldingViewController.h"
#include "features/trade/orders/core/OrderListSession.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/TradeLowerTabPages.h"
#include "features/trade/ui/TradeWindowParts.h"

namespace kq {

void installAccountTradeWindowParts(MainTradeViewController& window, std::shared_ptr<MarketDataPort> port,
                                    OrderListSession& session,
                                    std::function<void(const std::string& org)> showDisclaimer) {
    // The column asks the holdings for their totals; both live as long as the window's view.
    auto holdings = std::make_shared<QPointer<TradeHoldingViewController>>();
    MainTradeViewController* target = &window;
    installTradeLowerTabPage(
        "holdings",
        [target, port, holdings, &session](QWidget* parent, TradeWindowSelection& selection) -> QWidget* {
            auto* page = new TradeHoldingViewController(parent, selection, target, session, port);
            *holdings = page;
            return page;
        });
    installTradeWindowPart(
        TradeWindowSlot::AccountColumn,
        [target, holdings, &session, showDisclaimer](QWidget* parent, TradeWindowSelection&) -> QWidget* {
            HoldingBaseInforViewController::Hooks hooks;
            hooks.calculateMarketValue = [holdings] {
                if (*holdings) (*holdings)->controller().CalculateMarketvalue();
            };
            hooks.showDisclaimer = showDisclaimer;
            return new HoldingBaseInforViewController(parent, *target, session, hooks);
        });
}

}  // namespace kq
