#pragma once

#include "features/marketoverview/core/ColDescript.h"
#include "features/marketoverview/core/CommonRankRowUnit.h"
#include "features/marketoverview/core/CommonRowUnit.h"
#include "features/marketoverview/core/HeadPageJson.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// One ranking section of the head page ("lk_rank", or "lk_ah" for A+H pairs): captions, parameters, column
// descriptors and rows. The rows of an "lk_ah" section are HGTRankRowUnit, and their halves are also listed
// position by position in m_aStock and m_hStock (null where a row has no such half), so the three lists stay
// aligned.
class BlockSort {
public:
    static constexpr std::string_view kTypeAh = "lk_ah";
    // What "asc" reads as when the section has none.
    static constexpr int32_t kNoAsc = -1;

    static BlockSort initWithDic(const nlohmann::json& dic);

    const HeadPageText& m_type() const { return m_f.m_type; }
    void setM_type(HeadPageText value) { m_f.m_type = std::move(value); }
    const HeadPageText& m_name() const { return m_f.m_name; }
    void setM_name(HeadPageText value) { m_f.m_name = std::move(value); }
    const HeadPageText& m_more() const { return m_f.m_more; }
    void setM_more(HeadPageText value) { m_f.m_more = std::move(value); }
    const HeadPageText& m_group() const { return m_f.m_group; }
    void setM_group(HeadPageText value) { m_f.m_group = std::move(value); }
    const HeadPageText& m_para() const { return m_f.m_para; }
    void setM_para(HeadPageText value) { m_f.m_para = std::move(value); }
    const HeadPageText& m_code() const { return m_f.m_code; }
    void setM_code(HeadPageText value) { m_f.m_code = std::move(value); }
    int32_t m_asc() const { return m_f.m_asc; }
    void setM_asc(int32_t value) { m_f.m_asc = value; }
    const std::vector<ColDescript>& m_colsDrscript() const { return m_f.m_colsDrscript; }
    std::vector<ColDescript>& m_colsDrscript() { return m_f.m_colsDrscript; }
    void setM_colsDrscript(std::vector<ColDescript> value) { m_f.m_colsDrscript = std::move(value); }
    const std::vector<std::shared_ptr<CommonRowUnit>>& m_rows() const { return m_f.m_rows; }
    std::vector<std::shared_ptr<CommonRowUnit>>& m_rows() { return m_f.m_rows; }
    void setM_rows(std::vector<std::shared_ptr<CommonRowUnit>> value) { m_f.m_rows = std::move(value); }
    const std::vector<std::shared_ptr<CommonRankRowUnit>>& m_aStock() const { return m_f.m_aStock; }
    std::vector<std::shared_ptr<CommonRankRowUnit>>& m_aStock() { return m_f.m_aStock; }
    void setM_aStock(std::vector<std::shared_ptr<CommonRankRowUnit>> value) {
        m_f.m_aStock = std::move(value);
    }
    const std::vector<std::shared_ptr<CommonRankRowUnit>>& m_hStock() const { return m_f.m_hStock; }
    std::vector<std::shared_ptr<CommonRankRowUnit>>& m_hStock() { return m_f.m_hStock; }
    void setM_hStock(std::vector<std::shared_ptr<CommonRankRowUnit>> value) {
        m_f.m_hStock = std::move(value);
    }

private:
    struct Fields {
        HeadPageText m_type;
        HeadPageText m_name;
        HeadPageText m_more;
        HeadPageText m_group;
        HeadPageText m_para;
        HeadPageText m_code;
        int32_t m_asc = 0;
        std::vector<ColDescript> m_colsDrscript;
        std::vector<std::shared_ptr<CommonRowUnit>> m_rows;
        std::vector<std::shared_ptr<CommonRankRowUnit>> m_aStock;
        std::vector<std::shared_ptr<CommonRankRowUnit>> m_hStock;
    };
    Fields m_f;
};

}  // namespace kq
