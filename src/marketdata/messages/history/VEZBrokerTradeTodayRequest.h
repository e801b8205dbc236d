#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Asks what one broker (or broker seat) traded today, in one of three forms chosen by `reqType`:
//   0 → 12108/12109  securities bought and sold
//   1 → 12112/12113  securities bought and sold on balance
//   2 → 12116/12117  securities traded, with their share quantities
// Any other form keeps the base's types (-1).
class VEZBrokerTradeTodayRequest : public VEZBaseRequest {
public:
    static constexpr size_t kFrameSize = 18;

    VEZBrokerTradeTodayRequest() : VEZBrokerTradeTodayRequest(0, {}) {}
    VEZBrokerTradeTodayRequest(int16_t reqType, std::string brokerCode);

    int16_t reqType() const { return m_reqType; }
    const std::string& brokerCode() const { return m_brokerCode; }
    void setBrokerCode(std::string brokerCode) { m_brokerCode = std::move(brokerCode); }

    // 18 bytes: head and the code in a 12-byte GB 18030 field. A character that would cross the field's end
    // is left out whole; a code GB 18030 cannot hold leaves the field zero.
    Bytes toData() const override;

private:
    int16_t m_reqType = 0;
    std::string m_brokerCode;
};

}  // namespace kq
