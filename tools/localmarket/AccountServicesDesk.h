#pragma once

#include "localmarket/DemoAccounts.h"
#include "peers/HttpTestServer.h"

#include <cstddef>
#include <string_view>

namespace kq::localmarket {

// The passport's own services: the login-password change, which holds for the run in every server that
// logs the demo accounts in (they share the accounts' changes).
class AccountServicesDesk {
public:
    static constexpr std::string_view kChangePasswordPath = "/kthapp/user-settings/ch-userpass";
    static constexpr size_t kMinPasswordBytes = 6;
    static constexpr size_t kMaxPasswordBytes = 60;

    explicit AccountServicesDesk(DemoAccounts accounts) : m_accounts(std::move(accounts)) {}

    void addRoutes(peers::HttpTestServer& server);
    peers::HttpTestServer::Reply changePassword(const peers::HttpTestServer::Request& request) const;

private:
    const DemoAccounts m_accounts;
};

}  // namespace kq::localmarket
