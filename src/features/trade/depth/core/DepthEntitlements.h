#pragma once

#include "features/trade/depth/core/TradingQuoteRights.h"

#include <cstdint>
#include <string>

namespace kq {

// Who gets what of the trading window's depth: the live stream, the five/ten switch and the click-quote
// button.
class DepthEntitlements {
public:
    // The panel asks for a snapshot and keeps channel 8 open, and handles pushes, only for a streaming code:
    // not a US code without US real-time rights, and not a Hong Kong stock, warrant or CBBC (types 4 to 6)
    // of a user whose Hong Kong quotes are delayed; such a user sees their depth through click quotes only.
    static bool streams(const std::string& code, int32_t stockType, const TradingQuoteRights& rights);
    // The five/ten switch works for a Hong Kong code unless the user is at the basic-market-price level.
    static bool allowsLevelSwitch(const std::string& code, const TradingQuoteRights& rights);

    // What the host knows when it decides whether to offer click quotes.
    struct Account {
        bool simulated = false;
        // The broker of the window is logged in over its trade link.
        bool tradeLinked = false;
    };
    // Only for a Hong Kong code, on a real account whose broker is linked, for a user whose Hong Kong quotes
    // are delayed, and never for a code whose pushes the user may not receive.
    static bool offersClickQuote(const std::string& code, const Account& account,
                                 const TradingQuoteRights& rights);
};

}  // namespace kq
