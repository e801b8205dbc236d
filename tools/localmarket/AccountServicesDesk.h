#pragma once

#include "localmarket/DemoAccounts.h"
#include "peers/HttpTestServer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kq::localmarket {

// The passport's own services: the login-password change and the free Hong Kong real-time application
// (package 30901, granted once; a second application is told the free ones are used up). Both hold for
// the run in every server that logs the demo accounts in (they share the accounts' changes), so the next
// market-data log-in carries a granted package.
class AccountServicesDesk {
public:
    static constexpr std::string_view kChangePasswordPath = "/kthapp/user-settings/ch-userpass";
    static constexpr size_t kMinPasswordBytes = 6;
    static constexpr size_t kMaxPasswordBytes = 60;
    static constexpr std::string_view kApplyPackagePath = "/kthapp/service/applypkg";
    static constexpr int32_t kFreePackage = 30901;
    static constexpr int kResultUsedUp = -4;
    static constexpr std::string_view kTreatyPath = "/kthapp/userservice/quotationsigntreaty";

    explicit AccountServicesDesk(DemoAccounts accounts) : m_accounts(std::move(accounts)) {}

    void addRoutes(peers::HttpTestServer& server);
    peers::HttpTestServer::Reply changePassword(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply applyPackage(const peers::HttpTestServer::Request& request) const;
    // The quotation treaty is recorded and grants nothing.
    static peers::HttpTestServer::Reply signTreaty(const peers::HttpTestServer::Request& request);

private:
    const DemoAccounts m_accounts;
};

}  // namespace kq::localmarket
