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

// A local broker whose names are longer than any header or row the screens give a broker's name.
struct LongBrokerNames {
    static constexpr const char* kChinese = "本地演示券商国际金融控股集团有限公司香港分公司";
    static constexpr const char* kEnglish = "Local Demonstration Brokerage International Holdings Limited";

    static void apply(localmarket::LocalMarketSettings& settings) {
        settings.broker.name = settings.broker.nameHant = kChinese;
        settings.broker.nameEn = kEnglish;
    }
};

}  // namespace kq::test
