/*
 * Makes ranking rows from two sources: initWithDic reads the server's JSON, while setXJ writes
 * live numbers into a row as text. Either way the row ends up holding text, and "pt" falls back to
 * kDefaultPt.
 */
#include "features/marketoverview/core/CommonRankRowUnit.h"

#include <fmt/format.h>

namespace kq {

CommonRankRowUnit CommonRankRowUnit::initWithDic(const nlohmann::json& dic) {
    static constexpr std::array<std::string_view, 12> kKeys = {
        "code", "flag", "key", "ld_name", "ld_zdf", "name", "pt", "type", "value", "xj", "zdf", "ze"};
    static_assert(HeadPageJson::ascending(kKeys));

    CommonRankRowUnit row;
    auto& f = row.m_f;
    // These are collected in locals because key, name and value are stored through the base class
    // setters after the walk, and pt needs its fallback applied.
    std::string key, name, value, pt;
    // m_xj, m_zdf and m_ldzdf are left out on purpose of this reset: they stay absent unless the
    // reply gives them.
    f.m_code = f.m_type = f.m_flag = f.m_ldName = f.m_ze = std::string();
    HeadPageJson::forEachMember(dic, kKeys, [&](size_t at, const nlohmann::json& member) {
        switch (at) {
        case 0:
            f.m_code = HeadPageJson::textOf(member);
            break;
        case 1:
            f.m_flag = HeadPageJson::textOf(member);
            break;
        case 2:
            key = HeadPageJson::textOf(member);
            break;
        case 3:
            f.m_ldName = HeadPageJson::textOf(member);
            break;
        case 4:
            f.m_ldzdf = HeadPageJson::numberOrTextOf(member);
            break;
        case 5:
            name = HeadPageJson::textOf(member);
            break;
        case 6:
            pt = HeadPageJson::textOf(member);
            break;
        case 7:
            f.m_type = HeadPageJson::textOf(member);
            break;
        case 8:
            value = HeadPageJson::textOf(member);
            break;
        case 9:
            f.m_xj = HeadPageJson::numberOrTextOf(member);
            break;
        case 10:
            f.m_zdf = HeadPageJson::numberOrTextOf(member);
            break;
        case 11:
            f.m_ze = HeadPageJson::textOf(member);
            break;
        default:
            break;
        }
    });
    row.setM_key(std::move(key));
    row.setM_name(std::move(name));
    row.setM_value(std::move(value));
    // Has to follow the setters above, since before them the row does not yet hold its texts.
    row.removeEndSpaceString();
    // An empty "pt" is treated like a missing one; both become "1".
    f.m_pt = pt.empty() ? std::string(kDefaultPt) : std::move(pt);
    return row;
}

// Overwrites price, change, code, type and pt, and leaves the other fields, such as the name and
// flag, as they were. A price of 12.5 becomes "12.50000", and a zdf of 0.025 becomes 2.5 percent,
// written "2.50000" without a sign for percent.
void CommonRankRowUnit::setXJ(float price, std::string code, float zdf, std::string stockType) {
    m_f.m_xj = fmt::format("{:.5f}", static_cast<double>(price));
    m_f.m_code = std::move(code);
    // The percentage is formed in single precision, as the quote model holds it.
    const float percent = zdf * 100.0f;
    m_f.m_zdf = fmt::format("{:.5f}", static_cast<double>(percent));
    m_f.m_type = std::move(stockType);
    m_f.m_pt = std::string(kDefaultPt);
}

CommonRankRowUnit::KeyMap CommonRankRowUnit::replacedKeyFromPropertyName() {
    // Pairs property names with JSON keys for eight of the fields. initWithDic does not consult it
    // but uses its own kKeys, so a renamed key must be changed in both places.
    return {{"m_flag", "flag"}, {"m_xj", "xj"},     {"m_zdf", "zdf"}, {"m_code", "code"},
            {"m_name", "name"}, {"m_type", "type"}, {"m_pt", "pt"},   {"m_ldzdf", "ld_zdf"}};
}

}  // namespace kq
