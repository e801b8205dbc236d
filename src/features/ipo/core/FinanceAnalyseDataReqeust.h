#pragma once

#include "http/RequestSmart.h"

#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The financial analysis of one new stock against its industry, sent as a GET: "code" travels in the query
// together with the common pairs and the user id.
class FinanceAnalyseDataReqeust : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/GetStockAnalysisData";

    std::string requestUrl() const override;
    // "code", the empty text without one.
    nlohmann::json requestParamsDic() const override;

    const std::string& stockCode() const { return m_stockCode; }
    void setStockCode(std::string code) { m_stockCode = std::move(code); }

private:
    std::string m_stockCode;
};

}  // namespace kq
