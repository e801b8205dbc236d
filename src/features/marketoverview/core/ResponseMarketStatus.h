#pragma once

#include "features/marketoverview/core/HeadPageJson.h"
#include "http/Response.h"

#include <nlohmann/json.hpp>

namespace kq {

// The trading state of every market, one text per market letter as the server words it, with the server's
// time and the Hong Kong delay. The texts stay absent when the reply has no "data" (or no "mkt_sta").
class ResponseMarketStatus : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const HeadPageText& m_time() const { return m_f.m_time; }
    void setM_time(HeadPageText value) { m_f.m_time = std::move(value); }
    const HeadPageText& m_A() const { return m_f.m_A; }
    void setM_A(HeadPageText value) { m_f.m_A = std::move(value); }
    const HeadPageText& m_B() const { return m_f.m_B; }
    void setM_B(HeadPageText value) { m_f.m_B = std::move(value); }
    const HeadPageText& m_C() const { return m_f.m_C; }
    void setM_C(HeadPageText value) { m_f.m_C = std::move(value); }
    const HeadPageText& m_E() const { return m_f.m_E; }
    void setM_E(HeadPageText value) { m_f.m_E = std::move(value); }
    const HeadPageText& m_N() const { return m_f.m_N; }
    void setM_N(HeadPageText value) { m_f.m_N = std::move(value); }
    const HeadPageText& m_EQ() const { return m_f.m_EQ; }
    void setM_EQ(HeadPageText value) { m_f.m_EQ = std::move(value); }
    const HeadPageText& m_hkDelay() const { return m_f.m_hkDelay; }
    void setM_hkDelay(HeadPageText value) { m_f.m_hkDelay = std::move(value); }

private:
    struct Fields {
        HeadPageText m_time;
        HeadPageText m_A;
        HeadPageText m_B;
        HeadPageText m_C;
        HeadPageText m_E;
        HeadPageText m_N;
        HeadPageText m_EQ;
        HeadPageText m_hkDelay;
    };
    Fields m_f;
};

}  // namespace kq
