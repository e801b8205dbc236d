/*
 * Holds one row of seven optional texts, with a getter and a setter for each. A row made by
 * initWithDic() has all seven present, while a default-made one has them absent until its setters
 * are called.
 */
#pragma once

#include "features/marketoverview/core/HeadPageJson.h"

#include <nlohmann/json.hpp>

namespace kq {

// One turnover-quota row of the head page ("lk_jye").
class JYED {
public:
    // Only strings are taken: a member given as the number 40 reads as "", like a missing one.
    static JYED initWithDic(const nlohmann::json& dic);

    const HeadPageText& m_code() const { return m_f.m_code; }
    void setM_code(HeadPageText value) { m_f.m_code = std::move(value); }
    const HeadPageText& m_name() const { return m_f.m_name; }
    void setM_name(HeadPageText value) { m_f.m_name = std::move(value); }
    const HeadPageText& m_jye() const { return m_f.m_jye; }
    void setM_jye(HeadPageText value) { m_f.m_jye = std::move(value); }
    const HeadPageText& m_fix() const { return m_f.m_fix; }
    void setM_fix(HeadPageText value) { m_f.m_fix = std::move(value); }
    const HeadPageText& m_per() const { return m_f.m_per; }
    void setM_per(HeadPageText value) { m_f.m_per = std::move(value); }
    const HeadPageText& m_flow() const { return m_f.m_flow; }
    void setM_flow(HeadPageText value) { m_f.m_flow = std::move(value); }
    const HeadPageText& m_f_fix() const { return m_f.m_f_fix; }
    void setM_f_fix(HeadPageText value) { m_f.m_f_fix = std::move(value); }

private:
    // initWithDic() reaches these through member pointers paired by position with its key list, so
    // a new text it should read needs an entry in both.
    struct Fields {
        HeadPageText m_code;
        HeadPageText m_name;
        HeadPageText m_jye;
        HeadPageText m_fix;
        HeadPageText m_per;
        HeadPageText m_flow;
        HeadPageText m_f_fix;
    };
    Fields m_f;
};

}  // namespace kq
