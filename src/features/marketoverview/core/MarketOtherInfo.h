#pragma once

#include "features/marketoverview/core/HeadPageJson.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace kq {

// One entry of an individual-stock or futures sort list. Texts are taken only when the reply gives a string
// (any other kind leaves them absent); numbers read their integer part or the leading digits of a text.
class MarketOtherInfo {
public:
    static MarketOtherInfo initWithDictionary(const nlohmann::json& dic);

    const HeadPageText& m_name() const { return m_f.m_name; }
    void setM_name(HeadPageText value) { m_f.m_name = std::move(value); }
    const HeadPageText& m_more() const { return m_f.m_more; }
    void setM_more(HeadPageText value) { m_f.m_more = std::move(value); }
    int64_t m_code() const { return m_f.m_code; }
    void setM_code(int64_t value) { m_f.m_code = value; }
    const HeadPageText& m_block() const { return m_f.m_block; }
    void setM_block(HeadPageText value) { m_f.m_block = std::move(value); }
    const HeadPageText& m_base() const { return m_f.m_base; }
    void setM_base(HeadPageText value) { m_f.m_base = std::move(value); }
    int32_t m_cn() const { return m_f.m_cn; }
    void setM_cn(int32_t value) { m_f.m_cn = value; }
    int32_t m_asc() const { return m_f.m_asc; }
    void setM_asc(int32_t value) { m_f.m_asc = value; }

private:
    struct Fields {
        HeadPageText m_name;
        HeadPageText m_more;
        int64_t m_code = 0;
        HeadPageText m_block;
        HeadPageText m_base;
        int32_t m_cn = 0;
        int32_t m_asc = 0;
    };
    Fields m_f;
};

}  // namespace kq
