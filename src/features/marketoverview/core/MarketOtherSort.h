#pragma once

#include "features/marketoverview/core/HeadPageJson.h"
#include "features/marketoverview/core/MarketOtherInfo.h"
#include "features/marketoverview/core/MarketOtherNiuXiongInfo.h"

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// One sort-list section of the head page: individual stocks ("lk_gg"), futures ("lk_gjqh") or CBBC ("lk_CBBC"
// and "LK_CBBC"). Only the list of its own type is filled; every element of it gives one entry, an unusable
// one an entry at its starting values.
class MarketOtherSort {
public:
    static constexpr std::string_view kTypeIndividual = "lk_gg";
    static constexpr std::string_view kTypeFuture = "lk_gjqh";
    static constexpr std::string_view kTypeCBBC = "lk_CBBC";
    static constexpr std::string_view kTypeCBBCUpper = "LK_CBBC";

    static MarketOtherSort initWithDic(const nlohmann::json& dic);

    const HeadPageText& m_type() const { return m_f.m_type; }
    void setM_type(HeadPageText value) { m_f.m_type = std::move(value); }
    const HeadPageText& m_name() const { return m_f.m_name; }
    void setM_name(HeadPageText value) { m_f.m_name = std::move(value); }
    const std::vector<MarketOtherInfo>& m_individualSort() const { return m_f.m_individualSort; }
    std::vector<MarketOtherInfo>& m_individualSort() { return m_f.m_individualSort; }
    void setM_individualSort(std::vector<MarketOtherInfo> value) { m_f.m_individualSort = std::move(value); }
    const std::vector<MarketOtherInfo>& m_futureSort() const { return m_f.m_futureSort; }
    std::vector<MarketOtherInfo>& m_futureSort() { return m_f.m_futureSort; }
    void setM_futureSort(std::vector<MarketOtherInfo> value) { m_f.m_futureSort = std::move(value); }
    const std::vector<MarketOtherNiuXiongInfo>& m_NiuXiong() const { return m_f.m_NiuXiong; }
    std::vector<MarketOtherNiuXiongInfo>& m_NiuXiong() { return m_f.m_NiuXiong; }
    void setM_NiuXiong(std::vector<MarketOtherNiuXiongInfo> value) { m_f.m_NiuXiong = std::move(value); }

private:
    struct Fields {
        HeadPageText m_type;
        HeadPageText m_name;
        std::vector<MarketOtherInfo> m_individualSort;
        std::vector<MarketOtherInfo> m_futureSort;
        std::vector<MarketOtherNiuXiongInfo> m_NiuXiong;
    };
    Fields m_f;
};

}  // namespace kq
