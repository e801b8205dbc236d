/*
 * Fetches one organisation's trade configuration and turns the accepted document into typed
 * fields. A request passes the organisation to the fetcher together with a check callback; that
 * callback is readFromDic, whose answer tells the fetcher whether the document counts as accepted.
 * The checks on result and environment come before the first assignment, so a refused document
 * leaves the record as it was. No lock guards the fields or the lazily made fetcher, so calls have
 * to stay on one thread.
 */
#include "foundation/JQWTradeConfig.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/JQWConfigValue.h"
#include "foundation/KQConfigDownload.h"
#include "foundation/ServerHost.h"
#include "platform/Log.h"

namespace kq {

namespace {

using V = JQWConfigValue;

constexpr int64_t kLowestServerPort = 1;
constexpr int64_t kHighestServerPort = 65535;

}  // namespace

JQWTradeConfig::JQWTradeConfig() = default;
JQWTradeConfig::~JQWTradeConfig() = default;

std::shared_ptr<KQConfigDownload> JQWTradeConfig::download() {
    if (!m_download) {
        m_download = std::make_shared<KQConfigDownload>();
    }
    return m_download;
}

void JQWTradeConfig::requestSiteFromServerForOrg(std::string org, Completion completion) {
    // Copied first, because the argument is moved into the fetcher two lines below.
    m_org = org;
    const std::shared_ptr<KQConfigDownload> fetcher = download();
    fetcher->setOrg(std::move(org));
    // The record owns the fetcher, so a callback holding the record strongly could keep both alive
    // in a cycle. With the weak pointer a record released during the fetch is simply gone, and the
    // check answers false.
    std::weak_ptr<JQWTradeConfig> weakSelf = weak_from_this();
    fetcher->requestCheckedWithCompletion(
        [weakSelf](const std::optional<nlohmann::json>& document) {
            const std::shared_ptr<JQWTradeConfig> self = weakSelf.lock();
            return self && self->readFromDic(document);
        },
        std::move(completion));
}

JQWTradeConfig::Servers JQWTradeConfig::serversFromArray(const nlohmann::json& array) {
    Servers servers;
    if (!array.is_array()) {
        return servers;
    }
    for (const auto& entry : array) {
        const std::string host = V::text(V::member(entry, "ServerIP"));
        // Read at 64 bits so that the range test sees the number as served. Narrowed first, 65616
        // would become 80 and pass.
        const int64_t port = V::integer(V::member(entry, "ServerPort"));
        if (port < kLowestServerPort || port > kHighestServerPort) {
            KQ_LOG_WARN("trade configuration: server \"{}\" at {} left out, port {} out of range",
                        V::text(V::member(entry, "ServerName")), ServerHost::maskedHost(host), port);
            // Only this entry is dropped; the remaining servers keep their order.
            continue;
        }
        auto server = ServerHost::serverWithHost(host, static_cast<uint16_t>(port));
        server->setServerName(V::text(V::member(entry, "ServerName")));
        server->setCht_name(V::text(V::member(entry, "cht_name")));
        server->setEn_name(V::text(V::member(entry, "en_name")));
        server->setKey(V::text(V::member(entry, "Key")));
        servers.push_back(std::move(server));
    }
    return servers;
}

bool JQWTradeConfig::readFromDic(const std::optional<nlohmann::json>& dic) {
    // A missing document is tested first, since the second half dereferences it. The fetcher's
    // callback passes its optional straight through, so a fetch without a document ends here as a
    // refusal.
    if (!dic || V::integer(V::member(*dic, "m_result")) != 1) {
        return false;
    }
    const nlohmann::json& data = V::member(*dic, "data");
    // Compared whole: a value that only matches in its low 16 bits is still another environment's.
    if (V::integer(V::member(data, "Env")) != AppUser::defaultUser().trade_env()) {
        KQ_LOG_ERROR("{}", kEnvMismatchMessage);
        return false;
    }

    // From here on nothing is refused: each field is overwritten, whether or not the document has
    // its key. The organisation is not among them; it comes from the request or from setOrg.
    m_result = 1;
    m_Update = std::make_shared<CvDataModel>(V::object(V::member(data, "Update")));
    m_CMS_Servers = serversFromArray(V::member(data, "CMS_Servers"));
    m_CompanyInfo = std::make_shared<JQWCompanyInfo>(V::member(data, "CompanyInfo"));
    // Two separate sections of the document feed this one object.
    m_marketService = MarketServiceSwitch::initWithDic1(V::member(data, "overSea"), V::member(data, "mainLand"));
    m_RefeshTime = V::integerOf<int32_t>(V::member(data, "RefeshTime"));
    m_BuyLimit = V::integerOf<int32_t>(V::member(data, "BuyLimit"));
    m_SellLimit = V::integerOf<int32_t>(V::member(data, "SellLimit"));
    m_MarketCodes = V::texts(V::member(data, "MarketCodes"));
    m_VEZAddMarket = V::texts(V::member(data, "VEZAddMarket"));
    m_PasswordTips = V::object(V::member(data, "PasswordTips"));
    m_TowFATips = V::object(V::member(data, "TowFATips"));
    m_DefaultFavorStocks = V::texts(V::member(data, "DefaultFavorStocks"));
    m_DeleteTodayTradeColumns = V::texts(V::member(data, "DeleteTodayTradeColumns"));
    m_DeleteHistoryTradeColumns = V::texts(V::member(data, "DeleteHistoryTradeColumns"));
    m_DeleteNewStockBuyColumns = V::texts(V::member(data, "DeleteNewStockBuyColumns"));
    // The language is the one set at the moment of reading, not at the moment of the request.
    m_Extra = std::make_shared<JQWExtra>(V::member(data, "Extra"), AppSetting::defaultSetting().lang());
    m_ipoInfo = std::make_shared<JQWIPOInfo>(V::member(data, "EIPOInfo"));
    m_permission = std::make_shared<JQWPermissionSwitch>(V::member(data, "Permission"));
    m_priceType = V::object(V::member(data, "priceType"));
    return true;
}

}  // namespace kq
