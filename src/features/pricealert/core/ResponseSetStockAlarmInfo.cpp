/*
 * Keeps the check code of an update reply, read with the list reply's textOf so that both treat
 * odd values alike.
 */
#include "features/pricealert/core/ResponseSetStockAlarmInfo.h"

#include "features/pricealert/core/ResponseAlarmStocksList.h"

namespace kq {

void ResponseSetStockAlarmInfo::reinit() {
    Response::reinit();
    m_chkCodeValue.clear();
}

void ResponseSetStockAlarmInfo::initWithDic(const nlohmann::json& dic) {
    // A reply without data then ends with an empty code.
    reinit();
    Response::initWithDic(dic);
    if (dic.is_object()) {
        if (const auto data = dic.find(kKeyData); data != dic.end()) {
            m_chkCodeValue = ResponseAlarmStocksList::textOf(*data, "chk_code");
        }
    }
}

}  // namespace kq
