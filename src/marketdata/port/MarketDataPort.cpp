/*
 * Rejects a null port with std::invalid_argument naming `who`, so a caller that gets a port back
 * can use it unchecked.
 */
#include "marketdata/port/MarketDataPort.h"

#include <stdexcept>
#include <string>

namespace kq {

void throwMadeWithoutPort(std::string_view who) {
    throw std::invalid_argument(std::string(who) + " was made without a market-data port");
}

std::shared_ptr<MarketDataPort> requirePort(std::shared_ptr<MarketDataPort> port, std::string_view who) {
    if (!port) throwMadeWithoutPort(who);
    return port;
}

}  // namespace kq
