#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// One row of the broker trading statistics: a 12-byte UTF-8 broker code, bought and sold values. No reply type
// routes to it; it reads its row from the first byte of the data it is given, and, as every reply, takes
// its `type` from bytes 4 and 5 of that same data.
class RDSBROKERSTRADESTATITEMResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSBROKERSTRADESTATITEMResponse";
    static constexpr size_t kRowSize = 20;

    // Null under 20 bytes.
    static std::shared_ptr<RDSBROKERSTRADESTATITEMResponse> objectWithData(ByteView data);

    // Absent when the code bytes are not valid UTF-8.
    const std::optional<std::string>& BrokerCode() const { return m_brokerCode; }
    void setBrokerCode(std::optional<std::string> code) { m_brokerCode = std::move(code); }
    float fBuy() const { return m_fBuy; }
    void setFBuy(float value) { m_fBuy = value; }
    float fSell() const { return m_fSell; }
    void setFSell(float value) { m_fSell = value; }

    std::string description() const;

private:
    std::optional<std::string> m_brokerCode;
    float m_fBuy = 0;
    float m_fSell = 0;
};

}  // namespace kq
