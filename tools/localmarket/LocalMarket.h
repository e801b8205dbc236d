#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "localmarket/LocalMarketSettings.h"

namespace kq::localmarket {

class MarketDataServer;
class QuoteDesk;
class SecurityUniverse;

// The whole local market of one run: the generated data root in the data folder, and the servers over it.
class LocalMarket {
public:
    explicit LocalMarket(LocalMarketSettings settings);
    ~LocalMarket();
    LocalMarket(const LocalMarket&) = delete;
    LocalMarket& operator=(const LocalMarket&) = delete;

    // Writes the data root and starts listening; false with the reason in `error`.
    bool start(std::string* error);
    void stop();

    uint16_t marketDataPort() const;
    // The files the market-data server serves.
    std::filesystem::path dataRoot() const { return m_settings.dataDir / "root"; }
    // "name=value" lines that tell a starter where everything is; also written to the ready file.
    std::string readyText() const;

private:
    LocalMarketSettings m_settings;
    std::unique_ptr<SecurityUniverse> m_universe;
    std::shared_ptr<QuoteDesk> m_quotes;
    std::unique_ptr<MarketDataServer> m_marketData;
};

}  // namespace kq::localmarket
