// Per-broker answers: price types, limits, refresh period, names and CE numbers, tips, markets, contact
// lines, default watchlist, hidden columns and the icon address.
#include "trade/brokers/TraderTools.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/KQAppConfig.h"
#include "foundation/KQAppConfigReader.h"
#include "foundation/KQReader.h"
#include "foundation/ServerHost.h"
#include "foundation/StringUtils.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "trade/brokers/KQBrokerInstallation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>

namespace kq {

namespace {

struct KeyedName {
    std::string_view code;
    std::string_view key;
};

constexpr std::array<KeyedName, 8> kPriceTypeNames{{
    {"EnhanceLimit", "增强限价盘"}, {"Limit", "限价盘"},   {"Auction", "竞价盘"},      {"MarketPrice", "市价盘"},
    {"AuctionLimit", "竞价限价盘"}, {"StopL", "止损盘"},   {"SpecialLimit", "特别限价盘"}, {"DarkLimit", "暗盘"},
}};
constexpr std::string_view kUnknownPriceTypeKey = "未知盘";

constexpr std::array<KeyedName, 11> kMarketNames{{
    {"HKG", "港股"}, {"CN", "沪深A股"}, {"SHA", "上海A股"}, {"SZA", "深圳A股"}, {"HGT", "沪股通"}, {"SGT", "深股通"},
    {"USA", "美股"}, {"SZB", "深圳B股"}, {"SHB", "上海B股"}, {"XASX", "澳大利亚"}, {"SIN", "新加坡"},
}};

constexpr std::array<std::string_view, 4> kSimulatedMarketKeys{"港股", "上海A股", "深圳A股", "美股"};

constexpr std::string_view kSimulatedNameKey = "模拟交易";
constexpr std::string_view kUnknownBrokerKey = "未知证券";
constexpr std::string_view kPasswordTipKey = "请输入6-15位新密码";
constexpr std::string_view kNoValue = "--";

bool isSimulated(std::string_view org) {
    return !TraderTools::isConfigFromServer(org);
}

// The organisation's record when a document was accepted for it.
std::shared_ptr<JQWTradeConfig> acceptedConfigOf(std::string_view org) {
    auto config = TraderTools::tradeConfigOf(org);
    return config && config->result() == 1 ? config : nullptr;
}

// tips[language key][name] when every step is there and the last is text.
std::string tipOf(const nlohmann::json& tips, std::string_view name) {
    const std::optional<std::string> table = AppSetting::defaultSetting().lanTable();
    if (!table || !tips.is_object()) {
        return {};
    }
    const auto language = tips.find(*table);
    if (language == tips.end() || !language->is_object()) {
        return {};
    }
    const auto text = language->find(std::string(name));
    return text != language->end() && text->is_string() ? text->get<std::string>() : std::string();
}

std::string passwordTip(std::string_view org, std::string_view name) {
    if (!isSimulated(org)) {
        if (const auto config = TraderTools::tradeConfigOf(org)) {
            std::string tip = tipOf(config->PasswordTips(), name);
            if (!tip.empty()) {
                return tip;
            }
        }
    }
    return LocalizedString(kPasswordTipKey);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

std::vector<std::string> listWhenAccepted(std::string_view org,
                                          const std::vector<std::string>& (JQWTradeConfig::*list)() const) {
    const auto config = acceptedConfigOf(org);
    return config ? ((*config).*list)() : std::vector<std::string>();
}

}  // namespace

std::vector<std::string> TraderTools::tradePriceTypeForMarket(std::string_view marketCode, std::string_view org) {
    const std::vector<std::string> fallback{std::string(kDefaultPriceType)};
    if (isSimulated(org)) {
        return fallback;
    }
    const auto config = tradeConfigOf(org);
    if (!config) {
        return fallback;
    }
    const auto found = config->priceType().find(std::string(marketCode));
    if (found == config->priceType().end() || !found->is_array()) {
        return fallback;
    }
    std::vector<std::string> signs;
    for (const auto& sign : *found) {
        // A sign that is no text has no name the ticket could turn back into an order type.
        signs.push_back(sign.is_string() ? sign.get<std::string>() : std::string());
    }
    return signs.empty() ? fallback : signs;
}

std::string TraderTools::p_strSign2strName(std::string_view sign) {
    for (const KeyedName& row : kPriceTypeNames) {
        if (row.code == sign) {
            return LocalizedString(row.key);
        }
    }
    return LocalizedString(kUnknownPriceTypeKey);
}

std::vector<std::string> TraderTools::getTraderPriceTypeTitleArr(int32_t market, std::string_view org) {
    std::vector<std::string> titles{std::string()};
    if (isSimulated(org)) {
        titles.push_back(LocalizedString("限价盘"));
        return titles;
    }
    for (const std::string& sign : tradePriceTypeForMarket(getMarketcodeToemMarket(market), org)) {
        titles.push_back(p_strSign2strName(sign));
    }
    return titles;
}

int32_t TraderTools::tradePriceBuyLimit(std::string_view org) {
    const auto config = isSimulated(org) ? nullptr : tradeConfigOf(org);
    return config ? config->BuyLimit() : 0;
}

int32_t TraderTools::tradePriceSellLimit(std::string_view org) {
    const auto config = isSimulated(org) ? nullptr : tradeConfigOf(org);
    return config ? config->SellLimit() : 0;
}

int32_t TraderTools::SetRefeshTime(std::string_view org) {
    const auto config = isSimulated(org) ? nullptr : tradeConfigOf(org);
    return std::max(kMinimumRefreshSeconds, config ? config->RefeshTime() : 0);
}

std::string TraderTools::getInstitutionNumFromBrokerCeref(std::string_view ceNumber) {
    const KQBrokerInstallation& installation = KQBrokerInstallation::shared();
    for (const auto& [number, org] : installation.ceNumbers()) {
        if (equalsIgnoringCase(number, ceNumber)) {
            return org;
        }
    }
    if (!installation.ceOrgKey().empty() && equalsIgnoringCase(installation.ceOrgKey(), ceNumber)) {
        return installation.ceOrgKey();
    }
    if (const auto appConfig = AppUser::defaultUser().appConfig()) {
        for (const KQBrokerInfo& broker : appConfig->brokerInfo()) {
            if (broker.centerCode() == ceNumber) {
                return broker.org();
            }
        }
    }
    return {};
}

std::string TraderTools::brokerOrgForName(std::string_view name) {
    if (name == LocalizedString(kSimulatedNameKey)) {
        return std::string(kSimulatedOrg);
    }
    if (const auto appConfig = AppUser::defaultUser().appConfig()) {
        for (const KQBrokerInfo& broker : appConfig->brokerInfo()) {
            if (broker.cn_name() == name || broker.cht_name() == name) {
                return broker.org();
            }
        }
    }
    if (AppUser::defaultUser().isLedrinox()) {
        return {};
    }
    return AppUser::defaultUser().org().value_or(std::string());
}

namespace {

struct EnglishBrokerNamesOfRun {
    std::mutex mutex;
    TraderTools::EnglishBrokerNames names;  // guarded by mutex
};

EnglishBrokerNamesOfRun& englishBrokerNamesOfRun() {
    static EnglishBrokerNamesOfRun names;
    return names;
}

std::optional<std::string> englishBrokerName(const std::string& centerCode) {
    if (centerCode.empty() || Bundle::preferredLanguage() != "en") return std::nullopt;
    TraderTools::EnglishBrokerNames names;
    {
        auto& of = englishBrokerNamesOfRun();
        std::lock_guard lock(of.mutex);
        names = of.names;
    }
    auto name = names ? names(centerCode) : std::nullopt;
    if (!name || name->empty() || StringUtils::isIncludeChinese(*name)) return std::nullopt;
    return name;
}

}  // namespace

void TraderTools::setEnglishBrokerNames(EnglishBrokerNames names) {
    auto& of = englishBrokerNamesOfRun();
    std::lock_guard lock(of.mutex);
    of.names = std::move(names);
}

std::string TraderTools::brokerNameForOrg(std::string_view org) {
    if (isSimulated(org)) {
        return LocalizedString(kSimulatedNameKey);
    }
    const std::string fixedName = KQBrokerInstallation::shared().brokerNameKey(org);
    if (!fixedName.empty()) {
        return LocalizedString(fixedName);
    }
    if (const auto appConfig = AppUser::defaultUser().appConfig()) {
        const auto brokers = appConfig->brokerInfoMap();
        const auto found = brokers.find(std::string(org));
        if (found != brokers.end()) {
            if (auto english = englishBrokerName(found->second.centerCode())) return *english;
            return AppSetting::defaultSetting().lang() == AppSetting::kLangTraditionalChinese ? found->second.cht_name()
                                                                                              : found->second.cn_name();
        }
    }
    if (AppUser::defaultUser().isLedrinox()) {
        return LocalizedString(kUnknownBrokerKey);
    }
    return LocalizedString("CFBundleDisplayName", "InfoPlist");
}

namespace {

struct SimulatedServerOfRun {
    std::mutex mutex;
    std::string host;  // guarded by mutex
    int32_t port = 0;  // guarded by mutex
};

SimulatedServerOfRun& simulatedServerOfRun() {
    static SimulatedServerOfRun server;
    return server;
}

}  // namespace

void TraderTools::setSimulatedTradeServer(std::string host, int32_t port) {
    auto& server = simulatedServerOfRun();
    std::lock_guard lock(server.mutex);
    server.host = std::move(host);
    server.port = port;
}

std::vector<std::shared_ptr<ServerHost>> TraderTools::alloc_tradeServers(std::string_view org) {
    std::vector<std::shared_ptr<ServerHost>> servers;
    if (org == kSimulatedOrg) {
        std::string host;
        int32_t port = 0;
        {
            auto& server = simulatedServerOfRun();
            std::lock_guard lock(server.mutex);
            host = server.host;
            port = server.port;
        }
        if (host.empty()) host = KQBrokerInstallation::shared().simulatedTradeHost();
        servers.push_back(
            ServerHost::serverWithHost(host, static_cast<uint16_t>(port > 0 ? port : kSimulatedTradePort)));
    }
    return servers;
}

std::string TraderTools::loginPasswordTipsOfOrg(std::string_view org) {
    return passwordTip(org, "loginPass");
}

std::string TraderTools::passwordTipsOfOrg(std::string_view org) {
    return passwordTip(org, "tradePass");
}

std::string TraderTools::TowTipsOfOrg(std::string_view org) {
    const auto config = isSimulated(org) ? nullptr : tradeConfigOf(org);
    return config ? tipOf(config->TowFATips(), "Tip") : std::string();
}

std::vector<std::string> TraderTools::supportedMarketForOrg(std::string_view org) {
    std::vector<std::string> names{std::string()};
    if (isSimulated(org)) {
        for (const std::string_view key : kSimulatedMarketKeys) {
            names.push_back(LocalizedString(key));
        }
        return names;
    }
    const auto config = tradeConfigOf(org);
    if (config && config->result() == 1) {
        for (const std::string& code : config->MarketCodes()) {
            if (auto name = p_marketCodeTransfer2Str(code)) {
                names.push_back(std::move(*name));
            }
        }
        return names;
    }
    if (config) {
        KQ_LOG_ERROR(fmt::runtime(kMarketsFromBackupMessage), org);
    }
    names.push_back(LocalizedString("港股"));
    return names;
}

std::optional<std::string> TraderTools::p_marketCodeTransfer2Str(std::string_view code) {
    for (const KeyedName& row : kMarketNames) {
        if (row.code == code) {
            return LocalizedString(row.key);
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> TraderTools::companyInfoForOrg(std::string_view org) {
    if (isSimulated(org)) {
        return std::nullopt;
    }
    return companyInfoFromTradeConfigForOrg(org);
}

std::vector<std::string> TraderTools::companyInfoFromTradeConfigForOrg(std::string_view org) {
    const auto config = tradeConfigOf(org);
    const auto info = config ? config->CompanyInfo() : nullptr;
    const uint64_t lang = AppSetting::defaultSetting().lang();
    if (info) {
        if (lang == AppSetting::kLangTraditionalChinese && !info->extra_cht().empty()) {
            return info->extra_cht();
        }
        if (lang == AppSetting::kLangEnglish && !info->extra_en().empty()) {
            return info->extra_en();
        }
        if (!info->extra().empty()) {
            return info->extra();
        }
    }
    const auto valueOr = [](const std::string& value) { return value.empty() ? std::string(kNoValue) : value; };
    return {LocalizedString("客服电话："), info ? valueOr(info->phone()) : std::string(kNoValue),
            LocalizedString("客服邮箱："), info ? valueOr(info->email()) : std::string(kNoValue),
            LocalizedString("公司网址："), info ? valueOr(info->url()) : std::string(kNoValue)};
}

std::string TraderTools::servicePhoneForOrg(std::string_view org) {
    const auto lines = companyInfoForOrg(org);
    return lines && lines->size() >= 2 && !(*lines)[1].empty() ? (*lines)[1] : std::string(kNoValue);
}

std::vector<std::string> TraderTools::defaultFavorStocksForOrg(std::string_view org) {
    std::vector<std::string> stocks =
        isSimulated(org) ? std::vector<std::string>() : listWhenAccepted(org, &JQWTradeConfig::DefaultFavorStocks);
    return stocks.empty() ? std::vector<std::string>{std::string(kDefaultFavorStock)} : stocks;
}

std::vector<std::string> TraderTools::DeleteTodayTradeColumnsForOrg(std::string_view org) {
    return listWhenAccepted(org, &JQWTradeConfig::DeleteTodayTradeColumns);
}

std::vector<std::string> TraderTools::DeleteHistoryTradeColumns(std::string_view org) {
    return listWhenAccepted(org, &JQWTradeConfig::DeleteHistoryTradeColumns);
}

std::vector<std::string> TraderTools::DeleteNewStockBuyColumns(std::string_view org) {
    return listWhenAccepted(org, &JQWTradeConfig::DeleteNewStockBuyColumns);
}

std::optional<std::string> TraderTools::p_imageUrlForOrg(std::string_view org) {
    // The code names a path on the server.
    if (!KQReader::isPlainFileName(org)) {
        return std::nullopt;
    }
    KQAppConfigReader reader;
    reader.readFile();
    if (reader.configServerHost().empty()) {
        return std::nullopt;
    }
    return fmt::format("https://{}/qel_mac/{}/Image/{}.png", reader.configServerHost(), org, org);
}

}  // namespace kq
