#pragma once

#include "features/marketoverview/core/CommonRowUnit.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// One row of a ranking section of the head page. The price and the change ratios keep the server's text (a
// number becomes its shortest decimal text) and stay absent when the reply has neither; "pt" reads "1" when
// the reply has none.
class CommonRankRowUnit : public CommonRowUnit {
public:
    using KeyMap = std::vector<std::pair<std::string, std::string>>;

    static constexpr std::string_view kDefaultPt = "1";

    static CommonRankRowUnit initWithDic(const nlohmann::json& dic);
    // From a single-precision price and a change ratio as a fraction, both written with five decimals.
    void setXJ(float price, std::string code, float zdf, std::string stockType);
    static KeyMap replacedKeyFromPropertyName();

    const HeadPageText& m_xj() const { return m_f.m_xj; }
    void setM_xj(HeadPageText value) { m_f.m_xj = std::move(value); }
    const HeadPageText& m_code() const { return m_f.m_code; }
    void setM_code(HeadPageText value) { m_f.m_code = std::move(value); }
    const HeadPageText& m_ldName() const { return m_f.m_ldName; }
    void setM_ldName(HeadPageText value) { m_f.m_ldName = std::move(value); }
    const HeadPageText& m_ldzdf() const { return m_f.m_ldzdf; }
    void setM_ldzdf(HeadPageText value) { m_f.m_ldzdf = std::move(value); }
    const HeadPageText& m_type() const { return m_f.m_type; }
    void setM_type(HeadPageText value) { m_f.m_type = std::move(value); }
    const HeadPageText& m_zdf() const { return m_f.m_zdf; }
    void setM_zdf(HeadPageText value) { m_f.m_zdf = std::move(value); }
    const HeadPageText& m_flag() const { return m_f.m_flag; }
    void setM_flag(HeadPageText value) { m_f.m_flag = std::move(value); }
    const HeadPageText& m_ze() const { return m_f.m_ze; }
    void setM_ze(HeadPageText value) { m_f.m_ze = std::move(value); }
    const HeadPageText& m_pt() const { return m_f.m_pt; }
    void setM_pt(HeadPageText value) { m_f.m_pt = std::move(value); }

private:
    struct Fields {
        HeadPageText m_xj;
        HeadPageText m_code;
        HeadPageText m_ldName;
        HeadPageText m_ldzdf;
        HeadPageText m_type;
        HeadPageText m_zdf;
        HeadPageText m_flag;
        HeadPageText m_ze;
        HeadPageText m_pt;
    };
    Fields m_f;
};

}  // namespace kq
