/*
 * Wraps one notification post, so a caller supplies just a security code and needs no reference to
 * whatever opens the form.
 */
#include "features/pricealert/core/PriceAlertNotifications.h"

#include "platform/NotificationCenter.h"

namespace kq {

void PriceAlertNotifications::postShowAddOfferToPrice(const std::string& stockCode) {
    NotificationCenter::defaultCenter().post(std::string(kShowAddOfferToPriceNotificationCenter), nullptr,
                                             {{std::string(kKeyStockCode), stockCode}});
}

}  // namespace kq
