#pragma once

#include <memory>

class QWidget;

namespace kq {

class TradeStuctData;

// Opens the cancel and modify dialogs of one order for today's orders: by default the cancel-order and
// modify-order confirmations of the trading screens; tests install their own. Main thread only.
class OrderDialogOpener {
public:
    virtual ~OrderDialogOpener() = default;
    // Returns when the dialog has ended.
    virtual void QueryCanclePlaceOrder(const std::shared_ptr<TradeStuctData>& order, QWidget* parent) = 0;
    virtual void QueryModifyPlaceOrder(const std::shared_ptr<TradeStuctData>& order, QWidget* parent) = 0;

    static OrderDialogOpener& current();
    // Null puts the default back.
    static void install(std::unique_ptr<OrderDialogOpener> opener);
};

}  // namespace kq
