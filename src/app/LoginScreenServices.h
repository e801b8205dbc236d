#pragma once

#include "features/tradelogin/ui/BrokerLoginViewController.h"
#include "ui/login/KQBaseLoginViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class KQRDSDataManager;
class KQRDSRequestProxy;
class KQBrokerDifferencePresenter;

// The AppLinks entries of the login-statistics pages: the public edition's and the brokers' editions'.
inline constexpr std::string_view kLoginStatisticsPageLink = "loginStatisticsPage";
inline constexpr std::string_view kBrokerLoginStatisticsPageLink = "brokerLoginStatisticsPage";

// Requests a login-statistics page off the main thread and drops its answer; only a web address is asked.
void requestStatisticsPage(const std::string& address);

// The steps every login screen takes from the session objects of the application and the market-data service
// `marketData`: the market-data settings of `configuration` with the flags they set, the site file's download
// and reading into the site chooser (or the test environment's fixed servers) and its speed test, the HTTP
// account log-in, the start-up files (downloaded, or those on disk), the ping (on `requestProxy`'s link;
// none: no ping), the main window, the broker chooser (over `differencePanels`, the brokers' difference
// panels of the trade log-in the shell's owner made) and the login window's switch to another organisation,
// the IP-zone service and the saved-account store.
KQBaseLoginViewController::Services loginScreenServices(
    const std::shared_ptr<KQRDSDataManager>& marketData,
    std::shared_ptr<KQBrokerDifferencePresenter> differencePanels,
    std::shared_ptr<KQRDSRequestProxy> requestProxy, std::function<void()> handOverServers,
    std::function<void()> showMainWindow, std::string ipZoneBaseUrl,
    std::optional<KQBaseLoginViewController::ServerConfiguration> configuration);

// The market-data settings of the application configuration the delegate read at start, or of a fresh read
// of it when there is no delegate.
KQBaseLoginViewController::ServerConfiguration serverConfigurationOfRun();

// Shows the main window through `showMainWindow`, on the trading window after a log-in with a trade account.
std::function<void()> showMainWindowOnTrading(std::function<void()> showMainWindow);

// A broker login's market-data log-ins and its disclaimer.
BrokerLoginViewController::Road brokerLoginRoad();

}  // namespace kq
