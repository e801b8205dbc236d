#pragma once

#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kq::test {

// The whole local market on loopback over a data folder of its own, started: null, with `error` set, when its
// settings or its start fail. `adjust` changes the settings read before the market starts.
inline std::unique_ptr<localmarket::LocalMarket> startLocalMarket(
    const std::filesystem::path& dataDir, std::string* error,
    const std::function<void(localmarket::LocalMarketSettings&)>& adjust = {}) {
    auto settings =
        localmarket::LocalMarketSettings::fromCommandLine({"--data-dir", dataDir.string()}, error);
    if (!settings) return nullptr;
    if (adjust) adjust(*settings);
    auto market = std::make_unique<localmarket::LocalMarket>(std::move(*settings));
    if (!market->start(error)) return nullptr;
    return market;
}

}  // namespace kq::test
