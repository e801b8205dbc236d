#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Bytes.h"

namespace kq {

// The money flow of one block (sector) or stock now, one 59-byte tagMONEYFLOW_BLOCK row of the money-flow
// block replies, read whole.
class MoneyFlowBlock {
public:
    // Null when fewer than 59 bytes are given.
    static std::shared_ptr<MoneyFlowBlock> objectWithData(ByteView row);

    const std::optional<std::string>& blockName() const { return m_blockName; }
    void setBlockName(std::optional<std::string> value) { m_blockName = std::move(value); }
    float avgChgPer() const { return m_avgChgPer; }
    void setAvgChgPer(float value) { m_avgChgPer = value; }
    float inFlow() const { return m_inFlow; }
    void setInFlow(float value) { m_inFlow = value; }
    float outFlow() const { return m_outFlow; }
    void setOutFlow(float value) { m_outFlow = value; }
    float netInflow() const { return m_netInflow; }
    void setNetInflow(float value) { m_netInflow = value; }
    float netInflowPer() const { return m_netInflowPer; }
    void setNetInflowPer(float value) { m_netInflowPer = value; }
    const std::optional<std::string>& szItemCode() const { return m_szItemCode; }
    void setSzItemCode(std::optional<std::string> value) { m_szItemCode = std::move(value); }
    float itemPrice() const { return m_itemPrice; }
    void setItemPrice(float value) { m_itemPrice = value; }
    float itemChgPer() const { return m_itemChgPer; }
    void setItemChgPer(float value) { m_itemChgPer = value; }

private:
    std::optional<std::string> m_blockName;
    float m_avgChgPer = 0;
    float m_inFlow = 0;
    float m_outFlow = 0;
    float m_netInflow = 0;
    float m_netInflowPer = 0;
    std::optional<std::string> m_szItemCode;
    float m_itemPrice = 0;
    float m_itemChgPer = 0;
};

}  // namespace kq
