/*
 * Looks up request values in kTabs by position; an index outside it gives the values of tab 0,
 * group 69 with type 1.
 */
#include "features/marketoverview/core/RankingTables.h"

namespace kq {

int32_t RankingTables::initSecurityTypeWith(int64_t tab) {
    if (tab < 0 || tab >= static_cast<int64_t>(kTabs.size())) return 1;
    return kTabs[static_cast<size_t>(tab)].securityType;
}

uint8_t RankingTables::initGroupCodeTypeWith(int64_t tab) {
    if (tab < 0 || tab >= static_cast<int64_t>(kTabs.size())) return kGroupHongKong;
    return kTabs[static_cast<size_t>(tab)].groupCode;
}

// Shenzhen (65) and both mainland exchanges together (255) also go by the Shanghai index.
std::string_view RankingTables::referenceIndexOfGroup(uint8_t groupCode) {
    return groupCode == kGroupHongKong ? kHongKongIndex : kShanghaiIndex;
}

}  // namespace kq
