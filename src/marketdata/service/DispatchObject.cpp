/*
 * Builds subscription records that hold their subscriber weakly, and compares them by subscriber,
 * code and channel type.
 */
#include "marketdata/service/DispatchObject.h"

namespace kq {

DispatchObject DispatchObject::objectWithSender(std::weak_ptr<void> sender, std::string stockCode,
                                                int16_t protocolType) {
    DispatchObject object;
    object.m_sender = std::move(sender);
    object.m_stockCode = std::move(stockCode);
    object.m_protocolType = protocolType;
    return object;
}

bool DispatchObject::isEqual(const DispatchObject& other) const {
    // Needs a live holder: without the null test, two records whose holders have gone would match,
    // as null equals null.
    const auto mine = m_sender.lock();
    return mine && mine == other.m_sender.lock() && m_stockCode == other.m_stockCode &&
           m_protocolType == other.m_protocolType;
}

}  // namespace kq
