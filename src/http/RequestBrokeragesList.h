#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/BrokerageInfo.h"
#include "http/RequestSmart.h"
#include "http/Response.h"

namespace kq {

// One page of the operator's directory of brokerages: the register list (type 0), the integrated list (1) or
// the brokerage list (any other type), sent as a GET.
class RequestBrokeragesList : public RequestSmart {
public:
    static constexpr std::string_view kPathRegister = "/kthapp/Register/list";
    static constexpr std::string_view kPathIntegrat = "/kthapp/Integrat/list";
    static constexpr std::string_view kPathBrokerage = "/kthapp/Brokerage/list";
    static constexpr std::string_view kMode = "iphone";

    // Page and page size are read as leading decimal digits (0 when there are none).
    RequestBrokeragesList(int32_t type, std::string market, std::string_view page,
                          std::string_view pageNumber);

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    int32_t m_type = 0;
    std::string m_martket;
    std::string m_mode{kMode};
    int32_t m_page = 0;
    int32_t m_pageNumber = 0;
};

class ResponseBrokeragesList : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    int64_t m_count = 0;
    int64_t m_pageCount = 0;
    // Absent when the reply carries no list.
    std::optional<std::vector<std::shared_ptr<BrokerageInfo>>> m_list;
    BrokerageInfo brokerInfo;

    // Blocking (never on the main thread): the reply, or result 0 with the base's message.
    static std::shared_ptr<ResponseBrokeragesList> send(const RequestBrokeragesList& request);
};

}  // namespace kq
