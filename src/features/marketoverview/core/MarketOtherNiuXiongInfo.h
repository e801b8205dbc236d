#pragma once

#include "features/marketoverview/core/HeadPageJson.h"

#include <memory>

#include <nlohmann/json.hpp>

namespace kq {

class ResponseNiuXiongStreet;

// One entry of a CBBC list: the block it names, its caption and its "more" link. The street figures the entry
// may carry are not read: m_list stays absent.
class MarketOtherNiuXiongInfo {
public:
    static MarketOtherNiuXiongInfo initWithDic(const nlohmann::json& dic);

    const HeadPageText& m_code() const { return m_f.m_code; }
    void setM_code(HeadPageText value) { m_f.m_code = std::move(value); }
    const HeadPageText& m_name() const { return m_f.m_name; }
    void setM_name(HeadPageText value) { m_f.m_name = std::move(value); }
    const HeadPageText& m_more() const { return m_f.m_more; }
    void setM_more(HeadPageText value) { m_f.m_more = std::move(value); }
    const std::shared_ptr<ResponseNiuXiongStreet>& m_list() const { return m_f.m_list; }
    void setM_list(std::shared_ptr<ResponseNiuXiongStreet> value) { m_f.m_list = std::move(value); }

private:
    struct Fields {
        HeadPageText m_code;
        HeadPageText m_name;
        HeadPageText m_more;
        std::shared_ptr<ResponseNiuXiongStreet> m_list;
    };
    Fields m_f;
};

}  // namespace kq
