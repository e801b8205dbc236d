#pragma once

#include <cstdint>
#include <string>

namespace kq {

// A broker's (or broker seat's) traded shares and amount in one security, summed from trade ticks by the
// quote model.
class VEZItemBrokerTradeRecord {
public:
    VEZItemBrokerTradeRecord() = default;

    const std::string& brokerName() const { return m_brokerName; }
    void setBrokerName(std::string name) { m_brokerName = std::move(name); }
    // 0 when the record sums a broker by name rather than one seat.
    int32_t brokerNo() const { return m_brokerNo; }
    void setBrokerNo(int32_t brokerNo) { m_brokerNo = brokerNo; }
    double fShares() const { return m_fShares; }
    void setFShares(double shares) { m_fShares = shares; }
    double fAmount() const { return m_fAmount; }
    void setFAmount(double amount) { m_fAmount = amount; }

    // "<name> <seat> <shares> <amount>", the seat left out when it is 0, figures with two decimals.
    std::string description() const;

private:
    std::string m_brokerName;
    int32_t m_brokerNo = 0;
    double m_fShares = 0;
    double m_fAmount = 0;
};

}  // namespace kq
