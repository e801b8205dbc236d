#include "trade/brokers/KQBrokerInstallation.h"

#include "foundation/JQWConfigValue.h"
#include "foundation/JsonValue.h"
#include "platform/Bundle.h"
#include "platform/Log.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

namespace kq {

namespace {

using V = JQWConfigValue;

constexpr std::string_view kResourceName = "TradeBrokers";

std::mutex& installationMutex() {
    static std::mutex mutex;
    return mutex;
}

// Guarded by installationMutex(); made once and kept for the process, so references handed out stay valid.
std::shared_ptr<const KQBrokerInstallation>& current() {
    static std::shared_ptr<const KQBrokerInstallation> table;
    return table;
}

// The codes of a list; an empty one names no broker.
std::vector<std::string> codes(const nlohmann::json& list) {
    std::vector<std::string> out = V::texts(list);
    out.erase(std::remove(out.begin(), out.end(), std::string()), out.end());
    return out;
}

KQBrokerInstallation load() {
    const auto path = Bundle::pathForResource(kResourceName, "json");
    if (!path) {
        KQ_LOG_ERROR("broker rules: resource {}.json missing", kResourceName);
        return {};
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return KQBrokerInstallation::fromText(text.str());
}

}  // namespace

const KQBrokerInstallation& KQBrokerInstallation::shared() {
    std::lock_guard lock(installationMutex());
    if (!current()) {
        current() = std::make_shared<const KQBrokerInstallation>(load());
    }
    return *current();
}

KQBrokerInstallation KQBrokerInstallation::fromText(std::string_view text) {
    KQBrokerInstallation out;
    Error error;
    const std::optional<nlohmann::json> document = JsonValue::parse(text, &error);
    if (!document || !document->is_object()) {
        KQ_LOG_ERROR("broker rules: resource unreadable: {}", error.description);
        return out;
    }
    const nlohmann::json& families = V::member(*document, "familyMembers");
    out.m_zuvaRozar = codes(V::member(families, "ZuvaRozar"));
    out.m_ayers = codes(V::member(families, "Ayers"));
    out.m_iAsia = codes(V::member(families, "iAsia"));
    out.m_hiddenCashNotUsable = V::text(V::member(*document, "hiddenCashNotUsable"));
    for (const auto& [org, name] : V::textMap(V::member(*document, "brokerNames"))) {
        out.m_brokerNames.emplace_back(org, name);
    }
    const nlohmann::json& rows = V::member(*document, "ceNumbers");
    if (rows.is_array()) {
        for (const auto& row : rows) {
            const std::vector<std::string> pair = V::texts(row);
            if (pair.size() == 2 && !pair[0].empty() && !pair[1].empty()) {
                out.m_ceNumbers.emplace_back(pair[0], pair[1]);
            }
        }
    }
    out.m_ceOrgKey = V::text(V::member(*document, "ceOrgKey"));
    out.m_simulatedTradeHost = V::text(V::member(*document, "simulatedTradeHost"));
    return out;
}

std::string KQBrokerInstallation::brokerNameKey(std::string_view org) const {
    for (const auto& [code, name] : m_brokerNames) {
        if (code == org) {
            return name;
        }
    }
    return {};
}

}  // namespace kq
