/*
 * Makes a column descriptor either from a JSON object, through initWithDic, or from ready values,
 * through setCode.
 */
#include "features/marketoverview/core/ColDescript.h"

namespace kq {

ColDescript ColDescript::initWithDic(const nlohmann::json& dic) {
    static constexpr std::array<std::string_view, 3> kKeys = {"code", "name", "sort"};
    static_assert(HeadPageJson::ascending(kKeys));

    ColDescript column;
    auto& f = column.m_f;
    f.m_code = f.m_name = std::string();
    HeadPageJson::forEachMember(dic, kKeys, [&f](size_t at, const nlohmann::json& value) {
        switch (at) {
        case 0:
            f.m_code = HeadPageJson::textOf(value);
            break;
        case 1:
            f.m_name = HeadPageJson::textOf(value);
            break;
        case 2:
            // A missing or null "sort" leaves m_sort at its default 0, so it reads the same as a
            // sent 0.
            if (!value.is_null()) f.m_sort = HeadPageJson::integer32(value);
            break;
        default:
            break;
        }
    });
    return column;
}

// Replaces all three fields at once; nothing of an earlier column remains.
void ColDescript::setCode(HeadPageText code, HeadPageText name, int32_t sort) {
    m_f.m_code = std::move(code);
    m_f.m_name = std::move(name);
    m_f.m_sort = sort;
}

}  // namespace kq
