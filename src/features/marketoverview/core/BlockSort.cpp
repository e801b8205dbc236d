#include "features/marketoverview/core/BlockSort.h"

#include "features/marketoverview/core/HGTRankRowUnit.h"

namespace kq {

BlockSort BlockSort::initWithDic(const nlohmann::json& dic) {
    BlockSort section;
    auto& f = section.m_f;
    f.m_type = HeadPageJson::text(dic, "type");
    f.m_name = HeadPageJson::text(dic, "name");
    f.m_more = HeadPageJson::text(dic, "more");
    f.m_group = HeadPageJson::text(dic, "group");
    f.m_para = HeadPageJson::text(dic, "para");
    f.m_code = HeadPageJson::text(dic, "code");
    f.m_asc = HeadPageJson::integer32(dic, "asc", kNoAsc);
    if (const auto* cols = HeadPageJson::nonEmptyArray(dic, "cols")) {
        f.m_colsDrscript.reserve(cols->size());
        for (const auto& column : *cols)
            f.m_colsDrscript.push_back(ColDescript::initWithDic(column));
    }
    if (const auto* list = HeadPageJson::nonEmptyArray(dic, "list")) {
        f.m_rows.reserve(list->size());
        if (f.m_type == kTypeAh) {
            for (const auto& element : *list) {
                auto pair = std::make_shared<HGTRankRowUnit>(HGTRankRowUnit::initWithDic(element));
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
