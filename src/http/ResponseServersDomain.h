#pragma once

#include "http/Response.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The address book of the HTTP API and, as a reply type, a server-domain list read from a reply. Each getter
// answers the base address (scheme, host, port where there is one; no trailing slash) of one server family
// for the environment of the moment: the test-environment flag is read at every call, nothing is cached.
//
// Schemes, ports and paths are fixed here; the host names are settings of the build (setHosts), never
// literals in code. A family whose host is not configured answers its scheme alone.
class ResponseServersDomain : public Response {
public:
    // The hosts behind the families; a main API host may carry its port ("host:port").
    struct Hosts {
        std::string mainApiHost;
        std::string mainApiTestHost;
        // Where the main host answers plain HTTP; empty: the main host itself.
        std::string mainApiPlainHost;
        std::string newsHost;
        // Served on kNewsTestPort.
        std::string newsTestServer;
        // Both served on kGatePort.
        std::string gateServer;
        std::string gateTestServer;
        // Served on kTradingRingTestPort; production uses the news host.
        std::string tradingRingTestServer;
        std::string webHost;
        std::string webTestHost;
        // Full bases ("https://host:port") that stand for the stock-news family and the H5 news page's host
        // in every environment when set.
        std::string stockNewsBase;
        std::string h5Base;
        // The F10 data server, over HTTPS; unset, the family has no address and falls back to the main plain
        // one.
        std::string f10Host;
    };

    // Family indexes of serverConfig().
    enum ServerFamily : int {
        kFamilyMarketDataList = 0,
        kFamilyNews = 1,
        kFamilyF10 = 2,
        kFamilyGate = 3,
        kFamilyMainSecure = 4,
        kFamilyMainPlain = 6,
        kFamilyTradingRing = 7,
    };

    static constexpr int kNewsTestPort = 89;
    static constexpr int kGatePort = 8200;
    static constexpr int kTradingRingTestPort = 89;
    static constexpr std::string_view kH5NewsPath = "/web/H5News.aspx";
    // User-defaults key of setStaticMainServer().
    static constexpr std::string_view kMainServerDefaultsKey = "mainserver";

    static void setHosts(Hosts hosts);
    static Hosts hosts();

    // The process-wide test-environment flag: false at start; the login screens set it from the bundle
    // configuration.
    static void setTestEnvironment(bool isTest);
    static bool isTestEnvironment();

    // The family's built-in address; nothing for F10 (2) unless its host is set; empty for 5 and above 7.
    static std::optional<std::string> serverConfig(int family);
    static std::string getMainServers();
    static std::string getPriceServers();
    static std::string getF10Servers();
    static std::string getNewsServers();
    static std::string getGGNewsServers();
    static std::string getSearchChannelServers();
    static std::string getH5Servers();
    static std::string getTradingRingServers();
    static std::string getVEZServers();
    static std::string getGateServers();
    // Kept in a process-wide variable and under kMainServerDefaultsKey in the standard user defaults, which
    // are written at once. Nothing reads either back.
    static void setStaticMainServer(std::string server);
    static std::string staticMainServer();
    // True for an http or https address, without user information, whose host is one of the configured
    // hosts: an address a reply hands over is followed only there.
    static bool isOnConfiguredHost(std::string_view url);

    void reinit() override;
    // After the base: the fields from "data" when it is a non-empty dictionary.
    void initWithDic(const nlohmann::json& dic) override;

    const std::optional<std::string>& priceServers() const { return m_fields.priceServers; }
    const std::optional<std::string>& newsServers() const { return m_fields.newsServers; }
    const std::optional<std::string>& f10Servers() const { return m_fields.f10Servers; }
    const std::optional<std::string>& jyqServers() const { return m_fields.jyqServers; }
    const std::optional<std::string>& gateServers() const { return m_fields.gateServers; }
    const std::optional<std::string>& vezServers() const { return m_fields.vezServers; }
    int32_t ggt() const { return m_fields.ggt; }
    const std::optional<std::string>& gameServers() const { return m_fields.gameServers; }
    int32_t showloginPage() const { return m_fields.showloginPage; }
    const std::optional<std::string>& mainServers() const { return m_fields.mainServers; }

private:
    struct Fields {
        std::optional<std::string> priceServers;
        std::optional<std::string> newsServers;
        std::optional<std::string> f10Servers;
        std::optional<std::string> jyqServers;
        std::optional<std::string> gateServers;
        std::optional<std::string> vezServers;
        int32_t ggt = 0;
        std::optional<std::string> gameServers;
        int32_t showloginPage = 0;
        std::optional<std::string> mainServers;
    };
    Fields m_fields;
};

}  // namespace kq
