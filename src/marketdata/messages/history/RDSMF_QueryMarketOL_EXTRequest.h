#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "marketdata/messages/history/ConsoleMoneyFlowRequest.h"

namespace kq {

// Several securities' money flow as the developer console asks for it: head of message type 1, then each
// code as char[4] UTF-8, zero-filled, in order (6 + 4 × codes bytes).
class RDSMF_QueryMarketOL_EXTRequest : public ConsoleMoneyFlowRequest {
public:
    static constexpr size_t kCodeWidth = 4;

    Bytes toData() const override;

    const std::vector<std::string>& ItemCodes() const { return m_ItemCodes; }
    void setItemCodes(std::vector<std::string> itemCodes) { m_ItemCodes = std::move(itemCodes); }

private:
    std::vector<std::string> m_ItemCodes;
};

}  // namespace kq
