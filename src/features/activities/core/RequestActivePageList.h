#pragma once

#include "http/RequestSmart.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// One page of the promotional activities; the body's numbers travel as decimal text.
class RequestActivePageList : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/h5service/activitylist";
    static constexpr std::string_view kTypeAll = "all";

    // An absent type is sent as the empty text.
    RequestActivePageList(int64_t page, int64_t num, const std::optional<std::string>& type)
        : m_pageValue(page), m_numValue(num), m_typeValue(type.value_or(std::string())) {}

    std::string requestUrl() const override;
    // "page", "num" and "type", all text.
    nlohmann::json requestParamsDic() const override;

    int64_t m_page() const { return m_pageValue; }
    void setM_page(int64_t v) { m_pageValue = v; }
    int64_t m_num() const { return m_numValue; }
    void setM_num(int64_t v) { m_numValue = v; }
    const std::string& m_type() const { return m_typeValue; }
    void setM_type(std::string v) { m_typeValue = std::move(v); }

private:
    int64_t m_pageValue;
    int64_t m_numValue;
    std::string m_typeValue;
};

}  // namespace kq
