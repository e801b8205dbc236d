#pragma once

#include "features/marketoverview/core/MarketLetterTexts.h"
#include "http/Response.h"

#include <nlohmann/json.hpp>

namespace kq {

// The trading state of every market, one text per market letter as the server words it, with the server's
// time and the Hong Kong delay. The texts stay absent when the reply has no "data" (or no "mkt_sta").
class ResponseMarketStatus : public Response, public MarketLetterTexts {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const HeadPageText& m_time() const { return m_f.m_time; }
    void setM_time(HeadPageText value) { m_f.m_time = std::move(value); }
    const HeadPageText& m_hkDelay() const { return m_f.m_hkDelay; }
    void setM_hkDelay(HeadPageText value) { m_f.m_hkDelay = std::move(value); }

private:
    struct Fields {
        HeadPageText m_time;
        HeadPageText m_hkDelay;
    };
    Fields m_f;
};

}  // namespace kq
