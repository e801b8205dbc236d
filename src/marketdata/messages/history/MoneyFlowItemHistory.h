#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Bytes.h"

namespace kq {

// The money flow of one stock over a period, one 51-byte row of the run and ranking replies: the code in
// char[11], int16 days in the period and days with net inflow, float32 inflow, outflow and net inflow, the
// amount traded (not kept: `amount` stays 0), then net inflow percentage, change and turnover rate over the
// period, price and change percentage.
class MoneyFlowItemHistory {
public:
    static constexpr size_t kRowSize = 51;
    static constexpr size_t kItemCodeSize = 11;

    // Null when fewer than 51 bytes are given.
    static std::shared_ptr<MoneyFlowItemHistory> objectWithData(ByteView row);

    virtual ~MoneyFlowItemHistory() = default;

    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> value) { m_itemCode = std::move(value); }
    int16_t totalDays() const { return m_totalDays; }
    void setTotalDays(int16_t value) { m_totalDays = value; }
    int16_t inflowDays() const { return m_inflowDays; }
    void setInflowDays(int16_t value) { m_inflowDays = value; }
    float inflow() const { return m_inflow; }
    void setInflow(float value) { m_inflow = value; }
    float outflow() const { return m_outflow; }
    void setOutflow(float value) { m_outflow = value; }
    float netInflow() const { return m_netInflow; }
    void setNetInflow(float value) { m_netInflow = value; }
    float amount() const { return m_amount; }
    void setAmount(float value) { m_amount = value; }
    float netInflowPer() const { return m_netInflowPer; }
    void setNetInflowPer(float value) { m_netInflowPer = value; }
    float phaseChgPer() const { return m_phaseChgPer; }
    void setPhaseChgPer(float value) { m_phaseChgPer = value; }
    float phaseHSL() const { return m_phaseHSL; }
    void setPhaseHSL(float value) { m_phaseHSL = value; }
    float price() const { return m_price; }
    void setPrice(float value) { m_price = value; }
    float chgPer() const { return m_chgPer; }
    void setChgPer(float value) { m_chgPer = value; }

protected:
    // The fields both row forms share, up to and including the net inflow percentage at 31.
    void readCommon(ByteView row);

private:
    std::optional<std::string> m_itemCode;
    int16_t m_totalDays = 0;
    int16_t m_inflowDays = 0;
    float m_inflow = 0;
    float m_outflow = 0;
    float m_netInflow = 0;
    float m_amount = 0;
    float m_netInflowPer = 0;
    float m_phaseChgPer = 0;
    float m_phaseHSL = 0;
    float m_price = 0;
    float m_chgPer = 0;
};

// The extended row, 59 bytes: as the plain one up to the net inflow percentage, then the net inflow of the
// main force and of retail investors before the change and turnover rate over the period, price and change
// percentage.
class MoneyFlowItemHistoryExt : public MoneyFlowItemHistory {
public:
    static constexpr size_t kRowSize = 59;

    // Null when fewer than 59 bytes are given.
    static std::shared_ptr<MoneyFlowItemHistoryExt> objectWithData(ByteView row);

    float netInflow_zl() const { return m_netInflow_zl; }
    void setNetInflow_zl(float value) { m_netInflow_zl = value; }
    float netInflow_sh() const { return m_netInflow_sh; }
    void setNetInflow_sh(float value) { m_netInflow_sh = value; }

private:
    float m_netInflow_zl = 0;
    float m_netInflow_sh = 0;
};

}  // namespace kq
