/*
 * Decides per security code whether a detail card gets market data, checking the US case first and
 * the overseas rule second. That rule is a stored callable, either built here over
 * MarketDataRights or handed in by the caller.
 */
#include "features/stockdetail/core/KQGetDataRules.h"

#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/quotes/MarketDataRights.h"

#include <stdexcept>
#include <utility>

namespace kq {

KQGetDataRules::KQGetDataRules(const AppUser& user, BlockManager& blockTree)
    : m_user(user), m_overSeaPermission([&user, &blockTree](const std::string& code) {
          // A new rights object for each call, so no earlier answer is kept; the captured
          // references must stay valid as long as this callable.
          return MarketDataRights(user, blockTree).hasOverSeaInFSPermission(code);
      }) {}

KQGetDataRules::KQGetDataRules(const AppUser& user, OverSeaPermission overSeaPermission)
    : m_user(user), m_overSeaPermission(std::move(overSeaPermission)) {
    // An empty std::function would otherwise throw only at the first request.
    if (!m_overSeaPermission) {
        throw std::invalid_argument("KQGetDataRules was made without an overseas rule");
    }
}

bool KQGetDataRules::hasOverSeaInFSPermission(const std::string& code) const {
    return m_overSeaPermission(code);
}

int64_t KQGetDataRules::requestDataRulesWithStock(const std::string& code) const {
    // Returns before the overseas rule is asked, so that rule cannot grant a US code to such a
    // user.
    if (m_user.isUSBMP() && ReportBase::isUS(code)) {
        return kRuleNone;
    }
    if (!hasOverSeaInFSPermission(code)) {
        return kRuleNone;
    }
    return kRulePush;
}

}  // namespace kq
