#pragma once

#include "features/pricealert/core/StockAlarmInfo.h"
#include "http/RequestSmart.h"

#include <string>
#include <string_view>

namespace kq {

// Writes the server alert of one security: posted as the JSON body {"data": the record's wire form}.
class RequestSetStockAlarmInfo : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/tips/update";

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    const StockAlarmInfo& m_alarmInfo() const { return m_info; }
    void setM_alarmInfo(StockAlarmInfo info) { m_info = std::move(info); }

private:
    StockAlarmInfo m_info;
};

}  // namespace kq
