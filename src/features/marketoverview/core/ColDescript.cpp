#include "features/marketoverview/core/ColDescript.h"

namespace kq {

ColDescript ColDescript::initWithDic(const nlohmann::json& dic) {
    ColDescript column;
    column.m_f.m_code = HeadPageJson::text(dic, "code");
    column.m_f.m_name = HeadPageJson::text(dic, "name");
    column.m_f.m_sort = HeadPageJson::integer32(dic, "sort", 0);
    return column;
}

void ColDescript::setCode(HeadPageText code, HeadPageText name, int32_t sort) {
    m_f.m_code = std::move(code);
    m_f.m_name = std::move(name);
    m_f.m_sort = sort;
}

}  // namespace kq
