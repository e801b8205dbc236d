#pragma once

#include "features/account/core/AccountExchange.h"

#include <functional>
#include <string>

namespace kq {

class AppUser;

// What the quote package offers reach outside this feature; the shell fills it.
struct PackageOfferServices {
    // The signed-in user whose phone and free application the offers read and mark; required by the offers
    // (std::invalid_argument), and it outlives them.
    AppUser* user = nullptr;
    // Sends the free Hong Kong real-time application with the number; one block runs on the main queue.
    std::function<void(const std::string& number, AccountBlock success, AccountBlock failed)>
        applyFreePackage;
    // The applications the ruler allows, sent as the number.
    std::function<int32_t()> canApplyNum;
    // Drops the market-data link, which logs in again with the new rights.
    std::function<void()> dropMarketDataLink;
    // Opens the real-time quote purchase.
    std::function<void()> openLV2;
};

}  // namespace kq
