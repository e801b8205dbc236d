#pragma once

#include "platform/KeyedCoding.h"
#include "platform/NotificationCenter.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class KQBrokerSeatSettingModel;
class KQLeiDaSetting;
class KlineSetting;
class MarketSetting;
class PortfolioSetting;
class HistoryPriceNotic;
class PriceNoticSeting;
class RightSeting;
class TradeSetting;

// What one signed-in user has chosen or accumulated on this machine: chart, watchlist and market-list
// settings, the brokers used for trading, detail-page cards, price alerts, radar alerts, broker-seat
// filters, agreement and first-use marks and the level-2 reminder state. The records belong to the screens
// that use them; this object holds them and keeps them in one keyed-archive file per user id.
//
// Each object is bound to the user id it was created for and only ever writes that user's file, so saving
// after another user signed in cannot spill one user's preferences into the other's. Changes live in memory
// until save().
//
// Fields marked "created on first access" come into being with their defaults when first read (saving reads
// them all, so a save writes them). Setters are announced under the field's name to observers, on the
// setter's thread; changes inside a list without a new assignment are not.
class AppUserPreference : public KeyedCoding {
public:
    using PriceNotices = std::vector<std::shared_ptr<PriceNoticSeting>>;
    using HistoryNotices = std::vector<std::shared_ptr<HistoryPriceNotic>>;
    using BrokerFilters = std::vector<std::shared_ptr<KQBrokerSeatSettingModel>>;
    using LeftDays = std::map<std::string, int64_t>;

    // What follows the user id in a file name (no separator between them).
    static constexpr std::string_view kFileSuffix = "AppUserPreference";
    static constexpr std::string_view kKeyIndividualPriceNoticSetingS = "individualPriceNoticSetingS";

    // The signed-in user's preferences; null while there is no user id. Loaded (or made empty) on the first
    // call that finds a user id, then kept; a call that finds another user id loads that user's.
    static std::shared_ptr<AppUserPreference> defaultPreference();
    // Forgets the shared object, so the next defaultPreference() loads afresh.
    static void resetForTesting();

    // The files live in FileManager::pathForUserPreference().
    // The file of the current user id; nothing when there is none. Computed at every call.
    static std::optional<std::filesystem::path> pathForCache();
    // The file of `userID`; nothing for an absent or empty id, or one that would leave the folder.
    static std::optional<std::filesystem::path> pathForUser(const std::optional<std::string>& userID);
    // The current user's stored preferences; null when there is no path, no file, an empty one, or one that
    // cannot be decoded.
    static std::shared_ptr<AppUserPreference> unArchiver();

    // Bound to the current user id.
    AppUserPreference();
    explicit AppUserPreference(std::optional<std::string> userID);
    AppUserPreference(const AppUserPreference&) = delete;
    AppUserPreference& operator=(const AppUserPreference&) = delete;

    // The user id whose file this object writes.
    const std::optional<std::string>& userID() const { return m_userID; }

    // Writes the archive atomically to this object's user file (the folder is made when missing). True when
    // bytes were produced and a write was attempted; false without a path or with an empty archive.
    bool archiver();
    bool save();

    // `key` empty observes every field.
    [[nodiscard]] ObserverToken addObserver(std::string key, NotificationCenter::Handler handler);

    // Stays absent until set.
    std::shared_ptr<RightSeting> individualRightSetting() const;
    void setIndividualRightSetting(std::shared_ptr<RightSeting> value);
    // Active and triggered price alerts; created empty on first access.
    PriceNotices individualPriceNoticSetingS() const;
    void setIndividualPriceNoticSetingS(PriceNotices value);
    HistoryNotices historyPriceNoticSetingS() const;
    void setHistoryPriceNoticSetingS(HistoryNotices value);
    // Created on first access.
    std::shared_ptr<KlineSetting> klineSetting() const;
    void setKlineSetting(std::shared_ptr<KlineSetting> value);
    std::shared_ptr<PortfolioSetting> portfolioSetting() const;
    void setPortfolioSetting(std::shared_ptr<PortfolioSetting> value);
    // The level-2 page has been opened once.
    bool notFirstTime() const;
    void setNotFirstTime(bool value);
    std::shared_ptr<MarketSetting> marketSetting() const;
    void setMarketSetting(std::shared_ptr<MarketSetting> value);
    // The US market-data agreement was accepted.
    bool hasAgreed() const;
    void setHasAgreed(bool value);
    std::shared_ptr<TradeSetting> tradeSetting() const;
    void setTradeSetting(std::shared_ptr<TradeSetting> value);
    std::shared_ptr<KQLeiDaSetting> leiDaSetting() const;
    void setLeiDaSetting(std::shared_ptr<KQLeiDaSetting> value);
    // Stays absent until set.
    std::optional<BrokerFilters> brokerFilters() const;
    void setBrokerFilters(std::optional<BrokerFilters> value);
    std::optional<std::string> activityDate() const;
    void setActivityDate(std::optional<std::string> value);
    std::optional<std::string> multiView() const;
    void setMultiView(std::optional<std::string> value);
    // Days left per service package, keyed by lv2LeftDaysKey(); created empty on first access.
    LeftDays lv2LeftDays() const;
    void setLv2LeftDays(LeftDays value);
    static std::string lv2LeftDaysKey(int32_t packID);

    std::string classNameForCoder() const override { return "AppUserPreference"; }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

private:
    static std::shared_ptr<AppUserPreference> unArchiverForUser(const std::optional<std::string>& userID);
    void announce(std::string_view key);

    // The records made on first access; m_mutex held.
    void createDefaultsLocked() const;

    // Fixed at creation (a decoded object is bound before it is handed out).
    std::optional<std::string> m_userID;

    mutable std::mutex m_mutex;
    // All guarded by m_mutex.
    std::shared_ptr<RightSeting> m_individualRightSetting;
    PriceNotices m_individualPriceNoticSetingS;
    HistoryNotices m_historyPriceNoticSetingS;
    mutable std::shared_ptr<KlineSetting> m_klineSetting;
    mutable std::shared_ptr<PortfolioSetting> m_portfolioSetting;
    bool m_notFirstTime = false;
    mutable std::shared_ptr<MarketSetting> m_marketSetting;
    bool m_hasAgreed = false;
    mutable std::shared_ptr<TradeSetting> m_tradeSetting;
    mutable std::shared_ptr<KQLeiDaSetting> m_leiDaSetting;
    std::optional<BrokerFilters> m_brokerFilters;
    std::optional<std::string> m_activityDate;
    std::optional<std::string> m_multiView;
    LeftDays m_lv2LeftDays;

    const std::shared_ptr<NotificationCenter> m_observers = NotificationCenter::create();
};

}  // namespace kq
