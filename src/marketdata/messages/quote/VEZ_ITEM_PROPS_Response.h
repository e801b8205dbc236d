#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// Item properties, 11033: the security's code at 12, a state at 23 (0 success) and from 27 to the end a
// full-form extended domain block with the property numbers (or names) and their value texts.
class VEZ_ITEM_PROPS_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_ITEM_PROPS_Response";
    static constexpr size_t kMinSize = 27;

    // Null under 27 bytes and when the block does not unpack, whatever the state says.
    static std::shared_ptr<VEZ_ITEM_PROPS_Response> objectWithData(ByteView frame);

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }
    int32_t responseState() const { return m_responseState; }
    void setResponseState(int32_t responseState) { m_responseState = responseState; }
    const std::vector<int32_t>& propsID() const { return m_propsID; }
    void setPropsID(std::vector<int32_t> propsID) { m_propsID = std::move(propsID); }
    // Empty for a block keyed by number.
    const std::vector<std::string>& propsName() const { return m_propsName; }
    void setPropsName(std::vector<std::string> propsName) { m_propsName = std::move(propsName); }
    const std::vector<std::string>& propsVal() const { return m_propsVal; }
    void setPropsVal(std::vector<std::string> propsVal) { m_propsVal = std::move(propsVal); }

private:
    std::string m_itemCode;
    int32_t m_responseState = 0;
    std::vector<int32_t> m_propsID;
    std::vector<std::string> m_propsName;
    std::vector<std::string> m_propsVal;
};

}  // namespace kq
