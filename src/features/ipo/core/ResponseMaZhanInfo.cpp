/*
 * Reads a margin-financing reply into optional fields, dropping the previous reply's values before
 * the new ones are taken.
 */
#include "features/ipo/core/ResponseMaZhanInfo.h"

#include "features/ipo/core/IpoJsonFields.h"

namespace kq {

void ResponseMaZhanInfo::reinit() {
    // The asked code is left alone, so one set before parsing is still there afterwards.
    Response::reinit();
    m_totalmargin.reset();
    m_raisemoney.reset();
    m_subscribed.reset();
    m_modifytime.reset();
    m_brokerList.reset();
}

void ResponseMaZhanInfo::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    const auto* data = IpoJsonFields::find(dic, kKeyData);
    // A reply without "data" ends here with the fields absent.
    if (!data) return;
    m_totalmargin = IpoJsonFields::text(*data, "totalmargin");
    m_raisemoney = IpoJsonFields::text(*data, "raisemoney");
    m_subscribed = IpoJsonFields::text(*data, "subscribed");
    m_modifytime = IpoJsonFields::text(*data, "modifytime");
    if (const auto* list = IpoJsonFields::find(*data, kKeyBrokerList)) m_brokerList = *list;
}

}  // namespace kq
