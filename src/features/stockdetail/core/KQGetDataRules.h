#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace kq {

// How far a detail card may fetch a security's market data under the user's rights: 0 show nothing and
// send nothing, 1 request once without a push channel, 2 request and open the push channel. Computed afresh
// at every call, never cached, so the answer follows the user's packages as they change.
//
// The overseas rule for mainland codes belongs to the market-data rights of the quote screens; the shell
// installs it with setOverSeaPermission(). Until then an overseas user gets no mainland data here, the
// answer that shows least.
class KQGetDataRules {
public:
    static constexpr int64_t kRuleNone = 0;
    static constexpr int64_t kRuleOnce = 1;
    static constexpr int64_t kRulePush = 2;
    using OverSeaPermission = std::function<bool(const std::string& code)>;

    static KQGetDataRules& rules();

    int64_t requestDataRulesWithStock(const std::string& code) const;
    void setOverSeaPermission(OverSeaPermission permission);

private:
    KQGetDataRules() = default;
    bool hasOverSeaInFSPermission(const std::string& code) const;

    mutable std::mutex m_mutex;
    OverSeaPermission m_overSeaPermission;  // guarded by m_mutex
};

}  // namespace kq
