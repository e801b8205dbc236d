#include "trade/brokers/KQBrokerInstallation.h"

#include "foundation/JQWConfigValue.h"
#include "foundation/JsonValue.h"
#include "platform/Bundle.h"
#include "platform/Log.h"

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

// Guarded by installationMutex(); replaced whole, never changed in place, so a reference handed out stays
// valid for as long as the process keeps the old table alive.
std::shared_ptr<const KQBrokerInstallation>& current() {
    static std::shared_ptr<const KQBrokerInstallation> table;
    return table;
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

void KQBrokerInstallation::reloadForTesting() {
    auto table = std::make_shared<const KQBrokerInstallation>(load());
    std::lock_guard lock(installationMutex());
    // The old table is kept: a caller of shared() may still hold a reference into it.
    static std::vector<std::shared_ptr<const KQBrokerInstallation>> retired;
    if (current()) {
        retired.push_back(current());
    }
    current() = std::move(table);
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
    out.m_zuvaRozar = V::texts(V::member(families, "ZuvaRozar"));
    out.m_ayers = V::texts(V::member(families, "Ayers"));
    out.m_iAsia = V::texts(V::member(families, "iAsia"));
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
