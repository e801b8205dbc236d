#pragma once

#include "features/navigation/ui/VQSepcialtyTabViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

class MarketDataPort;

// The specialty screen's broker pages, "券商追踪" and "经纪搜索", and the hooks by which a seat clicked in
// the broker queue lands on them with its broker, seat and stock filled in.
void addBrokerTrackingScreens(VQSepcialtyTabViewController::Environment& environment,
                              std::shared_ptr<MarketDataPort> port,
                              std::function<void(const std::string& code)> openStock);

// The trade-ticks card's opener of today's top-ten brokers of its stock, as a modal panel.
std::function<void(const std::string& code)> makeBrokerTopTenOpener(std::shared_ptr<MarketDataPort> port);

}  // namespace kq
