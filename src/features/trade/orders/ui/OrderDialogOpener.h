#pragma once

#include <memory>

class QWidget;

namespace kq {

class TradeStuctData;

// Opens the cancel and modify dialogs of one order for today's orders. The order confirmation dialogs
// install their own opener; until then the default asks with the shared confirmation panel (and, for a
// modification, a small form of price and quantity) and sends the request itself. Main thread only.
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
