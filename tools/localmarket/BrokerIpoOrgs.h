#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "localmarket/BrokerSettings.h"
#include "peers/TradeXml.h"

#include <nlohmann/json.hpp>

namespace kq::peers {
class HttpTestServer;
}

namespace kq::localmarket {

class BrokerDesk;

// The local broker's demo organisations whose IPO apply forms differ (the `ipoOrgs` of its settings): their
// rows among the supported brokers and in the directory, their trade configurations (the broker's own, asking
// for their own apply form), and the fields their offer rows and details carry beyond the broker's own.
class BrokerIpoOrgs {
public:
    BrokerIpoOrgs() = delete;

    // The broker's own organisation keeps the common form; every demo organisation asks for its own.
    static int applyViewType(std::string_view org, const BrokerSettings& settings);
    static nlohmann::json supportedBrokers(const BrokerSettings& settings);
    static nlohmann::json directoryRows(const BrokerSettings& settings);
    static void addRoutes(peers::HttpTestServer& server, const BrokerDesk& desk);

    // `row` is offer number `offer` (in the desk's order: financed, cash only, not online, refused, past its
    // cut-off) as the broker's own organisation sends it; `pagesBase` is the local API's address.
    static void adaptOfferRow(std::string_view org, size_t offer, const std::string& pagesBase,
                              peers::TradeXmlElement& row);
    // Whether the organisation's list of offers keeps the ones past their online cut-off.
    static bool listsClosedOffers(std::string_view org) { return org == "WUE"; }
    // The detail's row (with its tier lists) for the organisation.
    static void adaptDetail(std::string_view org, peers::TradeXmlElement& row);
};

}  // namespace kq::localmarket
