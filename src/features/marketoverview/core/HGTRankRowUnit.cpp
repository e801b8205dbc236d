#include "features/marketoverview/core/HGTRankRowUnit.h"

namespace kq {

namespace {

std::shared_ptr<CommonRankRowUnit> halfOf(const nlohmann::json& dic, std::string_view key) {
    const auto* value = HeadPageJson::member(dic, key);
    if (!value || !HeadPageJson::isNonEmptyObject(*value)) return nullptr;
    return std::make_shared<CommonRankRowUnit>(CommonRankRowUnit::initWithDic(*value));
}

}  // namespace

HGTRankRowUnit HGTRankRowUnit::initWithDic(const nlohmann::json& dic) {
    HGTRankRowUnit row;
    row.readRowKeys(dic);
    row.m_f.m_bj = HeadPageJson::text(dic, "bj");
    row.m_f.m_aStock = halfOf(dic, "a");
    row.m_f.m_hStock = halfOf(dic, "h");
    return row;
}

}  // namespace kq
