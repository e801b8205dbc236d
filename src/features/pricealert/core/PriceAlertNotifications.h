#pragma once

#include <string>
#include <string_view>

namespace kq {

// Asks the price-alert pane to open its add form on a security: posted by the set buttons of the alert
// lists, observed by the pane. The full security code travels in the user information under
// kKeyStockCode, since the notification centre's object names a sender, not a payload.
inline constexpr std::string_view kShowAddOfferToPriceNotificationCenter =
    "showAddOfferToPriceNotificationCenter";

struct PriceAlertNotifications {
    static constexpr std::string_view kKeyStockCode = "stockCode";

    static void postShowAddOfferToPrice(const std::string& stockCode);
};

}  // namespace kq
