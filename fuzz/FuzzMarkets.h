#pragma once

// The markets a fuzz target's pushes need: a push reaches the stock handlers only for a security its market
// holds.

#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>

namespace kq::fuzz {

// A market group holding each (market type, code) as a stock, each market's folder under `root`.
inline std::shared_ptr<CMarketGroup> marketsHolding(const std::filesystem::path& root,
                                                    std::span<const std::pair<char, const char*>> codes) {
    auto group = std::make_shared<CMarketGroup>();
    for (const auto& [type, code] : codes) {
        if (!group->findMarketWithType(type)) {
            group->addMarketWithType(type, (root / std::string(1, type)).string(), std::string(1, type));
        }
        group->findMarketWithType(type)->addToStockCopyFromStock(code, CStock::create());
    }
    return group;
}

}  // namespace kq::fuzz
