/*
 * Decides from the security's code and the user's rights whether depth is streamed, may switch
 * levels or is offered by click. Absent callbacks do not all mean the same: without them Hong Kong
 * counts as delayed and US real time as not held, while channel permission counts as granted.
 */
#include "features/trade/depth/core/DepthEntitlements.h"

#include "marketdata/model/records/ReportBase.h"

namespace kq {

namespace {

int64_t hkLevel(const TradingQuoteRights& rights) {
    return rights.hkAuthority ? rights.hkAuthority() : TradingQuoteRights::kHkDelayed;
}

}  // namespace

bool DepthEntitlements::streams(const std::string& code, int32_t stockType,
                                const TradingQuoteRights& rights) {
    if (ReportBase::isUS(code) && !(rights.hasUSRealTime && rights.hasUSRealTime())) {
        return false;
    }
    // Other types, such as a Hong Kong index, keep streaming for a delayed user.
    const bool hkSecurity = stockType == 4 || stockType == 5 || stockType == 6;
    return !(hkLevel(rights) == TradingQuoteRights::kHkDelayed && hkSecurity);
}

bool DepthEntitlements::allowsLevelSwitch(const std::string& code, const TradingQuoteRights& rights) {
    return ReportBase::isHK(code) && hkLevel(rights) != TradingQuoteRights::kHkBasicPrice;
}

bool DepthEntitlements::offersClickQuote(const std::string& code, const Account& account,
                                         const TradingQuoteRights& rights) {
    if (!ReportBase::isHK(code) || account.simulated || !account.tradeLinked ||
        hkLevel(rights) != TradingQuoteRights::kHkDelayed) {
        return false;
    }
    // Asked last, after the cheaper conditions; without a type callback the permission check gets
    // an empty type.
    const std::string type = rights.securityType ? rights.securityType(code) : std::string();
    return !rights.hasChannelPermission || rights.hasChannelPermission(code, type);
}

}  // namespace kq
