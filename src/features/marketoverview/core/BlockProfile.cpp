#include "features/marketoverview/core/BlockProfile.h"

namespace kq {

BlockProfile BlockProfile::initWithDic(const nlohmann::json& dic) {
    BlockProfile block;
    block.m_f.m_code = HeadPageJson::text(dic, "code");
    block.m_f.m_name = HeadPageJson::text(dic, "name");
    block.m_f.m_chgRatio = HeadPageJson::text(dic, "zdf");
    const auto* lead = HeadPageJson::member(dic, "lead");
    if (lead && HeadPageJson::isNonEmptyObject(*lead)) block.m_f.m_headItem = StockInList::initWithDic(*lead);
    return block;
}

}  // namespace kq
