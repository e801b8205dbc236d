/*
 * Downloads the application-wide configuration and holds its update record, brokers, recent
 * entries and notices for readers on any thread. A request hands the fetcher a check callback that
 * runs readFromDic, and the outcome goes to the caller's completion. The new lists are built in
 * local variables and then moved in under the mutex, so the lock is held briefly. Accessors take
 * the same mutex one call at a time, so two successive getters may see different documents if an
 * update falls between them.
 */
#include "foundation/KQAppConfig.h"

#include "foundation/AppUser.h"
#include "foundation/JsonValue.h"
#include "foundation/KQConfigDownload.h"
#include "foundation/KQReader.h"
#include "platform/Log.h"

namespace kq {

namespace {

// Anything but an array gives an empty list. Items are not filtered here: each one becomes a
// Record, whatever its JSON type, so unusable entries have to be sorted out by the caller.
template <class Record>
std::vector<Record> records(const nlohmann::json& array) {
    std::vector<Record> out;
    if (array.is_array()) {
        for (const auto& item : array) {
            out.emplace_back(item);
        }
    }
    return out;
}

}  // namespace

// The object has to be owned by a shared_ptr, because the request takes a weak pointer to itself;
// without such an owner that pointer would be empty and the check would answer false.
std::shared_ptr<KQAppConfig> KQAppConfig::create() {
    return std::shared_ptr<KQAppConfig>(new KQAppConfig());
}

// The lock covers the test and the creation together, so two threads asking at once get the same
// fetcher. It is released on return, before a request uses the fetcher.
std::shared_ptr<KQConfigDownload> KQAppConfig::download() {
    std::lock_guard lock(m_mutex);
    if (!m_download) {
        m_download = std::make_shared<KQConfigDownload>();
    }
    return m_download;
}

void KQAppConfig::requestConfigFromServerWithCompletion(Completion completion) {
    const std::shared_ptr<KQConfigDownload> fetcher = download();
    // The application document is always the public edition's, whichever broker this build serves.
    fetcher->setOrg(std::string(AppUser::kDefaultOrg));
    // Held weakly so that a pending request does not keep the configuration alive; if it is gone
    // by then, the document counts as refused.
    std::weak_ptr<KQAppConfig> weakSelf = weak_from_this();
    fetcher->requestCheckedWithCompletion(
        [weakSelf](const std::optional<nlohmann::json>& document) {
            const std::shared_ptr<KQAppConfig> self = weakSelf.lock();
            return self && self->readFromDic(document);
        },
        std::move(completion));
}

bool KQAppConfig::readFromDic(const std::optional<nlohmann::json>& dic) {
    // A missing "m_result" reads as 0 and is refused like any other value but 1. Both refusals
    // return before a member is written, so an earlier accepted configuration stays in place.
    if (!dic || JsonValue::intValue(JsonValue::member(*dic, "m_result")) != 1) {
        return false;
    }
    const nlohmann::json& data = JsonValue::member(*dic, "data");
    const auto env = static_cast<int16_t>(JsonValue::intValue(JsonValue::member(data, "Env")));
    if (env != AppUser::defaultUser().trade_env()) {
        KQ_LOG_ERROR("{}", kEnvMismatchMessage);
        return false;
    }

    // The vectors run in parallel: the same index means the same broker in all three, which is why
    // an entry is either added to each of them or skipped altogether.
    std::vector<KQBrokerInfo> brokers;
    BrokerInfoMap brokerMap;
    std::vector<std::string> centerCodes;
    std::vector<std::string> orgs;
    for (KQBrokerInfo& broker : records<KQBrokerInfo>(JsonValue::member(data, "SupportBroker"))) {
        // Every reader of these lists takes each entry as a real broker, and the organisation code names
        // folders and files further on.
        if (broker.centerCode().empty() || !KQReader::isPlainFileName(broker.org())) {
            KQ_LOG_WARN("configuration: broker \"{}\" / \"{}\" left out", broker.org(), broker.centerCode());
            continue;
        }
        centerCodes.push_back(broker.centerCode());
        orgs.push_back(broker.org());
        // If an organisation occurs twice, the map keeps the later entry while the vectors keep
        // both, so the map can be smaller than the lists.
        brokerMap.insert_or_assign(broker.org(), broker);
        // Moving has to come last, as the lines above still read from the broker.
        brokers.push_back(std::move(broker));
    }
    auto recent = records<KQRecentOnline>(JsonValue::member(data, "RecentOnline"));
    auto notices = records<KQPublicNotice>(JsonValue::member(data, "PublicNotice"));

    // One lock spans all assignments, so no getter runs while the set is half replaced.
    std::lock_guard lock(m_mutex);
    m_resultCode = 1;
    m_update = CvDataModel(JsonValue::member(data, "Update"));
    m_brokerInfo = std::move(brokers);
    m_supportBroker = std::move(centerCodes);
    m_brokerInfoMap = std::move(brokerMap);
    m_supportBrokerOrgs = std::move(orgs);
    m_recentOnline = std::move(recent);
    m_publicNotice = std::move(notices);
    return true;
}

int16_t KQAppConfig::result() const {
    std::lock_guard lock(m_mutex);
    return m_resultCode;
}

void KQAppConfig::setResult(int16_t value) {
    std::lock_guard lock(m_mutex);
    m_resultCode = value;
}

// Once a document was accepted this holds a value even if "Update" was missing, as the model is
// then built from null.
std::optional<CvDataModel> KQAppConfig::Update() const {
    std::lock_guard lock(m_mutex);
    return m_update;
}

void KQAppConfig::setUpdate(std::optional<CvDataModel> value) {
    std::lock_guard lock(m_mutex);
    m_update = std::move(value);
}

// Returns a copy, like the other list getters. A reference would outlive the lock, and readFromDic
// could replace the vector while the caller walks it.
std::vector<KQBrokerInfo> KQAppConfig::brokerInfo() const {
    std::lock_guard lock(m_mutex);
    return m_brokerInfo;
}

// Replaces this list alone. The map, the centre codes and the organisation codes are not rebuilt,
// so a caller who changes the brokers has to set those too.
void KQAppConfig::setBrokerInfo(std::vector<KQBrokerInfo> value) {
    std::lock_guard lock(m_mutex);
    m_brokerInfo = std::move(value);
}

KQAppConfig::BrokerInfoMap KQAppConfig::brokerInfoMap() const {
    std::lock_guard lock(m_mutex);
    return m_brokerInfoMap;
}

void KQAppConfig::setBrokerInfoMap(BrokerInfoMap value) {
    std::lock_guard lock(m_mutex);
    m_brokerInfoMap = std::move(value);
}

std::vector<std::string> KQAppConfig::supportBroker() const {
    std::lock_guard lock(m_mutex);
    return m_supportBroker;
}

void KQAppConfig::setSupportBroker(std::vector<std::string> value) {
    std::lock_guard lock(m_mutex);
    m_supportBroker = std::move(value);
}

std::vector<std::string> KQAppConfig::supportBrokerOrgs() const {
    std::lock_guard lock(m_mutex);
    return m_supportBrokerOrgs;
}

void KQAppConfig::setSupportBrokerOrgs(std::vector<std::string> value) {
    std::lock_guard lock(m_mutex);
    m_supportBrokerOrgs = std::move(value);
}

std::vector<KQRecentOnline> KQAppConfig::recentOnline() const {
    std::lock_guard lock(m_mutex);
    return m_recentOnline;
}

void KQAppConfig::setRecentOnline(std::vector<KQRecentOnline> value) {
    std::lock_guard lock(m_mutex);
    m_recentOnline = std::move(value);
}

std::vector<KQPublicNotice> KQAppConfig::publicNotice() const {
    std::lock_guard lock(m_mutex);
    return m_publicNotice;
}

// Taken by value, so any copy the caller needs is made before the lock is taken, and only the move
// happens under it.
void KQAppConfig::setPublicNotice(std::vector<KQPublicNotice> value) {
    std::lock_guard lock(m_mutex);
    m_publicNotice = std::move(value);
}

}  // namespace kq
