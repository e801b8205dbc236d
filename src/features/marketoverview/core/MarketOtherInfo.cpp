/*
 * Turns one JSON element of a sort list into a MarketOtherInfo, which stays at its starting values
 * when the element is not a non-empty object.
 */
#include "features/marketoverview/core/MarketOtherInfo.h"

namespace kq {

MarketOtherInfo MarketOtherInfo::initWithDictionary(const nlohmann::json& dic) {
    MarketOtherInfo entry;
    if (!HeadPageJson::isNonEmptyObject(dic)) return entry;
    auto& f = entry.m_f;
    f.m_more = HeadPageJson::strictText(dic, "more");
    f.m_name = HeadPageJson::strictText(dic, "name");
    // Without a "code" member the read is skipped and m_code keeps its 0.
    if (const auto* code = HeadPageJson::member(dic, "code")) f.m_code = HeadPageJson::integer(*code);
    f.m_block = HeadPageJson::strictText(dic, "block");
    f.m_base = HeadPageJson::strictText(dic, "baseCode");
    f.m_cn = HeadPageJson::integer32(dic, "cn", 0);
    f.m_asc = HeadPageJson::integer32(dic, "asc", 0);
    return entry;
}

}  // namespace kq
