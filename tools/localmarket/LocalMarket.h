#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "localmarket/AccountLanguages.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/VoucherReceiver.h"

namespace kq::localmarket {

class BrokerDesk;
class LocalApiServer;
class MarketDataServer;
class QuoteDesk;
class SecurityUniverse;
class SimulatedTradeDesk;

// The whole local market of one run: the generated data root in the data folder, the market-data server over
// it with the simulation, and the HTTPS API with its certificate authority in the data folder.
class LocalMarket {
public:
    // The users' watchlists, in the data folder.
    static constexpr std::string_view kWatchlistsFile = "watchlists.txt";

    explicit LocalMarket(LocalMarketSettings settings);
    ~LocalMarket();
    LocalMarket(const LocalMarket&) = delete;
    LocalMarket& operator=(const LocalMarket&) = delete;

    // Writes the data root and starts listening; false with the reason in `error`.
    bool start(std::string* error);
    void stop();

    uint16_t marketDataPort() const;
    std::string apiBaseUrl() const;
    // "http://127.0.0.1:<port>": the plain listener, with the pages the terminal opens in the browser.
    std::string plainApiBaseUrl() const;
    std::filesystem::path caCertFile() const;
    // The site list naming the local market-data server.
    std::filesystem::path siteListFile() const { return dataRoot() / "bin" / "VUV_Internet.ini"; }
    // The files the market-data server serves.
    std::filesystem::path dataRoot() const { return m_settings.dataDir / "root"; }
    // The local broker's trade server.
    BrokerDesk* broker() const { return m_broker.get(); }
    // The simulated-trading server, on the broker's key pair.
    SimulatedTradeDesk* simulated() const { return m_simulated.get(); }
    MarketDataServer* marketData() const { return m_marketData.get(); }
    // The simulation's quotes (tests stop its trades reaching the broker through it).
    QuoteDesk* quotes() const { return m_quotes.get(); }
    VoucherReceiver* vouchers() const { return m_vouchers.get(); }
    // "name=value" lines that tell a starter where everything is; also written to the ready file.
    std::string readyText() const;

private:
    std::string demoAccountLine() const;

    LocalMarketSettings m_settings;
    std::unique_ptr<SecurityUniverse> m_universe;
    // What the HTTP API learns of each account's language, for the market-data link's answers.
    std::shared_ptr<AccountLanguages> m_languages = std::make_shared<AccountLanguages>();
    std::shared_ptr<QuoteDesk> m_quotes;
    std::unique_ptr<MarketDataServer> m_marketData;
    std::unique_ptr<BrokerDesk> m_broker;
    std::unique_ptr<SimulatedTradeDesk> m_simulated;
    std::unique_ptr<LocalApiServer> m_api;
    std::unique_ptr<VoucherReceiver> m_vouchers;
};

}  // namespace kq::localmarket
