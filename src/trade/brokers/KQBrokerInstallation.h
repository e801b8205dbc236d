#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq {

// The broker rules an installation ships rather than a broker's trade configuration: the back-office family
// members the rules know only by role, the organisation whose account panel hides its frozen balance, the
// fixed broker names, the central-entity (CE) numbers of the built-in directory and the simulated-trading
// server. Read once from the resource "TradeBrokers.json"; a missing or broken resource leaves every table
// empty (logged), which the rules then treat as "no such broker".
class KQBrokerInstallation {
public:
    static const KQBrokerInstallation& shared();

    // Parses a resource's text; unknown members and wrong types are ignored.
    static KQBrokerInstallation fromText(std::string_view text);

    const std::vector<std::string>& zuvaRozarMembers() const { return m_zuvaRozar; }
    const std::vector<std::string>& ayersMembers() const { return m_ayers; }
    const std::vector<std::string>& iAsiaMembers() const { return m_iAsia; }
    const std::string& hiddenCashNotUsable() const { return m_hiddenCashNotUsable; }
    // The name key of a broker whose name is fixed; empty when it has none.
    std::string brokerNameKey(std::string_view org) const;
    // CE number → organisation code, in table order.
    const std::vector<std::pair<std::string, std::string>>& ceNumbers() const { return m_ceNumbers; }
    // The one organisation code that the directory also takes as a CE number.
    const std::string& ceOrgKey() const { return m_ceOrgKey; }
    const std::string& simulatedTradeHost() const { return m_simulatedTradeHost; }

private:
    std::vector<std::string> m_zuvaRozar;
    std::vector<std::string> m_ayers;
    std::vector<std::string> m_iAsia;
    std::string m_hiddenCashNotUsable;
    std::vector<std::pair<std::string, std::string>> m_brokerNames;
    std::vector<std::pair<std::string, std::string>> m_ceNumbers;
    std::string m_ceOrgKey;
    std::string m_simulatedTradeHost;
};

}  // namespace kq
