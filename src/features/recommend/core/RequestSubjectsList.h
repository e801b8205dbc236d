#pragma once

#include "http/RequestSmart.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// A page of subjects of one list type ("recommend", "classic"), with the user's id among the common
// parameters. Pages count from 1.
class RequestSubjectsList : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/SubjectService/GetStockSubjects";
    static constexpr std::string_view kTypeRecommend = "recommend";
    static constexpr std::string_view kTypeClassic = "classic";

    // An absent serial number or type is sent as the empty text; page and size go as given.
    RequestSubjectsList(const std::optional<std::string>& serialno, const std::optional<std::string>& type,
                        int64_t page, int64_t numb);

    std::string requestUrl() const override;
    // "serialno", "type", "pageindex", "pagesize", all as text.
    nlohmann::json requestParamsDic() const override;

    const std::string& m_typeclassic() const { return m_typeclassicValue; }
    const std::string& m_serialno() const { return m_serialnoValue; }
    int64_t m_page() const { return m_pageValue; }
    int64_t m_numb() const { return m_numbValue; }

private:
    std::string m_typeclassicValue;
    std::string m_serialnoValue;
    int64_t m_pageValue = 0;
    int64_t m_numbValue = 0;
};

// The recommendations screen's name for the same request.
using RequestRecommendStockList = RequestSubjectsList;

}  // namespace kq
