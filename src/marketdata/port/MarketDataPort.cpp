#include "marketdata/port/MarketDataPort.h"

#include <stdexcept>
#include <string>

namespace kq {

std::shared_ptr<MarketDataPort> requirePort(std::shared_ptr<MarketDataPort> port, std::string_view who) {
    if (!port) {
        throw std::invalid_argument(std::string(who) + " was made without a market-data port");
    }
    return port;
}

}  // namespace kq
