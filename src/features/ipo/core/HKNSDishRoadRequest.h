#pragma once

#include "http/RequestSmart.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The new-listing performance of the past year (type 6) or of one sponsor (0) or bookrunner (2) named by
// `company`. The body is JSON: "Type" a number, "Name" the company or "".
class HKNSDishRoadRequest : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/GetDishRoadAnalysisData";
    static constexpr int64_t kTypeSponsor = 0;
    static constexpr int64_t kTypeBookrunner = 2;
    static constexpr int64_t kTypePastYear = 6;

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    int64_t type() const { return m_type; }
    void setType(int64_t value) { m_type = value; }
    const std::optional<std::string>& company() const { return m_company; }
    void setCompany(std::optional<std::string> value) { m_company = std::move(value); }

private:
    int64_t m_type = 0;
    std::optional<std::string> m_company;
};

}  // namespace kq
