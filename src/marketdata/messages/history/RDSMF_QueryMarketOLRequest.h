#pragma once

#include <cstddef>
#include <string>

#include "marketdata/messages/history/ConsoleMoneyFlowRequest.h"

namespace kq {

// A market or group's money flow as the developer console asks for it, 14 bytes: head of message type 1,
// then the group code as char[8] UTF-8, zero-filled.
class RDSMF_QueryMarketOLRequest : public ConsoleMoneyFlowRequest {
public:
    static constexpr size_t kGroupCodeWidth = 8;

    Bytes toData() const override;

    const std::string& groupCode() const { return m_groupCode; }
    void setGroupCode(std::string groupCode) { m_groupCode = std::move(groupCode); }

private:
    std::string m_groupCode;
};

}  // namespace kq
