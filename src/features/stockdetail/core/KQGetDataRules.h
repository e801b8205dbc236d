#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kq {

class AppUser;
class BlockManager;

// How far a detail card may fetch a security's market data under the user's rights: 0 show nothing and
// send nothing, 1 request once without a push channel, 2 request and open the push channel. Computed afresh
// at every call, never cached, so the answer follows the user's packages as they change.
//
// Whether an overseas user may see a mainland code is the market-data rights' overseas rule for the
// signed-in user, asking the run's sector tree for the connect lists, unless the rules are made with a rule
// of their own.
class KQGetDataRules {
public:
    static constexpr int64_t kRuleNone = 0;
    static constexpr int64_t kRuleOnce = 1;
    static constexpr int64_t kRulePush = 2;
    using OverSeaPermission = std::function<bool(const std::string& code)>;

    // For `user`, the signed-in one; `user` and `blockTree` outlive the rules.
    KQGetDataRules(const AppUser& user, BlockManager& blockTree);
    // A missing rule is told at once (std::invalid_argument).
    KQGetDataRules(const AppUser& user, OverSeaPermission overSeaPermission);

    int64_t requestDataRulesWithStock(const std::string& code) const;

private:
    bool hasOverSeaInFSPermission(const std::string& code) const;

    const AppUser& m_user;
    OverSeaPermission m_overSeaPermission;
};

}  // namespace kq
