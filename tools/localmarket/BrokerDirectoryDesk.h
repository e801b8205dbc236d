#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "localmarket/BrokerSettings.h"

namespace kq::peers {
class HttpTestServer;
}

namespace kq::localmarket {

// The directories the terminal's broker chooser reads, served by the local API: where the CE list lives
// (its version file and "centerCode.json": the local broker and a set of made-up firms), the operator's
// brokerage directory in its three lists, and the IP-zone lookup (always the mainland).
class BrokerDirectoryDesk {
public:
    static constexpr std::string_view kCerefListPath = "/kthapp/user/GetCerefList";
    static constexpr std::string_view kVersionPath = "/localmarket/ceref/version.json";
    static constexpr std::string_view kFilePath = "/localmarket/ceref/centerCode.json";
    static constexpr std::string_view kIpZonePath = "/ParseIpZone";
    // Raised with each change of the list, so that a terminal's cached copy is fetched again.
    static constexpr std::string_view kVersion = "2";
    static constexpr std::string_view kLocalBrokerEnglishName = BrokerSettings::kDefaultNameEn;
    // Made-up firms beside the local broker, enough to page and to search.
    static constexpr size_t kFirmCount = 60;

    explicit BrokerDirectoryDesk(const BrokerSettings& broker) : m_broker(broker) {}

    void addRoutes(peers::HttpTestServer& server) const;

    // The CE list: the local broker first, then `firms` made-up firms with CE numbers and pinyin.
    nlohmann::json centerCode(size_t firms = kFirmCount) const;
    // The file the terminal downloads: the CE list, the token broker's row and the rows of the other IPO
    // editions.
    nlohmann::json directoryFile() const;
    // One page of the brokerage directory (page from 1).
    nlohmann::json brokerageList(int page, int pageSize) const;

private:
    const BrokerSettings& m_broker;
};

}  // namespace kq::localmarket
