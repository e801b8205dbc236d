#pragma once

#include "foundation/CvDataModel.h"
#include "foundation/JQWCompanyInfo.h"
#include "foundation/JQWExtra.h"
#include "foundation/JQWIPOInfo.h"
#include "foundation/JQWPermissionSwitch.h"
#include "foundation/MarketServiceSwitch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

class KQConfigDownload;
class ServerHost;

// One broker's trade configuration: its trade servers, contact details, web pages, markets, price types,
// limits, tips, hidden columns and switches, as the configuration server serves them for the environment
// the user runs in. The login views fetch one per organisation and store the accepted record in the user
// record, where every per-broker rule reads it.
//
// A document is accepted only when its "m_result" is 1 and its "data"."Env" is the user's trade_env.
// Production and release builds (trade_env 2 and up) back up every accepted document and fall back to the
// backup when the fetch fails or is rejected; test builds (1) never touch the backup, so a tester always
// sees what the server says.
//
// A record is filled at most once, on the main thread, before it is stored; afterwards it is only read.
class JQWTradeConfig : public std::enable_shared_from_this<JQWTradeConfig> {
public:
    using Completion = std::function<void(bool accepted)>;
    using Servers = std::vector<std::shared_ptr<ServerHost>>;

    static constexpr std::string_view kEnvMismatchMessage = "交易：服务端配置环境和本地配置环境不一致";

    JQWTradeConfig();
    ~JQWTradeConfig();

    // Fetches the organisation's document and reads it, or the backup where the environment keeps one.
    // Returns at once; `completion` runs exactly once, queued on the main queue, with whether a document was
    // accepted. A record that is gone by then reports NO. The record must be owned by a shared_ptr.
    void requestSiteFromServerForOrg(std::string org, Completion completion);
    // Checks one document and, when it is accepted, replaces every field with its content.
    bool readFromDic(const std::optional<nlohmann::json>& dic);

    // The fetcher, made on first use.
    std::shared_ptr<KQConfigDownload> download();

    const std::string& org() const { return m_org; }
    void setOrg(std::string value) { m_org = std::move(value); }
    // 1 once a document was accepted, 0 before.
    int16_t result() const { return m_result; }
    void setResult(int16_t value) { m_result = value; }

    std::shared_ptr<CvDataModel> Update() const { return m_Update; }
    void setUpdate(std::shared_ptr<CvDataModel> value) { m_Update = std::move(value); }
    // In display order.
    const Servers& CMS_Servers() const { return m_CMS_Servers; }
    void setCMS_Servers(Servers value) { m_CMS_Servers = std::move(value); }
    std::shared_ptr<JQWCompanyInfo> CompanyInfo() const { return m_CompanyInfo; }
    void setCompanyInfo(std::shared_ptr<JQWCompanyInfo> value) { m_CompanyInfo = std::move(value); }
    // Seconds.
    int32_t RefeshTime() const { return m_RefeshTime; }
    void setRefeshTime(int32_t value) { m_RefeshTime = value; }
    // Price steps.
    int32_t BuyLimit() const { return m_BuyLimit; }
    void setBuyLimit(int32_t value) { m_BuyLimit = value; }
    int32_t SellLimit() const { return m_SellLimit; }
    void setSellLimit(int32_t value) { m_SellLimit = value; }
    std::shared_ptr<JQWIPOInfo> ipoInfo() const { return m_ipoInfo; }
    void setIpoInfo(std::shared_ptr<JQWIPOInfo> value) { m_ipoInfo = std::move(value); }
    std::shared_ptr<JQWPermissionSwitch> permission() const { return m_permission; }
    void setPermission(std::shared_ptr<JQWPermissionSwitch> value) { m_permission = std::move(value); }
    std::shared_ptr<MarketServiceSwitch> marketService() const { return m_marketService; }
    void setMarketService(std::shared_ptr<MarketServiceSwitch> value) { m_marketService = std::move(value); }
    std::shared_ptr<JQWExtra> Extra() const { return m_Extra; }
    void setExtra(std::shared_ptr<JQWExtra> value) { m_Extra = std::move(value); }
    const std::vector<std::string>& MarketCodes() const { return m_MarketCodes; }
    void setMarketCodes(std::vector<std::string> value) { m_MarketCodes = std::move(value); }
    const std::vector<std::string>& VEZAddMarket() const { return m_VEZAddMarket; }
    void setVEZAddMarket(std::vector<std::string> value) { m_VEZAddMarket = std::move(value); }
    // Market code → list of price-type signs, as served (an object; empty when absent).
    const nlohmann::json& priceType() const { return m_priceType; }
    void setPriceType(nlohmann::json value) { m_priceType = std::move(value); }
    // Language key → {"loginPass", "tradePass"}, as served.
    const nlohmann::json& PasswordTips() const { return m_PasswordTips; }
    void setPasswordTips(nlohmann::json value) { m_PasswordTips = std::move(value); }
    // Language key → {"Tip"}, as served.
    const nlohmann::json& TowFATips() const { return m_TowFATips; }
    void setTowFATips(nlohmann::json value) { m_TowFATips = std::move(value); }
    const std::vector<std::string>& DefaultFavorStocks() const { return m_DefaultFavorStocks; }
    void setDefaultFavorStocks(std::vector<std::string> value) { m_DefaultFavorStocks = std::move(value); }
    const std::vector<std::string>& DeleteTodayTradeColumns() const { return m_DeleteTodayTradeColumns; }
    void setDeleteTodayTradeColumns(std::vector<std::string> value) { m_DeleteTodayTradeColumns = std::move(value); }
    const std::vector<std::string>& DeleteHistoryTradeColumns() const { return m_DeleteHistoryTradeColumns; }
    void setDeleteHistoryTradeColumns(std::vector<std::string> value) {
        m_DeleteHistoryTradeColumns = std::move(value);
    }
    const std::vector<std::string>& DeleteNewStockBuyColumns() const { return m_DeleteNewStockBuyColumns; }
    void setDeleteNewStockBuyColumns(std::vector<std::string> value) {
        m_DeleteNewStockBuyColumns = std::move(value);
    }

    // The server entries of a "CMS_Servers" array, in order. An entry whose port lies outside 1..65535 is
    // left out and logged: taken as a 16-bit number it would name some other port of the same host.
    static Servers serversFromArray(const nlohmann::json& array);

private:
    std::string m_org;
    std::shared_ptr<KQConfigDownload> m_download;
    int16_t m_result = 0;
    std::shared_ptr<CvDataModel> m_Update;
    Servers m_CMS_Servers;
    std::shared_ptr<JQWCompanyInfo> m_CompanyInfo;
    int32_t m_RefeshTime = 0;
    int32_t m_BuyLimit = 0;
    int32_t m_SellLimit = 0;
    std::shared_ptr<JQWIPOInfo> m_ipoInfo;
    std::shared_ptr<JQWPermissionSwitch> m_permission;
    std::shared_ptr<MarketServiceSwitch> m_marketService;
    std::shared_ptr<JQWExtra> m_Extra;
    std::vector<std::string> m_MarketCodes;
    std::vector<std::string> m_VEZAddMarket;
    nlohmann::json m_priceType = nlohmann::json::object();
    nlohmann::json m_PasswordTips = nlohmann::json::object();
    nlohmann::json m_TowFATips = nlohmann::json::object();
    std::vector<std::string> m_DefaultFavorStocks;
    std::vector<std::string> m_DeleteTodayTradeColumns;
    std::vector<std::string> m_DeleteHistoryTradeColumns;
    std::vector<std::string> m_DeleteNewStockBuyColumns;
};

}  // namespace kq
