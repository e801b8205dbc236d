#include "features/stockdetail/core/KQGetDataRules.h"

#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"

namespace kq {

KQGetDataRules& KQGetDataRules::rules() {
    static KQGetDataRules shared;
    return shared;
}

void KQGetDataRules::setOverSeaPermission(OverSeaPermission permission) {
    std::lock_guard lock(m_mutex);
    m_overSeaPermission = std::move(permission);
}

bool KQGetDataRules::hasOverSeaInFSPermission(const std::string& code) const {
    OverSeaPermission permission;
    {
        std::lock_guard lock(m_mutex);
        permission = m_overSeaPermission;
    }
    if (permission) {
        return permission(code);
    }
    return !ReportBase::isChinaMarket(code) || !AppUser::defaultUser().isOverSea();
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
