#pragma once

#include "features/pricealert/core/StockAlarmInfo.h"
#include "http/Response.h"

namespace kq {

// The reply to the query of one security's server alert: the record in "data".
class ResponseStockAlarmInfo : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const StockAlarmInfo& m_alarmInfo() const { return m_info; }

private:
    StockAlarmInfo m_info;
};

}  // namespace kq
