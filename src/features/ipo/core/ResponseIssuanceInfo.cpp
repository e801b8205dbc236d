#include "features/ipo/core/ResponseIssuanceInfo.h"

#include "features/ipo/core/IpoJsonFields.h"

namespace kq {

void ResponseIssuanceInfo::reinit() {
    Response::reinit();
    m_data.reset();
}

void ResponseIssuanceInfo::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    m_data = IpoJsonFields::object<IssuanceinfoModel>(dic, kKeyData);
    if (m_data) {
        m_data->leadagent.reset();
        m_data->bookrunners.reset();
    }
}

}  // namespace kq
