#include "features/stockdetail/core/KQGetDataRules.h"

#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/quotes/MarketDataRights.h"

namespace kq {

KQGetDataRules::KQGetDataRules(OverSeaPermission overSeaPermission)
    : m_overSeaPermission(std::move(overSeaPermission)) {}

bool KQGetDataRules::hasOverSeaInFSPermission(const std::string& code) const {
    if (m_overSeaPermission) {
        return m_overSeaPermission(code);
    }
    return MarketDataRights(AppUser::defaultUser()).hasOverSeaInFSPermission(code);
}

int64_t KQGetDataRules::requestDataRulesWithStock(const std::string& code) const {
    if (AppUser::defaultUser().isUSBMP() && ReportBase::isUS(code)) {
        return kRuleNone;
    }
    if (!hasOverSeaInFSPermission(code)) {
        return kRuleNone;
    }
    return kRulePush;
}

}  // namespace kq
