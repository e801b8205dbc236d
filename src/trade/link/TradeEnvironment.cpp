#include "trade/link/TradeEnvironment.h"

#include <stdexcept>
#include <string>

namespace kq {

const TradeEnvironment& TradeEnvironment::require(std::string_view who) const {
    const char* missing = !sessions        ? "its trade sessions"
                          : !confirmations ? "its order confirmations"
                                           : nullptr;
    if (missing) throw std::invalid_argument(std::string(who) + " made without " + missing);
    return *this;
}

const TradeLoginEnvironment& TradeLoginEnvironment::require(std::string_view who) const {
    const char* missing = !sessions           ? "its trade sessions"
                          : !accounts         ? "its saved trade accounts"
                          : !loginPanels      ? "its password panels"
                          : !differencePanels ? "its brokers' difference panels"
                          : !user             ? "its signed-in user"
                          : !setting          ? "its settings"
                                              : nullptr;
    if (missing) throw std::invalid_argument(std::string(who) + " made without " + missing);
    return *this;
}

}  // namespace kq
