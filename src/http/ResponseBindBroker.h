#pragma once

#include "foundation/AppUser.h"
#include "http/Response.h"

#include <string>

namespace kq {

// The reply to a binding: the passport user the account was bound to before, when the server refuses, and
// the market-data packages the broker grants.
class ResponseBindBroker : public Response {
public:
    static constexpr int32_t kMainlandPackage = 30500;

    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::string& oldBindUid() const { return m_oldBindUid; }
    const AppUser::ServicePackages& pkgs() const { return m_pkgs; }
    // An HK (US) quote package is among the granted ones.
    bool hasHKLimit() const;
    bool hasUSLimit() const;
    // The mainland package (30500) is among them.
    bool hasFGLimit() const;

private:
    std::string m_oldBindUid;
    AppUser::ServicePackages m_pkgs;
};

}  // namespace kq
