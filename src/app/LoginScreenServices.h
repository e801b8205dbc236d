#pragma once

#include "features/tradelogin/ui/BrokerLoginViewController.h"
#include "ui/login/KQBaseLoginViewController.h"

#include <functional>
#include <string>

namespace kq {

// The steps every login screen takes from the session objects of the application: the HTTP account log-in,
// the start-up files (downloaded, or those on disk), the ping, the main window, the broker chooser and the
// login window's switch to another organisation, the IP-zone service and the saved-account store.
KQBaseLoginViewController::Services loginScreenServices(std::function<void()> handOverServers,
                                                        std::function<void()> showMainWindow,
                                                        std::string ipZoneBaseUrl);

// Shows the main window through `showMainWindow`, on the trading window after a log-in with a trade account.
std::function<void()> showMainWindowOnTrading(std::function<void()> showMainWindow);

// A broker login's market-data log-ins and its disclaimer.
BrokerLoginViewController::Road brokerLoginRoad();

}  // namespace kq
