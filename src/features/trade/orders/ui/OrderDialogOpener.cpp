/*
 * Keeps one slot for the opener of the cancel and modify dialogs, shared by the whole process;
 * current() falls back to the trading screens' confirmations while it is empty.
 */
#include "features/trade/orders/ui/OrderDialogOpener.h"

#include "features/trade/ui/TradeConfirmViewController.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

namespace {

// The default: the order confirmation dialogs of the trading screens.
class DefaultOrderDialogOpener final : public OrderDialogOpener {
public:
    void QueryCanclePlaceOrder(const std::shared_ptr<TradeStuctData>& order, QWidget* parent) override {
        TradeConfirmViewController::QueryCanclePlaceOrder(order, parent);
    }
    void QueryModifyPlaceOrder(const std::shared_ptr<TradeStuctData>& order, QWidget* parent) override {
        TradeConfirmViewController::QueryModifyPlaceOrder(order, parent);
    }
};

std::unique_ptr<OrderDialogOpener>& installed() {
    static std::unique_ptr<OrderDialogOpener> opener;
    return opener;
}

}  // namespace

OrderDialogOpener& OrderDialogOpener::current() {
    static DefaultOrderDialogOpener fallback;
    // The slot is read at each call. A reference got here dangles once install() replaces that
    // opener, so fetch it anew for each dialog.
    return installed() ? *installed() : fallback;
}

void OrderDialogOpener::install(std::unique_ptr<OrderDialogOpener> opener) {
    installed() = std::move(opener);
}

}  // namespace kq
