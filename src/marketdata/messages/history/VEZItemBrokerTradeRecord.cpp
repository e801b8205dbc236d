#include "marketdata/messages/history/VEZItemBrokerTradeRecord.h"

#include <spdlog/fmt/fmt.h>

namespace kq {

std::string VEZItemBrokerTradeRecord::description() const {
    if (m_brokerNo != 0) {
        return fmt::format("{} {} {:.2f} {:.2f}", m_brokerName, m_brokerNo, m_fShares, m_fAmount);
    }
    return fmt::format("{} {:.2f} {:.2f}", m_brokerName, m_fShares, m_fAmount);
}

}  // namespace kq
