#include "features/marketoverview/core/MarketOtherNiuXiongInfo.h"

namespace kq {

MarketOtherNiuXiongInfo MarketOtherNiuXiongInfo::initWithDic(const nlohmann::json& dic) {
    MarketOtherNiuXiongInfo entry;
    if (!HeadPageJson::isNonEmptyObject(dic)) return entry;
    // The entry's code travels as "block"; there is no "code" key.
    entry.m_f.m_code = HeadPageJson::text(dic, "block");
    entry.m_f.m_name = HeadPageJson::text(dic, "name");
    entry.m_f.m_more = HeadPageJson::text(dic, "more");
    return entry;
}

}  // namespace kq
