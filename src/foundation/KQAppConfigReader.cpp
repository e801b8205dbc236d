#include "foundation/KQAppConfigReader.h"

#include "foundation/FileManager.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <filesystem>
#include <mutex>

namespace kq {

namespace {

KQAppConfigReader::StringMap stringMap(const PlistValue& dictionary) {
    KQAppConfigReader::StringMap out;
    for (const auto& [key, value] : dictionary.entries()) {
        if (value.isString()) {
            out.emplace(key, value.asString());
        }
    }
    return out;
}

KQAppConfigReader::TestServerHost testServer(const PlistValue& list, std::string_view hostKey,
                                             std::string_view portKey) {
    KQAppConfigReader::TestServerHost server;
    server.host = list.get(hostKey).asString();
    // The list may hold any integer or its text; the endpoint keeps the low 16 bits, as the port field does.
    server.port = static_cast<uint16_t>(list.get(portKey).asInt64());
    return server;
}

// Set once at start from the run's settings, read by readers on any thread.
std::mutex g_hostOfRunMutex;
std::string g_hostOfRun;
KQAppConfigReader::StringMap g_configUrlsOfRun;
KQAppConfigReader::StringMap g_stockMasterUrlsOfRun;
std::string g_editionOfRun;

std::string configServerHostOfRun() {
    std::lock_guard lock(g_hostOfRunMutex);
    return g_hostOfRun;
}

std::string editionOfRun() {
    std::lock_guard lock(g_hostOfRunMutex);
    return g_editionOfRun;
}

void takeAddressesOfRun(KQAppConfigReader::StringMap& configUrls,
                        KQAppConfigReader::StringMap& stockMasterUrls) {
    std::lock_guard lock(g_hostOfRunMutex);
    for (const auto& [org, url] : g_configUrlsOfRun) {
        configUrls[org] = url;
    }
    for (const auto& [org, url] : g_stockMasterUrlsOfRun) {
        stockMasterUrls[org] = url;
    }
}

}  // namespace

void KQAppConfigReader::setAddressesOfRun(StringMap configUrls, StringMap stockMasterUrls) {
    std::lock_guard lock(g_hostOfRunMutex);
    g_configUrlsOfRun = std::move(configUrls);
    g_stockMasterUrlsOfRun = std::move(stockMasterUrls);
}

void KQAppConfigReader::setEditionOfRun(std::string org) {
    std::lock_guard lock(g_hostOfRunMutex);
    g_editionOfRun = std::move(org);
}

void KQAppConfigReader::setConfigServerHostOfRun(std::string host) {
    std::lock_guard lock(g_hostOfRunMutex);
    g_hostOfRun = std::move(host);
}

bool KQAppConfigReader::readFile() {
    PlistValue list;
    if (const auto path = Bundle::pathForResource(kResourceName, kResourceType)) {
        Error error;
        if (auto read = PropertyList::readFile(*path, &error)) {
            list = std::move(*read);
        } else {
            KQ_LOG_WARN("{} unreadable: {}", path->string(), error.description);
        }
    }
    // A list that is missing or no dictionary answers every look-up with null, hence the empty defaults.
    m_ledrinox = list.get(kKeyLedrinox).asBool();
    m_org = list.get(kKeyOrg).asString();
    if (std::string org = editionOfRun(); !org.empty()) {
        m_ledrinox = false;
        m_org = std::move(org);
    }
    m_config_url = stringMap(list.get(kKeyConfigUrl));
    m_macAppStoreAccount = stringMap(list.get(kKeyMacAppStoreAccount));
    m_overSea = list.get(kKeyOverSea).asBool();

    m_tradeServerHost = testServer(list, kKeyTradeServerHost, kKeyTradeServerPort);
    m_tradeServerHost.serverName = std::string(kTradeServerName);
    m_tradeServerHost.key = std::string(kTradeServerKey);

    m_VEZServerHost = testServer(list, kKeyVEZServerHost, kKeyVEZServerPort);
    m_VEZServerHost.serverName =
        fmt::format("{}({}:{})", kVEZServerName, m_VEZServerHost.host, m_VEZServerHost.port);
    m_VEZServerHost.key = std::string(kVEZServerKey);

    m_uat = !list.get(kKeyOnline).asBool();
    m_test = list.get(kKeyTest).asBool();
    m_showCheckForUpdates = list.get(kKeyShowCheckForUpdates).asBool();
    m_trade_env = static_cast<int16_t>(list.get(kKeyTradeEnv).get(kKeyTradeEnvEnv).asInt64());
    m_broker_stock_master_url = stringMap(list.get(kKeyBrokerStockMasterUrl));
    m_configServerHost = list.get(kKeyConfigServerHost).asString();
    if (std::string host = configServerHostOfRun(); !host.empty()) {
        m_configServerHost = std::move(host);
    }
    takeAddressesOfRun(m_config_url, m_broker_stock_master_url);
    return true;
}

void KQAppConfigReader::downloadTradeModeWithOrg(const std::optional<std::string>& org,
                                                 Completion completion) const {
    downloadWithOrg(org, m_config_url, std::nullopt, std::move(completion));
}

void KQAppConfigReader::downloadStockMasterWithOrg(const std::optional<std::string>& org,
                                                   Completion completion) const {
    downloadWithOrg(org, m_broker_stock_master_url, std::string(kStockMasterFileName), std::move(completion));
}

void KQAppConfigReader::downloadWithOrg(const std::optional<std::string>& org, const StringMap& urls,
                                        std::optional<std::string> fileName, Completion completion) const {
    if (!org || org->empty()) {
        return;
    }
    const auto url = urls.find(*org);
    if (url == urls.end()) {
        return;
    }
    // Organisation codes also arrive in server documents; one that is no plain name would leave binPath.
    if (!isPlainFileName(*org)) {
        KQ_LOG_WARN("download skipped: organisation \"{}\" is not a plain folder name", *org);
        return;
    }
    if (!fileName) {
        // The address is the operator's, the folder is ours: only its last plain component names the file.
        // Without one the download names the file itself, by the same rule.
        if (auto fromUrl = fileNameFromURL(url->second)) {
            fileName = lastComponent(*fromUrl);
        }
    }
    const std::string folder = (std::filesystem::path(FileManager::binPath()) / *org).string();
    downloadFilesWithURL(url->second, folder, std::move(fileName), std::move(completion));
}

}  // namespace kq
