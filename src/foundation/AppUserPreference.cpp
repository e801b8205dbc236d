#include "foundation/AppUserPreference.h"

#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/KQBrokerSeatSettingModel.h"
#include "foundation/KQLeiDaSetting.h"
#include "foundation/KlineSetting.h"
#include "foundation/MarketSetting.h"
#include "foundation/PortfolioSetting.h"
#include "foundation/PriceNoticSeting.h"
#include "foundation/RightSeting.h"
#include "foundation/TradeSetting.h"
#include "platform/AtomicFile.h"
#include "platform/Immortal.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/Log.h"

#include <system_error>
#include <utility>

namespace kq {

namespace {

struct SharedPreference {
    std::mutex mutex;
    std::shared_ptr<AppUserPreference> instance;  // guarded by mutex
    // Serialises loading, so that each user's object is made once.
    std::mutex loadMutex;
};

SharedPreference& sharedPreference() {
    // Never destroyed: workers may still read a user's preferences while static destructors run at exit.
    static SharedPreference& shared = makeImmortal<SharedPreference>();
    return shared;
}

bool userIdAbsentOrEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

}  // namespace

std::shared_ptr<AppUserPreference> AppUserPreference::defaultPreference() {
    const auto userID = AppUser::defaultUser().UAPID();
    if (userIdAbsentOrEmpty(userID)) {
        return nullptr;
    }
    SharedPreference& shared = sharedPreference();
    {
        std::lock_guard lock(shared.mutex);
        if (shared.instance && shared.instance->m_userID == userID) {
            return shared.instance;
        }
    }
    std::lock_guard loading(shared.loadMutex);
    {
        std::lock_guard lock(shared.mutex);
        if (shared.instance && shared.instance->m_userID == userID) {
            return shared.instance;
        }
    }
    auto preference = unArchiverForUser(userID);
    if (!preference) {
        preference = std::make_shared<AppUserPreference>(userID);
    }
    std::lock_guard lock(shared.mutex);
    shared.instance = preference;
    return preference;
}

void AppUserPreference::resetForTesting() {
    SharedPreference& shared = sharedPreference();
    std::lock_guard loading(shared.loadMutex);
    std::lock_guard lock(shared.mutex);
    shared.instance.reset();
}

std::optional<std::filesystem::path> AppUserPreference::pathForCache() {
    return pathForUser(AppUser::defaultUser().UAPID());
}

std::optional<std::filesystem::path> AppUserPreference::pathForUser(
    const std::optional<std::string>& userID) {
    if (userIdAbsentOrEmpty(userID)) {
        return std::nullopt;
    }
    // The id comes from login replies and typed broker accounts: it must name a file inside the folder.
    if (userID->find('/') != std::string::npos || userID->find('\0') != std::string::npos) {
        KQ_LOG_WARN("A user id that is no file name has no preference file");
        return std::nullopt;
    }
    const std::filesystem::path folder = FileManager::pathForUserPreference();
    return folder / (*userID + std::string(kFileSuffix));
}

std::shared_ptr<AppUserPreference> AppUserPreference::unArchiver() {
    return unArchiverForUser(AppUser::defaultUser().UAPID());
}

std::shared_ptr<AppUserPreference> AppUserPreference::unArchiverForUser(
    const std::optional<std::string>& userID) {
    const auto path = pathForUser(userID);
    if (!path) {
        return nullptr;
    }
    std::error_code ec;
    if (!std::filesystem::exists(*path, ec)) {
        return nullptr;
    }
    const auto data = AtomicFile::readAll(*path);
    if (!data || data->empty()) {
        return nullptr;
    }
    Error error;
    auto preference = KeyedUnarchiver::unarchiveObjectWithData<AppUserPreference>(*data, &error);
    if (!preference) {
        // Treated as no preferences yet; the next save replaces the file.
        KQ_LOG_WARN("The preference file {} cannot be read ({})", path->filename().string(),
                    error.description);
        return nullptr;
    }
    preference->m_userID = userID;
    return preference;
}

AppUserPreference::AppUserPreference() : m_userID(AppUser::defaultUser().UAPID()) {}

AppUserPreference::AppUserPreference(std::optional<std::string> userID) : m_userID(std::move(userID)) {}

bool AppUserPreference::archiver() {
    const auto path = pathForUser(m_userID);
    if (!path) {
        return false;
    }
    const Bytes data = KeyedArchiver::archivedDataWithRootObject(*this);
    if (data.empty()) {
        KQ_LOG_ERROR("The preferences could not be archived");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path->parent_path(), ec);
    Error error;
    if (!AtomicFile::write(*path, data, &error)) {
        KQ_LOG_ERROR("The preferences could not be written: {}", error.description);
    }
    return true;
}

bool AppUserPreference::save() {
    return archiver();
}

ObserverToken AppUserPreference::addObserver(std::string key, NotificationCenter::Handler handler) {
    return m_observers->addObserver(std::move(key), std::move(handler), this);
}

void AppUserPreference::announce(std::string_view key) {
    m_observers->post(std::string(key), this, nlohmann::json{{"key", key}});
}

void AppUserPreference::createDefaultsLocked() const {
    if (!m_klineSetting) {
        m_klineSetting = std::make_shared<KlineSetting>();
    }
    if (!m_portfolioSetting) {
        m_portfolioSetting = std::make_shared<PortfolioSetting>();
    }
    if (!m_marketSetting) {
        m_marketSetting = std::make_shared<MarketSetting>();
    }
    if (!m_tradeSetting) {
        m_tradeSetting = std::make_shared<TradeSetting>();
    }
    if (!m_leiDaSetting) {
        m_leiDaSetting = std::make_shared<KQLeiDaSetting>();
    }
}

// --- Fields

std::shared_ptr<RightSeting> AppUserPreference::individualRightSetting() const {
    std::lock_guard lock(m_mutex);
    return m_individualRightSetting;
}

void AppUserPreference::setIndividualRightSetting(std::shared_ptr<RightSeting> value) {
    {
        std::lock_guard lock(m_mutex);
        m_individualRightSetting = std::move(value);
    }
    announce("individualRightSetting");
}

AppUserPreference::PriceNotices AppUserPreference::individualPriceNoticSetingS() const {
    std::lock_guard lock(m_mutex);
    return m_individualPriceNoticSetingS;
}

void AppUserPreference::setIndividualPriceNoticSetingS(PriceNotices value) {
    {
        std::lock_guard lock(m_mutex);
        m_individualPriceNoticSetingS = std::move(value);
    }
    announce(kKeyIndividualPriceNoticSetingS);
}

AppUserPreference::HistoryNotices AppUserPreference::historyPriceNoticSetingS() const {
    std::lock_guard lock(m_mutex);
    return m_historyPriceNoticSetingS;
}

void AppUserPreference::setHistoryPriceNoticSetingS(HistoryNotices value) {
    {
        std::lock_guard lock(m_mutex);
        m_historyPriceNoticSetingS = std::move(value);
    }
    announce("historyPriceNoticSetingS");
}

std::shared_ptr<KlineSetting> AppUserPreference::klineSetting() const {
    std::lock_guard lock(m_mutex);
    if (!m_klineSetting) {
        m_klineSetting = std::make_shared<KlineSetting>();
    }
    return m_klineSetting;
}

void AppUserPreference::setKlineSetting(std::shared_ptr<KlineSetting> value) {
    {
        std::lock_guard lock(m_mutex);
        m_klineSetting = std::move(value);
    }
    announce("klineSetting");
}

std::shared_ptr<PortfolioSetting> AppUserPreference::portfolioSetting() const {
    std::lock_guard lock(m_mutex);
    if (!m_portfolioSetting) {
        m_portfolioSetting = std::make_shared<PortfolioSetting>();
    }
    return m_portfolioSetting;
}

void AppUserPreference::setPortfolioSetting(std::shared_ptr<PortfolioSetting> value) {
    {
        std::lock_guard lock(m_mutex);
        m_portfolioSetting = std::move(value);
    }
    announce("portfolioSetting");
}

bool AppUserPreference::notFirstTime() const {
    std::lock_guard lock(m_mutex);
    return m_notFirstTime;
}

void AppUserPreference::setNotFirstTime(bool value) {
    {
        std::lock_guard lock(m_mutex);
        m_notFirstTime = value;
    }
    announce("notFirstTime");
}

std::shared_ptr<MarketSetting> AppUserPreference::marketSetting() const {
    std::lock_guard lock(m_mutex);
    if (!m_marketSetting) {
        m_marketSetting = std::make_shared<MarketSetting>();
    }
    return m_marketSetting;
}

void AppUserPreference::setMarketSetting(std::shared_ptr<MarketSetting> value) {
    {
        std::lock_guard lock(m_mutex);
        m_marketSetting = std::move(value);
    }
    announce("marketSetting");
}

bool AppUserPreference::hasAgreed() const {
    std::lock_guard lock(m_mutex);
    return m_hasAgreed;
}

void AppUserPreference::setHasAgreed(bool value) {
    {
        std::lock_guard lock(m_mutex);
        m_hasAgreed = value;
    }
    announce("hasAgreed");
}

std::shared_ptr<TradeSetting> AppUserPreference::tradeSetting() const {
    std::lock_guard lock(m_mutex);
    if (!m_tradeSetting) {
        m_tradeSetting = std::make_shared<TradeSetting>();
    }
    return m_tradeSetting;
}

void AppUserPreference::setTradeSetting(std::shared_ptr<TradeSetting> value) {
    {
        std::lock_guard lock(m_mutex);
        m_tradeSetting = std::move(value);
    }
    announce("tradeSetting");
}

std::shared_ptr<KQLeiDaSetting> AppUserPreference::leiDaSetting() const {
    std::lock_guard lock(m_mutex);
    if (!m_leiDaSetting) {
        m_leiDaSetting = std::make_shared<KQLeiDaSetting>();
    }
    return m_leiDaSetting;
}

void AppUserPreference::setLeiDaSetting(std::shared_ptr<KQLeiDaSetting> value) {
    {
        std::lock_guard lock(m_mutex);
        m_leiDaSetting = std::move(value);
    }
    announce("leiDaSetting");
}

std::optional<AppUserPreference::BrokerFilters> AppUserPreference::brokerFilters() const {
    std::lock_guard lock(m_mutex);
    return m_brokerFilters;
}

void AppUserPreference::setBrokerFilters(std::optional<BrokerFilters> value) {
    {
        std::lock_guard lock(m_mutex);
        m_brokerFilters = std::move(value);
    }
    announce("brokerFilters");
}

std::optional<std::string> AppUserPreference::activityDate() const {
    std::lock_guard lock(m_mutex);
    return m_activityDate;
}

void AppUserPreference::setActivityDate(std::optional<std::string> value) {
    {
        std::lock_guard lock(m_mutex);
        m_activityDate = std::move(value);
    }
    announce("activityDate");
}

std::optional<std::string> AppUserPreference::multiView() const {
    std::lock_guard lock(m_mutex);
    return m_multiView;
}

void AppUserPreference::setMultiView(std::optional<std::string> value) {
    {
        std::lock_guard lock(m_mutex);
        m_multiView = std::move(value);
    }
    announce("multiView");
}

AppUserPreference::LeftDays AppUserPreference::lv2LeftDays() const {
    std::lock_guard lock(m_mutex);
    return m_lv2LeftDays;
}

void AppUserPreference::setLv2LeftDays(LeftDays value) {
    {
        std::lock_guard lock(m_mutex);
        m_lv2LeftDays = std::move(value);
    }
    announce("lv2LeftDays");
}

std::string AppUserPreference::lv2LeftDaysKey(int32_t packID) {
    return "servicePackage_" + std::to_string(packID);
}

// --- Archive

void AppUserPreference::encodeWithCoder(KeyedArchiver& coder) const {
    // A snapshot, so that the records encode themselves without this object's lock held.
    std::shared_ptr<RightSeting> rightSetting;
    PriceNotices individual;
    HistoryNotices history;
    std::shared_ptr<KlineSetting> kline;
    std::shared_ptr<PortfolioSetting> portfolio;
    bool notFirstTime = false;
    std::shared_ptr<MarketSetting> market;
    bool hasAgreed = false;
    std::shared_ptr<TradeSetting> trade;
    std::shared_ptr<KQLeiDaSetting> leiDa;
    std::optional<BrokerFilters> brokerFilters;
    std::optional<std::string> activityDate;
    std::optional<std::string> multiView;
    PlistValue leftDays = PlistValue::dictionary();
    {
        std::lock_guard lock(m_mutex);
        createDefaultsLocked();
        rightSetting = m_individualRightSetting;
        individual = m_individualPriceNoticSetingS;
        history = m_historyPriceNoticSetingS;
        kline = m_klineSetting;
        portfolio = m_portfolioSetting;
        notFirstTime = m_notFirstTime;
        market = m_marketSetting;
        hasAgreed = m_hasAgreed;
        trade = m_tradeSetting;
        leiDa = m_leiDaSetting;
        brokerFilters = m_brokerFilters;
        activityDate = m_activityDate;
        multiView = m_multiView;
        for (const auto& [key, days] : m_lv2LeftDays) {
            leftDays.set(key, days);
        }
    }
    coder.encodeObject(rightSetting, "individualRightSetting");
    coder.encodeObjectArray(individual, "individualPriceNoticSetingS");
    coder.encodeObjectArray(history, "historyPriceNoticSetingS");
    coder.encodeObject(kline, "klineSetting");
    coder.encodeObject(portfolio, "portfolioSetting");
    coder.encodeBool(notFirstTime, "notFirstTime");
    coder.encodeObject(market, "marketSetting");
    coder.encodeBool(hasAgreed, "hasAgreed");
    coder.encodeObject(trade, "tradeSetting");
    coder.encodeObject(leiDa, "leiDaSetting");
    if (brokerFilters) {
        coder.encodeObjectArray(*brokerFilters, "brokerFilters");
    }
    if (activityDate) {
        coder.encodeString(*activityDate, "activityDate");
    }
    if (multiView) {
        coder.encodeString(*multiView, "multiView");
    }
    coder.encodeValue(leftDays, "lv2LeftDays");
}

bool AppUserPreference::initWithCoder(const KeyedUnarchiver& coder) {
    auto rightSetting = coder.decodeObjectOfClass<RightSeting>("individualRightSetting");
    auto individual = coder.decodeArrayOfObjectsOfClass<PriceNoticSeting>("individualPriceNoticSetingS");
    auto history = coder.decodeArrayOfObjectsOfClass<HistoryPriceNotic>("historyPriceNoticSetingS");
    auto kline = coder.decodeObjectOfClass<KlineSetting>("klineSetting");
    auto portfolio = coder.decodeObjectOfClass<PortfolioSetting>("portfolioSetting");
    const bool notFirstTime = coder.decodeBool("notFirstTime");
    auto market = coder.decodeObjectOfClass<MarketSetting>("marketSetting");
    const bool hasAgreed = coder.decodeBool("hasAgreed");
    auto trade = coder.decodeObjectOfClass<TradeSetting>("tradeSetting");
    auto leiDa = coder.decodeObjectOfClass<KQLeiDaSetting>("leiDaSetting");
    auto brokerFilters = coder.decodeArrayOfObjectsOfClass<KQBrokerSeatSettingModel>("brokerFilters");
    auto activityDate = coder.decodeString("activityDate");
    auto multiView = coder.decodeString("multiView");
    LeftDays leftDays;
    if (const auto stored = coder.decodeValue("lv2LeftDays")) {
        for (const auto& [key, value] : stored->entries()) {
            if (value.isNumber()) {
                leftDays[key] = value.asInt64();
            }
        }
    }

    std::lock_guard lock(m_mutex);
    m_individualRightSetting = std::move(rightSetting);
    m_individualPriceNoticSetingS = individual.value_or(PriceNotices{});
    m_historyPriceNoticSetingS = history.value_or(HistoryNotices{});
    m_klineSetting = std::move(kline);
    m_portfolioSetting = std::move(portfolio);
    m_notFirstTime = notFirstTime;
    m_marketSetting = std::move(market);
    m_hasAgreed = hasAgreed;
    m_tradeSetting = std::move(trade);
    m_leiDaSetting = std::move(leiDa);
    m_brokerFilters = std::move(brokerFilters);
    m_activityDate = std::move(activityDate);
    m_multiView = std::move(multiView);
    m_lv2LeftDays = std::move(leftDays);
    return true;
}

}  // namespace kq
