#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/Bytes.h"

namespace kq {

// One day of an item's money flow, from the money-flow history reply (10046). Order-size classes are
// indexed 0 super-large, 1 large, 2 medium, 3 small; the broker lists are the day's ten biggest buyers and
// sellers with their turnovers, in the server's order.
class HFMoneyFlow {
public:
    static constexpr size_t kRecordSize = 160;
    static constexpr size_t kSizeClasses = 4;
    static constexpr size_t kBrokers = 10;

    HFMoneyFlow() = default;

    // A complete 160-byte record: int32 date at 0, float32[4] inflow at 4, float32[4] outflow at 20,
    // uint16[10] buyBroker at 36, float32[10] buyTurnover at 56, uint16[10] sellBroker at 96, float32[10]
    // sellTurnover at 116, float32 brokerAccuracy at 156. Null when `record` is shorter.
    static std::shared_ptr<HFMoneyFlow> objectWithData(ByteView record);

    int32_t date() const { return m_date; }
    void setDate(int32_t value) { m_date = value; }
    const std::array<float, kSizeClasses>& inflow() const { return m_inflow; }
    void setInflow(const std::array<float, kSizeClasses>& value) { m_inflow = value; }
    const std::array<float, kSizeClasses>& outflow() const { return m_outflow; }
    void setOutflow(const std::array<float, kSizeClasses>& value) { m_outflow = value; }
    const std::array<int32_t, kBrokers>& buyBroker() const { return m_buyBroker; }
    void setBuyBroker(const std::array<int32_t, kBrokers>& value) { m_buyBroker = value; }
    const std::array<float, kBrokers>& buyTurnover() const { return m_buyTurnover; }
    void setBuyTurnover(const std::array<float, kBrokers>& value) { m_buyTurnover = value; }
    const std::array<int32_t, kBrokers>& sellBroker() const { return m_sellBroker; }
    void setSellBroker(const std::array<int32_t, kBrokers>& value) { m_sellBroker = value; }
    const std::array<float, kBrokers>& sellTurnover() const { return m_sellTurnover; }
    void setSellTurnover(const std::array<float, kBrokers>& value) { m_sellTurnover = value; }
    float brokerAccuracy() const { return m_brokerAccuracy; }
    void setBrokerAccuracy(float value) { m_brokerAccuracy = value; }

private:
    int32_t m_date = 0;
    std::array<float, kSizeClasses> m_inflow{};
    std::array<float, kSizeClasses> m_outflow{};
    std::array<int32_t, kBrokers> m_buyBroker{};
    std::array<float, kBrokers> m_buyTurnover{};
    std::array<int32_t, kBrokers> m_sellBroker{};
    std::array<float, kBrokers> m_sellTurnover{};
    float m_brokerAccuracy = 0;
};

}  // namespace kq
