#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// One subject by its serial number; the server answers it without knowing the user, so no "uid" goes along.
class RequestSubject : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/SubjectService/GetStockSubject";

    // An absent serial number is sent as the empty text.
    explicit RequestSubject(const std::optional<std::string>& serialno)
        : m_serialnoValue(serialno.value_or(std::string())) {}

    std::string requestUrl() const override;
    // The one entry "serialno".
    nlohmann::json requestParamsDic() const override;

    const std::string& m_serialno() const { return m_serialnoValue; }

private:
    std::string m_serialnoValue;
};

}  // namespace kq
