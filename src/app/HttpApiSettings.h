#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace kq {

// The HTTP API this terminal talks to when its settings name one: the settings file "HttpApi.ini" in the
// terminal's configuration folder ([api] host=host:port, caFile=path of the authority to trust; [login]
// offeredAccount=the account the login form offers first, gamesSite=the operator's games site
// "https://host[:port]/" of the registration and password pages; [config] host=host:port of the configuration
// server; [trade] modulus=, exponent= the trade servers' public key; [simulated] host=, port=, password= the
// simulated-trading server and its password; [ipo] calculator= the IPO calculator's "https://host[:port]"
// base; [activities] competitionPicture= the address of the trading competition's picture; [level2]
// paymentHost=, pageKey= the level-2 purchase page's host (or a plain-HTTP origin on the loopback) and key;
// [tradeMode] and [stockMaster] ORG=address: where an organisation's trade-mode file and stock master are
// fetched from, over the build's own addresses for that organisation; [edition] org= the broker whose own
// edition the terminal runs as, over the build's edition; [links] productWebHost=, feedbackFormAddress=,
// userGroupAccountUid= the run's pages over the build's links). The local test market's start script writes
// it; without the file the build's own hosts and the system's authorities stand, and the competition shows no
// picture.
struct HttpApiSettings {
    static constexpr std::string_view kFileName = "HttpApi.ini";

    std::string host;
    // [api] plainHost=: where `host` answers plain HTTP, when not at the same address (a test server with a
    // port of its own for each).
    std::string plainHost;
    std::string caFile;
    std::string offeredAccount;
    std::string gamesSite;
    // The broker whose own login form the login window shows (org=JQW in [login]); empty: the edition's.
    std::string loginOrg;
    // The broker whose own edition this run is (org= in [edition]): a plain organisation code, else empty.
    std::string editionOrg;
    std::string configHost;
    std::string tradeModulus;
    std::string tradeExponent;
    std::string calculatorSite;
    std::string simulatedHost;
    int32_t simulatedPort = 0;
    std::string simulatedPassword;
    std::string competitionPicture;
    std::string level2PaymentHost;
    std::string level2PageKey;
    // Organisation code (as the file writes it, upper case) → address.
    std::map<std::string, std::string> tradeModeAddresses;
    std::map<std::string, std::string> stockMasterAddresses;
    // [links] key=value: the pages of this run over the build's links of the same names.
    static constexpr std::string_view kRunLinks[] = {"productWebHost", "feedbackFormAddress",
                                                     "userGroupAccountUid"};
    std::map<std::string, std::string> links;

    // The file in the configuration folder of this terminal.
    static std::filesystem::path defaultPath();
    // Empty settings when the file is missing or unreadable.
    static HttpApiSettings read(const std::filesystem::path& path);
    // Points the production and test API families, the stock news and H5 news pages, the cloud API and the
    // statistics page at `host`, the configuration documents at `configHost`, and trusts `caFile`, when they
    // are set; the trade servers' public key, the simulated-trading server and its password, and the
    // competition's picture, the level-2 purchase page, and the organisations' trade-mode and stock-master
    // addresses likewise.
    void apply() const;
    // Makes the run a broker's own edition when `editionOrg` is set: before the build's configuration is
    // first read.
    void applyEdition() const;
    // Gives the run's links to the application: before the menus and the main screens read them.
    void applyLinks() const;
};

}  // namespace kq
