/*
 * Builds the ordered tab list once, in the constructor, and finds positions in it by identifier.
 * Positions differ between editions, so look them up instead of storing a number.
 */
#include "features/navigation/core/SpecialtyTabs.h"

namespace kq {

SpecialtyTabs::SpecialtyTabs(bool publicEdition) {
    m_tabs = {
        {101, kWarrant, "窝轮", "wl_click"},
        {102, kBullbear, "牛熊证", "nx"},
        {103, kQizhi, "期指", "期指"},
        {104, kBroker, "券商追踪", "brokerTracker"},
        {105, kBrokerSearch, "经纪搜索", "jingjisousuo"},
    };
    if (publicEdition) {
        m_tabs.push_back({106, kRecommends, "推荐选股", "Recommend"});
    }
    // At index 6 with the recommendations tab and 5 without it; the tag is 107 either way.
    m_tabs.push_back({107, kRanking, "排行榜", "ranking"});
    m_tabs.push_back({108, kPlate, "板块", "Characteristic_plate"});
    m_tabs.push_back({109, kMoneyFlow, "资金流向", "characteristic_capital"});
}

int64_t SpecialtyTabs::indexOfIdentifier(std::string_view identifier) const {
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].identifier == identifier) {
            return static_cast<int64_t>(i);
        }
    }
    return kNotFound;
}

}  // namespace kq
