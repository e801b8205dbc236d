#include "features/trade/ui/TradeLoginOpener.h"

namespace kq {

namespace {

TradeLoginOpener& installedLoginOpener() {
    static TradeLoginOpener opener;
    return opener;
}

}  // namespace

void installTradeLoginOpener(TradeLoginOpener opener) {
    installedLoginOpener() = std::move(opener);
}

bool openTradeLogin(const std::string& org) {
    // A copy: the panel runs modally, and the opener may be replaced meanwhile.
    const TradeLoginOpener opener = installedLoginOpener();
    if (!opener) return false;
    opener(org);
    return true;
}

}  // namespace kq
