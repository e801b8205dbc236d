/*
 * Keeps one process-wide table from tab identifier to page maker, filled by installs and looked up
 * when a tab's page is wanted.
 */
#include "features/trade/ui/TradeLowerTabPages.h"

#include <map>

namespace kq {

namespace {

// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, TradeWindowPartMaker, std::less<>>& lowerTabPageMakers() {
    static std::map<std::string, TradeWindowPartMaker, std::less<>> instance;
    return instance;
}

}  // namespace

void installTradeLowerTabPage(std::string identifier, TradeWindowPartMaker maker) {
    // A second install under the same identifier replaces the first maker.
    lowerTabPageMakers()[std::move(identifier)] = std::move(maker);
}

QWidget* makeTradeLowerTabPage(std::string_view identifier, QWidget* parent,
                               TradeWindowSelection& selection) {
    const auto it = lowerTabPageMakers().find(identifier);
    return it != lowerTabPageMakers().end() && it->second ? it->second(parent, selection) : nullptr;
}

}  // namespace kq
