#pragma once

#include "foundation/CvDataModel.h"
#include "foundation/KQBrokerInfo.h"
#include "foundation/KQPublicNotice.h"
#include "foundation/KQRecentOnline.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

class KQConfigDownload;

// The public edition's application-level configuration, served by the configuration server for the
// organisation "KTH": the update offer, the supported brokers, the brokers launched lately and the public
// notices. The version check makes one, fetches, and hands an accepted one to the user record.
//
// A document is accepted when its "m_result" is 1 and its "data"."Env" is the user's trade_env. Production
// and release builds back up every accepted document and fall back to the backup when the fetch is
// rejected; test builds (and builds without an environment) never touch the backup.
//
// Fields are guarded by a lock of their own and handed out as copies.
class KQAppConfig : public std::enable_shared_from_this<KQAppConfig> {
public:
    using Completion = std::function<void(bool ok)>;
    using BrokerInfoMap = std::map<std::string, KQBrokerInfo>;

    static constexpr std::string_view kEnvMismatchMessage = "交易：服务端配置环境和本地配置环境不一致";

    static std::shared_ptr<KQAppConfig> create();

    // Fetches, checks and stores the document; the completion runs on the main queue with whether a
    // document (fetched or, failing that, backed up) was accepted. It also runs, with NO, when this object
    // has gone by the time the reply arrives.
    void requestConfigFromServerWithCompletion(Completion completion);
    // Checks `dic` and, when it is accepted, replaces every field with its content. Brokers without an
    // organisation code that is one plain name, or without a central-entity code, are left out.
    bool readFromDic(const std::optional<nlohmann::json>& dic);

    // The fetcher, made on first use.
    std::shared_ptr<KQConfigDownload> download();

    // 1 once a document was accepted, 0 before.
    int16_t result() const;
    void setResult(int16_t value);
    // Nothing before a document was accepted.
    std::optional<CvDataModel> Update() const;
    void setUpdate(std::optional<CvDataModel> value);
    std::vector<KQBrokerInfo> brokerInfo() const;
    void setBrokerInfo(std::vector<KQBrokerInfo> value);
    // By organisation code; a later broker of the same code replaces an earlier one.
    BrokerInfoMap brokerInfoMap() const;
    void setBrokerInfoMap(BrokerInfoMap value);
    // Central-entity codes, in document order.
    std::vector<std::string> supportBroker() const;
    void setSupportBroker(std::vector<std::string> value);
    // Organisation codes, in document order.
    std::vector<std::string> supportBrokerOrgs() const;
    void setSupportBrokerOrgs(std::vector<std::string> value);
    std::vector<KQRecentOnline> recentOnline() const;
    void setRecentOnline(std::vector<KQRecentOnline> value);
    std::vector<KQPublicNotice> publicNotice() const;
    void setPublicNotice(std::vector<KQPublicNotice> value);

private:
    KQAppConfig() = default;

    mutable std::mutex m_mutex;
    // All guarded by m_mutex.
    int16_t m_resultCode = 0;
    std::optional<CvDataModel> m_update;
    std::vector<KQBrokerInfo> m_brokerInfo;
    BrokerInfoMap m_brokerInfoMap;
    std::vector<std::string> m_supportBroker;
    std::vector<std::string> m_supportBrokerOrgs;
    std::vector<KQRecentOnline> m_recentOnline;
    std::vector<KQPublicNotice> m_publicNotice;
    std::shared_ptr<KQConfigDownload> m_download;
};

}  // namespace kq
