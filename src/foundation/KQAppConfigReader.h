#pragma once

#include "foundation/KQReader.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// Reads the build's own configuration, the "AppConfiguration" property list among the resources: which
// edition this is, which organisation and environment it belongs to, which test servers it offers, and
// where each organisation's trade-mode file and stock master are downloaded from.
//
// A reader holds what readFile() put in it; it never reads again on its own. Downloads outlive it.
class KQAppConfigReader : public KQReader {
public:
    using StringMap = std::map<std::string, std::string>;

    // A test server as the configuration names it. The market-data and trade layers make their endpoint
    // records from it; those live above this library.
    struct TestServerHost {
        std::string key;
        std::string host;
        uint16_t port = 0;
        std::string serverName;

        friend bool operator==(const TestServerHost&, const TestServerHost&) = default;
    };

    static constexpr std::string_view kResourceName = "AppConfiguration";
    static constexpr std::string_view kResourceType = "plist";

    // Keys of the property list.
    static constexpr std::string_view kKeyLedrinox = "公版";
    static constexpr std::string_view kKeyOrg = "org";
    static constexpr std::string_view kKeyConfigUrl = "config_url";
    static constexpr std::string_view kKeyMacAppStoreAccount = "MacAppStoreAccount";
    static constexpr std::string_view kKeyOverSea = "海外";
    static constexpr std::string_view kKeyTradeServerHost = "TradeServerHost";
    static constexpr std::string_view kKeyTradeServerPort = "TradeServerPort";
    static constexpr std::string_view kKeyVEZServerHost = "VEZServerHost";
    static constexpr std::string_view kKeyVEZServerPort = "VEZServerPort";
    static constexpr std::string_view kKeyOnline = "线上";
    static constexpr std::string_view kKeyTest = "外测包";
    static constexpr std::string_view kKeyShowCheckForUpdates = "ShowCheckForUpdates";
    static constexpr std::string_view kKeyTradeEnv = "trade_env";
    static constexpr std::string_view kKeyTradeEnvEnv = "env";
    static constexpr std::string_view kKeyBrokerStockMasterUrl = "broker_stock_master_url";
    // host[:port] of the configuration server that serves the per-organisation documents.
    static constexpr std::string_view kKeyConfigServerHost = "ConfigServerHost";

    static constexpr std::string_view kTradeServerName = "测试服务器";
    static constexpr std::string_view kTradeServerKey = "uat_cms+";
    static constexpr std::string_view kVEZServerName = "uat服务器";
    static constexpr std::string_view kVEZServerKey = "uat_vez";
    static constexpr std::string_view kStockMasterFileName = "stock_master.csv";

    // trade_env values.
    static constexpr int16_t kTradeEnvTest = 1;
    static constexpr int16_t kTradeEnvProduction = 2;
    static constexpr int16_t kTradeEnvRelease = 3;

    // Fills every property from the resource. A missing or unreadable list leaves texts and maps empty,
    // flags NO (so isUat() YES) and numbers 0. Always true.
    bool readFile();

    // Fetch the organisation's trade-mode file into binPath/<org> under the last component of its address,
    // and its stock master there as "stock_master.csv". Without an organisation, an address for it, or when
    // the organisation is not one plain folder name, nothing happens and the completion never runs.
    // Otherwise the completion runs on the main queue with the download's failure, or nothing.
    void downloadTradeModeWithOrg(const std::optional<std::string>& org, Completion completion) const;
    void downloadStockMasterWithOrg(const std::optional<std::string>& org, Completion completion) const;

    const std::string& org() const { return m_org; }
    void setOrg(std::string value) { m_org = std::move(value); }
    // The multi-broker public edition.
    bool isLedrinox() const { return m_ledrinox; }
    void setLedrinox(bool value) { m_ledrinox = value; }
    // Organisation code → trade-mode file address.
    const StringMap& config_url() const { return m_config_url; }
    void setConfig_url(StringMap value) { m_config_url = std::move(value); }
    // Organisation code → stock-master address.
    const StringMap& broker_stock_master_url() const { return m_broker_stock_master_url; }
    void setBroker_stock_master_url(StringMap value) { m_broker_stock_master_url = std::move(value); }
    // Organisation code → store account.
    const StringMap& macAppStoreAccount() const { return m_macAppStoreAccount; }
    void setMacAppStoreAccount(StringMap value) { m_macAppStoreAccount = std::move(value); }
    const TestServerHost& tradeServerHost() const { return m_tradeServerHost; }
    void setTradeServerHost(TestServerHost value) { m_tradeServerHost = std::move(value); }
    const TestServerHost& VEZServerHost() const { return m_VEZServerHost; }
    void setVEZServerHost(TestServerHost value) { m_VEZServerHost = std::move(value); }
    // The build runs against the test environment.
    bool isUat() const { return m_uat; }
    void setUat(bool value) { m_uat = value; }
    // 1 test, 2 production, 3 release; 0 when the list names none.
    int16_t trade_env() const { return m_trade_env; }
    void setTrade_env(int16_t value) { m_trade_env = value; }
    bool overSea() const { return m_overSea; }
    void setOverSea(bool value) { m_overSea = value; }
    // A build for outside testers.
    bool test() const { return m_test; }
    void setTest(bool value) { m_test = value; }
    bool showCheckForUpdates() const { return m_showCheckForUpdates; }
    void setShowCheckForUpdates(bool value) { m_showCheckForUpdates = value; }
    const std::string& configServerHost() const { return m_configServerHost; }
    void setConfigServerHost(std::string value) { m_configServerHost = std::move(value); }
    // A configuration host that every later readFile() takes in place of the list's, for this process (the
    // local run's settings name one); empty: the list's again.
    static void setConfigServerHostOfRun(std::string host);
    // Trade-mode and stock-master addresses that every later readFile() takes over the list's, organisation
    // by organisation, for this process (the local run's settings name them); empty maps: the list's alone.
    static void setAddressesOfRun(StringMap configUrls, StringMap stockMasterUrls);
    // A broker's own edition that every later readFile() takes over the list's edition: not the public
    // edition, of organisation `org` (the local run's settings may name one); empty: the list's again.
    static void setEditionOfRun(std::string org);

private:
    // `fileName` nothing: the last component of the address.
    void downloadWithOrg(const std::optional<std::string>& org, const StringMap& urls,
                         std::optional<std::string> fileName, Completion completion) const;

    std::string m_org;
    bool m_ledrinox = false;
    StringMap m_config_url;
    StringMap m_broker_stock_master_url;
    StringMap m_macAppStoreAccount;
    TestServerHost m_tradeServerHost;
    TestServerHost m_VEZServerHost;
    bool m_uat = false;
    int16_t m_trade_env = 0;
    bool m_overSea = false;
    bool m_test = false;
    bool m_showCheckForUpdates = false;
    std::string m_configServerHost;
};

}  // namespace kq
