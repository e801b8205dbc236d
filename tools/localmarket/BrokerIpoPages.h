#pragma once

#include <string>
#include <string_view>

#include "peers/HttpTestServer.h"

#include <nlohmann/json.hpp>

namespace kq::localmarket {

// The local broker's IPO risk-disclosure and user-confirmation pages, and the "EIPOInfo" part of its trade
// configuration that names them: the IPO tab is shown, the common apply form is used.
class BrokerIpoPages {
public:
    BrokerIpoPages() = delete;

    static constexpr std::string_view kRiskPath = "/broker/ipo/risk.html";
    static constexpr std::string_view kConfirmationPath = "/broker/ipo/confirmation.html";
    // The two links an offer row may carry: its prospectus and the broker's notes on it.
    static constexpr std::string_view kProspectusPath = "/broker/ipo/prospectus.html";
    static constexpr std::string_view kNotesPath = "/broker/ipo/notes.html";

    // The entries with the pages' addresses on the server at `baseUrl` (no address when empty); a non-zero
    // `applyViewType` asks for the broker's own apply form.
    static nlohmann::json eipoInfo(const std::string& baseUrl, int applyViewType = 0);
    static void addRoutes(peers::HttpTestServer& server);
};

}  // namespace kq::localmarket
