#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/RDSBROKERTRADEITEMResponse.h"

namespace kq {

// What one broker traded today (replies 12109, 12113, 12117 to VEZBrokerTradeTodayRequest): the broker
// code, two int16 counts, then the rows of the first list and, except in 12117, those of the second.
class VEZBrokerTradeTodayResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZBrokerTradeTodayResponse";
    static constexpr size_t kHeadSize = 22;
    // The reply whose rows are the short, shares-only form, all in the first list.
    static constexpr int16_t kSharesType = 12117;
    // The gross and the net reply.
    static constexpr int16_t kGrossType = 12109;
    static constexpr int16_t kNetType = 12113;

    using Rows = std::vector<std::shared_ptr<RDSBROKERTRADEITEMResponse>>;

    // Null under 22 bytes and when the frame is shorter than its counts require. A count of 0 or less
    // stands for no rows.
    static std::shared_ptr<VEZBrokerTradeTodayResponse> objectWithData(ByteView frame);

    // Absent when the echoed bytes are not valid GB 18030.
    const std::optional<std::string>& brokerCode() const { return m_brokerCode; }
    void setBrokerCode(std::optional<std::string> brokerCode) { m_brokerCode = std::move(brokerCode); }
    const Rows& buys() const { return m_buys; }
    void setBuys(Rows rows) { m_buys = std::move(rows); }
    // Absent in 12117.
    const std::optional<Rows>& sells() const { return m_sells; }
    void setSells(std::optional<Rows> rows) { m_sells = std::move(rows); }

    // Empty, as the developer console expects of this reply.
    std::string description() const;

private:
    std::optional<std::string> m_brokerCode;
    Rows m_buys;
    std::optional<Rows> m_sells;
};

}  // namespace kq
