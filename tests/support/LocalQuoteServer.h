#pragma once

#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {

// The reference files of `universe` written to `root` for today's day session, as the local market serves
// them. False, with `error` set, when they cannot be written.
inline bool writeSessionDataRoot(const localmarket::SecurityUniverse& universe,
                                 const std::filesystem::path& root, std::string* error) {
    const localmarket::MarketHours hours(localmarket::MarketHours::Mode::Session);
    return localmarket::DataRootWriter::write(universe, root, error,
                                              hours.today(localmarket::SecurityUniverse::Exchange::HongKong));
}

// The local market's market-data server alone, on a free loopback port: the demo account (demo/demo1234), the
// reference files of `universe` written to `root` and its quotes moving in the day session. `universe` must
// outlive the server. Null, with `error` set, when the files or the start fail.
inline std::unique_ptr<localmarket::MarketDataServer> startQuoteServer(
    const localmarket::SecurityUniverse& universe, const std::filesystem::path& root, std::string* error) {
    if (!writeSessionDataRoot(universe, root, error)) {
        return nullptr;
    }
    const auto hours =
        std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
    auto server = std::make_unique<localmarket::MarketDataServer>(
        localmarket::DemoAccounts::parse("demo:demo1234"), root);
    server->attachQuoteDesk(std::make_shared<localmarket::QuoteDesk>(universe, 7, 20.0, hours));
    if (!server->start(0, error)) {
        return nullptr;
    }
    return server;
}

// A channel request the server heard: on which connection, for which code and channel, opening or closing.
struct HeardChannel {
    localmarket::MarketDataServer::ConnectionId connection;
    std::string code;
    int16_t channel = 0;
    bool open = false;
};

// Every channel request the server kept, in arrival order (the server must keep frames: its peer's logging):
// the per-security form, the market-wide tick feed's, which names its market letter as the code, and the
// news channel's, which names none.
inline std::vector<HeardChannel> heardChannels(localmarket::MarketDataServer& server) {
    using Channel = RDSREQUEST_ITEM_CHANNELRequest;
    std::vector<HeardChannel> heard;
    for (const auto& frame : server.peer().frames()) {
        if (frame.type == Channel::kTypeItemChannel) {
            heard.push_back({frame.connection, std::string(reinterpret_cast<const char*>(frame.body.data())),
                             static_cast<int16_t>(frame.body.at(12) | (frame.body.at(13) << 8)),
                             frame.body.at(11) == Channel::kActionOpen});
        } else if (frame.type == Channel::kTypeMarketChannel) {
            heard.push_back({frame.connection, std::string(1, static_cast<char>(frame.body.at(0))),
                             static_cast<int16_t>(frame.body.at(2) | (frame.body.at(3) << 8)),
                             frame.body.at(1) == Channel::kActionOpen});
        } else if (frame.type == Channel::kTypeNewsChannel) {
            // The news channel's frame holds its action alone.
            heard.push_back({frame.connection, std::string(), static_cast<int16_t>(Channel::kChannelNews),
                             frame.body.at(0) == Channel::kActionOpen});
        }
    }
    return heard;
}

}  // namespace kq::test
