#pragma once

#include "features/marketoverview/core/CommonRankRowUnit.h"
#include "features/marketoverview/core/CommonRowUnit.h"

#include <memory>

#include <nlohmann/json.hpp>

namespace kq {

// One A+H pair of the head page: its name, its comparison figure and the A-share and H-share halves, each
// absent unless the reply gives it as an object with members.
class HGTRankRowUnit : public CommonRowUnit {
public:
    static HGTRankRowUnit initWithDic(const nlohmann::json& dic);

    const HeadPageText& m_bj() const { return m_f.m_bj; }
    void setM_bj(HeadPageText value) { m_f.m_bj = std::move(value); }
    const std::shared_ptr<CommonRankRowUnit>& m_aStock() const { return m_f.m_aStock; }
    void setM_aStock(std::shared_ptr<CommonRankRowUnit> value) { m_f.m_aStock = std::move(value); }
    const std::shared_ptr<CommonRankRowUnit>& m_hStock() const { return m_f.m_hStock; }
    void setM_hStock(std::shared_ptr<CommonRankRowUnit> value) { m_f.m_hStock = std::move(value); }

private:
    struct Fields {
        HeadPageText m_bj;
        std::shared_ptr<CommonRankRowUnit> m_aStock;
        std::shared_ptr<CommonRankRowUnit> m_hStock;
    };
    Fields m_f;
};

}  // namespace kq
