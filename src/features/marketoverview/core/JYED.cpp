#include "features/marketoverview/core/JYED.h"

namespace kq {

JYED JYED::initWithDic(const nlohmann::json& dic) {
    // The keys a row reads, ascending, each with the text it fills.
    static constexpr std::array<std::string_view, 7> kKeys = {"code", "f_fix", "fix", "flow",
                                                              "jye",  "name",  "per"};
    static_assert(HeadPageJson::ascending(kKeys));
    static constexpr std::array<HeadPageText Fields::*, kKeys.size()> kTexts = {
        &Fields::m_code, &Fields::m_f_fix, &Fields::m_fix, &Fields::m_flow,
        &Fields::m_jye,  &Fields::m_name,  &Fields::m_per};

    JYED row;
    auto& f = row.m_f;
    // Every key read gives "" when the reply lacks it.
    for (const auto text : kTexts)
        f.*text = std::string();
    HeadPageJson::forEachMember(dic, kKeys, [&f](size_t at, const nlohmann::json& value) {
        f.*kTexts[at] = HeadPageJson::textOf(value);
    });
    return row;
}

}  // namespace kq
