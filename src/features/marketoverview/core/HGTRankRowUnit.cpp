/*
 * Builds one pair row from a JSON object in a single sorted walk over its members, then trims the
 * texts it shares with the base row. The two halves are built as ranking rows of their own and
 * held by shared pointer.
 */
#include "features/marketoverview/core/HGTRankRowUnit.h"

namespace kq {

namespace {

std::shared_ptr<CommonRankRowUnit> halfOf(const nlohmann::json& value) {
    if (!HeadPageJson::isNonEmptyObject(value)) return nullptr;
    return std::make_shared<CommonRankRowUnit>(CommonRankRowUnit::initWithDic(value));
}

}  // namespace

HGTRankRowUnit HGTRankRowUnit::initWithDic(const nlohmann::json& dic) {
    static constexpr std::array<std::string_view, 6> kKeys = {"a", "bj", "h", "key", "name", "value"};
    static_assert(HeadPageJson::ascending(kKeys));

    HGTRankRowUnit row;
    std::string key, name, value, bj;
    HeadPageJson::forEachMember(dic, kKeys, [&](size_t at, const nlohmann::json& member) {
        // Each case number is a position in kKeys, so 3 is "key"; a key added to the list shifts
        // the cases after it.
        switch (at) {
        case 0:
            row.m_f.m_aStock = halfOf(member);
            break;
        case 1:
            bj = HeadPageJson::textOf(member);
            break;
        case 2:
            row.m_f.m_hStock = halfOf(member);
            break;
        case 3:
            key = HeadPageJson::textOf(member);
            break;
        case 4:
            name = HeadPageJson::textOf(member);
            break;
        case 5:
            value = HeadPageJson::textOf(member);
            break;
        default:
            break;
        }
    });
    // Set even when the reply lacks them, which leaves them empty rather than absent. The setters
    // are needed because m_f here is this class's own and hides the base's private one.
    row.setM_key(std::move(key));
    row.setM_name(std::move(name));
    row.setM_value(std::move(value));
    row.removeEndSpaceString();
    row.m_f.m_bj = std::move(bj);
    return row;
}

}  // namespace kq
