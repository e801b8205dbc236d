/*
 * Reads one ranking section in two passes. The first walks the known keys, stores the plain fields
 * and only remembers where the column and row arrays are; the second builds the columns and rows
 * once the section type is known. That type decides which row class is made and whether the A and
 * H lists are filled.
 */
#include "features/marketoverview/core/BlockSort.h"

#include "features/marketoverview/core/HGTRankRowUnit.h"

namespace kq {

BlockSort BlockSort::initWithDic(const nlohmann::json& dic) {
    static constexpr std::array<std::string_view, 9> kKeys = {"asc",  "code", "cols", "group", "list",
                                                              "more", "name", "para", "type"};
    static_assert(HeadPageJson::ascending(kKeys));

    BlockSort section;
    auto& f = section.m_f;
    f.m_type = f.m_name = f.m_more = f.m_group = f.m_para = f.m_code = std::string();
    // Replaces the field's default of 0, so a missing or null "asc" can be told from a real 0.
    f.m_asc = kNoAsc;
    // These point into dic, which outlives them. The rows cannot be built during the walk because
    // "type", which selects their class, may not have been read when "list" is met. Anything but a
    // non-empty array leaves the pointer null and the matching vector empty.
    const nlohmann::json* cols = nullptr;
    const nlohmann::json* list = nullptr;
    HeadPageJson::forEachMember(dic, kKeys, [&](size_t at, const nlohmann::json& value) {
        switch (at) {
        case 0:
            if (!value.is_null()) f.m_asc = HeadPageJson::integer32(value);
            break;
        case 1:
            f.m_code = HeadPageJson::textOf(value);
            break;
        case 2:
            cols = HeadPageJson::isNonEmptyArray(value) ? &value : nullptr;
            break;
        case 3:
            f.m_group = HeadPageJson::textOf(value);
            break;
        case 4:
            list = HeadPageJson::isNonEmptyArray(value) ? &value : nullptr;
            break;
        case 5:
            f.m_more = HeadPageJson::textOf(value);
            break;
        case 6:
            f.m_name = HeadPageJson::textOf(value);
            break;
        case 7:
            f.m_para = HeadPageJson::textOf(value);
            break;
        case 8:
            f.m_type = HeadPageJson::textOf(value);
            break;
        default:
            break;
        }
    });
    if (cols) {
        f.m_colsDrscript.reserve(cols->size());
        for (const auto& column : *cols)
            f.m_colsDrscript.push_back(ColDescript::initWithDic(column));
    }
    if (list) {
        f.m_rows.reserve(list->size());
        if (f.m_type == kTypeAh) {
            for (const auto& element : *list) {
                auto pair = std::make_shared<HGTRankRowUnit>(HGTRankRowUnit::initWithDic(element));
                // Halves are pushed even when null: if the second of three pairs has no H half,
                // m_hStock still holds three entries with null at index 1, matching m_rows[1].
                f.m_aStock.push_back(pair->m_aStock());
                f.m_hStock.push_back(pair->m_hStock());
                f.m_rows.push_back(std::move(pair));
            }
        } else {
            for (const auto& element : *list) {
                f.m_rows.push_back(
                    std::make_shared<CommonRankRowUnit>(CommonRankRowUnit::initWithDic(element)));
            }
        }
    }
    return section;
}

}  // namespace kq
