#include "features/stockdetail/core/KQGetDataRules.h"

#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/quotes/MarketDataRights.h"

#include <stdexcept>
#include <utility>

namespace kq {

KQGetDataRules::KQGetDataRules(BlockManager& blockTree)
    : m_overSeaPermission([&blockTree](const std::string& code) {
          return MarketDataRights(AppUser::defaultUser(), blockTree).hasOverSeaInFSPermission(code);
      }) {}

KQGetDataRules::KQGetDataRules(OverSeaPermission overSeaPermission)
    : m_overSeaPermission(std::move(overSeaPermission)) {
    if (!m_overSeaPermission) {
        throw std::invalid_argument("KQGetDataRules was made without an overseas rule");
    }
}

bool KQGetDataRules::hasOverSeaInFSPermission(const std::string& code) const {
    return m_overSeaPermission(code);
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
