/*
 * Hands the reply's data to StockAlarmInfo for parsing; when there is none, the record stays at
 * the defaults that reinit restored.
 */
#include "features/pricealert/core/ResponseStockAlarmInfo.h"

namespace kq {

void ResponseStockAlarmInfo::reinit() {
    Response::reinit();
    m_info = StockAlarmInfo();
}

void ResponseStockAlarmInfo::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    if (dic.is_object()) {
        if (const auto data = dic.find(kKeyData); data != dic.end()) {
            m_info = StockAlarmInfo::initWithDic(*data);
        }
    }
}

}  // namespace kq
