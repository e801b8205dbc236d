#pragma once

#include "app/AppLoginRoad.h"
#include "trade/link/TradeEnvironment.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

class KQRDSDataManager;
class KQRDSRequestProxy;
class VEZProxy;

// The road of the terminal as shipped: before the login window opens it joins the market-data session
// objects together — the data manager becomes the request proxy's, the log-in object is installed on the
// older session proxy, the data manager's connection life reaches the log-in (re-login, site lists, speed
// tests) and the shell (main window, reset window), and the history engine is armed. The HTTP API address
// and authority of the settings are applied, and the HTTP log-in answers expired sessions.
//
// Its passport screen logs in to the market data first, then starts the HTTP log-in behind it, downloads the
// start-up files and shows the main window.
class MarketDataLoginRoad : public AppLoginRoad {
public:
    // `marketData`: the service the shell's owner made, never null; `tradeLogin`: the trade log-in the same
    // owner made, whose registry the broker log-ins connect through and outlives the road, whole
    // (std::invalid_argument naming the piece missing);
    // `requestProxy` and `legacyProxy`: the service's request proxy and the older link's proxy, which the
    // owner hands down, required (std::invalid_argument). `mainWindowVisible` answers whether the main window
    // is on screen; null: never. `showMainWindow` hands the start on to the main window once a log-in is
    // through; null: the application delegate's.
    MarketDataLoginRoad(std::shared_ptr<KQRDSDataManager> marketData, TradeLoginEnvironment tradeLogin,
                        std::shared_ptr<KQRDSRequestProxy> requestProxy,
                        std::shared_ptr<VEZProxy> legacyProxy,
                        std::function<bool()> mainWindowVisible = nullptr,
                        std::function<void()> showMainWindow = nullptr);

    void prepare() override;
    std::unique_ptr<ViewController> makeLoginScreen(LoginScreenKind kind) override;
    std::optional<std::string> loginOrgOfRun() const override;
    void reloadLoginScreen(ViewController& screen) override;

private:
    const std::shared_ptr<KQRDSDataManager> m_marketData;
    const TradeLoginEnvironment m_tradeLogin;
    const std::shared_ptr<KQRDSRequestProxy> m_requestProxy;
    const std::shared_ptr<VEZProxy> m_legacyProxy;
    std::function<bool()> m_mainWindowVisible;
    std::function<void()> m_showMainWindow;
    std::string m_offeredAccount;
    std::string m_gamesSite;
    std::string m_loginOrg;
    std::string m_apiHost;  // also serves the IP-zone question
    bool m_prepared = false;
};

}  // namespace kq
