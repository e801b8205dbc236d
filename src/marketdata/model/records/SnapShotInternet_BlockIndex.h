#pragma once

#include "marketdata/model/records/SnapShotInternet.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

// One row of a sector list: a quote list row for the sector's index code, with the sector's money-flow
// figures and five breadth values. Each element of the sector page-snapshot reply (18020) is a 139-byte row,
// a 20-byte breadth record (five floats into fBidAsk1 to fBidAsk5) and a 59-byte money-flow record:
// name char[16] at 0 (UTF-8), a float at 16 that is not read, floats average change 20, inflow 24,
// outflow 28, net inflow 32, net inflow per cent 36, member code char[11] at 40, floats member price 51
// and member change 55.
//
// The row looks nothing up: the sector screen replaces blockName with the security master's name and fills
// ClassName, GroupName and Market_request itself.
class SnapShotInternet_BlockIndex : public SnapShotInternet {
public:
    static constexpr std::string_view kClassName = "SnapShotInternet_BlockIndex";
    static constexpr size_t kBreadthSize = 20;
    static constexpr size_t kMoneyFlowSize = 59;
    static constexpr size_t kBlockNameSize = 16;

    SnapShotInternet_BlockIndex() = default;

    // The three records of one element; null when any of them is shorter than its size.
    static std::shared_ptr<SnapShotInternet_BlockIndex> objectWithSnapShotInternet(ByteView row,
                                                                                   ByteView breadth,
                                                                                   ByteView moneyFlow);

    std::string classNameForCoder() const override { return std::string(kClassName); }

    // Breadth: total bid volume, total ask volume, members up, down and unchanged.
    float fBidAsk1() const { return m_fBidAsk1; }
    void setFBidAsk1(float value) { m_fBidAsk1 = value; }
    float fBidAsk2() const { return m_fBidAsk2; }
    void setFBidAsk2(float value) { m_fBidAsk2 = value; }
    float fBidAsk3() const { return m_fBidAsk3; }
    void setFBidAsk3(float value) { m_fBidAsk3 = value; }
    float fBidAsk4() const { return m_fBidAsk4; }
    void setFBidAsk4(float value) { m_fBidAsk4 = value; }
    float fBidAsk5() const { return m_fBidAsk5; }
    void setFBidAsk5(float value) { m_fBidAsk5 = value; }
    // Average change of the sector in per cent.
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
    // Price and change per cent of the member named by szItemCode.
    float itemPrice() const { return m_itemPrice; }
    void setItemPrice(float value) { m_itemPrice = value; }
    float itemChgPer() const { return m_itemChgPer; }
    void setItemChgPer(float value) { m_itemChgPer = value; }
    // Market request key of the screen that asked for the row.
    const std::string& Market_request() const { return m_Market_request; }
    void setMarket_request(std::string value) { m_Market_request = std::move(value); }
    const std::string& blockName() const { return m_blockName; }
    void setBlockName(std::string value) { m_blockName = std::move(value); }
    const std::string& szItemCode() const { return m_szItemCode; }
    void setSzItemCode(std::string value) { m_szItemCode = std::move(value); }
    // Class and group of the sector in the security master.
    const std::string& ClassName() const { return m_ClassName; }
    void setClassName(std::string value) { m_ClassName = std::move(value); }
    const std::string& GroupName() const { return m_GroupName; }
    void setGroupName(std::string value) { m_GroupName = std::move(value); }

private:
    float m_fBidAsk1 = 0;
    float m_fBidAsk2 = 0;
    float m_fBidAsk3 = 0;
    float m_fBidAsk4 = 0;
    float m_fBidAsk5 = 0;
    float m_avgChgPer = 0;
    float m_inFlow = 0;
    float m_outFlow = 0;
    float m_netInflow = 0;
    float m_netInflowPer = 0;
    float m_itemPrice = 0;
    float m_itemChgPer = 0;
    std::string m_Market_request;
    std::string m_blockName;
    std::string m_szItemCode;
    std::string m_ClassName;
    std::string m_GroupName;
};

}  // namespace kq
