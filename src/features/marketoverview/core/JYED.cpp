#include "features/marketoverview/core/JYED.h"

namespace kq {

JYED JYED::initWithDic(const nlohmann::json& dic) {
    JYED row;
    row.m_f.m_code = HeadPageJson::text(dic, "code");
    row.m_f.m_name = HeadPageJson::text(dic, "name");
    row.m_f.m_jye = HeadPageJson::text(dic, "jye");
    row.m_f.m_fix = HeadPageJson::text(dic, "fix");
    row.m_f.m_per = HeadPageJson::text(dic, "per");
    row.m_f.m_flow = HeadPageJson::text(dic, "flow");
    row.m_f.m_f_fix = HeadPageJson::text(dic, "f_fix");
    return row;
}

}  // namespace kq
