/*
 * Reads one JSON object into a BlockProfile, walking its known keys and storing each value in the
 * matching field.
 */
#include "features/marketoverview/core/BlockProfile.h"

namespace kq {

BlockProfile BlockProfile::initWithDic(const nlohmann::json& dic) {
    static constexpr std::array<std::string_view, 4> kKeys = {"code", "lead", "name", "zdf"};
    static_assert(HeadPageJson::ascending(kKeys));

    BlockProfile block;
    auto& f = block.m_f;
    // The texts start empty rather than absent; m_headItem keeps no value unless "lead" is a
    // non-empty object.
    f.m_code = f.m_name = f.m_chgRatio = std::string();
    HeadPageJson::forEachMember(dic, kKeys, [&f](size_t at, const nlohmann::json& value) {
        // The case numbers are positions in kKeys, so inserting a key shifts the cases after it.
        switch (at) {
        case 0:
            f.m_code = HeadPageJson::textOf(value);
            break;
        case 1:
            if (HeadPageJson::isNonEmptyObject(value)) f.m_headItem = StockInList::initWithDic(value);
            break;
        case 2:
            f.m_name = HeadPageJson::textOf(value);
            break;
        case 3:
            f.m_chgRatio = HeadPageJson::textOf(value);
            break;
        default:
            break;
        }
    });
    return block;
}

}  // namespace kq
