#pragma once

#include "foundation/ServerHost.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "marketdata/login/VEZBrokerRelated.h"
#include "marketdata/login/VEZChooseSite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace kq::test {

// The local market in a folder of the test's, and a click-quote client whose real-time site is its
// market-data port. The broker's organisation and first trade account name the account being counted.
struct ClickQuoteMarket {
    std::string org;
    std::string account;
    std::unique_ptr<localmarket::LocalMarket> market;
    std::shared_ptr<VEZChooseSite> sites = VEZChooseSite::create();
    std::shared_ptr<VEZBrokerRelated> broker = VEZBrokerRelated::create(sites);

    void start(const std::filesystem::path& folder) {
        std::string error;
        auto settings =
            localmarket::LocalMarketSettings::fromCommandLine({"--data-dir", folder.string()}, &error);
        ASSERT_TRUE(settings) << error;
        org = settings->broker.org;
        account = settings->broker.account;
        market = std::make_unique<localmarket::LocalMarket>(std::move(*settings));
        ASSERT_TRUE(market->start(&error)) << error;
        const auto site = ServerHost::serverWithHost("127.0.0.1", market->marketDataPort());
        sites->setBestRealSite(site);
        sites->setRealSites({site});
        broker->setReplyWait(5);
    }
    void stop() {
        broker->disconnectServer();
        if (market) market->stop();
    }
};

}  // namespace kq::test
